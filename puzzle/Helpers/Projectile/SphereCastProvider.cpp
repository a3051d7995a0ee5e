/*
 * Turns the physics engine's sphere hits into the projectile kit's results and orders them by
 * distance, also remembering the origin and direction of the latest cast.
 */
#include "puzzle/Helpers/Projectile/SphereCastProvider.h"

#include <algorithm>

#include "engine/physics3d/Physics.h"

namespace HelperClasses::Projectile {

std::vector<HitTestResult> SphereCastProvider::Cast(const engine::Vector3& origin, const engine::Vector3& dir) {
    position = origin;
    direction = dir;
    using engine::physics3d::Physics;
    std::vector<HitTestResult> results;
    for (const auto& hit : Physics::SphereCastAll(origin, radius, dir, maxDistance, Physics::AllLayers))
        results.push_back({hit.collider, hit.distance, hit.point});
    // The stable sort keeps hits at equal distance in the order the engine returned them.
    std::stable_sort(results.begin(), results.end(), [](const HitTestResult& a, const HitTestResult& b) {
        return a.DistanceToCollider < b.DistanceToCollider;
    });
    return results;
}

}  // namespace HelperClasses::Projectile
