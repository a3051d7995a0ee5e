#pragma once
// One hit of a hit test: the collider met and its distance along the ray. Valid for the frame of
// the cast only (the collider may be destroyed later).
namespace engine::physics3d {
class Collider;
}
namespace engine::physics2d {
class Collider2D;
}

namespace Utils {

struct HitTestResult {
    engine::physics3d::Collider* Collider = nullptr;
    float DistanceToCollider = 0.f;
};

struct Hit2DTestResult {
    engine::physics2d::Collider2D* Collider = nullptr;
    float DistanceToCollider = 0.f;
};

}  // namespace Utils
