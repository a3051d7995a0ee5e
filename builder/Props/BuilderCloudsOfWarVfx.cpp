/*
 * Shows or hides a location's cloud object on enable, and fades it out when that location's unlock
 * visual starts. OnWake reads the location id that the later steps compare against and subscribes
 * to the event. The handler then starts StopVfx, a routine that shortens particle lifetimes frame
 * by frame through PulledLifetime and finally destroys the object.
 */
#include "builder/Props/BuilderCloudsOfWarVfx.h"

#include <span>

#include "builder/Events/BuilderEvents.h"
#include "builder/Service/BuilderServiceAccess.h"
#include "builder/Service/BuilderUnlockService.h"
#include "builder/World/LocationController.h"
#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Time.h"
#include "engine/scene/Scene.h"

namespace Modules::UiKit::Builder {

using engine::render::ParticleSystem;

void BuilderCloudsOfWarVfx::OnWake() {
    auto* location = GetComponent<LocationController>();
    if (!location)
        throw engine::InvalidOperationException("BuilderCloudsOfWarVfx needs a LocationController on '" +
                                                GetSceneObject().Name() + "'");
    locationId = location->LocationId();
    builderEvents = BuilderServiceAccess::Events("BuilderCloudsOfWarVfx");
    // Subscribing at wake rather than on enable keeps the handler in place while the component is
    // disabled; OnDestroy removes it.
    if (builderEvents)
        builderEvents->LocationVisualUnlockStarted.Add(
            GetOwner(), {this, &BuilderCloudsOfWarVfx::BuilderEvents_OnLocationVisualUnlockStarted});
}

void BuilderCloudsOfWarVfx::OnDestroy() {
    if (builderEvents)
        builderEvents->LocationVisualUnlockStarted.Remove(
            this, &BuilderCloudsOfWarVfx::BuilderEvents_OnLocationVisualUnlockStarted);
}

void BuilderCloudsOfWarVfx::OnEnable() {
    if (!vfx) return;
    const auto unlock = BuilderServiceAccess::UnlockService("BuilderCloudsOfWarVfx");
    // Without an unlock service the clouds are hidden, just as for an unlocked location.
    vfx->SetActive(unlock && !unlock->IsLocationUnlocked(locationId));
}

void BuilderCloudsOfWarVfx::BuilderEvents_OnLocationVisualUnlockStarted(const std::string& id) {
    if (id != locationId) return;
    // Unsubscribing before the routine starts keeps a repeated event from running a second one on
    // the same clouds and buffer.
    if (builderEvents)
        builderEvents->LocationVisualUnlockStarted.Remove(
            this, &BuilderCloudsOfWarVfx::BuilderEvents_OnLocationVisualUnlockStarted);
    // The routine holds the buffer by reference across frames, so it has to be a member and not a
    // local of this handler.
    StartRoutine(StopVfx(vfx, stopTime, particles));
}

float BuilderCloudsOfWarVfx::PulledLifetime(float remaining, float start, float stopTime, float elapsed) {
    // Both values are divisors below.
    if (start <= 0.f || stopTime <= 0.f) return remaining;
    // With remaining 4, start 5, stopTime 2 and elapsed 1, the target is 4 / 5 * 2 = 1.6 and the
    // result is 4 + (1.6 - 4) * 0.5 = 2.8.
    const float target = remaining / start * stopTime;
    return remaining + (target - remaining) * (elapsed / stopTime);
}

engine::scene::Routine BuilderCloudsOfWarVfx::StopVfx(engine::Ref<engine::scene::SceneObject> clouds, float clearTime,
                                                      ParticlesBuffer& particlesBuffer) {
    if (!clouds) co_return;
    std::vector<engine::Ref<ParticleSystem>> systems;
    for (ParticleSystem* system : clouds->GetComponentsInChildren<ParticleSystem>()) {
        // StopEmitting lets live particles play on; false leaves child systems out, as the loop
        // reaches them itself.
        system->Stop(false, engine::render::ParticleSystemStopBehavior::StopEmitting);
        systems.emplace_back(system);
    }
    float elapsed = 0.f;
    while (true) {
        // The clouds may have been destroyed by other code while the routine was suspended, so
        // this is tested again on each pass.
        if (!clouds) co_return;
        // Testing before the pull keeps elapsed / clearTime below 1; a clearTime of 0 destroys the
        // clouds on the first pass.
        if (elapsed >= clearTime) {
            engine::scene::Destroy(clouds.Get());
            co_return;
        }
        for (const auto& system : systems) {
            if (!system) continue;
            const int count = system->GetParticles(std::span(particlesBuffer));
            for (int i = 0; i < count; ++i) {
                auto& particle = particlesBuffer[static_cast<size_t>(i)];
                particle.remainingLifetime =
                    PulledLifetime(particle.remainingLifetime, particle.startLifetime, clearTime, elapsed);
            }
            system->SetParticles(std::span<const engine::render::Particle>(particlesBuffer), count);
        }
        // Time is added after the pull, so the first pass, at elapsed 0, leaves lifetimes
        // unchanged.
        elapsed += engine::Time::DeltaTime();
        co_await engine::scene::NextFrame();
    }
}

ENGINE_REGISTER_TYPE(BuilderCloudsOfWarVfx) {
    r.Name("Modules.UiKit.Builder.BuilderCloudsOfWarVfx").Base<engine::scene::Component>();
    r.Field("vfx", &BuilderCloudsOfWarVfx::vfx).Field("stopTime", &BuilderCloudsOfWarVfx::stopTime);
}

}  // namespace Modules::UiKit::Builder
