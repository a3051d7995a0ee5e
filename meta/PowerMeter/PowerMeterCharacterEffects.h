#pragma once
// The effects of the character who strikes the meter: the charge glow, the god rays of the super hit,
// and one hit-effect template per hit, spawned under hitEffectRoot at the strike.
#include <memory>
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"

namespace Modules::UiKit::PowerMeter {

struct PowerMeterCharacterEffectState {
    std::shared_ptr<engine::scene::SceneObject> hitEffectBlueprint;
    const std::shared_ptr<engine::scene::SceneObject>& HitEffectBlueprint() const { return hitEffectBlueprint; }
};

class PowerMeterCharacterEffects : public engine::content::SerializedComponent<PowerMeterCharacterEffects> {
public:
    PowerMeterCharacterEffects() = default;
    PowerMeterCharacterEffects(const PowerMeterCharacterEffects&) = delete;  // cloned from its registered fields

    // Stops the charge and the god rays and sets both back to their start.
    virtual void StopAll();

    engine::render::ParticleSystem* Charging() const { return charging.Get(); }
    engine::scene::Transform* HitEffectRoot() const { return hitEffectRoot.Get(); }
    engine::render::ParticleSystem* GodRays() const { return godRays.Get(); }
    const std::vector<PowerMeterCharacterEffectState>& States() const { return states; }

    engine::Ref<engine::render::ParticleSystem> charging;
    engine::Ref<engine::scene::Transform> hitEffectRoot;
    engine::Ref<engine::render::ParticleSystem> godRays;
    std::vector<PowerMeterCharacterEffectState> states;
};

ENGINE_DECLARE_TYPE(PowerMeterCharacterEffectState);
ENGINE_DECLARE_TYPE(PowerMeterCharacterEffects);

}  // namespace Modules::UiKit::PowerMeter
