#pragma once
// Which skin each skin type grants next: a stored cursor walks the type's reward list cyclically,
// passing over skins the player owns and the one reserved gift skin. The cursor moves on every
// call, whether or not the caller grants the item.
#include <memory>

#include "services/Inventory/InventoryItemType.h"
#include "services/Prefs/IPrefsService.h"
#include "services/Rewards/IRewardItem.h"

namespace Vexo::Services {

class ShopData;
class IShopService;

class RewardItemsController {
public:
    using RewardItemPtr = std::shared_ptr<Sprocklet::Data::Shop::RewardItem::IRewardItem>;

    // The shop owns the controller; the controller only uses it.
    RewardItemsController(std::shared_ptr<ShopData> shopData, std::shared_ptr<IPrefsService> prefsService,
                          IShopService& shopService);

    // The next item not owned and not reserved, or the reserved gift when nothing else is left;
    // null when every item is owned (or the list is empty).
    RewardItemPtr GetNextRewardItem(InventoryItemType itemType);
    RewardItemPtr GetNextRewardItem(InventoryItemType itemType, int& indexNow);
    // The reserved gift item, reserving the next one when there is none (or it is owned).
    RewardItemPtr GetSpecialRewardItem(InventoryItemType itemType);
    // Reward items of the type whose skin is still locked in the catalogue.
    int GetLockedCount(InventoryItemType itemType);

    int GetRewardItemIndex(InventoryItemType itemType);
    void SetRewardItemIndex(InventoryItemType itemType, int value);
    int GetSpecialRewardItemIndex(InventoryItemType itemType);
    void SetSpecialRewardItemIndex(InventoryItemType itemType, int value);

    int PrevGiftProgress();
    int CurrentGiftProgress() { return PrevGiftProgress() + progressPerLevel; }
    // The gift progress maximum at the stored position (the last one past the end; 0 without any).
    int GetMaxGiftProgress();
    int GetCalculatedMaxGiftProgress() { return GetMaxGiftProgress(); }
    bool IsAllGiftProgressReceived() { return CurrentGiftProgress() == GetMaxGiftProgress(); }
    void ClaimProgress();
    // Gives the gift, reserves the next plumber gift and moves to the next maximum.
    void ClaimGiftProgress(Sprocklet::Data::Shop::RewardItem::IRewardItem& gift);
    void SkipGiftProgress();

private:
    bool IsOwned(const RewardItemPtr& item, InventoryItemType itemType) const;
    // Progress back to 0, on to the next maximum.
    void NextGiftProgress();

    std::shared_ptr<ShopData> shopData;
    std::shared_ptr<IPrefsService> prefsService;
    IShopService& shopService;
    int progressPerLevel = 10;
};

}  // namespace Vexo::Services
