#pragma once
// The named UI sound presets (a sound and a haptic shared by many buttons), loaded by its type name.
// PlayHapticPreset plays one: the sound through the sound service, the haptic straight on the platform
// while the player's vibration switch is on.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "foundation/General/SerializableDictionary.h"
#include "ui/UiKit/Sounds/UiHapticType.h"
#include "util/HelperClasses/ScriptableSingleton.h"

namespace Modules::UiKit {

class UiSoundSettings : public General::HelperClasses::ScriptableSingleton<UiSoundSettings> {
public:
    static constexpr const char* DefaultPresetId = "DefaultButton";

    class HapticPreset {
    public:
        const std::string& SoundType() const { return soundType; }
        const std::string& Sound() const { return sound; }
        const std::string& CustomSoundKey() const { return customSoundKey; }
        UiHapticType VibrationType() const { return vibrationType; }
        const std::shared_ptr<engine::audio::AudioClip>& Clip() const { return clip; }

        std::string soundType;
        std::string sound;
        std::string customSoundKey;
        UiHapticType vibrationType = UiHapticType::None;
        std::shared_ptr<engine::audio::AudioClip> clip;
    };

    // Throws InvalidOperationException when the asset is missing (or "DefaultButton" is not in it) and
    // KeyNotFoundException "Key X doesn't exists in UiSoundSettings" for another unknown id; does
    // nothing without a sound service.
    static void PlayHapticPreset(const std::string& id);
    // The preset ids of the asset, or just "DefaultButton" without one.
    static std::vector<std::string> GetHapticPresetsKey();

    General::SerializableDictionary<std::string, HapticPreset> hapticPresets;
};

ENGINE_DECLARE_TYPE(UiSoundSettings::HapticPreset);
ENGINE_DECLARE_TYPE(UiSoundSettings);

}  // namespace Modules::UiKit
