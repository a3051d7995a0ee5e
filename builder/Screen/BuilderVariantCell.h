#pragma once
// One variant of the item on offer in the unlock panel: its picture, a selection shown by the animator
// bool "IsSelected", a select button, and one unlock button: a plain one for a Hammers variant, a
// rewarded-video one for a RewardedVideo variant. Pressing the unlock button selects the cell first.
#include <functional>
#include <string>

#include "builder/Data/ItemVariant.h"
#include "engine/anim/Animator.h"
#include "engine/content/SerializedComponent.h"
#include "engine/core/meta/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/widgets/Button.h"
#include "foundation/Abstraction/AdEnums.h"

namespace Modules::UiKit {
class RewardedVideoAdvertisingButton;
}

namespace Modules::UiKit::Builder {

class BuilderVariantCell : public engine::content::SerializedComponent<BuilderVariantCell> {
public:
    using AdActionResultType = General::Abstraction::AdActionResultType;
    using HammerHandler = std::function<void()>;
    using RewardHandler = std::function<void(AdActionResultType)>;

    static int IsSelected();

    BuilderVariantCell() = default;
    BuilderVariantCell(const BuilderVariantCell& other)
        : SerializedComponent(other),
          variantImage(other.variantImage),
          selectionAnimator(other.selectionAnimator),
          selectButton(other.selectButton),
          actionButtonGo(other.actionButtonGo) {}

    engine::Event<BuilderVariantCell&> SelectClick;

    // InvalidOperationException for a variant that is neither Hammers nor RewardedVideo.
    void Initialize(const std::string& itemId, const ItemVariant& variant, const std::string& rewardedVideoPlacement,
                    HammerHandler onHammer, RewardHandler onReward);
    void SetSelected(bool isSelected);
    // InvalidOperationException for a variant that is neither Hammers nor RewardedVideo.
    void Dispose();
    RewardedVideoAdvertisingButton* GetRewardedVideoButton() const;
    engine::ui::Button* GetHammersButton() const;

    const ItemVariant& Variant() const { return variant; }
    void SetVariant(ItemVariant value) { variant = std::move(value); }
    engine::scene::SceneObject* ActionButtonGo() const { return actionButtonGo.Get(); }
    const std::string& ItemId() const { return itemId; }

    engine::Ref<engine::ui::Image> variantImage;
    engine::Ref<engine::anim::Animator> selectionAnimator;
    engine::Ref<engine::ui::Button> selectButton;
    engine::Ref<engine::scene::SceneObject> actionButtonGo;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SelectButton_OnClick();
    void UnlockForHammersButton_OnClick();
    void UnlockForAdsButton_OnRewardedVideoButtonShow(AdActionResultType resultType);

    HammerHandler onHammer;
    RewardHandler onReward;
    std::string rewardedVideoPlacement;
    std::string itemId;
    ItemVariant variant;
};

ENGINE_DECLARE_TYPE(BuilderVariantCell);

}  // namespace Modules::UiKit::Builder
