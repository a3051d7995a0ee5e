/*
 * Shows one shop item in a cell and plays its scale animations. UpdateInfo stores the item and
 * picks one of three faces, and the face methods switch the shared icons, frames and marks on or
 * off. Selection and availability are read from the shop service at that moment and not kept, so
 * the cell needs UpdateInfo again to follow a change. Clicks arrive through the button while the
 * cell is enabled; they update the item and the inventory service, then play the bounce.
 */
#include "screens/Gui/Shop/ShopItemView.h"

#include "engine/core/base/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "services/Assets/IAssetServices.h"
#include "services/Hub/ServicesHub.h"
#include "services/Shop/IShopService.h"

namespace Vexo::Gui {

ENGINE_REGISTER_TYPE(ShopItemView) {
    r.Name("Vexo.Gui.ShopItemView").Base<engine::scene::Component>();
    // Clones are built from these fields, so a part or setting left out would be missing on a
    // copied cell. The shown item is not among them; it arrives through UpdateInfo.
    r.Field("background", &ShopItemView::background)
        .Field("unknownItemIcon", &ShopItemView::unknownItemIcon)
        .Field("itemIcon", &ShopItemView::itemIcon)
        .Field("newIcon", &ShopItemView::newIcon)
        .Field("selectedFrame", &ShopItemView::selectedFrame)
        .Field("nonSelectedFrame", &ShopItemView::nonSelectedFrame)
        .Field("nonSelectedBackground", &ShopItemView::nonSelectedBackground)
        .Field("button", &ShopItemView::button)
        .Field("premium", &ShopItemView::premium)
        .Field("premiumSelected", &ShopItemView::premiumSelected)
        .Field("premiumLock", &ShopItemView::premiumLock)
        .Field("highlightItemCurve", &ShopItemView::highlightItemCurve)
        .Field("highlightTargetScale", &ShopItemView::highlightTargetScale)
        .Field("highlightDuration", &ShopItemView::highlightDuration);
}

namespace {
// Toggles the whole scene object, not just the component: a SceneObject ref is switched itself, a
// component ref through its scene object. An unset ref is skipped, so a cell may lack some parts.
template <class T>
void Show(const engine::Ref<T>& ref, bool shown) {
    if (auto* part = ref.Get()) {
        if constexpr (std::is_same_v<T, engine::scene::SceneObject>)
            part->SetActive(shown);
        else
            part->GetSceneObject().SetActive(shown);
    }
}
}  // namespace

void ShopItemView::OnEnable() {
    if (auto* b = button.Get())
        b->onClick.AddListener(GetOwner(), engine::Delegate<void()>(this, &ShopItemView::OnClick));
}

void ShopItemView::OnDisable() {
    if (auto* b = button.Get()) b->onClick.RemoveListener(engine::Delegate<void()>(this, &ShopItemView::OnClick));
}

void ShopItemView::OnDestroy() {
    // Two kills because the tweens carry different keys: the highlight targets this component, the
    // bounce uses the scene object as its id.
    engine::tween::Kill(this);
    engine::tween::Kill(&GetSceneObject());
}

void ShopItemView::UpdateInfo(std::shared_ptr<Vexo::Services::ShopItem> value) {
    // Stored before a face is chosen, because the face methods and IsSelected read the member. The
    // premium and regular faces dereference it and its InventoryItem, so both must be non-null
    // there.
    item = std::move(value);
    if (!item || !item->InventoryItem)
        ShowUnknownFace();
    else if (item->IsPremium)
        ShowPremiumFace();
    else
        ShowRegularFace();
}

bool ShopItemView::IsSelected() const {
    auto shop = Vexo::Services::ServicesHub::Instance().Find<Vexo::Services::IShopService>();
    return shop && item && shop->IsItemSelected(*item);
}

void ShopItemView::SetItemIcon() {
    auto* image = itemIcon.Get();
    if (!image) return;
    std::shared_ptr<engine::render::Sprite> sprite;
    if (auto assets = Vexo::Services::ServicesHub::Instance().Find<Vexo::Services::IAssetServices>())
        sprite = assets->Shop().LoadIcon(*item->InventoryItem);
    else
        engine::Log::Warning("ShopItemView: no asset services; the item shows no icon.");
    // Set even when no sprite was found, so a reused cell doesn't keep the previous item's icon.
    image->SetSprite(std::move(sprite));
    image->GetSceneObject().SetActive(true);
}

void ShopItemView::ShowUnknownFace() {
    Show(premium, false);
    Show(premiumLock, false);
    Show(premiumSelected, false);
    if (auto* image = itemIcon.Get()) {
        image->SetSprite(nullptr);
        image->GetSceneObject().SetActive(false);
    }
    if (auto* b = button.Get()) b->SetInteractable(false);
    Show(background, true);
    Show(selectedFrame, false);
    Show(nonSelectedFrame, false);
    Show(nonSelectedBackground, false);
    Show(unknownItemIcon, true);
    Show(newIcon, false);
}

void ShopItemView::ShowPremiumFace() {
    Show(selectedFrame, false);
    Show(nonSelectedFrame, false);
    Show(unknownItemIcon, false);
    Show(background, false);
    SetItemIcon();
    if (auto* b = button.Get()) b->SetInteractable(true);
    auto shop = Vexo::Services::ServicesHub::Instance().Find<Vexo::Services::IShopService>();
    const bool selected = IsSelected();
    Show(premiumSelected, selected);
    Show(premium, !selected);
    // The lock is hidden only when the shop finds the item selectable and it is unlocked; with no
    // shop service it stays. The button is on either way, so a locked item can still be marked
    // seen.
    Show(premiumLock, !(shop && shop->IsItemSelectable(*item)) || !item->IsUnlocked);
    Show(newIcon, !item->InventoryItem->IsTaken());
}

void ShopItemView::ShowRegularFace() {
    Show(premium, false);
    Show(premiumLock, false);
    Show(premiumSelected, false);
    SetItemIcon();
    auto shop = Vexo::Services::ServicesHub::Instance().Find<Vexo::Services::IShopService>();
    if (auto* b = button.Get()) b->SetInteractable(shop && shop->IsItemSelectable(*item));
    const bool selected = IsSelected();
    Show(selectedFrame, selected);
    Show(nonSelectedFrame, !selected);
    Show(unknownItemIcon, false);
    Show(background, selected);
    Show(nonSelectedBackground, !selected);
    Show(newIcon, !item->InventoryItem->IsTaken());
    // Waits 0.5, grows to 1.15 in 0.2 and shrinks back in 0.2: 0.9 in all.
    if (selected) ShowVisualActive(0.5f, 1.15f, 0.2f);
}

void ShopItemView::ShowVisualActive(float delay, float bounceScale, float duration) {
    auto& transform = GetTransform();
    auto sequence = engine::tween::NewSequence(GetOwner());
    sequence.SetId(&GetSceneObject());
    sequence.AppendInterval(delay);
    sequence.Append(engine::tween::Scale(transform, bounceScale, duration));
    sequence.Append(engine::tween::Scale(transform, 1.f, duration));
}

void ShopItemView::PlayHighlightAnimation(std::function<void()> onComplete) {
    auto tween = engine::tween::Scale(GetTransform(), highlightTargetScale, highlightDuration * 0.5f);
    if (highlightItemCurve.Length() > 0) tween.SetEase(highlightItemCurve);
    // Two yoyo loops go out and back, so each gets half the duration: with the defaults, 0.2 up to
    // scale 1.2 and 0.2 back to the starting scale.
    tween.SetLoops(2, engine::tween::LoopType::Yoyo).SetTarget(this).OnComplete([onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
    });
}

void ShopItemView::OnClick() {
    if (!item || !item->InventoryItem) return;
    item->InventoryItem->SetTaken(true);
    Show(newIcon, false);
    if (auto inventory = Vexo::Services::ServicesHub::Instance().Find<Vexo::Services::IInventoryService>()) {
        inventory->SetTaken(*item->InventoryItem, true);
        inventory->Save();
    } else {
        engine::Log::Error("ShopItemView: no inventory service; the seen mark is not saved.");
    }
    ShowVisualActive(0.f, 1.15f, 0.2f);
}

}  // namespace Vexo::Gui
