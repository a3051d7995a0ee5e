#pragma once
// Shop events. The unlocked catalogue entry is the shop's own object.
#include <memory>

#include "engine/core/meta/Event.h"

namespace Vexo::Services {
class ShopItem;
}

namespace Sprocklet::Services::Events {

class ShopEvents {
public:
    engine::Event<const std::shared_ptr<Vexo::Services::ShopItem>&> ItemUnlocked;
    engine::Event<> ItemSelected;
    engine::Event<> TabSwitched;

    void UnlockItem(const std::shared_ptr<Vexo::Services::ShopItem>& item) { ItemUnlocked.Raise(item); }
    void SelectItem() { ItemSelected.Raise(); }
    void SwitchTab() { TabSwitched.Raise(); }
};

}  // namespace Sprocklet::Services::Events
