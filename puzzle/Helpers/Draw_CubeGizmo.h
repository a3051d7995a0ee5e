#pragma once
// Editor aid: the yellow wire box around the object's mesh renderer bounds. The engine has no editor
// gizmos or debug-line drawing, so nothing draws it; WireBox gives the twelve edges it stands for.
#include <array>
#include <utility>

#include "engine/content/SerializedComponent.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Vector3.h"

namespace Vexo::HelperClasses {

class Draw_CubeGizmo : public engine::content::SerializedComponent<Draw_CubeGizmo> {
public:
    using Edge = std::pair<engine::Vector3, engine::Vector3>;
    static constexpr engine::Color Color() { return engine::Color::Yellow(); }

    // The box's edges in world space; false (and no edges) without a mesh renderer on the object.
    bool WireBox(std::array<Edge, 12>& edges) const;
};
ENGINE_DECLARE_TYPE(Draw_CubeGizmo);

}  // namespace Vexo::HelperClasses
