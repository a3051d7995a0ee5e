#pragma once
// A sphere of `radius` swept along a ray up to `maxDistance` on all layers; the projectiles' hit test.
#include "puzzle/Helpers/Projectile/ProjectileHitTest.h"

namespace HelperClasses::Projectile {

class SphereCastProvider : public IHitTestProvider {
public:
    SphereCastProvider(float radius, float maxDistance) : radius(radius), maxDistance(maxDistance) {}

    std::vector<HitTestResult> Cast(const engine::Vector3& position, const engine::Vector3& direction) override;
    // The last sphere and ray are an editor drawing; nothing is drawn in the game.
    void DrawGizmos() override {}

    float radius;
    float maxDistance;
    engine::Vector3 position;
    engine::Vector3 direction;
};

}  // namespace HelperClasses::Projectile
