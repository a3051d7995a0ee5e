#pragma once
// One cell of a shop page: the unknown face (no item), the premium face or the regular face, with the
// selected, lock and new-item marks. A tap marks the item seen and saves the inventory; it does not
// select the item.
#include <functional>
#include <memory>

#include "engine/anim/AnimationCurve.h"
#include "engine/content/SerializedComponent.h"
#include "engine/ui/Image.h"
#include "engine/ui/widgets/Button.h"
#include "services/Shop/ShopItem.h"

namespace Vexo::Gui {

class ShopItemView : public engine::content::SerializedComponent<ShopItemView> {
public:
    ShopItemView() = default;
    ShopItemView(const ShopItemView&) = delete;  // cloned from its registered fields

    const std::shared_ptr<Vexo::Services::ShopItem>& Item() const { return item; }
    // None shows the unknown face, a premium item the premium face, any other the regular face.
    void UpdateInfo(std::shared_ptr<Vexo::Services::ShopItem> value);
    void PlayHighlightAnimation(std::function<void()> onComplete);
    void ShowVisualActive(float delay, float bounceScale, float duration);
    // The button's click.
    void OnClick();

    engine::Ref<engine::ui::Image> background;
    engine::Ref<engine::ui::Image> unknownItemIcon;
    engine::Ref<engine::ui::Image> itemIcon;
    engine::Ref<engine::ui::Image> newIcon;
    engine::Ref<engine::scene::SceneObject> selectedFrame;
    engine::Ref<engine::scene::SceneObject> nonSelectedFrame;
    engine::Ref<engine::scene::SceneObject> nonSelectedBackground;
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Image> premium;
    engine::Ref<engine::ui::Image> premiumSelected;
    engine::Ref<engine::ui::Image> premiumLock;
    engine::anim::AnimationCurve highlightItemCurve;
    float highlightTargetScale = 1.2f;
    float highlightDuration = 0.4f;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ShowUnknownFace();
    void ShowPremiumFace();
    void ShowRegularFace();
    void SetItemIcon();
    bool IsSelected() const;

    std::shared_ptr<Vexo::Services::ShopItem> item;
};

ENGINE_DECLARE_TYPE(ShopItemView);

}  // namespace Vexo::Gui
