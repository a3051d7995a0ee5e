/*
 * Registers the sound record's key and clip as named fields, so that a screen can carry them as
 * authored data, and plays the record through a given manager.
 */
#include "meta/Common/SoundSettings.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"

namespace Modules::UiKit {

ENGINE_REGISTER_TYPE(SoundSettings) {
    r.Name("Modules.UiKit.SoundSettings")
        .Constructor<>()
        .Field("soundKey", &SoundSettings::soundKey)
        .Field("soundClip", &SoundSettings::soundClip);
}

void SoundSettings::PlayThrough(General::Abstraction::ISoundManager* manager) const {
    if (!manager || !IsSet()) return;
    // Catching here keeps a sound failure from breaking off the caller's step.
    try {
        manager->AddSoundAndPlay(soundKey, soundClip);
    } catch (const engine::Exception& e) {
        engine::Log::Error("Sound '" + soundKey + "' could not play: " + e.what());
    }
}

}  // namespace Modules::UiKit
