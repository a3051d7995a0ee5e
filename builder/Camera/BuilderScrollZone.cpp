/*
 * Keeps a world position inside the zone's rectangle by clamping it in local space, so the limits
 * follow the zone's own transform when it is moved or turned.
 */
#include "builder/Camera/BuilderScrollZone.h"

#include "engine/core/math/Mathf.h"
#include "engine/scene/Transform.h"

namespace Modules::UiKit::Builder {

engine::Vector3 BuilderScrollZone::ClampInside(engine::Vector3 worldPosition) const {
    using engine::Mathf;
    engine::Vector3 local = GetTransform().InverseTransformPoint(worldPosition);
    local.x = Mathf::Clamp(local.x, centerOffset.x - size.x / 2.f, centerOffset.x + size.x / 2.f);
    // The y of size and centerOffset applies to local z: with size.y 10 and centerOffset.y 2 the
    // range is -3 to 7, so 9 becomes 7.
    local.z = Mathf::Clamp(local.z, centerOffset.y - size.y / 2.f, centerOffset.y + size.y / 2.f);
    return GetTransform().TransformPoint(local);
}

ENGINE_REGISTER_TYPE(BuilderScrollZone) {
    r.Name("Modules.UiKit.Builder.BuilderScrollZone").Base<engine::scene::Component>();
    r.Field("size", &BuilderScrollZone::size).Field("centerOffset", &BuilderScrollZone::centerOffset);
}

}  // namespace Modules::UiKit::Builder
