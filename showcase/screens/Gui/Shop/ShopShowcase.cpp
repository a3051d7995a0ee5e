/*
 * Prepares the shop service and then opens the referenced tab panel, or logs an error and stops
 * when no panel is assigned.
 */
#include "showcase/screens/Gui/Shop/ShopShowcase.h"

#include "engine/core/base/Log.h"
#include "services/Hub/ServicesHub.h"
#include "services/Shop/IShopService.h"

namespace Vexo::Gui::Dev {

ENGINE_REGISTER_TYPE(ShopShowcase) {
    r.Name("Vexo.Gui.Dev.ShopShowcase").Base<engine::scene::Component>();
    r.Field("tabs", &ShopShowcase::tabs)
        .Field("openAllItems", &ShopShowcase::openAllItems)
        .Field("tabToOpen", &ShopShowcase::tabToOpen);
}

void ShopShowcase::OnFirstFrame() {
    auto* panel = tabs.Get();
    if (!panel) {
        engine::Log::Error("Shop showcase: no tabs to open.");
        return;
    }
    // Comes before Init() so that the tabs are set up with the items already open. Without a shop
    // service the panel still opens.
    if (auto shop = Vexo::Services::ServicesHub::Instance().Find<Vexo::Services::IShopService>(); shop && openAllItems)
        shop->OpenAllItems();
    panel->Init(nullptr, tabToOpen);
}

}  // namespace Vexo::Gui::Dev
