#pragma once
// The shop's tabs: one per inventory item type, each with its tab button. Changing the tab fills the
// paged scroll with the shop's items of that type; an item can be brought into view in its tab.
#include <functional>
#include <memory>
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "engine/core/meta/Event.h"
#include "engine/scene/Remapper.h"
#include "screens/Gui/Shop/ShopItemsScroll.h"
#include "screens/Gui/Shop/ShopTabButtonHandler.h"
#include "services/Inventory/InventoryItemType.h"

namespace Vexo::Services {
class IShopService;
}

namespace Vexo::Gui {

class ShopTabsHandler : public engine::content::SerializedComponent<ShopTabsHandler> {
public:
    struct ShopTabSettings {
        Vexo::Services::InventoryItemType itemType = Vexo::Services::InventoryItemType::None;
        engine::Ref<ShopTabButtonHandler> buttonHandler;
    };

    ShopTabsHandler() = default;
    ShopTabsHandler(const ShopTabsHandler&) = delete;  // cloned from its registered fields

    // Adds the tab buttons' listeners (every call adds them again: call it once per instance), then
    // opens the item's tab, or `tabToOpen`, or the initial tab when `tabToOpen` is None.
    void Init(std::shared_ptr<Vexo::Services::ShopItem> itemToHighlight, Vexo::Services::InventoryItemType tabToOpen);
    ShopItemView* ShowItem(const Vexo::Services::ShopItem& item, std::function<void()> onComplete);
    // The first tab of the type, or null.
    const ShopTabSettings* FindTab(Vexo::Services::InventoryItemType itemType) const;
    void ChangeTab(const ShopTabSettings& tab);
    // Every tab button shows whether its type has new items.
    void UpdateTabsButtons();
    const ShopTabSettings* CurrentTab() const { return currentTab; }
    // The tabs' buttons point into the copy too.
    void RemapReferences(engine::scene::Remapper& remapper) override;

    // The previous tab (null at first) and the new one.
    engine::Event<const ShopTabSettings*, const ShopTabSettings*> OnTabChanged;

    engine::Ref<ShopItemsScroll> itemsScroll;
    Vexo::Services::InventoryItemType initialTabType = Vexo::Services::InventoryItemType::Plumber;
    std::vector<ShopTabSettings> tabsSettings;

protected:
    void OnWake() override;

private:
    void TabButton_OnClick(const ShopTabSettings* tab);

    const ShopTabSettings* currentTab = nullptr;
    std::shared_ptr<Vexo::Services::IShopService> shop;
};

ENGINE_DECLARE_TYPE(ShopTabsHandler::ShopTabSettings);
ENGINE_DECLARE_TYPE(ShopTabsHandler);

}  // namespace Vexo::Gui
