#pragma once
// The rectangle, in this object's local x and z, that the builder camera root may scroll over; heights
// are left alone.
#include "engine/content/SerializedComponent.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/meta/TypeRegistry.h"

namespace Modules::UiKit::Builder {

class BuilderScrollZone : public engine::content::SerializedComponent<BuilderScrollZone> {
public:
    engine::Vector2 Size() const { return size; }
    engine::Vector2 CenterOffset() const { return centerOffset; }
    // The nearest point of the rectangle's column to a world position.
    engine::Vector3 ClampInside(engine::Vector3 worldPosition) const;

    engine::Vector2 size;
    engine::Vector2 centerOffset;
};
ENGINE_DECLARE_TYPE(BuilderScrollZone);

}  // namespace Modules::UiKit::Builder
