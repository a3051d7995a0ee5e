#pragma once
// The skin shop: builds the catalogue once from the shop data's reward assets and the starting
// items, keeps owned entries first, unlocks into the inventory and owns the reward rotation. A
// fresh store gets the starting plumber and connector at construction.
#include <memory>
#include <vector>

#include "services/Currency/ICurrencyService.h"
#include "services/Events/IGameEventService.h"
#include "services/Inventory/IInventoryService.h"
#include "services/Player/IPlayerDataService.h"
#include "services/Prefs/IPrefsService.h"
#include "services/Prefs/ITimeService.h"
#include "services/Rewards/RewardItemsController.h"
#include "services/Shop/IShopService.h"
#include "services/Shop/ShopData.h"

namespace Vexo::Services {

class ShopService : public IShopService {
public:
    static const std::vector<std::string>& Exclusions();
    static const std::vector<InventoryItemType>& ItemTypesUnlockableWithMoney();

    // The shop data comes from the data hub (its defaults, with an error log, when the asset is missing).
    ShopService(std::shared_ptr<IInventoryService> inventory, std::shared_ptr<IPlayerDataService> playerDataService,
                std::shared_ptr<ICurrencyService> currencyService,
                std::shared_ptr<Sprocklet::Services::Events::IGameEventService> gameEventService,
                std::shared_ptr<ITimeService> timeService, std::shared_ptr<IPrefsService> prefsService);
    ShopService(const ShopService&) = delete;
    ShopService& operator=(const ShopService&) = delete;

    const ShopItemList& AllItems() const override { return allItems; }
    ShopItemList GetItems(InventoryItemType itemType) const override;
    bool IsItemSelectable(const ShopItem& shopItem) const override;
    bool IsItemSelected(const ShopItem& shopItem) const override;
    bool TrySelectItem(const Modules::UiKit::Rewards::IReward& item) override;
    std::shared_ptr<ShopItem> TryUnlockItem(const std::shared_ptr<InventoryItem>& item, bool select) override;
    bool TryUnlockItem(InventoryItemType itemType, engine::EnumValue itemEnum, bool select) override;
    bool TryUnlockItem(Sprocklet::Upgrade::PlumberSkinType itemType, bool select) override;
    bool TryUnlockItem(Sprocklet::Upgrade::ConnectorType itemType, bool select);
    bool TryUnlockItem(Sprocklet::Upgrade::PetType itemType, bool select);
    std::shared_ptr<ShopItem> TryUnlockRandomItem(InventoryItemType itemType, bool select) override;
    bool HasNewItems() const override;
    bool HasNewItems(InventoryItemType itemType) const override;
    ShopItemList GetItemsToHighlight() const override;
    void ResetNewItems() override;
    void ResetNewItems(InventoryItemType itemType) override;
    void OpenAllItems() override;
    bool CanUnlockWithMoney(InventoryItemType itemType) const override;
    bool IsUnlockWithMoneyAvailable(InventoryItemType itemType) override;
    std::vector<InventoryItemType> GetItemTypesUnlockWithMoneyAvailable() override;
    Vexo::Services::RewardItemsController& RewardItemsController() override { return *rewardItemsController; }

private:
    friend struct ShopServiceInspector;  // tests read IsItemUnlocked, which nothing else calls
    void BuildCatalogue();
    std::shared_ptr<ShopItem> Create(const std::shared_ptr<InventoryItem>& item) const;
    static ShopItemList Sorted(const ShopItemList& items);
    // Wears the unlocked skin through its content item, so that the rewards pool's selection and the
    // stored skin agree; a skin without a content item is not worn (logged).
    void SelectUnlocked(const ShopItem& entry);
    // Wears the content item `rewardId` and refreshes the lobby.
    void SelectByRewardId(const std::string& rewardId);
    void CheckLobby();
    // Whether the catalogue entry of the item's type equal to it is unlocked.
    bool IsItemUnlocked(const InventoryItem& inventoryItem) const;

    std::shared_ptr<IInventoryService> inventory;
    std::shared_ptr<IPlayerDataService> playerDataService;
    std::shared_ptr<ICurrencyService> currencyService;
    std::shared_ptr<Sprocklet::Services::Events::IGameEventService> gameEventService;
    std::shared_ptr<ITimeService> timeService;
    std::shared_ptr<ShopData> shopData;
    ShopItemList allItems;
    std::unique_ptr<Vexo::Services::RewardItemsController> rewardItemsController;
};

ENGINE_DECLARE_TYPE(ShopService);

}  // namespace Vexo::Services
