/*
 * Registers the character's hit effects for serialization and puts two of its particle systems
 * back to their start; hitEffectRoot and the per-hit states are not touched by StopAll.
 */
#include "meta/PowerMeter/PowerMeterCharacterEffects.h"

namespace Modules::UiKit::PowerMeter {

ENGINE_REGISTER_TYPE(PowerMeterCharacterEffectState) {
    r.Name("Modules.UiKit.PowerMeterCharacterEffectState")
        .Field("hitEffectBlueprint", &PowerMeterCharacterEffectState::hitEffectBlueprint);
}
ENGINE_REGISTER_TYPE(PowerMeterCharacterEffects) {
    using E = PowerMeterCharacterEffects;
    r.Name("Modules.UiKit.PowerMeterCharacterEffects").Base<engine::scene::Component>();
    r.Field("charging", &E::charging)
        .Field("hitEffectRoot", &E::hitEffectRoot)
        .Field("godRays", &E::godRays)
        .Field("states", &E::states);
}

void PowerMeterCharacterEffects::StopAll() {
    for (const auto& effect : {charging, godRays})
        if (auto* particles = effect.Get()) {
            // The clear also drops particles already in the air, and an unset reference is
            // skipped.
            particles->Stop(true, engine::render::ParticleSystemStopBehavior::StopEmittingAndClear);
            particles->SetTime(0.f);
        }
}

}  // namespace Modules::UiKit::PowerMeter
