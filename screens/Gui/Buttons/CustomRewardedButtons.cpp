/*
 * Adapts two rewarded buttons so that chosen parts appear late instead of at once. Both pass their
 * own timerForNoThanks to DelayedPartFade, where it is the wait as well as the fade length. The
 * composite button picks its parts from placementSettings.showAdsState on each reset, while the
 * advertising button delays its skip button when it is enabled.
 */
#include "screens/Gui/Buttons/CustomRewardedButtons.h"

#include "engine/ui/CanvasGroup.h"
#include "screens/Gui/Buttons/DelayedPartFade.h"

namespace Vexo::Gui {
ENGINE_REGISTER_TYPE(CustomCompositeRewardVideoButton) {
    using B = Vexo::Gui::CustomCompositeRewardVideoButton;
    r.Name("Vexo.Gui.CustomCompositeRewardVideoButton").Base<Modules::UiKit::CompositeRewardedVideoButton>();
    r.Field("timerForNoThanks", &B::timerForNoThanks);
}

ENGINE_REGISTER_TYPE(CustomRewardedVideoAdvertisingButton) {
    using B = Vexo::Gui::CustomRewardedVideoAdvertisingButton;
    r.Name("Vexo.Gui.CustomRewardedVideoAdvertisingButton").Base<Modules::UiKit::RewardedVideoAdvertisingButton>();
    r.Field("timerForNoThanks", &B::timerForNoThanks);
}

using Modules::General::Abstraction::RewardedVideoShowingAdsState;

void CustomCompositeRewardVideoButton::ShowWithFade(engine::scene::SceneObject* part) {
    // With the default of 2 s the part becomes active at 2 s and opaque at 4 s.
    DelayedPartFade::ShowWithFade(*this, part, timerForNoThanks);
}

void CustomCompositeRewardVideoButton::ShowNoThanks() {
    ShowWithFade(secondaryButtonComponent.Get());
}

void CustomCompositeRewardVideoButton::OnEnable() {
    // Hidden ahead of the base call, so that a secondary part shown during the base step is not
    // hidden again afterwards.
    SetActive(secondaryButtonComponent, false);
    CompositeRewardedVideoButton::OnEnable();
}

void CustomCompositeRewardVideoButton::FadeInUnlessShown(const engine::Ref<engine::scene::SceneObject>& part) {
    // Resets can repeat, and an opaque part must not vanish for another wait. A part still waiting
    // or fading does not count as shown, so it is hidden and scheduled anew.
    if (!DelayedPartFade::IsShown(part.Get())) ShowWithFade(part.Get());
}

void CustomCompositeRewardVideoButton::ResetButtonCondition() {
    // Hidden for all states first; only the Rewarded case turns it back on.
    SetActive(secondaryButtonComponent, false);
    switch (placementSettings.showAdsState) {
        case RewardedVideoShowingAdsState::None:
            SetActive(rewardButtonComponent, false);
            SetActive(freeRewardButtonComponent, false);
            FadeInUnlessShown(compositeSkipButtonComponent);
            break;
        case RewardedVideoShowingAdsState::FreeReward:
            FadeInUnlessShown(freeRewardButtonComponent);
            SetActive(rewardButtonComponent, false);
            SetActive(compositeSkipButtonComponent, false);
            break;
        case RewardedVideoShowingAdsState::Rewarded:
            FadeInUnlessShown(rewardButtonComponent);
            SetActive(freeRewardButtonComponent, false);
            SetActive(compositeSkipButtonComponent, false);
            SetActive(secondaryButtonComponent, true);
            SetActive(videoImageComponent, true);
            ShowCounter(true);
            SetActive(advertisingLoaderComponent, false);
            break;
    }
    ResetTimer();
}

void CustomRewardedVideoAdvertisingButton::ShowWithFade(engine::scene::SceneObject* part) {
    DelayedPartFade::ShowWithFade(*this, part, timerForNoThanks);
}

void CustomRewardedVideoAdvertisingButton::OnEnable() {
    // The base step goes first, so the alpha and active flag set below are the last word on the
    // skip button.
    RewardedVideoAdvertisingButton::OnEnable();
    auto* skip = skipButton.Get();
    if (!skip) return;
    if (auto* group = skip->GetComponent<engine::ui::CanvasGroup>()) group->SetAlpha(0.f);
    // This deactivates the skip object; if it has no canvas group, an error is logged and it stays
    // hidden.
    ShowWithFade(&skip->GetSceneObject());
}

}  // namespace Vexo::Gui
