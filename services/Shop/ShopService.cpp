/*
 * Keeps the catalogue of skins in step with the player's inventory and wears skins through the
 * player data. Construction turns the starting items and the shop data's reward assets into
 * entries, filters and sorts them, then unlocks the starting items. The unlock calls all end in
 * the overload taking an item, which asks the inventory first and only then updates the entry,
 * re-sorts, raises the event and selects. Selecting goes by content id and finishes with a lobby
 * refresh. The reward rotation lives in the controller, which refers back to this service.
 */
#include "services/Shop/ShopService.h"

#include <algorithm>

#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"
#include "engine/core/text/Unicode.h"
#include "foundation/General/Services.h"
#include "services/Common/EnumNames.h"
#include "services/DataHub/DataHub.h"
#include "services/Hub/ServicesHub.h"
#include "services/Interfaces/ILevelService.h"
#include "services/Player/Skins.h"
#include "services/Rewards/IContentDatabase.h"
#include "services/Shop/ISkinContentItem.h"

namespace Vexo::Services {

using Sprocklet::Upgrade::ConnectorType;
using Sprocklet::Upgrade::PetType;
using Sprocklet::Upgrade::PlumberSkinType;

ENGINE_REGISTER_TYPE(ShopService) {
    r.Name("Vexo.Services.ShopService").Interface<IShopService>();
}

namespace {
bool IsSkinType(InventoryItemType type) {
    return type == InventoryItemType::Plumber || type == InventoryItemType::Connector || type == InventoryItemType::Pet;
}

// Rejects a missing item as well as a non-skin type, so code after this check may dereference
// InventoryItem and assume one of the three skin types.
void RequireSkinType(const ShopItem& shopItem) {
    if (!shopItem.InventoryItem || !IsSkinType(shopItem.InventoryItem->ItemType()))
        throw engine::InvalidOperationException("The shop item is not a skin.");
}

// The name of the skin's enum constant. Both the catalogue filter and the content lookup compare
// this text, so renaming a constant affects both.
std::string SkinName(const InventoryItem& item) {
    return item.ItemEnum().ToString();
}
}  // namespace

// Searched for inside the lower-cased skin name, so a word with a capital letter here would match
// nothing.
const std::vector<std::string>& ShopService::Exclusions() {
    static const std::vector<std::string> exclusions{"kitchen", "pirate", "boss", "surprise", "isles"};
    return exclusions;
}

// The order counts: it is the order in which reward items enter the catalogue before sorting, and
// the order of GetItemTypesUnlockWithMoneyAvailable's result.
const std::vector<InventoryItemType>& ShopService::ItemTypesUnlockableWithMoney() {
    static const std::vector<InventoryItemType> types{InventoryItemType::Plumber, InventoryItemType::Connector,
                                                      InventoryItemType::Pet};
    return types;
}

// Inside the body the bare parameter names hide the members and are already moved from, except
// prefsService, which goes to the controller. Use this-> to reach a member of the same name.
ShopService::ShopService(std::shared_ptr<IInventoryService> inventory,
                         std::shared_ptr<IPlayerDataService> playerDataService,
                         std::shared_ptr<ICurrencyService> currencyService,
                         std::shared_ptr<Sprocklet::Services::Events::IGameEventService> gameEventService,
                         std::shared_ptr<ITimeService> timeService, std::shared_ptr<IPrefsService> prefsService)
    : inventory(std::move(inventory)),
      playerDataService(std::move(playerDataService)),
      currencyService(std::move(currencyService)),
      gameEventService(std::move(gameEventService)),
      timeService(std::move(timeService)),
      shopData(Sprocklet::Data::DataHub::Instance()->Shop<ShopData>()) {
    if (!this->shopData) {
        engine::Log::Error("ShopService: no shop data; the catalogue holds the starting items only.");
        this->shopData = std::make_shared<ShopData>();
    }
    BuildCatalogue();
    rewardItemsController =
        std::make_unique<Vexo::Services::RewardItemsController>(this->shopData, std::move(prefsService), *this);
    // Has to follow BuildCatalogue, because TryUnlockItem finds only items that are in allItems.
    // Starting items already owned are refused by the inventory and stay as Create set them; newly
    // added ones raise the unlock event during construction.
    for (const auto& item : Skins::StartingInventoryItems()) TryUnlockItem(item, false);
}

// Takes the saved state from the first equal inventory item: owned and not yet taken means new.
// The taken flag is also copied onto the passed item, since HasNewItems reads it there. UnlockedAt
// stays 0, as the time of an earlier unlock is not restored.
std::shared_ptr<ShopItem> ShopService::Create(const std::shared_ptr<InventoryItem>& item) const {
    auto entry = std::make_shared<ShopItem>(item);
    for (const auto& owned : inventory->GetAllItems()) {
        if (!owned || !owned->Equals(*item)) continue;
        entry->IsUnlocked = true;
        item->SetTaken(owned->IsTaken());
        entry->IsNew = !owned->IsTaken();
        break;
    }
    return entry;
}

void ShopService::BuildCatalogue() {
    ShopItemList entries;
    for (const auto& item : Skins::StartingInventoryItems()) entries.push_back(Create(item));
    for (InventoryItemType type : ItemTypesUnlockableWithMoney()) {
        for (const auto& asset : shopData->GetRewardItems(type)) {
            auto inventoryItem = asset ? asset->CreateInventoryItem() : nullptr;
            if (!inventoryItem) {
                engine::Log::Error("ShopService: a reward path of " + EnumName(type) +
                                   " gives no skin; it is left out of the catalogue.");
                continue;
            }
            entries.push_back(Create(inventoryItem));
        }
    }
    // Filters on the name alone, starting items included. "None" must match exactly, while the
    // exclusion words match anywhere in any case: "PirateHat" goes because of "pirate", and
    // "Embossed" would go because of "boss".
    std::erase_if(entries, [](const std::shared_ptr<ShopItem>& entry) {
        const std::string name = SkinName(*entry->InventoryItem);
        if (name == "None") return true;
        const std::string lower = engine::ToLowerInvariant(name);
        return std::any_of(Exclusions().begin(), Exclusions().end(),
                           [&](const std::string& word) { return lower.find(word) != std::string::npos; });
    });
    allItems = Sorted(entries);
}

// Premium entries first, then owned before locked within each group. The stable sort keeps the
// previous order among equals: A locked, B owned, C premium, D owned becomes C, B, D, A.
ShopItemList ShopService::Sorted(const ShopItemList& items) {
    ShopItemList sorted = items;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        if (a->IsPremium != b->IsPremium) return a->IsPremium;
        return a->IsUnlocked && !b->IsUnlocked;
    });
    return sorted;
}

ShopItemList ShopService::GetItems(InventoryItemType itemType) const {
    ShopItemList items;
    for (const auto& entry : allItems)
        if (entry->InventoryItem->ItemType() == itemType) items.push_back(entry);
    return items;
}

bool ShopService::IsItemSelectable(const ShopItem& shopItem) const {
    RequireSkinType(shopItem);
    return !shopItem.IsPremium;
}

bool ShopService::IsItemSelected(const ShopItem& shopItem) const {
    RequireSkinType(shopItem);
    const InventoryItem& item = *shopItem.InventoryItem;
    Skins& skins = playerDataService->Skins();
    switch (item.ItemType()) {
        case InventoryItemType::Plumber:
            return item.ItemEnum() == engine::EnumValue::Of(skins.PlumberSkin());
        case InventoryItemType::Connector:
            return item.ItemEnum() == engine::EnumValue::Of(skins.Connector());
        // Only Pet can get here, since RequireSkinType has thrown for anything but the three skin
        // types.
        default:
            return item.ItemEnum() == engine::EnumValue::Of(skins.Pet());
    }
}

bool ShopService::TrySelectItem(const Modules::UiKit::Rewards::IReward& item) {
    SelectByRewardId(item.RewardId());
    return true;
}

// The skin is set before the lobby check, so that the refresh works with the new choice.
void ShopService::SelectByRewardId(const std::string& rewardId) {
    playerDataService->Skins().SetSkinByRewardId(rewardId, "");
    CheckLobby();
}

bool ShopService::IsItemUnlocked(const InventoryItem& inventoryItem) const {
    return std::any_of(allItems.begin(), allItems.end(), [&](const auto& entry) {
        return entry->InventoryItem->ItemType() == inventoryItem.ItemType() &&
               entry->InventoryItem->Equals(inventoryItem) && entry->IsUnlocked;
    });
}

void ShopService::CheckLobby() {
    // The level service belongs to the level runtime; without it there is no lobby to refresh.
    if (auto level = Modules::Trellon::Ioc::GetService<ILevelService>(ServicesHub::Instance().Container()))
        level->CheckLobby();
}

std::shared_ptr<ShopItem> ShopService::TryUnlockItem(const std::shared_ptr<InventoryItem>& item, bool select) {
    if (!item) return nullptr;
    auto found = std::find_if(allItems.begin(), allItems.end(),
                              [&](const auto& entry) { return entry->InventoryItem->Equals(*item); });
    if (found == allItems.end()) return nullptr;
    // A copy of the pointer, not the iterator: the re-sort below replaces allItems, after which
    // found is no longer valid.
    std::shared_ptr<ShopItem> entry = *found;
    // The inventory decides, not IsUnlocked. When it refuses, the entry is left untouched and no
    // event is raised.
    if (!inventory->TryAddItem(entry->InventoryItem, true)) return nullptr;
    entry->IsUnlocked = true;
    entry->IsNew = true;
    entry->UnlockedAt = timeService ? timeService->GameTime() : 0.f;
    allItems = Sorted(allItems);
    // Raised after the flags and the sort, so listeners see the finished entry and list, but
    // before the selection, so the skin is not worn yet.
    gameEventService->ShopEvents().UnlockItem(entry);
    if (select) SelectUnlocked(*entry);
    return entry;
}

void ShopService::SelectUnlocked(const ShopItem& entry) {
    const InventoryItem& item = *entry.InventoryItem;
    // A missing content database and one that does not implement ISkinContentCatalogue both give
    // null here, and end in the same empty id as an unknown skin.
    auto catalogue = std::dynamic_pointer_cast<ISkinContentCatalogue>(
        Modules::General::Services::GetService<Modules::UiKit::IContentDatabase>());
    const std::string contentId = catalogue ? catalogue->FindSkinContentId(item.ItemType(), SkinName(item)) : "";
    if (contentId.empty()) {
        // Wearing it anyway would leave the rewards pool naming another skin than the store.
        engine::Log::Error("ShopService: no content item for the unlocked " + item.ToString() + " " + SkinName(item) +
                           "; it is owned but not worn.");
        return;
    }
    SelectByRewardId(contentId);
}

// A fresh item is enough, because the catalogue is searched with Equals; the object handed to the
// inventory is the catalogue's own.
bool ShopService::TryUnlockItem(InventoryItemType itemType, engine::EnumValue itemEnum, bool select) {
    return TryUnlockItem(std::make_shared<InventoryItem>(itemType, itemEnum, false), select) != nullptr;
}

bool ShopService::TryUnlockItem(PlumberSkinType itemType, bool select) {
    return TryUnlockItem(InventoryItemType::Plumber, engine::EnumValue::Of(itemType), select);
}

bool ShopService::TryUnlockItem(ConnectorType itemType, bool select) {
    return TryUnlockItem(InventoryItemType::Connector, engine::EnumValue::Of(itemType), select);
}

bool ShopService::TryUnlockItem(PetType itemType, bool select) {
    return TryUnlockItem(InventoryItemType::Pet, engine::EnumValue::Of(itemType), select);
}

// Takes the next item of the stored rotation rather than drawing by chance. The cursor moves even
// if the unlock then fails, so repeated calls go on through the list.
std::shared_ptr<ShopItem> ShopService::TryUnlockRandomItem(InventoryItemType itemType, bool select) {
    auto reward = rewardItemsController->GetNextRewardItem(itemType);
    if (!reward) return nullptr;
    return TryUnlockItem(reward->CreateInventoryItem(), select);
}

// Goes by the item's taken flag, not by IsNew, so ResetNewItems does not change the answer.
bool ShopService::HasNewItems() const {
    return std::any_of(allItems.begin(), allItems.end(),
                       [](const auto& e) { return e->IsUnlocked && !e->InventoryItem->IsTaken(); });
}

bool ShopService::HasNewItems(InventoryItemType itemType) const {
    return std::any_of(allItems.begin(), allItems.end(), [&](const auto& e) {
        return e->InventoryItem->ItemType() == itemType && e->IsUnlocked && !e->InventoryItem->IsTaken();
    });
}

ShopItemList ShopService::GetItemsToHighlight() const {
    ShopItemList items;
    for (const auto& entry : allItems)
        if (entry->IsNew) items.push_back(entry);
    // Latest first: times 0, 12.5 and 3 come out as 12.5, 3, 0. Entries restored as new from the
    // inventory have time 0 and so sink to the end, in catalogue order.
    std::stable_sort(items.begin(), items.end(),
                     [](const auto& a, const auto& b) { return a->UnlockedAt > b->UnlockedAt; });
    return items;
}

void ShopService::ResetNewItems() {
    for (const auto& entry : allItems) entry->IsNew = false;
}

void ShopService::ResetNewItems(InventoryItemType itemType) {
    for (const auto& entry : allItems)
        if (entry->InventoryItem->ItemType() == itemType) entry->IsNew = false;
}

// Neither the inventory nor the order of allItems changes, and no event is raised. TryUnlockItem
// can still unlock such an entry later, as it asks the inventory.
void ShopService::OpenAllItems() {
    for (const auto& entry : allItems) entry->IsUnlocked = true;
}

bool ShopService::CanUnlockWithMoney(InventoryItemType itemType) const {
    const auto& types = ItemTypesUnlockableWithMoney();
    return std::find(types.begin(), types.end(), itemType) != types.end();
}

// Needs a listed reward whose catalogue entry is still locked, and enough money; exactly the price
// suffices, so 200 coins pass for a price of 200 and 199 do not. Rewards filtered out of the
// catalogue do not count. The assets are loaded again on each call, so avoid calling this every
// frame.
bool ShopService::IsUnlockWithMoneyAvailable(InventoryItemType itemType) {
    if (!CanUnlockWithMoney(itemType)) return false;
    bool hasLocked = false;
    for (const auto& asset : shopData->GetRewardItems(itemType)) {
        auto inventoryItem = asset ? asset->CreateInventoryItem() : nullptr;
        if (!inventoryItem) continue;
        hasLocked = std::any_of(allItems.begin(), allItems.end(), [&](const auto& e) {
            return !e->IsUnlocked && e->InventoryItem->Equals(*inventoryItem);
        });
        if (hasLocked) break;
    }
    return hasLocked && currencyService->GetMoney() >= shopData->premiumSlotReward;
}

std::vector<InventoryItemType> ShopService::GetItemTypesUnlockWithMoneyAvailable() {
    std::vector<InventoryItemType> types;
    for (InventoryItemType type : ItemTypesUnlockableWithMoney())
        if (IsUnlockWithMoneyAvailable(type)) types.push_back(type);
    return types;
}

// Counts by the catalogue's flag, so after OpenAllItems it gives the number of all entries of the
// type.
int ShopServiceExtension::GetUnlockedCount(const IShopService& shopService, InventoryItemType itemType) {
    return static_cast<int>(GetUnlockedItems(shopService, itemType).size());
}

ShopItemList ShopServiceExtension::GetUnlockedItems(const IShopService& shopService, InventoryItemType itemType) {
    ShopItemList items;
    for (const auto& entry : shopService.GetItems(itemType))
        if (entry->IsUnlocked) items.push_back(entry);
    return items;
}

}  // namespace Vexo::Services
