/*
 * Moves screens between the active slot, the animating list and the parking root. Showing fills
 * the slot and hiding clears it at once, so a new screen can start while the old one is still
 * animating out. Both directions put their screen in currentlyAnimatingItems and take it off when
 * their animation ends; when the list empties, the active screen becomes interactable.
 */
#include "ui/UiKit/Managers/UiScreenManager.h"

#include "foundation/Ioc/Events/EventDispatcher.h"
#include "ui/UiKit/Managers/UiItemEvents.h"

namespace Modules::UiKit {

using Trellon::Ioc::EventDispatcher;

UiScreen* UiScreenManager::ShowScreen(const ScreenDefinition& id, const std::string& showReason, Settings settings,
                                      StateEvents stateEvents) {
    if (IsAnyItemsShown()) return nullptr;
    UiScreen* screen = ItemByType(id, poolItems, itemsBlueprints, usedItems, "Screen");
    if (!screen) return nullptr;
    SetActiveItem(screen);
    screen->SetSortingOrder(sortingOrder);
    screen->SetSortingLayerName(sortingLayerName);
    // Touches stay off until EndAnimating finds the list empty.
    screen->SetInteractable(false);
    screen->SetShowReason(showReason);
    screen->Initialize(std::move(settings), std::move(stateEvents));
    // Added before Show, because a show that ends at once runs its callback inside the call, and
    // an entry added afterwards would stay in the list and keep touches off.
    AddAnimating(*screen);
    engine::Ref<UiScreen> shown(screen);
    engine::Ref<UiScreenManager> self(this);
    screen->Show(nullptr, [self, shown] {
        if (UiScreen* s = shown.Get(); s && self) self->EndAnimating(*s);
    });
    EventDispatcher::Dispatch(ScreenShowStarted(id, showReason));
    // The show may have ended a screen's life (a callback destroying it): answer what is active now.
    return ActiveItem();
}

void UiScreenManager::Hide(const ScreenDefinition& id, const std::string& result, Callback hideCallback,
                           Callback hiddenCallback) {
    UiScreen* active = ActiveItem();
    if (!active || id.Id().empty() || !(active->ItemType() == id)) return;
    HideCurrent(result, std::move(hideCallback), std::move(hiddenCallback));
}

void UiScreenManager::HideCurrent(const std::string& result, Callback hideCallback, Callback hiddenCallback) {
    UiScreen* screen = ActiveItem();
    if (!screen) {
        if (hideCallback) hideCallback();
        if (hiddenCallback) hiddenCallback();
        return;
    }
    // Cleared before the event and the hide, so that code they run, or HideCurrentAndShow right
    // after, finds the slot free and can show another screen.
    SetActiveItem(nullptr);
    EventDispatcher::Dispatch(ScreenHideStarted(screen->ItemType(), screen->ShowReason(), result));
    screen->SetInteractable(false);
    AddAnimating(*screen);
    engine::Ref<UiScreen> hiding(screen);
    engine::Ref<UiScreenManager> self(this);
    screen->Hide(
        [self, hiding, hideCallback = std::move(hideCallback)] {
            if (UiScreen* s = hiding.Get(); s && self) {
                // The hide animation finishes under the parking root, pooled or not.
                auto* parked = self->UsedItemsRoot();
                s->GetSceneObject().GetTransform().SetParent(parked ? &parked->GetTransform() : nullptr, false);
            }
            if (hideCallback) hideCallback();
        },
        [self, hiding, hiddenCallback = std::move(hiddenCallback)] {
            // The screen leaves the animating list while it is still alive; only then is an
            // unpooled one destroyed.
            if (UiScreen* s = hiding.Get(); s && self) {
                self->EndAnimating(*s);
                if (!self->poolItems) engine::scene::Destroy(&s->GetSceneObject());
            }
            if (hiddenCallback) hiddenCallback();
        });
}

void UiScreenManager::AddAnimating(UiScreen& screen) {
    const engine::Ref<UiScreen> ref(&screen);
    // A pooled screen shown again while its hide still runs is the same instance, so it keeps a
    // single entry.
    if (std::find(currentlyAnimatingItems.begin(), currentlyAnimatingItems.end(), ref) == currentlyAnimatingItems.end())
        currentlyAnimatingItems.push_back(ref);
}

void UiScreenManager::EndAnimating(UiScreen& screen) {
    const engine::Ref<UiScreen> ref(&screen);
    // For example, A hides while B shows, so the list holds A and B. If B ends first, A remains
    // and B stays non-interactable; when A ends the list is empty and B takes touches. Refs to
    // destroyed screens are dropped too, so they don't hold touches back.
    std::erase_if(currentlyAnimatingItems, [&](const engine::Ref<UiScreen>& r) { return r == ref || !r; });
    if (currentlyAnimatingItems.empty())
        if (UiScreen* active = ActiveItem()) active->SetInteractable(true);
}

}  // namespace Modules::UiKit
