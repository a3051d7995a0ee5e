#pragma once
// The unlock panel of the builder screen: one cell per variant of the item on offer (a Hammers variant
// from the plain template, any other from the rewarded one). Selecting a cell previews its variant in
// the world with the preview sound; a cell's unlock button spends the item's price through the builder
// settings, unlocks the variant ("free" for Hammers, "ads" after a rewarded video at "BuilderUnlock")
// and raises Finished. A variant of no unlock type is logged and gets no cell.
#include <memory>
#include <string>
#include <vector>

#include "builder/Screen/BuilderVariantCell.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Modules::UiKit::Builder {

class BuilderData;

class BuilderUnlockPanel : public engine::content::SerializedComponent<BuilderUnlockPanel> {
public:
    static constexpr std::string_view RewardedVideoPlacement = "BuilderUnlock";
    static constexpr float FadeDuration = 0.3f;

    BuilderUnlockPanel() = default;
    BuilderUnlockPanel(const BuilderUnlockPanel& other)
        : SerializedComponent(other),
          canvasGroup(other.canvasGroup),
          variantCellsRoot(other.variantCellsRoot),
          hammerVariantCells(other.hammerVariantCells),
          rewardedVariantCells(other.rewardedVariantCells) {}

    engine::Event<BuilderUnlockPanel&> Finished;

    void Show();
    void Hide(bool isAnimated);
    void SetItemId(const std::string& itemId);
    virtual void SelectCell(BuilderVariantCell& cellToSelect);
    virtual void UnlockSelectedVariant(const std::string& reason);
    virtual void DisposeVariantCells();

    const std::vector<engine::Ref<BuilderVariantCell>>& VariantCells() const { return variantCells; }
    BuilderVariantCell* SelectedCell() const { return selectedCell.Get(); }
    const std::string& ItemId() const { return itemId; }

    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::Ref<engine::ui::RectTransform> variantCellsRoot;
    // Cell templates: objects carrying a BuilderVariantCell.
    std::shared_ptr<engine::scene::SceneObject> hammerVariantCells;
    std::shared_ptr<engine::scene::SceneObject> rewardedVariantCells;

protected:
    void OnWake() override;
    void OnDestroy() override;

private:
    void VariantCell_OnSelectClick(BuilderVariantCell& sender);
    void UnlockForHammersButton_OnClick();
    void UnlockForAdsButton_OnRewardedVideoButtonShow(General::Abstraction::AdActionResultType resultType);
    void KillFade();

    std::shared_ptr<Builder::BuilderData> builderData;
    std::string itemId;
    std::vector<engine::Ref<BuilderVariantCell>> variantCells;
    engine::Ref<BuilderVariantCell> selectedCell;
};

ENGINE_DECLARE_TYPE(BuilderUnlockPanel);

}  // namespace Modules::UiKit::Builder
