#pragma once
// One decor object in the decorations panel: its icon, how many of its items are open, its status, a
// preview button that previews the next item in the world and offers a get button (free when the
// placement "BuilderDecor" gives a free reward, else rewarded at "BuilderUnlock"), and the get that
// opens the item for good.
#include <optional>
#include <string>
#include <vector>

#include "builder/Decor/DecorObjectStatus.h"
#include "engine/content/SerializedComponent.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Slider.h"
#include "foundation/Abstraction/AdEnums.h"

namespace Modules::UiKit {
class RewardedVideoAdvertisingButton;
}

namespace Modules::UiKit::Builder {

class DecorObject;

class DecorCell : public engine::content::SerializedComponent<DecorCell> {
public:
    using ShowingAdsState = General::Abstraction::RewardedVideoShowingAdsState;
    static constexpr std::string_view RewardedButtonPlacement = "BuilderUnlock";

    void Initialize(DecorObject& decorObject, ShowingAdsState rewardedVideoShowingAdsState);
    virtual void UpdateVisual(DecorObjectStatus status);
    virtual void OpenItem(const std::optional<std::string>& placement);
    void PreviewItem();
    void ClosePreview();

    // None without an object.
    DecorObjectStatus Status() const;
    bool IsPreviewing() const { return isPreviewing; }
    DecorObject* Object() const { return decorObject.Get(); }

    engine::Ref<engine::ui::Button> getButton;
    engine::Ref<engine::ui::Button> previewButton;
    engine::Ref<RewardedVideoAdvertisingButton> adsGetButton;
    engine::Ref<engine::scene::SceneObject> incompleteRoot;
    engine::Ref<engine::scene::SceneObject> completeRoot;
    engine::Ref<engine::scene::SceneObject> lockedRoot;
    engine::Ref<engine::ui::Slider> progressSlider;
    engine::Ref<engine::ui::RichLabel> progressLabels;
    std::vector<engine::Ref<engine::ui::Image>> icons;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void GetButton_OnClick();
    void RewardVideoButton_OnRewardedVideoButtonShow(General::Abstraction::AdActionResultType adResultType);
    void HideGetButtons();

    engine::Ref<DecorObject> decorObject;
    bool isFreeDecor = false;
    bool isPreviewing = false;
};

ENGINE_DECLARE_TYPE(DecorCell);

}  // namespace Modules::UiKit::Builder
