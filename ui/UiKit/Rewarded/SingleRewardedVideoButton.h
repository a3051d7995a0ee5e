#pragma once
// The base of the rewarded-video buttons: a click of the reward button turns into an ad result and is
// reported. No ad network is bound, so a click handles Success at once without asking for a video. An
// Error or NotAvailable result starts a retry: a countdown label from 9 while the button polls the ad
// manager every frame and asks for the video once one is available.
#include <functional>
#include <memory>
#include <string>

#include "engine/content/SerializedComponent.h"
#include "engine/core/meta/Event.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/widgets/Button.h"
#include "foundation/Abstraction/Contracts.h"

namespace Modules::UiKit {

class IUiManager;

class SingleRewardedVideoButton : public engine::content::SerializedComponent<SingleRewardedVideoButton> {
public:
    using AdActionResultType = General::Abstraction::AdActionResultType;

    static constexpr float ButtonTimerValue = 10.f;
    static constexpr int ButtonLabelCounterValue = 9;

    SingleRewardedVideoButton() = default;
    // Kept: the hand-written copies of BaseRewardVideoButton and BaseNoThanksRewardVideoButton build on it.
    SingleRewardedVideoButton(const SingleRewardedVideoButton& other)
        : SerializedComponent(other),
          rewardButton(other.rewardButton),
          videoImageComponent(other.videoImageComponent),
          advertisingLoaderComponent(other.advertisingLoaderComponent),
          counter(other.counter) {}

    engine::Event<AdActionResultType> OnRewardedVideoShown;
    // Run on every accepted click.
    std::function<void()> OnClick;

    virtual void Initialize(const std::string& buttonPlacement);
    virtual void SetInteractable(bool isOn);
    // Icon and counter shown, loader hidden, retry stopped, countdown 9, 10 s left.
    virtual void ResetButtonCondition();
    virtual void RewardButton_OnClick();
    virtual void OnRewardedVideoShow(AdActionResultType type);
    // Ends a running retry: interactable and reset again; nothing otherwise.
    void Cancel();

    // The registered ad manager, kept once found; null while there is none.
    std::shared_ptr<General::Abstraction::IAdvertisingManager> AdvertisingManager();
    // The registered UI root, else the root's instance; null without one.
    IUiManager* UiManager() const;

    bool IsTimerStarted() const { return isTimerStarted; }
    int CurrentCounterValue() const { return currentCounterValue; }
    const std::string& Placement() const { return placement; }

    engine::Ref<engine::ui::Button> rewardButton;
    engine::Ref<engine::scene::SceneObject> videoImageComponent;
    engine::Ref<engine::scene::SceneObject> advertisingLoaderComponent;
    engine::Ref<engine::ui::RichLabel> counter;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    static void SetActive(const engine::Ref<engine::scene::SceneObject>& object, bool active) {
        if (auto* o = object.Get()) o->SetActive(active);
    }
    static void SetButtonInteractable(const engine::Ref<engine::ui::Button>& button, bool isOn) {
        if (auto* b = button.Get()) b->SetInteractable(isOn);
    }
    // The reset's timer part: stopped, countdown 9, 10 s left.
    void ResetTimer();
    void ShowCounter(bool show);

    bool isTimerStarted = false;
    int currentCounterValue = ButtonLabelCounterValue;
    float remainingTime = ButtonTimerValue;
    std::string placement;

private:
    void StartTimer();
    void TryToShowRewardedVideo();
    void UpdateLabelValue();

    std::shared_ptr<General::Abstraction::IAdvertisingManager> advertisingManager;
};

ENGINE_DECLARE_TYPE(SingleRewardedVideoButton);

}  // namespace Modules::UiKit
