#pragma once
// Surface of a 2D collider: friction and bounciness. Shared between colliders like other assets.
namespace engine::physics2d {

struct PhysicsMaterial2D {
    float friction = 0.4f;
    float bounciness = 0.f;
};

}  // namespace engine::physics2d
