#include "engine/particlephysics/PhysicsParticleQueries.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/base/Log.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics3d/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"

namespace engine::particlephysics {
namespace {

using physics2d::Physics2D;
using physics3d::Physics;

constexpr float kMinTravel = 1e-7f;

// A candidate hit with the share of the path travelled before it.
struct PathHit {
    float fraction = 2.f;
    render::ParticleRaycastHit hit;
};

// The nearest solid 3D collider on the path. A particle already touching a collider at its start
// does not hit it again (it was placed just off the surface after its last bounce).
PathHit Cast3D(const Vector3& from, const Vector3& delta, float length, float radius, int layerMask) {
    const auto hits = radius > 0.f
                          ? Physics::SphereCastAll(from, radius, delta, length, layerMask, Physics::Triggers::Ignore)
                          : Physics::RaycastAll(from, delta, length, layerMask, Physics::Triggers::Ignore);
    PathHit best;
    if (!hits.empty() && hits.front().collider) {
        const auto& h = hits.front();
        best.fraction = h.distance / length;
        best.hit = {h.point, h.normal, h.collider};
    }
    return best;
}

// The nearest solid 2D collider the path crosses in the x-y plane; depth is taken along the path.
// A 2D cast that starts inside a collider hits it at distance 0: that one is skipped, as in 3D.
PathHit Cast2D(const Vector3& from, const Vector3& delta, float radius, int layerMask) {
    PathHit best;
    const Vector2 planar(delta.x, delta.y);
    const float length = planar.Magnitude();
    if (!(length > kMinTravel)) return best;
    for (const auto& h : Physics2D::CircleCastAll(Vector2(from.x, from.y), radius, planar, length, layerMask)) {
        if (!h.collider || h.collider->IsTrigger() || h.distance <= 0.f) continue;
        best.fraction = h.distance / length;
        const float z = from.z + delta.z * best.fraction;
        best.hit = {Vector3(h.point.x, h.point.y, z), Vector3(h.normal.x, h.normal.y, 0.f), h.collider};
        break;
    }
    return best;
}

}  // namespace

bool PhysicsParticleQueries::Linecast(const Vector3& from, const Vector3& to, float radius, int layerMask,
                                      render::ParticleRaycastHit& hit) const {
    const Vector3 delta = to - from;
    const float length = delta.Magnitude();
    if (!(length > kMinTravel) || !std::isfinite(length)) return false;
    radius = std::isfinite(radius) ? std::max(radius, 0.f) : 0.f;
    const PathHit solid = Cast3D(from, delta, length, radius, layerMask);
    const PathHit flat = Cast2D(from, delta, radius, layerMask);
    // Equal shares: the 3D collider, the world particles live in.
    const PathHit& nearest = flat.fraction < solid.fraction ? flat : solid;
    if (!nearest.hit.collider) return false;
    hit = nearest.hit;
    return true;
}

bool PhysicsParticleQueries::Overlaps(const scene::Component& collider, const Vector3& point, float radius) const {
    if (!collider.IsActiveAndEnabled()) return false;
    radius = std::isfinite(radius) ? std::max(radius, 0.f) : 0.f;
    if (const auto* c3 = dynamic_cast<const physics3d::Collider*>(&collider))
        return (c3->ClosestPoint(point) - point).SqrMagnitude() <= radius * radius;
    if (const auto* c2 = dynamic_cast<const physics2d::Collider2D*>(&collider)) {
        const Vector2 p(point.x, point.y);
        if (radius == 0.f) return c2->OverlapPoint(p);
        const auto all = Physics2D::OverlapCircleAll(p, radius);
        return std::find(all.begin(), all.end(), c2) != all.end();
    }
    if (reported_.insert(collider.GetInstanceID()).second)
        Log::Error("Particle trigger: a slot holds a component of '" + collider.GetSceneObject().Name() +
                   "' that is no physics collider; particles never enter it.");
    return false;
}

void PhysicsParticleQueries::Install() {
    if (dynamic_cast<PhysicsParticleQueries*>(render::ParticleSystem::Queries())) return;
    render::ParticleSystem::SetQueries(std::make_shared<PhysicsParticleQueries>());
}

void PhysicsParticleQueries::InstallEveryRun() {
    scene::Runtime::AddPreSceneHook([] { Install(); });
}

}  // namespace engine::particlephysics
