/*
 * Presents one item variant and turns its buttons into a SelectClick event and an unlock callback.
 * The select button is wired from enable to disable, the action button from Initialize to Dispose.
 * The stored variant's unlock type decides which kind of action button is wired and later
 * released, so it must not change in between. Both unlock paths raise SelectClick before the
 * callback, which lets the listener take this cell as the selected one.
 */
#include "builder/Screen/BuilderVariantCell.h"

#include "engine/core/base/Exceptions.h"
#include "ui/UiKit/Rewarded/RewardedVideoButtons.h"

namespace Modules::UiKit::Builder {

// The hash is computed at the first call and then shared by all cells.
int BuilderVariantCell::IsSelected() {
    static const int id = engine::anim::Animator::StringToHash("IsSelected");
    return id;
}

void BuilderVariantCell::OnEnable() {
    if (auto* button = selectButton.Get())
        button->onClick.AddListener(GetOwner(), {this, &BuilderVariantCell::SelectButton_OnClick});
}

void BuilderVariantCell::OnDisable() {
    if (auto* button = selectButton.Get())
        button->onClick.RemoveListener({this, &BuilderVariantCell::SelectButton_OnClick});
}

// The action object carries a rewarded button or a plain one, depending on the template. Null
// means the object or the component is missing, and callers check for it.
RewardedVideoAdvertisingButton* BuilderVariantCell::GetRewardedVideoButton() const {
    auto* object = actionButtonGo.Get();
    return object ? object->GetComponent<RewardedVideoAdvertisingButton>() : nullptr;
}

engine::ui::Button* BuilderVariantCell::GetHammersButton() const {
    auto* object = actionButtonGo.Get();
    return object ? object->GetComponent<engine::ui::Button>() : nullptr;
}

// Stores the variant and callbacks, then wires the action button that fits the unlock type. If
// that button is missing the cell can still be selected, but it offers no unlock.
void BuilderVariantCell::Initialize(const std::string& id, const ItemVariant& shown, const std::string& placement,
                                    HammerHandler hammer, RewardHandler reward) {
    itemId = id;
    variant = shown;
    rewardedVideoPlacement = placement;
    onHammer = std::move(hammer);
    onReward = std::move(reward);
    if (auto* image = variantImage.Get()) image->SetSprite(variant.Sprite());
    switch (variant.UnlockType()) {
        case ItemUnlockType::RewardedVideo:
            if (auto* button = GetRewardedVideoButton()) {
                button->Initialize(rewardedVideoPlacement);
                button->OnRewardedVideoShown.Add(
                    GetOwner(), {this, &BuilderVariantCell::UnlockForAdsButton_OnRewardedVideoButtonShow});
            }
            return;
        case ItemUnlockType::Hammers:
            if (auto* button = GetHammersButton())
                button->onClick.AddListener(GetOwner(), {this, &BuilderVariantCell::UnlockForHammersButton_OnClick});
            return;
        default:
            // Unlock types without a button are a caller's error; the panel filters them out
            // before it creates a cell.
            throw engine::InvalidOperationException("");
    }
}

// Mirrors the switch in Initialize: a new unlock type needs a case in both, or its listener would
// stay attached.
void BuilderVariantCell::Dispose() {
    switch (variant.UnlockType()) {
        case ItemUnlockType::RewardedVideo:
            if (auto* button = GetRewardedVideoButton()) {
                // Stops a running reward request before the listener goes, as the cell is about to
                // be destroyed.
                button->StopRewardRequest();
                button->OnRewardedVideoShown.Remove(this,
                                                    &BuilderVariantCell::UnlockForAdsButton_OnRewardedVideoButtonShow);
            }
            return;
        case ItemUnlockType::Hammers:
            if (auto* button = GetHammersButton())
                button->onClick.RemoveListener({this, &BuilderVariantCell::UnlockForHammersButton_OnClick});
            return;
        default:
            throw engine::InvalidOperationException("");
    }
}

void BuilderVariantCell::SetSelected(bool isSelected) {
    if (auto* animator = selectionAnimator.Get()) animator->SetBool(IsSelected(), isSelected);
}

void BuilderVariantCell::SelectButton_OnClick() {
    SelectClick.Raise(*this);
}

void BuilderVariantCell::UnlockForHammersButton_OnClick() {
    // Selecting comes first because the hammer callback unlocks whatever the panel has selected.
    // If variant A is selected and the button of B is clicked, B becomes current and B is
    // unlocked.
    SelectClick.Raise(*this);
    if (onHammer) onHammer();
}

// Results other than Success end here, so a video that gave no reward neither selects the cell nor
// reaches the panel. After Success the order is the same as for hammers.
void BuilderVariantCell::UnlockForAdsButton_OnRewardedVideoButtonShow(AdActionResultType resultType) {
    if (resultType != AdActionResultType::Success) return;
    SelectClick.Raise(*this);
    if (onReward) onReward(AdActionResultType::Success);
}

ENGINE_REGISTER_TYPE(BuilderVariantCell) {
    r.Name("Modules.UiKit.Builder.BuilderVariantCell").Base<engine::scene::Component>();
    // Just the template's references are registered; the variant, placement and callbacks come
    // from Initialize on each new cell.
    r.Field("variantImage", &BuilderVariantCell::variantImage)
        .Field("selectionAnimator", &BuilderVariantCell::selectionAnimator)
        .Field("selectButton", &BuilderVariantCell::selectButton)
        .Field("actionButtonGo", &BuilderVariantCell::actionButtonGo);
}

}  // namespace Modules::UiKit::Builder
