#pragma once
// One liquid particle running along a hose's spline: a small sprite, or (HoseTrailParticle) a
// five-point line trail. Particles are pooled by their system; a finished one reports through the
// shared OnComplete and waits hidden until it is emitted again.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/math/Vector3.h"
#include "engine/core/math/Vector4.h"
#include "engine/core/meta/Event.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "puzzle/Hoses/HoseParticleSystemInfo.h"

namespace Sprocklet::Pipes {

class HoseParticle {
public:
    using Nodes = std::vector<engine::Vector4>;

    // Heard by every particle system: a system keeps only the particles it made.
    static engine::Event<HoseParticle*>& OnComplete();

    // A trail particle when the settings ask for trails, else a sprite particle, under `parent`.
    static std::unique_ptr<HoseParticle> Create(const HoseParticleSystemInfo& settings,
                                                engine::scene::Transform& parent);

    HoseParticle(const HoseParticleSystemInfo& settings, engine::scene::Transform& parent);
    virtual ~HoseParticle() = default;
    HoseParticle(const HoseParticle&) = delete;
    HoseParticle& operator=(const HoseParticle&) = delete;

    virtual void Initialize(const HoseParticleSystemInfo& settings);
    // Starts a run from the start of the spline with a new sideways offset and speed.
    void Emit();
    virtual void UpdateParticle(const Nodes& nodes, float splineLength);
    // Hides the particle; a running one reports OnComplete (once per run).
    virtual void Reset();
    virtual void UpdatePosition(const Nodes& nodes, float splineLength);

    // 0.5 minus a random value in 0..1.
    static float GetRandomValue();

    bool IsActive() const { return isActive; }
    float Progress() const { return progress; }
    float Velocity() const { return velocity; }
    bool Reverse() const { return reverse; }
    engine::scene::Transform* GetTransform() const { return transform.Get(); }

protected:
    // The point at `progress` along the spline, offset sideways, relative to the particle's parent
    // (reversed runs: relative to the transform three levels up, at the parent's depth).
    engine::Vector3 GetLocationByProgress(float at, const Nodes& nodes, float splineLength) const;

    engine::scene::Ref<engine::render::SpriteRenderer> renderer;
    engine::Vector3 initialLocalPosition;
    float radius = 0.65f;
    float baseVelocity = 0.015f;
    float velocity = 0.f;
    engine::scene::Ref<engine::scene::Transform> transform;
    float progress = 0.f;
    bool isActive = false;
    bool reverse = false;
};

class HoseTrailParticle : public HoseParticle {
public:
    static constexpr int trailSegments = 5;
    static constexpr float segmentLength = 0.06f;

    HoseTrailParticle(const HoseParticleSystemInfo& settings, engine::scene::Transform& parent);

    void Initialize(const HoseParticleSystemInfo& settings) override;
    void UpdateParticle(const Nodes& nodes, float splineLength) override;
    // The line is drawn from the sampled spline points; the particle itself stays put.
    void UpdatePosition(const Nodes&, float) override {}

    const std::array<float, trailSegments>& Progresses() const { return progresses; }
    engine::render::LineRenderer* Line() const { return line.Get(); }

private:
    engine::scene::Ref<engine::render::LineRenderer> line;
    std::array<float, trailSegments> progresses{};
    std::array<engine::Vector3, trailSegments> positions{};
};

}  // namespace Sprocklet::Pipes
