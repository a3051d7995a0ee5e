/*
 * Answers 2D physics queries and passes settings and steps on to the shared world. Rays, circle
 * casts and point or circle overlaps all run through Cast, which refreshes the world, gathers
 * candidates, tests each shape exactly and sorts the hits by distance. The single-result calls
 * take the front of the matching list. OverlapCollider compares two stored shapes instead and has
 * its own loop. Queries made before a world exists return empty results.
 */
#include "engine/physics2d/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/base/Log.h"
#include "engine/physics2d/detail/World2D.h"

namespace engine::physics2d {
namespace {

using detail::ColliderEntry2D;
using detail::World2D;

bool IsFinite(const Vector2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// The world with every collider's geometry as its transform is now; null before any collider.
World2D* Current() {
    World2D* w = World2D::TryGet();
    if (w) w->Refresh();
    return w;
}

// Ray (radius 0) or circle casts. A zero direction is an overlap at the origin: never normalised.
std::vector<RaycastHit2D> Cast(const Vector2& origin, float radius, const Vector2& direction, float distance,
                               int layerMask) {
    std::vector<RaycastHit2D> hits;
    // An infinite distance is allowed and means an unbounded cast; only NaN is refused for it.
    if (!IsFinite(origin) || !IsFinite(direction) || std::isnan(distance) || !std::isfinite(radius)) {
        Log::Error("Physics2D: a cast was given a non-finite origin, direction, distance or radius.");
        return hits;
    }
    World2D* world = Current();
    if (!world) return hits;
    radius = std::max(radius, 0.f);
    const float maxDistance = std::max(distance, 0.f);
    const float length = direction.Magnitude();
    // Written as a negated comparison so that a tiny length counts as zero too and the division
    // below is skipped.
    const bool pointQuery = !(length > 1e-12f);
    const Vector2 dir = pointQuery ? Vector2::Zero() : direction / length;
    // Box around the whole swept path. For origin (0, 0), radius 1, direction (3, 4) and distance
    // 10, dir is (0.6, 0.8), the end is (6, 8), and the box runs from (-1, -1) to (7, 9).
    detail::Aabb2 sweep{origin - Vector2(radius, radius), origin + Vector2(radius, radius)};
    const bool bounded = pointQuery || std::isfinite(maxDistance);
    if (bounded && !pointQuery) {
        const Vector2 end = origin + dir * maxDistance;
        sweep.min = Vector2::Min(sweep.min, end - Vector2(radius, radius));
        sweep.max = Vector2::Max(sweep.max, end + Vector2(radius, radius));
    }
    std::vector<ColliderEntry2D*> candidates;
    if (bounded) {
        candidates = world->CollidersNear(sweep);
    } else {
        // An endless path has no finite box to search with, so every collider becomes a candidate.
        candidates.reserve(world->Colliders().size());
        for (const auto& [id, e] : world->Colliders()) candidates.push_back(e.get());
    }
    for (ColliderEntry2D* e : candidates) {
        // Triggers are not filtered out here; a caller that wants solid colliders only must check
        // the hits itself.
        if (!World2D::InMask(*e, layerMask) || e->world.IsEmpty()) continue;
        // A cheap box test that spares the exact shape test below.
        if (bounded && !sweep.Overlaps(e->world.bounds)) continue;
        std::optional<detail::CastHit> hit;
        if (pointQuery) {
            const bool inside =
                radius > 0.f ? detail::OverlapsCircle(e->world, origin, radius) : detail::Contains(e->world, origin);
            // An overlap has no surface point to report: the hit carries the query's origin, a
            // zero normal and distance 0.
            if (inside) hit = detail::CastHit{0.f, origin, Vector2::Zero()};
        } else {
            hit = radius > 0.f ? detail::CircleCast(e->world, origin, radius, dir, maxDistance)
                               : detail::Raycast(e->world, origin, dir, maxDistance);
        }
        if (hit) hits.push_back({e->collider, world->AttachedRigidbody(*e), hit->point, hit->normal, hit->distance});
    }
    // Colliders come in creation order, so equal distances keep it.
    std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.distance < b.distance; });
    return hits;
}

}  // namespace

Vector2 Physics2D::Gravity() {
    return World2D::Get().Gravity();
}
void Physics2D::SetGravity(const Vector2& gravity) {
    World2D::Get().SetGravity(gravity);
}

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    World2D::Get().IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
    // Reading a rule uses TryGet and copes with no world: nothing is ignored then, so the answer
    // is false.
    const World2D* w = World2D::TryGet();
    return w && !w->Rules().LayersCollide(layer1, layer2);
}

void Physics2D::IgnoreCollision(const Collider2D& a, const Collider2D& b, bool ignore) {
    World2D::Get().IgnoreCollision(a, b, ignore);
}

bool Physics2D::GetIgnoreCollision(const Collider2D& a, const Collider2D& b) {
    const World2D* w = World2D::TryGet();
    return w && w->Rules().IsIgnored(a.GetInstanceID(), b.GetInstanceID());
}

RaycastHit2D Physics2D::Raycast(const Vector2& origin, const Vector2& direction, float distance, int layerMask) {
    // The list is sorted by distance, so its front is the nearest hit; of equally near ones, the
    // collider created first.
    auto hits = RaycastAll(origin, direction, distance, layerMask);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(const Vector2& origin, const Vector2& direction, float distance,
                                                int layerMask) {
    return Cast(origin, 0.f, direction, distance, layerMask);
}

std::vector<RaycastHit2D> Physics2D::CircleCastAll(const Vector2& origin, float radius, const Vector2& direction,
                                                   float distance, int layerMask) {
    return Cast(origin, radius, direction, distance, layerMask);
}

Collider2D* Physics2D::OverlapPoint(const Vector2& point, int layerMask) {
    auto all = OverlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(const Vector2& point, int layerMask) {
    // With radius 0 the cast tests whether the shape contains the point, not whether a circle
    // overlaps it.
    return OverlapCircleAll(point, 0.f, layerMask);
}

Collider2D* Physics2D::OverlapCircle(const Vector2& point, float radius, int layerMask) {
    auto all = OverlapCircleAll(point, radius, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(const Vector2& point, float radius, int layerMask) {
    std::vector<Collider2D*> out;
    // The zero direction makes this a pure overlap. All distances are 0, so the stable sort leaves
    // the colliders in creation order, and OverlapCircle and OverlapPoint return the earliest
    // created match.
    for (const auto& hit : Cast(point, radius, Vector2::Zero(), 0.f, layerMask)) out.push_back(hit.collider);
    return out;
}

std::vector<Collider2D*> Physics2D::OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter) {
    std::vector<Collider2D*> out;
    World2D* world = Current();
    if (!world) return out;
    // A collider that is not registered, such as a disabled one, has no world shape to compare and
    // overlaps nothing.
    auto self = world->Colliders().find(collider.GetInstanceID());
    if (self == world->Colliders().end()) return out;
    const ColliderEntry2D& me = *self->second;
    if (me.world.IsEmpty()) return out;
    for (ColliderEntry2D* e : world->CollidersNear(me.world.bounds)) {
        if (e == &me || !World2D::InMask(*e, filter.layerMask)) continue;
        if (!filter.useTriggers && e->collider->IsTrigger()) continue;
        // The null check matters: static colliders have no body, and without it any two of them
        // would count as parts of one body.
        if (me.body && me.body == e->body) continue;  // parts of the same body
        // Candidates are only near by their bounds; this exact test decides.
        if (detail::Overlaps(me.world, e->world)) out.push_back(e->collider);
    }
    return out;
}

void Physics2D::Simulate(float step) {
    World2D::Get().Step(step);
}

}  // namespace engine::physics2d
