/*
 * Shows one roulette reward by switching among authored visuals, one of which is meant for each
 * reward type. RefreshVisual reads the current reward info and must be called again after that
 * info or its availability changes, as nothing here watches for it. Scene handles are resolved at
 * each use, and one that resolves to null is skipped.
 */
#include "services/Legacy/RouletteElement.h"

#include "engine/core/base/Exceptions.h"

namespace Sprocklet::Roulette {

ENGINE_REGISTER_TYPE(RouletteElement::RewardVisual) {
    using V = RouletteElement::RewardVisual;
    r.Name("Sprocklet.Roulette.RouletteElement.RewardVisual");
    r.Field("type", &V::type)
        .Field("root", &V::root)
        .Field("activeIcon", &V::activeIcon)
        .Field("claimedIcon", &V::claimedIcon)
        .Field("textInfo", &V::textInfo)
        .Field("availableRoot", &V::availableRoot)
        .Field("claimedRoot", &V::claimedRoot);
}

ENGINE_REGISTER_TYPE(RouletteElement) {
    r.Name("Sprocklet.Roulette.RouletteElement").Base<engine::scene::Component>();
    r.Field("back", &RouletteElement::back)
        .Field("rewardVisuals", &RouletteElement::rewardVisuals)
        .Field("idleRewardEffect", &RouletteElement::idleRewardEffect);
}

void RouletteElement::RemapReferences(engine::scene::Remapper& remapper) {
    SerializedComponent::RemapReferences(remapper);
    // The handles sit inside the vector's elements, so each is remapped in place; the loop takes
    // references because a copy would leave the stored handles pointing at the old objects.
    for (RewardVisual& visual : rewardVisuals) {
        remapper.Remap(visual.root);
        remapper.Remap(visual.activeIcon);
        remapper.Remap(visual.claimedIcon);
        remapper.Remap(visual.textInfo);
        remapper.Remap(visual.availableRoot);
        remapper.Remap(visual.claimedRoot);
    }
}

void RouletteElement::RefreshVisual() {
    // A dynamic_cast of null gives null, so a missing reward info also ends in the exception
    // below, before it is dereferenced.
    auto* currency = dynamic_cast<CurrencyRouletteRewardInfo*>(RouletteRewardInfo.get());
    auto* cannon = dynamic_cast<CannonRouletteRewardInfo*>(RouletteRewardInfo.get());
    if (!currency && !cannon)
        throw engine::InvalidOperationException("The roulette element's reward is neither coins nor a skin.");
    const RouletteRewardType type = RouletteRewardInfo->Type();
    const bool available = RouletteRewardInfo->IsAvailable();
    for (const RewardVisual& visual : rewardVisuals) {
        const bool shown = visual.type == type;
        if (auto* root = visual.root.Get()) root->SetActive(shown);
        // Visuals of other types have just their root hidden; their inner parts keep their last
        // state.
        if (!shown) continue;
        if (auto* root = visual.availableRoot.Get()) root->SetActive(available);
        if (auto* root = visual.claimedRoot.Get()) root->SetActive(!available);
        // A skin has no text, so an empty string clears whatever an earlier coin reward left
        // there.
        if (auto* text = visual.textInfo.Get()) text->SetText(currency ? currency->UiRewardText() : std::string());
    }
}

void RouletteElement::ShowWinEffect() {
    if (auto* effect = idleRewardEffect.Get()) effect->Play();
}

void RouletteElement::HideWinEffect() {
    if (auto* effect = idleRewardEffect.Get()) effect->Stop();
}

void RouletteElement::SetBackColor(const engine::Color& color) {
    if (auto* image = back.Get()) image->SetColor(color);
}

}  // namespace Sprocklet::Roulette
