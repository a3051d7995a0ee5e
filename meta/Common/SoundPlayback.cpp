/*
 * Hands a sound's key and clip to the sound manager in one call, catching an engine exception so
 * that the screen's step carries on.
 */
#include "meta/Common/SoundPlayback.h"

#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"

namespace Modules::UiKit {

void PlaySound(const SoundSettings& sound, General::Abstraction::ISoundManager* manager) {
    if (!manager || sound.soundKey.empty()) return;
    try {
        manager->AddSoundAndPlay(sound.soundKey, sound.soundClip);
    } catch (const engine::Exception& e) {
        engine::Log::Error("Sound '" + sound.soundKey + "' could not play: " + e.what());
    }
}

}  // namespace Modules::UiKit
