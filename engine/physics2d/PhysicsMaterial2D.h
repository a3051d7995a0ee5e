#pragma once
// Surface of a 2D collider: friction and bounciness. Shared between colliders like other assets
// (content loads it as a data asset, "engine.physics2d.PhysicsMaterial2D").
#include "engine/core/meta/TypeRegistry.h"

namespace engine::physics2d {

struct PhysicsMaterial2D {
    float friction = 0.4f;
    float bounciness = 0.f;
};
ENGINE_DECLARE_TYPE(PhysicsMaterial2D);

}  // namespace engine::physics2d
