/*
 * Moves one particle along a hose's spline nodes, from the first to the last or backwards when
 * reversed. Create builds the object and sets up its visuals, Emit starts a run, and
 * UpdateParticle places the particle before advancing its progress. At progress 1 the run ends in
 * Reset, which hides the object and raises the shared completion event, so the same particle can
 * be emitted again.
 */
#include "puzzle/Hoses/HoseParticle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math/Mathf.h"
#include "engine/core/math/Random.h"
#include "engine/scene/SceneObject.h"

namespace Sprocklet::Pipes {

using engine::Vector3;
using engine::Vector4;
using engine::scene::Transform;

engine::Event<HoseParticle*>& HoseParticle::OnComplete() {
    static engine::Event<HoseParticle*> event;
    return event;
}

// Initialize runs only after construction has finished, because a virtual call made inside the
// base constructor would not reach the trail's override.
std::unique_ptr<HoseParticle> HoseParticle::Create(const HoseParticleSystemInfo& settings, Transform& parent) {
    std::unique_ptr<HoseParticle> particle = settings.haveTrail ? std::make_unique<HoseTrailParticle>(settings, parent)
                                                                : std::make_unique<HoseParticle>(settings, parent);
    // Virtual: a trail draws a line where a plain particle shows a sprite.
    particle->Initialize(settings);
    return particle;
}

HoseParticle::HoseParticle(const HoseParticleSystemInfo& settings, Transform& parent)
    : radius(settings.spawnRadius), reverse(settings.reverse) {
    engine::scene::SceneObject& object = parent.GetSceneObject().CreateChild("HoseParticle");
    transform = &object.GetTransform();
}

// The result is centred on zero, from -0.5 to 0.5, so callers scale it by the full width of the
// spread they want.
float HoseParticle::GetRandomValue() {
    return 0.5f - engine::Random::Value();
}

void HoseParticle::Initialize(const HoseParticleSystemInfo& settings) {
    Transform* t = transform.Get();
    if (!t) return;
    auto& sprite = t->GetSceneObject().AddComponent<engine::render::SpriteRenderer>();
    sprite.SetSprite(settings.sprite);
    sprite.SetColor(engine::Color(1.f, 1.f, 1.f, settings.opacity));
    renderer = &sprite;
    // Size varies by up to 0.05 either way: a scale of 0.3 gives 0.25 to 0.35.
    const float size = settings.scale + GetRandomValue() * 0.1f;
    t->SetLocalScale({size, size, size});
}

void HoseParticle::Emit() {
    Transform* t = transform.Get();
    if (!t) return;
    progress = 0.f;
    isActive = true;
    t->GetSceneObject().SetActive(true);
    // Each axis strays by at most half the radius: 0.65 gives -0.325 to 0.325. The spline sampling
    // reuses this offset for the whole run.
    initialLocalPosition = {radius * GetRandomValue(), radius * GetRandomValue(), 0.f};
    t->SetLocalPosition(initialLocalPosition);
    // With the base of 0.015 the speed falls between 0.0125 and 0.0175, so particles drift apart.
    velocity = baseVelocity + GetRandomValue() * 0.005f;
}

void HoseParticle::UpdateParticle(const Nodes& nodes, float splineLength) {
    if (!isActive) return;
    // Before the rope's first frame there is no spline to run along.
    if (nodes.size() < 2 || !(splineLength > 0.f)) return;
    UpdatePosition(nodes, splineLength);
    // About 0.15 spline units a frame whatever the hose's length.
    progress += velocity * 10.f / splineLength;
    if (progress >= 1.f) Reset();
}

void HoseParticle::Reset() {
    const bool wasActive = isActive;
    // Cleared before the event is raised, so a handler that calls Reset again cannot report the
    // same run twice.
    isActive = false;
    if (Transform* t = transform.Get()) t->GetSceneObject().SetActive(false);
    // Only a finished run frees the particle: a reset of an idle one must not pool it twice.
    if (wasActive) OnComplete().Raise(this);
}

void HoseParticle::UpdatePosition(const Nodes& nodes, float splineLength) {
    Transform* t = transform.Get();
    if (!t) return;
    Vector3 position = GetLocationByProgress(progress, nodes, splineLength);
    if (const Transform* parent = t->Parent()) position += parent->Position();
    t->SetPosition(position);
}

Vector3 HoseParticle::GetLocationByProgress(float at, const Nodes& nodes, float /*splineLength*/) const {
    const int n = static_cast<int>(nodes.size());
    if (n < 2) return {};
    // Progress is spread evenly over segments, not over distance. With 5 nodes, 0.6 gives f = 2.4:
    // segment 2, 0.4 of the way along. At 1 the clamp keeps segment 3 with t = 1, which is the
    // last node.
    const float f = static_cast<float>(n - 1) * at;
    const int i = std::clamp(static_cast<int>(std::floor(f)), 0, n - 2);
    const float t = engine::Mathf::Clamp01(f - static_cast<float>(i));
    const float ix = initialLocalPosition.x;
    const float iy = initialLocalPosition.y;
    auto along = [&](int from, int to) {
        const Vector4& a = nodes[static_cast<size_t>(from)];
        const Vector4& b = nodes[static_cast<size_t>(to)];
        const Vector4 p = a + (b - a) * t;
        const Vector4 d = (b - a).Normalized();
        // The offset follows the segment's left-hand normal (-d.y, d.x): a segment running right
        // shifts only y by iy, one running up shifts only x by -ix. The direction is normalised
        // over four components, so a z or w difference shortens the shift.
        return Vector3(p.x - d.y * ix, p.y + d.x * iy, p.z);
    };
    if (!reverse) return along(i, i + 1);

    // Mirrors the segment: with 5 nodes, i = 0 runs from node 4 to 3 and i = 3 from node 1 to 0,
    // so j - 1 stays in range.
    const int j = n - 1 - i;
    Vector3 p = along(j, j - 1);
    const Transform* self = transform.Get();
    const Transform* parent = self ? self->Parent() : nullptr;
    // The hose template puts the rope three levels above each particle; without it the parent stands in.
    const Transform* g = parent;
    if (parent && parent->Parent() && parent->Parent()->Parent()) g = parent->Parent()->Parent();
    if (parent && g) {
        const Vector3 pp = parent->Position();
        const Vector3 gp = g->Position();
        // UpdatePosition adds the parent's position afterwards, which cancels pp and leaves x and
        // y based on g. When g is the parent itself the shift is zero.
        p.x += gp.x - pp.x;
        p.y += gp.y - pp.y;
    }
    p.z = 0.f;
    return p;
}

HoseTrailParticle::HoseTrailParticle(const HoseParticleSystemInfo& settings, Transform& parent)
    : HoseParticle(settings, parent) {}

void HoseTrailParticle::Initialize(const HoseParticleSystemInfo& settings) {
    Transform* t = transform.Get();
    if (!t) return;
    auto& l = t->GetSceneObject().AddComponent<engine::render::LineRenderer>();
    l.SetStartWidth(settings.scale);
    l.SetEndWidth(settings.scale);
    l.SetPositionCount(trailSegments);
    if (settings.trailMaterial) l.SetSharedMaterial(settings.trailMaterial);
    l.SetStartColor(engine::Color(1.f, 1.f, 1.f, settings.opacity));
    l.SetEndColor(engine::Color(1.f, 1.f, 1.f, 0.f));
    // The sampled points are relative to the parent, so the line must not read them as world
    // points.
    l.SetUseWorldSpace(false);
    line = &l;
    t->SetLocalPosition(Vector3::Zero());
}

void HoseTrailParticle::UpdateParticle(const Nodes& nodes, float splineLength) {
    HoseParticle::UpdateParticle(nodes, splineLength);
    // The base call may have just finished the run, so the active flag is tested again before
    // drawing.
    if (!isActive || nodes.size() < 2 || !(splineLength > 0.f)) return;
    // Point 0 is the head and later ones trail behind: progress 0.5 samples 0.5, 0.44, 0.38, 0.32
    // and 0.26. Early in a run the tail points clamp to 0, so the line grows out of the start.
    for (int k = 0; k < trailSegments; ++k) {
        const size_t s = static_cast<size_t>(k);
        // Never the very end: the last segment would have no point after it.
        progresses[s] = engine::Mathf::Clamp(progress - segmentLength * static_cast<float>(k), 0.f, 0.99f);
        positions[s] = GetLocationByProgress(progresses[s], nodes, splineLength);
    }
    if (auto* l = line.Get()) l->SetPositions(positions);
}

}  // namespace Sprocklet::Pipes
