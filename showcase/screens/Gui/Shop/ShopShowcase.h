#pragma once
// A developer scene piece for the tabbed shop panel: on its first frame it lets the hub's shop own
// every item (in memory only) so the cells show their faces, and opens the panel's tabs.
#include "engine/content/SerializedComponent.h"
#include "screens/Gui/Shop/ShopTabsHandler.h"

namespace Vexo::Gui::Dev {

class ShopShowcase : public engine::content::SerializedComponent<ShopShowcase> {
public:
    ShopShowcase() = default;
    ShopShowcase(const ShopShowcase&) = delete;  // cloned from its registered fields

    engine::Ref<ShopTabsHandler> tabs;
    bool openAllItems = true;
    Vexo::Services::InventoryItemType tabToOpen = Vexo::Services::InventoryItemType::None;

protected:
    void OnFirstFrame() override;
};

ENGINE_DECLARE_TYPE(ShopShowcase);

}  // namespace Vexo::Gui::Dev
