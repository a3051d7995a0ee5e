/*
 * Emits particles in a self-renewing chain of delayed calls and reuses finished ones from a free
 * list. Each update hands the rope's current spline to the particles, and a finished one comes
 * back through the completion event shared by all systems. Initialize has to come first: without
 * it particles neither move nor return to the pool.
 */
#include "puzzle/Hoses/HoseParticleSystem.h"

#include <algorithm>

#include "engine/core/base/Log.h"
#include "engine/core/math/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "puzzle/Hoses/ElasticRopeController.h"

namespace Sprocklet::Pipes {

using Info = HoseParticleSystemInfo;

// Clones are built from registered fields, so a new setting must be added here too.
ENGINE_REGISTER_TYPE(HoseParticleSystemInfo) {
    r.Name("Sprocklet.Pipes.HoseParticleSystem+HoseParticleSystemInfo");
    r.Field("sprite", &Info::sprite)
        .Field("rate", &Info::rate)
        .Field("scale", &Info::scale)
        .Field("opacity", &Info::opacity)
        .Field("spawnRadius", &Info::spawnRadius)
        .Field("haveTrail", &Info::haveTrail)
        .Field("trailMaterial", &Info::trailMaterial)
        .Field("reverse", &Info::reverse);
}

ENGINE_REGISTER_TYPE(HoseParticleSystem) {
    r.Name("Sprocklet.Pipes.HoseParticleSystem").Base<engine::scene::Component>();
    r.Field("particleSystemInfo", &HoseParticleSystem::particleSystemInfo);
}

void HoseParticleSystem::Initialize(ElasticRopeController* rope) {
    ropeController = rope;
    // A repeated call may swap the rope, but the handler must be added only once.
    if (subscribed) return;
    HoseParticle::OnComplete().Add(
        GetOwner(), engine::Event<HoseParticle*>::Handler(this, &HoseParticleSystem::HoseParticle_OnComplete));
    subscribed = true;
}

void HoseParticleSystem::EmitParticle() {
    // A second fill must not start a second chain: the first could never be stopped again.
    emitTween.Kill();
    HoseParticle* particle = nullptr;
    if (!freeParticles.empty()) {
        particle = freeParticles.back();
        freeParticles.pop_back();
    } else {
        particles.push_back(HoseParticle::Create(particleSystemInfo, GetTransform()));
        // The free list and this pointer stay valid when the vector grows, since the particles
        // live on the heap behind unique_ptr.
        particle = particles.back().get();
    }
    particle->Emit();

    // Written as a negation so that NaN is caught as well as zero and negative rates.
    if (!(particleSystemInfo.rate > 0.f)) {
        engine::Log::Error("HoseParticleSystem '" + GetSceneObject().Name() +
                           "': its rate is not positive; it emits one particle per fill");
        return;
    }
    // A rate of 5 gives a delay of 0.2 to 0.22 seconds; the random part breaks up an even rhythm.
    const float delay = 1.f / particleSystemInfo.rate + engine::Random::Value() * 0.02f;
    emitTween = engine::tween::DelayedCall(
        GetOwner(), delay, [this] { EmitParticle(); }, true);
}

void HoseParticleSystem::Play(bool reverse) {
    if (reverse == particleSystemInfo.reverse) EmitParticle();
}

void HoseParticleSystem::Stop() {
    emitTween.Kill();
}

void HoseParticleSystem::Reset() {
    // Running particles report completion here, which grows freeParticles but not the vector being
    // walked. The pending emission is untouched, so Stop is needed as well to keep new ones from
    // appearing.
    for (const auto& particle : particles) particle->Reset();
}

void HoseParticleSystem::HoseParticle_OnComplete(HoseParticle* particle) {
    const bool mine = std::any_of(particles.begin(), particles.end(),
                                  [particle](const std::unique_ptr<HoseParticle>& p) { return p.get() == particle; });
    if (!mine) return;
    // A particle listed twice could be handed out again while still running.
    if (std::find(freeParticles.begin(), freeParticles.end(), particle) == freeParticles.end())
        freeParticles.push_back(particle);
}

void HoseParticleSystem::OnUpdate() {
    const ElasticRopeController* rope = ropeController.Get();
    if (!rope) return;
    const auto& nodes = rope->SplinePoints();
    const float length = rope->SplineLength();
    for (const auto& particle : particles) particle->UpdateParticle(nodes, length);
}

void HoseParticleSystem::OnDisable() {
    emitTween.Kill();
}

void HoseParticleSystem::OnDestroy() {
    emitTween.Kill();
    // Unsubscribes before the particles are destroyed; the free list goes first because it only
    // borrows pointers from them.
    HoseParticle::OnComplete().Remove(
        engine::Event<HoseParticle*>::Handler(this, &HoseParticleSystem::HoseParticle_OnComplete));
    subscribed = false;
    freeParticles.clear();
    particles.clear();
}

}  // namespace Sprocklet::Pipes
