/*
 * Implements two small popups that close through the UI root and then run a callback given to them
 * beforehand. The message popup takes its text and callback from its settings, while the
 * no-internet popup is handed just a callback. Both use the same closing helper, and both wire
 * their button while enabled and unwire it when disabled.
 */
#include "engine/core/base/Log.h"
#include "foundation/Abstraction/Contracts.h"
#include "foundation/General/Services.h"
#include "ui/UiKit/IUiManager.h"
#include "ui/UiKit/Popups/NoInternetPopupBase.h"
#include "ui/UiKit/Popups/PopupMessageSettings.h"
#include "ui/UiKit/Popups/UiPopupMessage.h"
#include "util/Localization/ExtensionLocalization.h"

namespace Modules::UiKit {

ENGINE_REGISTER_TYPE(UiPopupMessage) {
    r.Name("Modules.UiKit.UiPopupMessage").Base<UiPopup>();
    r.Field("continueButton", &UiPopupMessage::continueButton).Field("messageLabel", &UiPopupMessage::messageLabel);
}

ENGINE_REGISTER_TYPE(NoInternetPopupBase) {
    r.Name("Modules.UiKit.NoInternetPopupBase").Base<UiPopup>();
    r.Field("retryButton", &NoInternetPopupBase::retryButton);
}

namespace {
// The localization service's text once it is registered; before that the key's own translation rule.
std::string Localized(const std::string& key) {
    // Asked on each call, so the switch from the fallback to the service needs no notice; a label
    // already set keeps its text.
    if (auto localization = General::Services::LocalizationManager()) return localization->GetLocalizedText(key);
    return Quindle::Localizer::ExtensionLocalization::Translate(key);
}

void HideThrough(const std::shared_ptr<IUiManager>& root, const std::string& id, const std::string& name) {
    // A missing root is logged and nothing is hidden, yet control returns normally, so the callers
    // still run their callback.
    if (root)
        root->Hide(id, "close", nullptr, nullptr);
    else
        engine::Log::Error("Popup '" + name + "' cannot close: no UI root is registered.");
}
}  // namespace

void UiPopupMessage::Initialize(std::shared_ptr<FlowKit::IScreenSettings> settings,
                                std::shared_ptr<FlowKit::IScreenStateEvents> stateEvents) {
    UiPopup::Initialize(settings, std::move(stateEvents));
    auto message = std::dynamic_pointer_cast<IPopupMessageSettings>(settings);
    // Null settings are a valid way to ask for the default message; settings of another kind get
    // the same text, but with an error logged.
    if (settings && !message)
        engine::Log::Error("Popup '" + Name() + "' needs message settings; it shows the default message.");
    // Assigned in both cases, so a popup initialized again does not keep the callback of its
    // previous use.
    onHideCallback = message ? message->HideCallback() : nullptr;
    // Tests whether a message is present, not what it says. The default goes through Localized
    // like any other key.
    const std::string key = message && message->Message() ? *message->Message() : std::string(DefaultMessage);
    if (auto* label = messageLabel.Get())
        label->SetText(Localized(key));
    else
        engine::Log::Error("Popup '" + Name() + "' has no message label.");
}

void UiPopupMessage::OnEnable() {
    UiPopup::OnEnable();
    if (auto* button = continueButton.Get())
        button->onClick.AddListener(GetOwner(),
                                    engine::Delegate<void()>(this, &UiPopupMessage::ContinueButton_OnClick));
}

void UiPopupMessage::OnDisable() {
    UiPopup::OnDisable();
    if (auto* button = continueButton.Get())
        button->onClick.RemoveListener(engine::Delegate<void()>(this, &UiPopupMessage::ContinueButton_OnClick));
}

void UiPopupMessage::ContinueButton_OnClick() {
    Hide();
}

void UiPopupMessage::Hide() {
    // Taken first: hiding may end this popup (pooling off).
    auto callback = onHideCallback;
    HideThrough(UiManager(), ItemType().Id(), Name());
    // Calls the local copy, since the member may be gone along with the popup by now.
    if (callback) callback();
}

void NoInternetPopupBase::Initialize(std::function<void()> hideCallback) {
    // Stores the callback without calling the base Initialize; the base overloads are separate
    // calls. An empty function is allowed, as the click handler tests for it.
    onHideCallback = std::move(hideCallback);
}

void NoInternetPopupBase::OnEnable() {
    // Wired before the base is enabled, the reverse of UiPopupMessage; OnDisable likewise unwires
    // before its base call.
    if (auto* button = retryButton.Get())
        button->onClick.AddListener(GetOwner(),
                                    engine::Delegate<void()>(this, &NoInternetPopupBase::RetryButton_OnClick));
    UiPopup::OnEnable();
}

void NoInternetPopupBase::OnDisable() {
    if (auto* button = retryButton.Get())
        button->onClick.RemoveListener(engine::Delegate<void()>(this, &NoInternetPopupBase::RetryButton_OnClick));
    UiPopup::OnDisable();
}

void NoInternetPopupBase::RetryButton_OnClick() {
    // Copied before the hide for the same reason as in UiPopupMessage::Hide: the callback must
    // outlive the popup.
    auto callback = onHideCallback;
    HideThrough(UiManager(), ItemType().Id(), Name());
    if (callback) callback();
}

}  // namespace Modules::UiKit
