/*
 * Runs a rewarded-video button with a countdown for when no ad is ready. Results arrive in
 * OnRewardedVideoShow: some reset the button, while Error and NotAvailable start or continue the
 * countdown. While it runs, OnUpdate asks for an ad each frame and lowers the number on the label.
 * The flag isTimerStarted links these steps: it drives OnUpdate, blocks clicks and tells a running
 * wait from a new one. Initialize should come first, since it stores the placement used in ad
 * requests.
 */
#include "ui/UiKit/Rewarded/SingleRewardedVideoButton.h"

#include <cmath>

#include "engine/core/base/Time.h"
#include "foundation/General/Services.h"
#include "ui/UiKit/Managers/UiManager.h"
#include "ui/UiKit/Popups/NoInternetPopupBase.h"

namespace Modules::UiKit {

using General::Abstraction::AdModule;

ENGINE_REGISTER_TYPE(SingleRewardedVideoButton) {
    using B = SingleRewardedVideoButton;
    r.Name("Modules.UiKit.SingleRewardedVideoButton").Base<engine::scene::Component>();
    r.Field("rewardButton", &B::rewardButton)
        .Field("videoImageComponent", &B::videoImageComponent)
        .Field("advertisingLoaderComponent", &B::advertisingLoaderComponent)
        .Field("counter", &B::counter);
}

// Looked up on first use and then kept; while the service is missing, each call tries again.
std::shared_ptr<General::Abstraction::IAdvertisingManager> SingleRewardedVideoButton::AdvertisingManager() {
    if (!advertisingManager) advertisingManager = General::Services::AdvertisingManager();
    return advertisingManager;
}

IUiManager* SingleRewardedVideoButton::UiManager() const {
    if (auto registered = General::Services::GetService<IUiManager>()) return registered.get();
    return UiKit::UiManager::Instance();
}

void SingleRewardedVideoButton::OnEnable() {
    if (auto* b = rewardButton.Get())
        b->onClick.AddListener(GetOwner(),
                               engine::Delegate<void()>(this, &SingleRewardedVideoButton::RewardButton_OnClick));
}

void SingleRewardedVideoButton::OnDisable() {
    if (auto* b = rewardButton.Get())
        b->onClick.RemoveListener(engine::Delegate<void()>(this, &SingleRewardedVideoButton::RewardButton_OnClick));
}

void SingleRewardedVideoButton::OnUpdate() {
    if (!isTimerStarted) return;
    TryToShowRewardedVideo();
    // Checked again because the call above clears the flag when it finds an ad, and the countdown
    // must not move on then.
    if (!isTimerStarted) return;
    const int seconds = static_cast<int>(std::floor(remainingTime));
    // The label is rewritten only when the whole second changes: going from 3.2 to 2.9 moves the
    // floor from 3 to 2. Below zero the floor is -1, which hides the label while the attempts go
    // on.
    if (seconds < currentCounterValue) {
        currentCounterValue = seconds;
        UpdateLabelValue();
    }
    remainingTime -= engine::Time::DeltaTime();
}

void SingleRewardedVideoButton::Initialize(const std::string& buttonPlacement) {
    placement = buttonPlacement;
    ResetButtonCondition();
}

void SingleRewardedVideoButton::SetInteractable(bool isOn) {
    SetButtonInteractable(rewardButton, isOn);
}

void SingleRewardedVideoButton::ShowCounter(bool show) {
    if (auto* label = counter.Get()) label->GetSceneObject().SetActive(show);
}

// Restores the numbers only; the label keeps its last text until UpdateLabelValue runs.
void SingleRewardedVideoButton::ResetTimer() {
    isTimerStarted = false;
    currentCounterValue = ButtonLabelCounterValue;
    remainingTime = ButtonTimerValue;
}

void SingleRewardedVideoButton::ResetButtonCondition() {
    SetActive(videoImageComponent, true);
    ShowCounter(true);
    SetActive(advertisingLoaderComponent, false);
    ResetTimer();
}

// Does nothing unless a countdown is running, so it cannot disturb an idle button or one whose ad
// is being shown.
void SingleRewardedVideoButton::Cancel() {
    if (!isTimerStarted) return;
    SetInteractable(true);
    ResetButtonCondition();
}

void SingleRewardedVideoButton::RewardButton_OnClick() {
    // Clicks are ignored while the countdown runs, since OnUpdate is already asking for an ad.
    if (!AdvertisingManager() || isTimerStarted) return;
    if (OnClick) OnClick();
    SetInteractable(false);
    isTimerStarted = false;
    OnRewardedVideoShow(AdActionResultType::Success);
}

// Leaves remainingTime alone, so a countdown interrupted by an ad attempt goes on from where it
// was; ResetTimer is what refills it.
void SingleRewardedVideoButton::StartTimer() {
    SetActive(videoImageComponent, false);
    SetActive(advertisingLoaderComponent, true);
    isTimerStarted = true;
}

void SingleRewardedVideoButton::OnRewardedVideoShow(AdActionResultType type) {
    SetInteractable(true);
    switch (type) {
        case AdActionResultType::Success:
        case AdActionResultType::Skip:
            ResetButtonCondition();
            break;
        case AdActionResultType::NoInternet:
            // The reset does not depend on the popup, which is skipped when there is no UI manager
            // or popup manager.
            ResetButtonCondition();
            if (auto* root = UiManager())
                if (auto* popups = root->PopupManager())
                    popups->Show<NoInternetPopupBase>(UiPopupType::NoInternet, "rewarded_ad");
            break;
        case AdActionResultType::Error:
        case AdActionResultType::NotAvailable:
            // In a running wait the number is taken from the time left: 4.7 s gives 4. Otherwise
            // the wait starts with the counter as it stands.
            if (isTimerStarted)
                currentCounterValue = static_cast<int>(std::floor(remainingTime));
            else
                StartTimer();
            UpdateLabelValue();
            break;
    }
    // Raised last, so listeners find the button already in its new state.
    OnRewardedVideoShown.Raise(type);
}

void SingleRewardedVideoButton::TryToShowRewardedVideo() {
    auto manager = AdvertisingManager();
    if (manager && manager->IsVideoAvailable(AdModule::RewardedVideo)) {
        // Cleared before the request, so OnUpdate does not ask for a second ad while this one is
        // pending. A failed result finds it false and starts the timer again.
        isTimerStarted = false;
        // The result may come after the button is gone; the Ref check then drops it.
        engine::Ref<SingleRewardedVideoButton> self(this);
        manager->TryShowAdByModule(AdModule::RewardedVideo, placement, [self](AdActionResultType result) {
            if (self) self->OnRewardedVideoShow(result);
        });
        return;
    }
    if (!isTimerStarted) StartTimer();
}

void SingleRewardedVideoButton::UpdateLabelValue() {
    auto* label = counter.Get();
    if (!label) return;
    // Zero is still shown; a negative value hides the label object, and ShowCounter(true) brings
    // it back on a reset.
    if (currentCounterValue >= 0)
        label->SetText(std::to_string(currentCounterValue));
    else if (label->GetSceneObject().ActiveSelf())
        label->GetSceneObject().SetActive(false);
}

}  // namespace Modules::UiKit
