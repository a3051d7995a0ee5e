#pragma once
// Tuning of the builder camera's drag scroll: world units per viewport width of finger travel, the
// fraction of the glide speed kept after one second, and the speed (viewport units per second) below
// which a glide stops.
#include "engine/core/meta/TypeRegistry.h"

namespace Modules::UiKit::Builder {

class BuilderScrollData {
public:
    float WidthSensitivity() const { return widthSensitivity; }
    float Inertia() const { return inertia; }
    float InertiaStopSpeed() const { return inertiaStopSpeed; }

    float widthSensitivity = 0.f;
    float inertia = 0.f;
    float inertiaStopSpeed = 0.f;
};

ENGINE_REGISTER_TYPE_INLINE(BuilderScrollData) {
    r.Name("Modules.UiKit.Builder.BuilderScrollData");
    r.Field("widthSensitivity", &BuilderScrollData::widthSensitivity).Field("inertia", &BuilderScrollData::inertia);
    r.Field("inertiaStopSpeed", &BuilderScrollData::inertiaStopSpeed);
}

}  // namespace Modules::UiKit::Builder
