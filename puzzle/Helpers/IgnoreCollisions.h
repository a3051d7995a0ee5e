#pragma once
// Switches off the collision between the 3D collider on its object and `with`, when it wakes.
#include "engine/content/SerializedComponent.h"
#include "engine/physics3d/Collider.h"
#include "engine/scene/Ref.h"

namespace HelperClasses {

class IgnoreCollisions : public engine::content::SerializedComponent<IgnoreCollisions> {
public:
    engine::scene::Ref<engine::physics3d::Collider> with;

protected:
    void OnWake() override;
};
ENGINE_DECLARE_TYPE(IgnoreCollisions);

}  // namespace HelperClasses
