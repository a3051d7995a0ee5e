/*
 * Answers ray, sphere-cast and overlap queries on the 3D world, and forwards gravity, ignore rules
 * and manual steps to it. Casts share one path: check the input, refresh the world, fetch
 * candidates, filter them by mask and trigger choice, test the exact shapes, then sort by
 * distance. The single-hit and span raycasts reuse per-thread vectors. Queries use TryGet and find
 * nothing when there is no world, while the setters go through Get.
 */
#include "engine/physics3d/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/base/Log.h"
#include "engine/physics3d/detail/World3D.h"

namespace engine::physics3d {
namespace {

using detail::ColliderEntry3D;
using detail::World3D;

bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Refreshing first lets the query see transforms as they are now. Null means there is no world,
// and callers then return empty results.
World3D* Current() {
    World3D* w = World3D::TryGet();
    if (w) w->Refresh();
    return w;
}

bool Wanted(const ColliderEntry3D& e, int mask, QueryTriggerInteraction triggers) {
    return World3D::InMask(e, mask) && (triggers == QueryTriggerInteraction::Collide || !e.collider->IsTrigger());
}

// Stable by distance without the temporary buffer std::stable_sort takes: a tap's handful of hits
// must not allocate. Long lists (rare) still go through the library sort.
void SortByDistance(std::vector<RaycastHit>& hits) {
    auto nearer = [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; };
    if (hits.size() > 64) {
        std::stable_sort(hits.begin(), hits.end(), nearer);
        return;
    }
    // Insertion sort: swapping only on a strictly smaller distance keeps equal hits in candidate
    // order. Distances 3, 1, 1 become 1, 1, 3 with the two 1s still in their first order.
    for (size_t i = 1; i < hits.size(); ++i)
        for (size_t j = i; j > 0 && nearer(hits[j], hits[j - 1]); --j) std::swap(hits[j], hits[j - 1]);
}

// Ray (radius < 0) or sphere casts into `hits` (cleared first), nearest first; equal distances in
// creation order.
void Cast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance, int mask,
          QueryTriggerInteraction triggers, std::vector<RaycastHit>& hits, std::vector<ColliderEntry3D*>& candidates) {
    hits.clear();
    // maxDistance is checked only for NaN, because infinity is its default and a valid reach.
    if (!IsFinite(origin) || !IsFinite(direction) || std::isnan(maxDistance) || std::isnan(radius)) {
        Log::Error("Physics: a cast was given a non-finite origin, direction or distance.");
        return;
    }
    const float length = direction.Magnitude();
    World3D* world = Current();
    if (!world || !(length > 1e-12f)) return;  // no direction: nothing to cast along
    // With a unit direction, distances along the ray are world lengths: direction (0, 0, 5) with
    // maxDistance 10 reaches 10 units, not 50.
    const Vector3 dir = direction / length;
    const float reach = std::max(maxDistance, 0.f);
    world->CastCandidates(origin, dir, reach, radius, candidates);
    for (ColliderEntry3D* e : candidates) {
        if (!Wanted(*e, mask, triggers)) continue;
        // A negative radius marks a plain ray; zero or more sweeps a sphere.
        const auto hit = radius < 0.f ? detail::Raycast(e->world, origin, dir, reach)
                                      : detail::SphereCast(e->world, origin, radius, dir, reach);
        if (hit) hits.push_back({e->collider, world->AttachedRigidbody(*e), hit->point, hit->normal, hit->distance});
    }
    SortByDistance(hits);
}

std::vector<RaycastHit> Cast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance, int mask,
                             QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    std::vector<ColliderEntry3D*> candidates;
    Cast(origin, radius, direction, maxDistance, mask, triggers, hits, candidates);
    return hits;
}

// The buffer and single-hit queries reuse one set of vectors per thread, so they allocate nothing
// once warm. A query never runs inside another (no callbacks into game code), so one set suffices.
struct Scratch {
    std::vector<RaycastHit> hits;
    std::vector<ColliderEntry3D*> candidates;
};
// Each thread gets its own buffers. Results must be copied out before the next query on the same
// thread, since Cast clears hits on entry.
Scratch& ThreadScratch() {
    thread_local Scratch scratch;
    return scratch;
}

}  // namespace

Vector3 Physics::Gravity() {
    return World3D::Get().Gravity();
}
void Physics::SetGravity(const Vector3& gravity) {
    World3D::Get().SetGravity(gravity);
}
void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    World3D::Get().Rules().IgnoreLayerCollision(layer1, layer2, ignore);
}
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    World3D* w = World3D::TryGet();
    // With no world the answer is false. Otherwise it is inverted, because LayersCollide reports
    // the opposite of "ignored".
    return w && !w->Rules().LayersCollide(layer1, layer2);
}
void Physics::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
    World3D::Get().Rules().IgnorePair(a.GetInstanceID(), b.GetInstanceID(), ignore);
}
bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) {
    World3D* w = World3D::TryGet();
    return w && w->Rules().IsIgnored(a.GetInstanceID(), b.GetInstanceID());
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, Triggers triggers) {
    return Cast(origin, -1.f, direction, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask, Triggers triggers) {
    return Cast(ray.origin, -1.f, ray.direction, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, Triggers triggers) {
    Scratch& s = ThreadScratch();
    Cast(ray.origin, -1.f, ray.direction, maxDistance, layerMask, triggers, s.hits, s.candidates);
    // A miss resets hit to its default, so its collider is null and no earlier result lingers in
    // it.
    hit = s.hits.empty() ? RaycastHit{} : s.hits.front();
    return !s.hits.empty();
}

int Physics::Raycast(const Ray& ray, std::span<RaycastHit> results, float maxDistance, int layerMask,
                     Triggers triggers) {
    Scratch& s = ThreadScratch();
    Cast(ray.origin, -1.f, ray.direction, maxDistance, layerMask, triggers, s.hits, s.candidates);
    const auto& hits = s.hits;
    // The hits are already nearest first, so a short buffer keeps the nearest: 5 hits with room
    // for 3 copies 3 and returns 3. An empty span returns 0.
    const size_t n = std::min(hits.size(), results.size());
    std::copy_n(hits.begin(), n, results.begin());
    return static_cast<int>(n);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask, Triggers triggers) {
    std::vector<Collider*> out;
    if (!IsFinite(center) || std::isnan(radius)) {
        Log::Error("Physics: an overlap was given a non-finite centre or radius.");
        return out;
    }
    World3D* world = Current();
    if (!world) return out;
    // The candidates only narrow the search; OverlapsSphere decides on the exact shape. Nothing is
    // sorted here, so the results keep the candidates' order.
    for (const ColliderEntry3D* e : world->OverlapCandidates(center, radius))
        if (Wanted(*e, layerMask, triggers) && detail::OverlapsSphere(e->world, center, std::max(radius, 0.f)))
            out.push_back(e->collider);
    return out;
}

int Physics::OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results, int layerMask,
                           Triggers triggers) {
    // Collects the full list first, then copies what fits. The return value is the number copied,
    // not the number found.
    const auto all = OverlapSphere(center, radius, layerMask, triggers);
    const size_t n = std::min(all.size(), results.size());
    std::copy_n(all.begin(), n, results.begin());
    return static_cast<int>(n);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance, int layerMask, Triggers triggers) {
    // The clamp keeps a negative radius from reaching Cast as its marker for a ray: -2 becomes a
    // sphere of radius 0. NaN comes through std::max unchanged and is refused by Cast.
    return Cast(origin, std::max(radius, 0.f), direction, maxDistance, layerMask, triggers);
}

void Physics::Simulate(float step) {
    World3D::Get().Step(step);
}

}  // namespace engine::physics3d
