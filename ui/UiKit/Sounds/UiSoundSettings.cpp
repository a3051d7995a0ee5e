/*
 * Plays a preset looked up by id, once the settings asset and the sound service are both known to
 * exist, and lists the ids for authoring. A missing asset is an error when playing but not when
 * listing.
 */
#include "ui/UiKit/Sounds/UiSoundSettings.h"

#include "engine/core/base/Exceptions.h"
#include "foundation/General/Services.h"
#include "ui/UiKit/Sounds/UiSoundPlayback.h"

namespace Modules::UiKit {

ENGINE_REGISTER_TYPE(UiSoundSettings::HapticPreset) {
    using P = UiSoundSettings::HapticPreset;
    r.Name("Modules.UiKit.UiSoundSettings+HapticPreset")
        .Field("soundType", &P::soundType)
        .Field("sound", &P::sound)
        .Field("customSoundKey", &P::customSoundKey)
        .Field("vibrationType", &P::vibrationType)
        .Field("clip", &P::clip);
}

ENGINE_REGISTER_TYPE(UiSoundSettings) {
    r.Name("Modules.UiKit.UiSoundSettings").Field("hapticPresets", &UiSoundSettings::hapticPresets);
}

namespace {
[[noreturn]] void ThrowMissingAsset() {
    throw engine::InvalidOperationException(
        "UiSoundSettings is missing: put a UiSoundSettings data asset with a \"DefaultButton\" preset at the top "
        "of the content folder (content/UiSoundSettings.json).");
}
}  // namespace

void UiSoundSettings::PlayHapticPreset(const std::string& id) {
    if (!DoesInstanceExist()) ThrowMissingAsset();
    // The asset is checked before the service, so a missing asset throws even where nothing could
    // play; without a service an unknown id passes silently.
    auto sounds = General::Services::SoundManager();
    if (!sounds) return;
    const auto settings = Instance();
    HapticPreset preset;
    if (!settings->hapticPresets.TryGetValue(id, preset)) {
        // A missing "DefaultButton" gets the asset message, which tells how to set up both;
        // another id, say "Foo", is named in its own error.
        if (id == DefaultPresetId) ThrowMissingAsset();
        throw engine::KeyNotFoundException("Key " + id + " doesn't exists in UiSoundSettings");
    }
    UiSoundPlayback::PlaySound(*sounds, preset.customSoundKey, preset.sound, preset.clip, false);
    UiSoundPlayback::PlayHapticIfEnabled(preset.vibrationType);
}

std::vector<std::string> UiSoundSettings::GetHapticPresetsKey() {
    if (!DoesInstanceExist()) return {DefaultPresetId};
    return Instance()->hapticPresets.Keys();
}

}  // namespace Modules::UiKit
