#pragma once
// Plays a UI sound and its haptic: a preset of UiSoundSettings or the player's own sound and haptic,
// by itself on a trigger (a tap, enable, disable, first frame, destruction) or when Play is called.
// A tap plays only while the button on the object or above it is missing or interactable.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/content/SerializedComponent.h"
#include "engine/ui/events/EventHandlers.h"
#include "engine/ui/widgets/Button.h"
#include "ui/UiKit/Sounds/UiHapticType.h"

namespace Modules::UiKit {

enum class UiSoundTriggerType { None, OnClick, OnEnable, OnDisable, OnStart, OnDestroy };
ENGINE_DECLARE_TYPE(UiSoundTriggerType);

class UiSoundPlayer : public engine::content::SerializedComponent<UiSoundPlayer>,
                      public engine::ui::IPointerClickHandler {
public:
    enum class UiType { Custom, Preset };

    UiSoundPlayer() = default;
    UiSoundPlayer(const UiSoundPlayer&) = delete;  // cloned from its registered fields

    // Plays now, whatever the trigger. A preset's errors (no settings asset, unknown id) and the sound
    // service's own failures reach the caller.
    void Play();
    void OnPointerClick(engine::ui::PointerEventData& eventData) override;

    // Authoring helpers.
    std::vector<std::string> GetPresetId() const;
    bool IsCustomType() const { return uiType == UiType::Custom; }
    void OnSoundChanged() {}

    UiType uiType = UiType::Custom;
    std::string presetId = "DefaultButton";
    UiSoundTriggerType trigger = UiSoundTriggerType::OnClick;
    std::string soundType;
    std::string sound;
    std::string customSoundKey;
    UiHapticType vibrationType = UiHapticType::None;
    std::shared_ptr<engine::audio::AudioClip> clip;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    void PlayOn(UiSoundTriggerType when);
    engine::ui::Button* FindButton();

    engine::Ref<engine::ui::Button> button;
    bool buttonLooked = false;
};

ENGINE_DECLARE_TYPE(UiSoundPlayer::UiType);
ENGINE_DECLARE_TYPE(UiSoundPlayer);

}  // namespace Modules::UiKit
