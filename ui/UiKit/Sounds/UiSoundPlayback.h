#pragma once
// The steps the UI sound player and the presets share: play a key, registering its clip first when the
// key is new, and the haptic behind the player's vibration switch.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "foundation/Abstraction/SoundContracts.h"
#include "ui/UiKit/Sounds/UiHapticType.h"

namespace Modules::UiKit::UiSoundPlayback {

// Plays `customSoundKey` when set; else `sound` after registering `clip` under it when the key is new
// (no replacing, no per-key limit). Without a clip the key plays only when the service knows it and
// `clipRequired` is off; otherwise there is no sound (a haptic-only entry).
void PlaySound(General::Abstraction::ISoundManager& sounds, const std::string& customSoundKey, const std::string& sound,
               const std::shared_ptr<engine::audio::AudioClip>& clip, bool clipRequired);
// The haptic, unless the statistics service has vibration switched off (missing service: on).
void PlayHapticIfEnabled(UiHapticType type);

}  // namespace Modules::UiKit::UiSoundPlayback
