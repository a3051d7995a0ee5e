#pragma once
// Collects the shop entries unlocked while it is enabled (ShopEvents::ItemUnlocked), for a screen
// that wants to show them afterwards. Create makes one on its own persistent scene object.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "services/Events/IGameEventService.h"
#include "services/Shop/ShopItem.h"

namespace Vexo::Services {

class ShopUnlockObserver : public engine::scene::Cloneable<ShopUnlockObserver> {
public:
    static constexpr const char* NamePrefix = "ShopUnlockObserver_";

    // A new scene object "ShopUnlockObserver_" + name, kept across scene loads, with the observer.
    static ShopUnlockObserver& Create(const std::string& name);

    ShopUnlockObserver() = default;
    // A copy starts with nothing collected.
    ShopUnlockObserver(const ShopUnlockObserver&) = delete;  // cloned from its registered fields

    // The collected entries of that type, in unlock order.
    std::vector<std::shared_ptr<ShopItem>> GetUnlockedItems(InventoryItemType itemType) const;
    void Clear() { unlockedItems.clear(); }

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnItemUnlocked(const std::shared_ptr<ShopItem>& item);

    std::shared_ptr<Sprocklet::Services::Events::IGameEventService> gameEventService;
    std::vector<std::shared_ptr<ShopItem>> unlockedItems;
};

ENGINE_DECLARE_TYPE(ShopUnlockObserver);

}  // namespace Vexo::Services
