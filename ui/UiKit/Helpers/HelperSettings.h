#pragma once
// Serializable records the reward screens read: an animator trigger, an effect and a sound, each
// with its delay or key, and the authoring-only order marker.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/meta/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Ref.h"

namespace Modules::UiKit {

struct AnimationSettings {
    std::string triggerName;
    float animationDelay = 0.f;
};

struct ParticlesSettings {
    engine::Ref<engine::render::ParticleSystem> effect;
    float particleDelay = 0.f;
};

struct SoundSettings {
    std::string soundKey;
    std::shared_ptr<engine::audio::AudioClip> soundClip;
};

// Marks a field whose entries are ordered while authoring; nothing reads it at run time.
struct OrderSelectorAttribute {};

ENGINE_DECLARE_TYPE(AnimationSettings);
ENGINE_DECLARE_TYPE(ParticlesSettings);
ENGINE_DECLARE_TYPE(SoundSettings);

}  // namespace Modules::UiKit
