#pragma once
// The clouds over a locked location: shown while the location is locked, and cleared once its unlock
// visual starts: emission stops, each live particle's remaining life is pulled toward its remaining
// fraction of stopTime, and the clouds are destroyed stopTime seconds later. It reacts once.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "engine/core/meta/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"

namespace Modules::UiKit::Builder {

class BuilderEvents;

class BuilderCloudsOfWarVfx : public engine::content::SerializedComponent<BuilderCloudsOfWarVfx> {
public:
    static constexpr size_t ParticlesBufferSize = 30;
    using ParticlesBuffer = std::array<engine::render::Particle, ParticlesBufferSize>;

    // lerp(remaining, remaining / start * stopTime, elapsed / stopTime); a particle without a start
    // lifetime keeps its remaining life.
    static float PulledLifetime(float remaining, float start, float stopTime, float elapsed);
    // Clears the clouds over stopTime seconds of scaled time, once per frame; at most the buffer's
    // size of each system's live particles are pulled per frame.
    engine::scene::Routine StopVfx(engine::Ref<engine::scene::SceneObject> clouds, float clearTime,
                                   ParticlesBuffer& particlesBuffer);

    engine::Ref<engine::scene::SceneObject> vfx;
    float stopTime = 0.f;
    std::string locationId;

protected:
    void OnWake() override;
    void OnDestroy() override;
    void OnEnable() override;
    virtual void BuilderEvents_OnLocationVisualUnlockStarted(const std::string& id);

    std::shared_ptr<BuilderEvents> builderEvents;

private:
    ParticlesBuffer particles{};
};
ENGINE_DECLARE_TYPE(BuilderCloudsOfWarVfx);

}  // namespace Modules::UiKit::Builder
