/*
 * Keeps one tab current and feeds the shop's items of its type to the scroll. Button clicks, Init
 * and ShowItem can each lead to ChangeTab, which moves the active look, raises OnTabChanged,
 * refills the scroll and refreshes the badges. OnWake has to find the shop service first, or the
 * opened tab gets an empty list. Tabs are passed around as pointers into tabsSettings, so that
 * vector must not grow or be reordered once Init has run.
 */
#include "screens/Gui/Shop/ShopTabsHandler.h"

#include "engine/core/base/Log.h"
#include "services/Hub/ServicesHub.h"
#include "services/Shop/IShopService.h"

namespace Vexo::Gui {

ENGINE_REGISTER_TYPE(ShopTabsHandler::ShopTabSettings) {
    using S = ShopTabsHandler::ShopTabSettings;
    r.Name("Vexo.Gui.ShopTabsHandler.ShopTabSettings");
    r.Field("itemType", &S::itemType).Field("buttonHandler", &S::buttonHandler);
}

ENGINE_REGISTER_TYPE(ShopTabsHandler) {
    r.Name("Vexo.Gui.ShopTabsHandler").Base<engine::scene::Component>();
    r.Field("itemsScroll", &ShopTabsHandler::itemsScroll)
        .Field("initialTabType", &ShopTabsHandler::initialTabType)
        .Field("tabsSettings", &ShopTabsHandler::tabsSettings);
}

using Vexo::Services::InventoryItemType;

void ShopTabsHandler::RemapReferences(engine::scene::Remapper& remapper) {
    SerializedComponent::RemapReferences(remapper);
    // These references sit inside the vector's elements, so each is remapped here by hand after
    // the base's pass.
    for (auto& tab : tabsSettings) remapper.Remap(tab.buttonHandler);
}

void ShopTabsHandler::OnWake() {
    shop = Vexo::Services::ServicesHub::Instance().Find<Vexo::Services::IShopService>();
    if (!shop) engine::Log::Error("ShopTabsHandler '" + Name() + "': no shop service; the tabs stay empty.");
}

void ShopTabsHandler::Init(std::shared_ptr<Vexo::Services::ShopItem> itemToHighlight, InventoryItemType tabToOpen) {
    for (const auto& tab : tabsSettings) {
        auto* button = tab.buttonHandler.Get();
        if (!button) continue;
        // The state goes first, while the flag is still false on a first Init, so a button that is
        // already Inactive gets its sprites too.
        button->State(ShopTabButtonState::Inactive);
        button->SetIsInitialized(true);
        if (auto* b = button->Button()) {
            engine::Ref<ShopTabsHandler> self(this);
            // The click re-checks the handler through the Ref, but the settings pointer is used as
            // it is: it is the address of the vector's element.
            const ShopTabSettings* settings = &tab;
            b->onClick.AddListener(GetOwner(), [self, settings] {
                if (auto* s = self.Get()) s->TabButton_OnClick(settings);
            });
        }
    }
    if (!currentTab) {
        if (itemToHighlight) {
            ShowItem(*itemToHighlight, nullptr);
        } else if (const auto* tab = FindTab(tabToOpen == InventoryItemType::None ? initialTabType : tabToOpen)) {
            ChangeTab(*tab);
        } else {
            engine::Log::Error("ShopTabsHandler '" + Name() + "': no tab to open.");
        }
    }
    UpdateTabsButtons();
}

void ShopTabsHandler::TabButton_OnClick(const ShopTabSettings* tab) {
    // Tabs are compared by address, so a click on the open tab does not refill the scroll.
    if (!tab || tab == currentTab) return;
    ChangeTab(*tab);
}

const ShopTabsHandler::ShopTabSettings* ShopTabsHandler::FindTab(InventoryItemType itemType) const {
    for (const auto& tab : tabsSettings)
        if (tab.itemType == itemType) return &tab;
    return nullptr;
}

void ShopTabsHandler::ChangeTab(const ShopTabSettings& tab) {
    const ShopTabSettings* previous = currentTab;
    if (previous)
        if (auto* button = previous->buttonHandler.Get()) button->State(ShopTabButtonState::Inactive);
    // Set before the event is raised, so a listener that reads CurrentTab() sees the new tab.
    // Listeners run before the scroll gets the new items.
    currentTab = &tab;
    if (auto* button = tab.buttonHandler.Get()) button->State(ShopTabButtonState::Active);
    OnTabChanged.Raise(previous, currentTab);
    if (auto* scroll = itemsScroll.Get())
        scroll->Init(shop ? shop->GetItems(tab.itemType) : ShopItemsScroll::ItemList{});
    UpdateTabsButtons();
}

ShopItemView* ShopTabsHandler::ShowItem(const Vexo::Services::ShopItem& item, std::function<void()> onComplete) {
    const auto type = item.InventoryItem ? item.InventoryItem->ItemType() : InventoryItemType::None;
    const ShopTabSettings* tab = FindTab(type);
    if (!tab) {
        engine::Log::Error("ShopTabsHandler '" + Name() + "': no tab shows the item " + item.ToString() + ".");
        // The callback also runs when nothing can be shown, so a caller waiting for it is not left
        // hanging.
        if (onComplete) onComplete();
        return nullptr;
    }
    // Taken before ChangeTab, which makes this tab the current one and would turn the comparison
    // false. The scroll receives the flag to know whether its tab has just been switched.
    const bool changed = tab != currentTab;
    if (changed)
        ChangeTab(*tab);
    else
        UpdateTabsButtons();
    auto* scroll = itemsScroll.Get();
    if (!scroll) {
        if (onComplete) onComplete();
        return nullptr;
    }
    return scroll->ShowItem(item, changed, std::move(onComplete));
}

void ShopTabsHandler::UpdateTabsButtons() {
    // Without the shop service the badges are hidden.
    for (const auto& tab : tabsSettings)
        if (auto* button = tab.buttonHandler.Get()) button->UpdateContent(shop && shop->HasNewItems(tab.itemType));
}

}  // namespace Vexo::Gui
