/*
 * Builds one cell per unlockable variant of an item, tracks which is selected, and on a cell's
 * unlock charges the price and unlocks that variant. SetItemId fills the panel, while Show and
 * Hide handle just its visibility. A cell raises SelectClick before its unlock callback, so
 * UnlockSelectedVariant can work from selectedCell alone. Finished tells the owner to close the
 * panel; the cells live on until the next SetItemId or the panel's destruction.
 */
#include "builder/Screen/BuilderUnlockPanel.h"

#include "builder/Data/BuilderData.h"
#include "builder/Data/RewardedVideoRewards.h"
#include "builder/Events/BuilderEvents.h"
#include "builder/Service/BuilderServiceAccess.h"
#include "builder/Service/BuilderUnlockService.h"
#include "builder/Session/BuilderService.h"
#include "builder/Settings/IBuilderSettings.h"
#include "engine/core/base/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "foundation/Abstraction/AdEnums.h"
#include "foundation/General/Services.h"
#include "ui/UiKit/Rewarded/RewardedVideoButtons.h"

namespace Modules::UiKit::Builder {

using General::Abstraction::AdActionResultType;

void BuilderUnlockPanel::OnWake() {
    builderData = BuilderData::Instance();
    variantCells.clear();
}

void BuilderUnlockPanel::OnDestroy() {
    DisposeVariantCells();
    KillFade();
}

// Show and Hide both begin with this, because a fade-out left running would switch the panel off
// after it had been shown again.
void BuilderUnlockPanel::KillFade() {
    if (auto* group = canvasGroup.Get()) engine::tween::Kill(group, false);
}

void BuilderUnlockPanel::Show() {
    KillFade();
    auto* group = canvasGroup.Get();
    if (!group) return;
    group->SetInteractable(true);
    group->GetSceneObject().SetActive(true);
    group->SetAlpha(0.f);
    engine::tween::Fade(*group, 1.f, FadeDuration);
}

void BuilderUnlockPanel::Hide(bool isAnimated) {
    KillFade();
    auto* group = canvasGroup.Get();
    if (!group) return;
    // Input goes off before the fade starts, so no second unlock can be clicked during the 0.3 s
    // in which the panel is still visible.
    group->SetInteractable(false);
    if (isAnimated) {
        // The callback holds a copy of the reference, not the panel, and resolves it when the fade
        // ends, so a group destroyed meanwhile is skipped. Deactivating any earlier would cut the
        // fade short.
        engine::tween::Fade(*group, 0.f, FadeDuration).OnComplete([ref = canvasGroup] {
            if (auto* faded = ref.Get()) faded->GetSceneObject().SetActive(false);
        });
        return;
    }
    group->SetAlpha(0.f);
    group->GetSceneObject().SetActive(false);
}

// Replaces the cells with those of another item. No cell starts selected, so nothing is previewed
// until the first click. Without builder data the old cells are gone and the panel stays empty.
void BuilderUnlockPanel::SetItemId(const std::string& id) {
    DisposeVariantCells();
    itemId = id;
    if (!builderData) builderData = BuilderData::Instance();
    if (!builderData) return;
    const ItemData& item = builderData->GetItemData(itemId);
    for (const ItemVariant& variant : item.Variants()) {
        // Filtered here because the cell's Initialize and Dispose throw for any other unlock type.
        if (variant.UnlockType() != ItemUnlockType::Hammers && variant.UnlockType() != ItemUnlockType::RewardedVideo) {
            engine::Log::Error("BuilderUnlockPanel: the variant '" + variant.VariantId() + "' of '" + itemId +
                               "' has no unlock type; it gets no cell");
            continue;
        }
        const auto& blueprint =
            variant.UnlockType() == ItemUnlockType::Hammers ? hammerVariantCells : rewardedVariantCells;
        auto* cellTemplate = blueprint ? blueprint->GetComponent<BuilderVariantCell>() : nullptr;
        // A missing template costs just this variant its cell; the loop goes on with the others.
        if (!cellTemplate) {
            engine::Log::Error("BuilderUnlockPanel: no variant cell template for '" + variant.VariantId() + "'");
            continue;
        }
        auto& cell = engine::scene::Instantiate(cellTemplate, variantCellsRoot.Get());
        cell.GetSceneObject().SetActive(true);
        // Both callbacks capture the panel itself, so the cells must not outlive it; OnDestroy
        // disposes of them first.
        cell.Initialize(
            itemId, variant, std::string(RewardedVideoPlacement), [this] { UnlockForHammersButton_OnClick(); },
            [this](AdActionResultType result) { UnlockForAdsButton_OnRewardedVideoButtonShow(result); });
        cell.SelectClick.Add(GetOwner(), {this, &BuilderUnlockPanel::VariantCell_OnSelectClick});
        variantCells.emplace_back(&cell);
    }
}

void BuilderUnlockPanel::VariantCell_OnSelectClick(BuilderVariantCell& sender) {
    SelectCell(sender);
}

// Makes one cell current, marks it, and previews its variant. Selection is stored before the
// service is looked up, so the highlight changes even when no preview can follow.
void BuilderUnlockPanel::SelectCell(BuilderVariantCell& cellToSelect) {
    BuilderVariantCell* previous = selectedCell.Get();
    // An unlock click raises SelectClick too. On a cell already selected this return keeps the
    // preview and its sound from playing again.
    if (previous == &cellToSelect) return;
    if (previous && previous->Variant().UnlockType() == ItemUnlockType::RewardedVideo)
        if (auto* button = previous->GetRewardedVideoButton()) {
            // Leaving a rewarded cell stops the request its button may have running, then
            // initializes the button again with the same placement, as the cell did at first.
            button->StopRewardRequest();
            button->Initialize(std::string(RewardedVideoPlacement));
        }
    selectedCell = &cellToSelect;
    for (const auto& cell : variantCells)
        if (auto* live = cell.Get()) live->SetSelected(live == &cellToSelect);
    const auto service = BuilderService::Service();
    if (!service) {
        engine::Log::Error("BuilderUnlockPanel: no builder service; nothing is previewed");
        return;
    }
    service->Events()->PreviewItemVariant({itemId, cellToSelect.Variant().VariantId()});
    if (const auto settings = service->Settings())
        BuilderServiceAccess::PlaySound(settings->BuildingPreviewSoundKey(), "BuilderUnlockPanel");
}

void BuilderUnlockPanel::UnlockForHammersButton_OnClick() {
    UnlockSelectedVariant("free");
}

// Logs every result it receives, but goes on only after Success. The rewarded-video event goes out
// before the unlock itself and is skipped when no service or cell is there; UnlockSelectedVariant
// then logs the error.
void BuilderUnlockPanel::UnlockForAdsButton_OnRewardedVideoButtonShow(AdActionResultType resultType) {
    engine::Log::Info(General::Abstraction::ToString(resultType, "Unknown"));
    if (resultType != AdActionResultType::Success) return;
    const BuilderVariantCell* cell = selectedCell.Get();
    if (const auto service = BuilderService::Service(); service && cell)
        service->Events()->UnlockItemForRewardedVideo(
            {std::string(RewardedVideoPlacement),
             RewardedVideoRewards::GetWithBuilderItemVariant(itemId, cell->Variant().VariantId())});
    UnlockSelectedVariant("ads");
}

// Charges and unlocks the selected variant. The reason string is passed on to the unlock service
// and does not change the price.
void BuilderUnlockPanel::UnlockSelectedVariant(const std::string& reason) {
    const BuilderVariantCell* cell = selectedCell.Get();
    const auto service = BuilderService::Service();
    // Checked before any money is spent, so an incomplete setup neither charges nor unlocks.
    if (!cell || !service || !builderData) {
        engine::Log::Error("BuilderUnlockPanel: nothing selected or no builder service; nothing is unlocked");
        return;
    }
    // The price belongs to the item, not the variant: two variants of an item priced 3 both cost
    // 3.
    const int price = builderData->GetItemData(itemId).Price();
    // SpendMoney returns a callable that may be unset; the spending step is then skipped and the
    // unlock still goes ahead.
    if (const auto settings = service->Settings(); settings && settings->SpendMoney())
        settings->SpendMoney()(price, itemId);
    service->UnlockService()->UnlockItem(itemId, cell->Variant().VariantId(), reason, price);
    // Raised last, so listeners run after the unlock call has been made.
    Finished.Raise(*this);
}

// Unhooks each live cell, lets it release its action button, then destroys its object. Cells
// already destroyed resolve to null and are skipped.
void BuilderUnlockPanel::DisposeVariantCells() {
    for (const auto& ref : variantCells) {
        BuilderVariantCell* cell = ref.Get();
        if (!cell) continue;
        cell->SelectClick.Remove(this, &BuilderUnlockPanel::VariantCell_OnSelectClick);
        cell->Dispose();
        engine::scene::Destroy(&cell->GetSceneObject());
    }
    variantCells.clear();
    // Leaves no selection, so an unlock cannot pair a variant of the old item with the new item
    // id.
    selectedCell = nullptr;
}

ENGINE_REGISTER_TYPE(BuilderUnlockPanel) {
    r.Name("Modules.UiKit.Builder.BuilderUnlockPanel").Base<engine::scene::Component>();
    r.Field("canvasGroup", &BuilderUnlockPanel::canvasGroup)
        .Field("variantCellsRoot", &BuilderUnlockPanel::variantCellsRoot)
        .Field("hammerVariantCells", &BuilderUnlockPanel::hammerVariantCells)
        .Field("rewardedVariantCells", &BuilderUnlockPanel::rewardedVariantCells);
}

}  // namespace Modules::UiKit::Builder
