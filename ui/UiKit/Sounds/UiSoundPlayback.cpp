/*
 * Decides whether a UI sound or haptic is played and passes it to the sound service or the haptics
 * engine. PlaySound picks one key and registers its clip on first use, and PlayHapticIfEnabled
 * checks the player's setting before it calls PlayUiHaptic. Neither keeps state here: known sounds
 * are held by the sound service and the vibration switch by the statistics service.
 */
#include "ui/UiKit/Sounds/UiSoundPlayback.h"

#include "engine/haptics/Haptics.h"
#include "foundation/General/Services.h"
#include "foundation/Statistics/IStatisticsManager.h"

namespace Modules::UiKit {

ENGINE_REGISTER_TYPE(UiHapticType) {
    r.Name("Modules.UiKit.UiHapticType")
        .Value("None", UiHapticType::None)
        .Value("Selection", UiHapticType::Selection)
        .Value("Success", UiHapticType::Success)
        .Value("Warning", UiHapticType::Warning)
        .Value("Failure", UiHapticType::Failure)
        .Value("LightImpact", UiHapticType::LightImpact)
        .Value("MediumImpact", UiHapticType::MediumImpact)
        .Value("HeavyImpact", UiHapticType::HeavyImpact);
}

void PlayUiHaptic(UiHapticType type) {
    using engine::haptics::HapticFeedback;
    using engine::haptics::Haptics;
    // There is no default branch, so a new haptic type needs its own case here; a value without
    // one plays nothing.
    switch (type) {
        case UiHapticType::None:
            return;
        case UiHapticType::Selection:
            Haptics::PlayTransient(HapticFeedback::Selection);
            return;
        case UiHapticType::Success:
            Haptics::PlayTransient(HapticFeedback::Success);
            return;
        case UiHapticType::Warning:
            Haptics::PlayTransient(HapticFeedback::Warning);
            return;
        case UiHapticType::Failure:
            Haptics::PlayTransient(HapticFeedback::Failure);
            return;
        case UiHapticType::LightImpact:
            Haptics::PlayTransient(HapticFeedback::LightImpact);
            return;
        case UiHapticType::MediumImpact:
            Haptics::PlayTransient(HapticFeedback::MediumImpact);
            return;
        case UiHapticType::HeavyImpact:
            Haptics::PlayTransient(HapticFeedback::HeavyImpact);
            return;
    }
}

namespace UiSoundPlayback {

void PlaySound(General::Abstraction::ISoundManager& sounds, const std::string& customSoundKey, const std::string& sound,
               const std::shared_ptr<engine::audio::AudioClip>& clip, bool clipRequired) {
    // A custom key wins over everything else: it goes to the service without a check that it is
    // known, and sound, clip and clipRequired are ignored.
    if (!customSoundKey.empty()) {
        sounds.Play(customSoundKey);
        return;
    }
    // With clipRequired on, a missing clip means silence even for a key the service already knows.
    if (sound.empty() || (!clip && clipRequired)) return;
    // A key is registered once, so a later call with the same key and another clip still plays the
    // first one. An unknown key without a clip has nothing to register and stays silent.
    if (!sounds.ContainsSound(sound)) {
        if (!clip) return;
        sounds.AddSound(sound, clip, false, -1);
    }
    sounds.Play(sound);
}

void PlayHapticIfEnabled(UiHapticType type) {
    auto statistics = General::Services::StatisticsManager();
    // The switch is read on every call, so a change applies from the next haptic on. PlayUiHaptic
    // does not check it, and a direct call to it vibrates regardless.
    if (statistics && !statistics->IsVibrationEnabled()) return;
    PlayUiHaptic(type);
}

}  // namespace UiSoundPlayback

}  // namespace Modules::UiKit
