/*
 * Answers ray queries by choosing a layer mask, casting through the 3D or 2D physics engine and
 * copying each hit's collider and distance into the provider's result types. The overloads taking
 * a Ray forward to those taking an origin and direction, so every cast records its ray in the same
 * two fields, and a later cast overwrites it.
 */
#include "puzzle/Helpers/RayCastProvider.h"

#include <algorithm>

#include "engine/physics2d/Physics2D.h"
#include "engine/physics3d/Physics.h"
#include "engine/scene/Layers.h"

namespace HelperClasses {

namespace {

// The optional separates "no layer" from layer 0, which is a real layer with mask 1. The fallback
// is passed in because the 3D and 2D engines each have their own default mask.
int MaskOf(std::optional<int> layer, int noLayerMask) {
    return layer ? engine::scene::Layers::MaskOf(*layer) : noLayerMask;
}

template <class R>
void SortByDistance(std::vector<R>& results) {
    // Serves both result types, which share the DistanceToCollider field; hits at equal distance
    // keep the engine's order.
    std::stable_sort(results.begin(), results.end(),
                     [](const R& a, const R& b) { return a.DistanceToCollider < b.DistanceToCollider; });
}

}  // namespace

std::vector<Utils::HitTestResult> RayCastProvider::Cast(const engine::Vector3& origin, const engine::Vector3& dir,
                                                        std::optional<int> layer) {
    position = origin;
    direction = dir;
    using engine::physics3d::Physics;
    std::vector<Utils::HitTestResult> results;
    for (const auto& hit : Physics::RaycastAll(origin, dir, maxDistance, MaskOf(layer, Physics::DefaultRaycastLayers)))
        results.push_back({hit.collider, hit.distance});
    SortByDistance(results);
    return results;
}

std::vector<Utils::HitTestResult> RayCastProvider::Cast(const engine::Ray& ray, std::optional<int> layer) {
    return Cast(ray.origin, ray.direction, layer);
}

std::vector<Utils::Hit2DTestResult> RayCastProvider::Cast2D(const engine::Vector3& origin, const engine::Vector3& dir,
                                                            std::optional<int> layer) {
    // The full 3D ray is remembered, although the cast below drops z.
    position = origin;
    direction = dir;
    using engine::physics2d::Physics2D;
    std::vector<Utils::Hit2DTestResult> results;
    // The 2D engine never normalises a zero direction: that is a point query.
    for (const auto& hit : Physics2D::RaycastAll({origin.x, origin.y}, {dir.x, dir.y}, maxDistance,
                                                 MaskOf(layer, Physics2D::DefaultRaycastLayers)))
        results.push_back({hit.collider, hit.distance});
    SortByDistance(results);
    return results;
}

std::vector<Utils::Hit2DTestResult> RayCastProvider::Cast2D(const engine::Ray& ray, std::optional<int> layer) {
    return Cast2D(ray.origin, ray.direction, layer);
}

}  // namespace HelperClasses
