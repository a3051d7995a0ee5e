/*
 * Shows one wheel sector from a container it shares with the screen. Initialize stores the
 * container and fills in icons and amount; RefreshVisual reads its active flag, so a change of
 * that flag shows only at the next refresh. Image, label and effect references that are not set
 * are skipped.
 */
#include "meta/Roulette/RouletteElement.h"

#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "meta/Roulette/RouletteUtil.h"

namespace Modules::UiKit {

ENGINE_REGISTER_TYPE(RouletteElement) {
    using E = RouletteElement;
    r.Name("Modules.UiKit.RouletteElement").Base<engine::scene::Component>();
    r.Field("root", &E::root)
        .Field("backImage", &E::backImage)
        .Field("activeIcon", &E::activeIcon)
        .Field("claimedIcon", &E::claimedIcon)
        .Field("textInfo", &E::textInfo)
        .Field("availableRoot", &E::availableRoot)
        .Field("claimedRoot", &E::claimedRoot)
        .Field("idleRewardEffect", &E::idleRewardEffect);
}

void RouletteElement::OnEnable() {
    // A sector that is enabled again starts without the effect of an earlier win.
    HideWinEffect();
}

void RouletteElement::OnDisable() {
    // The cast to the Component base matters: tweens are matched by raw address, and another base
    // of the same object may have a different one.
    if (engine::tween::TweenManager::TryInstance())
        engine::tween::Kill(static_cast<const void*>(static_cast<const engine::scene::Component*>(this)), false);
}

void RouletteElement::Initialize(std::shared_ptr<RouletteRewardContainer> rewardContainer) {
    // Stored before the reward check, so the getter returns the new container even when the old
    // icons stay.
    container = std::move(rewardContainer);
    const auto reward = container ? container->reward : nullptr;
    if (!reward) return;
    if (auto* icon = activeIcon.Get()) icon->SetSprite(reward->Icon);
    if (auto* icon = claimedIcon.Get()) icon->SetSprite(reward->InactiveIcon);
    if (auto* label = textInfo.Get()) {
        // The amount is shown for currency only; content hides the label though its text is still
        // set.
        label->GetSceneObject().SetActive(reward->Type == Rewards::RewardType::Currency);
        label->SetText(std::to_string(reward->Amount));
    }
}

void RouletteElement::RefreshVisual() {
    // An element without a container counts as claimed.
    const bool active = container && container->isActive;
    RouletteUtil::SetObjectActive(availableRoot.Get(), active);
    RouletteUtil::SetObjectActive(claimedRoot.Get(), !active);
}

void RouletteElement::ShowWinEffect() {
    if (auto* effect = idleRewardEffect.Get()) effect->Play(true);
}

void RouletteElement::HideWinEffect() {
    if (auto* effect = idleRewardEffect.Get()) effect->Stop(true);
}

void RouletteElement::SetBackColor(const engine::Color& color) {
    if (auto* image = backImage.Get()) image->SetColor(color);
}

}  // namespace Modules::UiKit
