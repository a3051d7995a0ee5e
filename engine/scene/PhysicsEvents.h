#pragma once
// Argument types of the trigger and collision callbacks. The colliders belong to the physics
// modules; the scene only forwards references to them.
#include <vector>

namespace engine::physics2d {
class Collider2D;
class Rigidbody2D;
}  // namespace engine::physics2d

namespace engine::physics3d {
class Collider;
}  // namespace engine::physics3d

namespace engine::scene {

struct ContactPoint2D {
    float pointX = 0.f, pointY = 0.f;
    float normalX = 0.f, normalY = 0.f;
    float separation = 0.f;
};

// One 2D contact as the physics step reports it to both bodies' components.
struct Collision2D {
    physics2d::Collider2D* collider = nullptr;       // the receiving side's collider
    physics2d::Collider2D* otherCollider = nullptr;  // the collider it touched
    physics2d::Rigidbody2D* otherRigidbody = nullptr;
    float relativeVelocityX = 0.f, relativeVelocityY = 0.f;
    std::vector<ContactPoint2D> contacts;
};

}  // namespace engine::scene
