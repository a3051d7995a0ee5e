/*
 * Keeps three on/off switches in step with the statistics service, the sound service and the
 * popup's own faces, and sends close and privacy clicks on through the UI root. Waking paints the
 * faces from the stored switches, enabling wires the buttons, and initializing decides whether the
 * privacy button shows. A toggle click reads its switch through the getter and writes the opposite
 * through the setter, which ends by dispatching an event. A missing service is skipped, but a
 * close without a UI root is logged.
 */
#include "ui/UiKit/Popups/SettingsPopupBase.h"

#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"
#include "engine/platform/device/IDevice.h"
#include "foundation/Ioc/Events/EventDispatcher.h"
#include "ui/UiKit/Ads/IUiAdsController.h"
#include "ui/UiKit/IUiManager.h"
#include "ui/UiKit/Managers/UiPopupManager.h"
#include "ui/UiKit/Popups/PopupMessageSettings.h"

namespace Modules::UiKit {

using Trellon::Ioc::EventDispatcher;

ENGINE_REGISTER_TYPE(SettingsPopupBase::ButtonWithRoot) {
    r.Name("Modules.UiKit.SettingsPopupBase+ButtonWithRoot")
        .Field("button", &SettingsPopupBase::ButtonWithRoot::button)
        .Field("root", &SettingsPopupBase::ButtonWithRoot::root);
}

ENGINE_REGISTER_TYPE(SettingsPopupBase) {
    using S = SettingsPopupBase;
    r.Name("Modules.UiKit.SettingsPopupBase").Base<UiPopup>();
    // This list is kept by hand, as is the copy constructor's initializer list below, so a new
    // authored field belongs in both. The two cached services and popupSettings are in neither: a
    // copy starts with them null and looks the services up for itself.
    r.Field("closeButton", &S::closeButton)
        .Field("optionalButtonsRoot", &S::optionalButtonsRoot)
        .Field("privacyButton", &S::privacyButton)
        .Field("rateUsButton", &S::rateUsButton)
        .Field("vibrationButton", &S::vibrationButton)
        .Field("musicButton", &S::musicButton)
        .Field("soundButton", &S::soundButton)
        .Field("enabledVibrationObject", &S::enabledVibrationObject)
        .Field("disabledVibrationObject", &S::disabledVibrationObject)
        .Field("enabledMusicObject", &S::enabledMusicObject)
        .Field("disabledMusicObject", &S::disabledMusicObject)
        .Field("enabledSoundObject", &S::enabledSoundObject)
        .Field("disabledSoundObject", &S::disabledSoundObject);
}

// Button with root.

void SettingsPopupBase::ButtonWithRoot::Check() const {
    // Compares presence alone: set/set and empty/empty pass, set/empty throws. Button() and Root()
    // both come through here, so a half-set pair fails even in a call that uses just one of its
    // references.
    if (static_cast<bool>(button) != static_cast<bool>(root))
        throw engine::InvalidOperationException("Set or unset both button and root");
}

engine::ui::Button* SettingsPopupBase::ButtonWithRoot::Button() const {
    Check();
    return button.Get();
}

engine::scene::SceneObject* SettingsPopupBase::ButtonWithRoot::Root() const {
    Check();
    return root.Get();
}

void SettingsPopupBase::ButtonWithRoot::AddListenerIfSet(const engine::Owner& owner,
                                                         engine::Delegate<void()> listener) const {
    if (auto* b = Button()) b->onClick.AddListener(owner, std::move(listener));
}

void SettingsPopupBase::ButtonWithRoot::RemoveListenerIfSet(const engine::Delegate<void()>& listener) const {
    if (auto* b = Button()) b->onClick.RemoveListener(listener);
}

void SettingsPopupBase::ButtonWithRoot::SetActiveIfSet(bool active) const {
    if (auto* r = Root()) r->SetActive(active);
}

// Popup.

SettingsPopupBase::SettingsPopupBase(const SettingsPopupBase& other)
    : SerializedComponent(other),
      closeButton(other.closeButton),
      optionalButtonsRoot(other.optionalButtonsRoot),
      privacyButton(other.privacyButton),
      rateUsButton(other.rateUsButton),
      vibrationButton(other.vibrationButton),
      musicButton(other.musicButton),
      soundButton(other.soundButton),
      enabledVibrationObject(other.enabledVibrationObject),
      disabledVibrationObject(other.disabledVibrationObject),
      enabledMusicObject(other.enabledMusicObject),
      disabledMusicObject(other.disabledMusicObject),
      enabledSoundObject(other.enabledSoundObject),
      disabledSoundObject(other.disabledSoundObject) {}

// The base call covers the directly registered references and the loop covers the pairs. Another
// ButtonWithRoot member has to join the loop's list, or a clone's pair would keep pointing at the
// original's objects.
void SettingsPopupBase::RemapReferences(engine::scene::Remapper& remapper) {
    SerializedComponent::RemapReferences(remapper);
    // The pairs are records: their references are not reached by the registry's remapping.
    for (auto* pair : {&privacyButton, &rateUsButton}) {
        remapper.Remap(pair->button);
        remapper.Remap(pair->root);
    }
}

std::shared_ptr<General::IStatisticsManager> SettingsPopupBase::StatisticsService() {
    // A null result is not kept, so a popup that asks before the service is registered finds it on
    // a later call.
    if (!statisticsService) statisticsService = General::Services::StatisticsManager();
    return statisticsService;
}

std::shared_ptr<General::Abstraction::ISoundManager> SettingsPopupBase::SoundManager() {
    if (!soundManager) soundManager = General::Services::SoundManager();
    return soundManager;
}

void SettingsPopupBase::ShowFace(const engine::Ref<engine::scene::SceneObject>& on,
                                 const engine::Ref<engine::scene::SceneObject>& off, bool value) {
    // The two faces get opposite states: with value true, `on` is shown and `off` hidden. Either
    // may be unset, and the other is still switched.
    if (auto* o = on.Get()) o->SetActive(value);
    if (auto* o = off.Get()) o->SetActive(!value);
}

bool SettingsPopupBase::IsVibrationEnabled() {
    auto statistics = StatisticsService();
    // Without the service the short circuit answers true; the call on the right is reached with a
    // non-null pointer.
    return !statistics || statistics->IsVibrationEnabled();
}

void SettingsPopupBase::SetIsVibrationEnabled(bool value) {
    // The setters share one order: face, store, sound service where there is one to tell, event.
    // Because the event comes last, a listener that reads the switch back from the statistics
    // service finds the new value already written. Vibration has no sound service step.
    ShowFace(enabledVibrationObject, disabledVibrationObject, value);
    if (auto statistics = StatisticsService()) statistics->SetIsVibrationEnabled(value);
    EventDispatcher::Dispatch(VibrationValueChanged(value));
}

bool SettingsPopupBase::IsMusicEnabled() {
    auto statistics = StatisticsService();
    return !statistics || statistics->IsMusicEnabled();
}

void SettingsPopupBase::SetIsMusicEnabled(bool value) {
    ShowFace(enabledMusicObject, disabledMusicObject, value);
    if (auto statistics = StatisticsService()) statistics->SetIsMusicEnabled(value);
    // The statistics service holds the player's choice, while this call passes it to the service
    // that deals with sound. Each is looked up separately, so one being absent does not keep the
    // other from being told.
    if (auto sounds = SoundManager()) sounds->SetIsMusicEnabled(value);
    EventDispatcher::Dispatch(MusicValueChanged(value));
}

bool SettingsPopupBase::IsSoundEnabled() {
    auto statistics = StatisticsService();
    return !statistics || statistics->IsSoundEnabled();
}

void SettingsPopupBase::SetIsSoundEnabled(bool value) {
    ShowFace(enabledSoundObject, disabledSoundObject, value);
    if (auto statistics = StatisticsService()) statistics->SetIsSoundEnabled(value);
    // Same path as music, but through the sound switch, so the two can differ: music off with
    // sound on is a valid state.
    if (auto sounds = SoundManager()) sounds->SetIsSoundEnabled(value);
    EventDispatcher::Dispatch(SoundValueChanged(value));
}

void SettingsPopupBase::OnWake() {
    // The base wake is replaced, but the canvas still takes the UI camera (needed on a camera canvas).
    if (auto root = UiManager()) SetUiCamera(root->UiCamera());
    // Paints through ShowFace and not through the setters, so opening the popup neither writes the
    // switches back nor dispatches change events.
    ShowFace(enabledVibrationObject, disabledVibrationObject, IsVibrationEnabled());
    ShowFace(enabledMusicObject, disabledMusicObject, IsMusicEnabled());
    ShowFace(enabledSoundObject, disabledSoundObject, IsSoundEnabled());
}

void SettingsPopupBase::OnEnable() {
    UiPopup::OnEnable();
    const engine::Owner owner = GetOwner();
    // An unset button is skipped, so a layout may leave out any of these controls. What is added
    // here must have its counterpart in OnDisable.
    if (auto* b = closeButton.Get())
        b->onClick.AddListener(owner, engine::Delegate<void()>(this, &SettingsPopupBase::CloseButton_OnClick));
    privacyButton.AddListenerIfSet(owner, engine::Delegate<void()>(this, &SettingsPopupBase::PrivacyButton_OnClick));
    if (auto* b = vibrationButton.Get())
        b->onClick.AddListener(owner, engine::Delegate<void()>(this, &SettingsPopupBase::VibrationButton_OnClick));
    if (auto* b = musicButton.Get())
        b->onClick.AddListener(owner, engine::Delegate<void()>(this, &SettingsPopupBase::MusicButton_OnClick));
    if (auto* b = soundButton.Get())
        b->onClick.AddListener(owner, engine::Delegate<void()>(this, &SettingsPopupBase::SoundButton_OnClick));
}

void SettingsPopupBase::OnDisable() {
    UiPopup::OnDisable();
    // The delegate is built anew with the same object and method as in OnEnable; that pair is what
    // identifies the listener to remove, so both places must name the same method.
    if (auto* b = closeButton.Get())
        b->onClick.RemoveListener(engine::Delegate<void()>(this, &SettingsPopupBase::CloseButton_OnClick));
    privacyButton.RemoveListenerIfSet(engine::Delegate<void()>(this, &SettingsPopupBase::PrivacyButton_OnClick));
    if (auto* b = vibrationButton.Get())
        b->onClick.RemoveListener(engine::Delegate<void()>(this, &SettingsPopupBase::VibrationButton_OnClick));
    if (auto* b = musicButton.Get())
        b->onClick.RemoveListener(engine::Delegate<void()>(this, &SettingsPopupBase::MusicButton_OnClick));
    if (auto* b = soundButton.Get())
        b->onClick.RemoveListener(engine::Delegate<void()>(this, &SettingsPopupBase::SoundButton_OnClick));
}

void SettingsPopupBase::Initialize(std::shared_ptr<FlowKit::IScreenSettings> settings,
                                   std::shared_ptr<FlowKit::IScreenStateEvents> stateEvents) {
    // `settings` is passed as a copy because it is still read below; `stateEvents` is not needed
    // again and is moved.
    UiPopup::Initialize(settings, std::move(stateEvents));
    if (settings) {
        // Settings of another kind leave popupSettings null, which also drops those of an earlier
        // call. Null settings skip this block, so earlier ones stay in force.
        popupSettings = std::dynamic_pointer_cast<IPopupSettingsSettings>(settings);
        if (!popupSettings)
            engine::Log::Error("Settings popup '" + Name() + "' was given settings of another kind; they are ignored.");
    }
    // Three cases: no popupSettings gives true, an empty function gives false, and otherwise the
    // function is called and its answer used. The middle test is needed because calling an empty
    // std::function throws. The answer is taken once per Initialize and not refreshed while the
    // popup is open.
    const bool privacyAvailable =
        !popupSettings || (popupSettings->IsPrivacyPolicyAvailable() && popupSettings->IsPrivacyPolicyAvailable()());
    privacyButton.SetActiveIfSet(privacyAvailable);
    if (auto* root = optionalButtonsRoot.Get()) root->SetActive(true);
}

void SettingsPopupBase::OnShow() {
    UiPopup::OnShow();
    // The ad callback may run after this popup is gone, so it captures a reference it can test
    // instead of a bare `this`.
    engine::Ref<SettingsPopupBase> self(this);
    if (auto ads = General::Services::GetService<IUiAdsController>())
        ads->TryShowSettingsScreenShowInterstitial([self](AdActionResultType result) {
            if (self) self->SettingsOpenAd_OnShow(result);
        });
}

void SettingsPopupBase::OnHide() {
    UiPopup::OnHide();
    // Hiding makes this more likely than showing does, since the popup may be destroyed before the
    // ad reports its result; the callback then does nothing.
    engine::Ref<SettingsPopupBase> self(this);
    if (auto ads = General::Services::GetService<IUiAdsController>())
        ads->TryShowSettingsScreenHideInterstitial([self](AdActionResultType result) {
            if (self) self->SettingsHideAd_OnShow(result);
        });
}

void SettingsPopupBase::CloseButton_OnClick() {
    // The popup does not hide itself: it names its own item type and leaves the closing to the UI
    // root.
    if (auto root = UiManager())
        root->Hide(ItemType().Id(), "close", nullptr, nullptr);
    else
        engine::Log::Error("Settings popup '" + Name() + "' cannot close: no UI root is registered.");
}

void SettingsPopupBase::PrivacyButton_OnClick() {
    auto root = UiManager();
    auto* popups = root ? root->PopupManager() : nullptr;
    auto& device = engine::platform::Device::Current();
    // Checked before the privacy service is asked, so being offline brings up the connection popup
    // and not the message about failed terms. Without a UI root the click ends here with nothing
    // shown.
    if (device.InternetReachability() == engine::platform::NetworkReachability::NotReachable) {
        if (popups) popups->Show(UiPopupType::NoInternet, "no_internet_on_privacy_click_settings");
        return;
    }
    auto privacy = General::Services::PrivacyManager();
    // With no privacy service the click ends silently; the message below is for a service that is
    // present but has no link to give.
    if (!privacy) return;
    const std::string link = privacy->GetTermsAndPolicyURI();
    if (!link.empty()) {
        device.OpenUrl(link);
        return;
    }
    // The constructor argument is a text key, which the message popup translates when it
    // initializes. No close callback is passed, so dismissing the message just closes it.
    if (popups)
        popups->Show(UiPopupType::Message, "privacy_receive_failed",
                     std::make_shared<PopupMessageSettings>("label_cannot_receive_terms"));
}

}  // namespace Modules::UiKit
