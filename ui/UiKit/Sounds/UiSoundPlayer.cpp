/*
 * Turns lifecycle calls and taps into sound and haptic playback. The lifecycle hooks pass their
 * own trigger value to PlayOn, which plays on a match with the configured trigger; a tap goes
 * through OnPointerClick instead, which also asks the button. Both end in Play, where a preset is
 * handed whole to UiSoundSettings and a custom setup plays its own fields.
 */
#include "ui/UiKit/Sounds/UiSoundPlayer.h"

#include "engine/scene/SceneObject.h"
#include "foundation/General/Services.h"
#include "ui/UiKit/Sounds/UiSoundPlayback.h"
#include "ui/UiKit/Sounds/UiSoundSettings.h"

namespace Modules::UiKit {

ENGINE_REGISTER_TYPE(UiSoundTriggerType) {
    r.Name("Modules.UiKit.UiSoundTriggerType")
        .Value("None", UiSoundTriggerType::None)
        .Value("OnClick", UiSoundTriggerType::OnClick)
        .Value("OnEnable", UiSoundTriggerType::OnEnable)
        .Value("OnDisable", UiSoundTriggerType::OnDisable)
        .Value("OnStart", UiSoundTriggerType::OnStart)
        .Value("OnDestroy", UiSoundTriggerType::OnDestroy);
}

ENGINE_REGISTER_TYPE(UiSoundPlayer::UiType) {
    r.Name("Modules.UiKit.UiSoundPlayer+UiType")
        .Value("Custom", UiSoundPlayer::UiType::Custom)
        .Value("Preset", UiSoundPlayer::UiType::Preset);
}

// Clones are built from these fields, so a new setting must be added here to be copied. The found
// button is left out, and a clone searches for its own.
ENGINE_REGISTER_TYPE(UiSoundPlayer) {
    r.Name("Modules.UiKit.UiSoundPlayer").Base<engine::scene::Component>();
    r.Field("uiType", &UiSoundPlayer::uiType)
        .Field("presetId", &UiSoundPlayer::presetId)
        .Field("trigger", &UiSoundPlayer::trigger)
        .Field("soundType", &UiSoundPlayer::soundType)
        .Field("sound", &UiSoundPlayer::sound)
        .Field("customSoundKey", &UiSoundPlayer::customSoundKey)
        .Field("vibrationType", &UiSoundPlayer::vibrationType)
        .Field("clip", &UiSoundPlayer::clip);
}

void UiSoundPlayer::Play() {
    if (uiType == UiType::Preset) {
        UiSoundSettings::PlayHapticPreset(presetId);
        return;
    }
    // Without a sound service the custom sound is skipped but the haptic below still plays; a
    // preset in the same case plays neither.
    if (auto sounds = General::Services::SoundManager())
        UiSoundPlayback::PlaySound(*sounds, customSoundKey, sound, clip, true);
    UiSoundPlayback::PlayHapticIfEnabled(vibrationType);
}

std::vector<std::string> UiSoundPlayer::GetPresetId() const {
    return UiSoundSettings::GetHapticPresetsKey();
}

engine::ui::Button* UiSoundPlayer::FindButton() {
    // A found button is kept for later taps; with none found, or once the kept one is gone, the
    // next tap searches again.
    if (!buttonLooked || !button) {
        button = engine::Ref<engine::ui::Button>(GetComponentInParent<engine::ui::Button>());
        buttonLooked = true;
    }
    return button.Get();
}

void UiSoundPlayer::OnPointerClick(engine::ui::PointerEventData&) {
    if (trigger != UiSoundTriggerType::OnClick) return;
    auto* b = FindButton();
    if (b && !b->IsInteractable()) return;
    Play();
}

// No hook passes None, so a player set to it sounds only through a direct Play.
void UiSoundPlayer::PlayOn(UiSoundTriggerType when) {
    if (trigger == when) Play();
}

void UiSoundPlayer::OnEnable() {
    PlayOn(UiSoundTriggerType::OnEnable);
}

void UiSoundPlayer::OnDisable() {
    PlayOn(UiSoundTriggerType::OnDisable);
}

void UiSoundPlayer::OnFirstFrame() {
    PlayOn(UiSoundTriggerType::OnStart);
}

void UiSoundPlayer::OnDestroy() {
    PlayOn(UiSoundTriggerType::OnDestroy);
}

}  // namespace Modules::UiKit
