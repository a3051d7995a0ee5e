#pragma once
// A projectile that turns along its path: it faces the next point of its arc.
#include "puzzle/Helpers/Projectile/ProjectileBehaviour.h"

namespace HelperClasses::Projectile {

class OrientedProjectileBehaviour
    : public engine::content::SerializedComponent<OrientedProjectileBehaviour, ProjectileBehaviour> {
protected:
    void UpdatePhysics(float stepTime) override;
    void UpdateRender(float stepTime) override;
};
ENGINE_DECLARE_TYPE(OrientedProjectileBehaviour);

}  // namespace HelperClasses::Projectile
