#pragma once
// The projectile kit's hit test: hits along a swept path with their impact points, nearest first.
#include <vector>

#include "engine/core/math/Vector3.h"

namespace engine::physics3d {
class Collider;
}

namespace HelperClasses::Projectile {

struct HitTestResult {
    engine::physics3d::Collider* Collider = nullptr;
    float DistanceToCollider = 0.f;
    engine::Vector3 ImpactPoint;
};

class IHitTestProvider {
public:
    virtual ~IHitTestProvider() = default;
    virtual std::vector<HitTestResult> Cast(const engine::Vector3& position, const engine::Vector3& direction) = 0;
    virtual void DrawGizmos() = 0;
};

}  // namespace HelperClasses::Projectile
