#pragma once
// Sends pooled hose particles along a rope's spline while liquid runs through the hose: one particle
// every 1 / rate (+ up to 0.02) seconds of unscaled time until the emission is stopped.
#include <memory>
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "puzzle/Hoses/HoseParticle.h"
#include "puzzle/Hoses/HoseParticleSystemInfo.h"

namespace Sprocklet::Pipes {

class ElasticRopeController;

class HoseParticleSystem : public engine::content::SerializedComponent<HoseParticleSystem> {
public:
    using HoseParticleSystemInfo = Sprocklet::Pipes::HoseParticleSystemInfo;

    HoseParticleSystemInfo particleSystemInfo;

    void Initialize(ElasticRopeController* ropeController);
    // Emits one particle and schedules the next; a chain already pending is replaced, never doubled.
    void EmitParticle();
    // Emits when `reverse` matches this system's side.
    void Play(bool reverse);
    // Kills the pending emission; particles under way run to their end.
    void Stop();
    // Hides every particle.
    void Reset();

    bool IsEmitting() const { return emitTween.IsActive(); }
    const std::vector<std::unique_ptr<HoseParticle>>& Particles() const { return particles; }
    size_t FreeCount() const { return freeParticles.size(); }

    HoseParticleSystem() = default;
    HoseParticleSystem(const HoseParticleSystem&) = delete;  // cloned from its registered fields

protected:
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void HoseParticle_OnComplete(HoseParticle* particle);

    std::vector<std::unique_ptr<HoseParticle>> particles;
    std::vector<HoseParticle*> freeParticles;
    engine::scene::Ref<ElasticRopeController> ropeController;
    engine::tween::Tween emitTween;
    bool subscribed = false;
};
ENGINE_DECLARE_TYPE(HoseParticleSystem);

}  // namespace Sprocklet::Pipes
