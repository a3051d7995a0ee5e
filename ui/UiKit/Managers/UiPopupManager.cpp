/*
 * Keeps the open popups in activeItems, oldest first, with the base class's active item as the
 * top. Showing takes the instance from the pool or template, covers the old top, sets up the new
 * popup and appends it. Hiding the top goes through HideCurrent, which wraps HideItem and uncovers
 * the next popup; hiding one further down uses HideItem alone. A popup leaves the list when its
 * hide starts, not when its animation ends.
 */
#include "ui/UiKit/Managers/UiPopupManager.h"

#include <algorithm>

#include "foundation/Ioc/Events/EventDispatcher.h"
#include "ui/UiKit/Managers/UiItemEvents.h"

namespace Modules::UiKit {

using Trellon::Ioc::EventDispatcher;

UiPopup* UiPopupManager::FindOpen(const PopupDefinition& id) const {
    for (const auto& open : activeItems)
        if (UiPopup* popup = open.Get(); popup && popup->ItemType() == id) return popup;
    return nullptr;
}

UiPopup* UiPopupManager::ShowPopup(const PopupDefinition& id, const std::string& showReason, Settings settings,
                                   StateEvents stateEvents) {
    // Dead refs go first because the list's size sets the sorting order below.
    std::erase_if(activeItems, [](const engine::Ref<UiPopup>& r) { return !r; });
    // Checked before ItemByType, which would otherwise hand back the pooled instance that is
    // already on screen.
    if (FindOpen(id)) return nullptr;
    // Taken before the top is covered, so an id without a template leaves the stack as it is.
    UiPopup* popup = ItemByType(id, poolItems, itemsBlueprints, usedItems, "Popup");
    if (!popup) return nullptr;
    if (UiPopup* top = ActiveItem()) top->PushToBackground();
    SetActiveItem(popup);
    popup->SetShowReason(showReason);
    // The new popup isn't in the list yet, so the size counts those already open: with a base of
    // 1000, a step of 100 and two open, it gets 1200.
    popup->SetSortingOrder(sortingOrder + sortingOrderChangeStep * static_cast<int>(activeItems.size()));
    popup->SetSortingLayerName(sortingLayerName);
    popup->Initialize(std::move(settings), std::move(stateEvents));
    popup->Show();
    popup->SetInteractable(true);
    activeItems.emplace_back(popup);
    EventDispatcher::Dispatch(PopupShowStarted(id, showReason));
    return popup;
}

void UiPopupManager::Hide(const PopupDefinition& id, const std::string& result, Callback hideCallback,
                          Callback hiddenCallback) {
    if (UiPopup* top = ActiveItem(); top && top->ItemType() == id) {
        HideCurrent(result, std::move(hideCallback), std::move(hiddenCallback));
        return;
    }
    if (UiPopup* open = FindOpen(id)) HideItem(*open, result, std::move(hideCallback), std::move(hiddenCallback));
}

void UiPopupManager::HideCurrent(const std::string& result, Callback hideCallback, Callback hiddenCallback) {
    UiPopup* top = ActiveItem();
    if (!top) return;
    engine::Ref<UiPopupManager> self(this);
    // HideItem takes the popup off the list before it runs this callback, so the last entry is
    // then the popup to uncover. The caller's callback goes first and may destroy the manager,
    // hence the test of self after it.
    HideItem(
        *top, result,
        [self, hideCallback = std::move(hideCallback)] {
            if (hideCallback) hideCallback();
            if (!self) return;
            std::erase_if(self->activeItems, [](const engine::Ref<UiPopup>& r) { return !r; });
            self->SetActiveItem(self->activeItems.empty() ? nullptr : self->activeItems.back().Get());
            if (UiPopup* uncovered = self->ActiveItem()) uncovered->PopFromBackground();
        },
        std::move(hiddenCallback));
}

void UiPopupManager::HideItem(UiPopup& popup, const std::string& result, Callback hideCallback,
                              Callback hiddenCallback) {
    EventDispatcher::Dispatch(PopupHideStarted(popup.ItemType(), popup.ShowReason(), result));
    popup.SetInteractable(false);
    engine::Ref<UiPopupManager> self(this);
    engine::Ref<UiPopup> hiding(&popup);
    // Without pooling the popup is gone once its hide starts, so its hidden callback never runs.
    if (!poolItems) hiddenCallback = nullptr;
    // The hide reports back through callbacks, so both objects are held by Ref. If either has
    // gone, the list and parenting are left alone, but the caller's callback still runs.
    popup.Hide(
        [self, hiding, hideCallback = std::move(hideCallback)] {
            if (UiPopup* p = hiding.Get(); p && self) {
                std::erase_if(self->activeItems, [&](const engine::Ref<UiPopup>& r) { return !r || r.Get() == p; });
                if (self->poolItems) {
                    auto* parked = self->UsedItemsRoot();
                    p->GetSceneObject().GetTransform().SetParent(parked ? &parked->GetTransform() : nullptr, false);
                } else {
                    engine::scene::Destroy(&p->GetSceneObject());
                }
            }
            if (hideCallback) hideCallback();
        },
        std::move(hiddenCallback));
}

}  // namespace Modules::UiKit
