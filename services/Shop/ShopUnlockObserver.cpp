/*
 * Records skins as they are unlocked by listening to the shop's ItemUnlocked event between enable
 * and disable, and hands them back filtered by item type. OnWake fetches the event service that
 * OnEnable and OnDisable rely on, so it has to run first.
 */
#include "services/Shop/ShopUnlockObserver.h"

#include "services/Events/ShopEvents.h"
#include "services/Hub/ServicesHub.h"

namespace Vexo::Services {

ENGINE_REGISTER_TYPE(ShopUnlockObserver) {
    r.Name("Vexo.Services.ShopUnlockObserver").Base<engine::scene::Component>();
}

ShopUnlockObserver& ShopUnlockObserver::Create(const std::string& name) {
    engine::scene::SceneObject& object = engine::scene::SceneObject::Create(NamePrefix + name);
    engine::scene::Runtime::Current().MarkPersistent(object);
    return object.AddComponent<ShopUnlockObserver>();
}

void ShopUnlockObserver::OnWake() {
    gameEventService = ServicesHub::Instance().GameEventService();
    unlockedItems.clear();
}

void ShopUnlockObserver::OnEnable() {
    if (!gameEventService) return;
    auto& unlocked = gameEventService->ShopEvents().ItemUnlocked;
    // Removing first keeps a repeated enable from subscribing twice, which would list an unlocked
    // item twice.
    unlocked.Remove(this, &ShopUnlockObserver::OnItemUnlocked);
    unlocked.Add(GetOwner(), {this, &ShopUnlockObserver::OnItemUnlocked});
}

void ShopUnlockObserver::OnDisable() {
    if (gameEventService) gameEventService->ShopEvents().ItemUnlocked.Remove(this, &ShopUnlockObserver::OnItemUnlocked);
}

void ShopUnlockObserver::OnItemUnlocked(const std::shared_ptr<ShopItem>& item) {
    // Null entries are dropped here, so GetUnlockedItems can dereference the stored pointers
    // unchecked.
    if (item) unlockedItems.push_back(item);
}

std::vector<std::shared_ptr<ShopItem>> ShopUnlockObserver::GetUnlockedItems(InventoryItemType itemType) const {
    std::vector<std::shared_ptr<ShopItem>> items;
    for (const auto& item : unlockedItems)
        if (item->InventoryItem && item->InventoryItem->ItemType() == itemType) items.push_back(item);
    return items;
}

}  // namespace Vexo::Services
