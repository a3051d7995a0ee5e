#pragma once
// The popup "Settings": vibration, music and sound toggles over the player's switches (passed on to
// the sound service and announced as events), a privacy-policy button and a close button. Opening and
// closing offer the UI ad controller an interstitial.
#include <memory>

#include "engine/ui/widgets/Button.h"
#include "foundation/Abstraction/SoundContracts.h"
#include "foundation/Statistics/IStatisticsManager.h"
#include "ui/UiKit/Items/UiPopup.h"
#include "ui/UiKit/Popups/SettingsPopupSettings.h"

namespace Modules::UiKit {

class SettingsPopupBase : public engine::content::SerializedComponent<SettingsPopupBase, UiPopup> {
public:
    using AdActionResultType = General::Abstraction::AdActionResultType;

    // A button and the root that shows it: both set or both empty; any operation on a half-set pair
    // throws InvalidOperationException "Set or unset both button and root".
    class ButtonWithRoot {
    public:
        engine::ui::Button* Button() const;
        engine::scene::SceneObject* Root() const;
        void AddListenerIfSet(const engine::Owner& owner, engine::Delegate<void()> listener) const;
        void RemoveListenerIfSet(const engine::Delegate<void()>& listener) const;
        void SetActiveIfSet(bool active) const;

        engine::Ref<engine::ui::Button> button;
        engine::Ref<engine::scene::SceneObject> root;

    private:
        void Check() const;
    };

    SettingsPopupBase() = default;
    // Kept: SettingsPopup copy their own members whole and come through here for this part.
    SettingsPopupBase(const SettingsPopupBase& other);

    void Initialize(std::shared_ptr<FlowKit::IScreenSettings> settings,
                    std::shared_ptr<FlowKit::IScreenStateEvents> stateEvents) override;
    void OnShow() override;
    void OnHide() override;

    // The services, looked up until found, then kept; null while absent.
    virtual std::shared_ptr<General::IStatisticsManager> StatisticsService();
    std::shared_ptr<General::Abstraction::ISoundManager> SoundManager();
    // Read: the player's switch, on without a statistics service. Write: faces, store, sound service,
    // event.
    virtual bool IsVibrationEnabled();
    virtual void SetIsVibrationEnabled(bool value);
    virtual bool IsMusicEnabled();
    virtual void SetIsMusicEnabled(bool value);
    virtual bool IsSoundEnabled();
    virtual void SetIsSoundEnabled(bool value);
    virtual void CloseButton_OnClick();
    virtual void PrivacyButton_OnClick();
    virtual void VibrationButton_OnClick() { SetIsVibrationEnabled(!IsVibrationEnabled()); }
    virtual void MusicButton_OnClick() { SetIsMusicEnabled(!IsMusicEnabled()); }
    virtual void SoundButton_OnClick() { SetIsSoundEnabled(!IsSoundEnabled()); }
    virtual void SettingsOpenAd_OnShow(AdActionResultType) {}
    virtual void SettingsHideAd_OnShow(AdActionResultType) {}

    const std::shared_ptr<IPopupSettingsSettings>& PopupSettings() const { return popupSettings; }

    engine::Ref<engine::ui::Button> closeButton;
    engine::Ref<engine::scene::SceneObject> optionalButtonsRoot;
    ButtonWithRoot privacyButton;
    ButtonWithRoot rateUsButton;
    engine::Ref<engine::ui::Button> vibrationButton;
    engine::Ref<engine::ui::Button> musicButton;
    engine::Ref<engine::ui::Button> soundButton;
    engine::Ref<engine::scene::SceneObject> enabledVibrationObject;
    engine::Ref<engine::scene::SceneObject> disabledVibrationObject;
    engine::Ref<engine::scene::SceneObject> enabledMusicObject;
    engine::Ref<engine::scene::SceneObject> disabledMusicObject;
    engine::Ref<engine::scene::SceneObject> enabledSoundObject;
    engine::Ref<engine::scene::SceneObject> disabledSoundObject;

    void RemapReferences(engine::scene::Remapper& remapper) override;

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static void ShowFace(const engine::Ref<engine::scene::SceneObject>& on,
                         const engine::Ref<engine::scene::SceneObject>& off, bool value);

    std::shared_ptr<General::IStatisticsManager> statisticsService;
    std::shared_ptr<General::Abstraction::ISoundManager> soundManager;
    std::shared_ptr<IPopupSettingsSettings> popupSettings;
};

ENGINE_DECLARE_TYPE(SettingsPopupBase::ButtonWithRoot);
ENGINE_DECLARE_TYPE(SettingsPopupBase);

}  // namespace Modules::UiKit
