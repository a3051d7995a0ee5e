/*
 * Chooses which skin the chests and the gift grant next, and tracks progress towards the gift. Per
 * item type the preferences hold a cursor, the place where the last search stopped, and a
 * reservation, the index of the skin promised as the special gift. GetNextRewardItem walks the
 * list in a circle from the cursor and avoids the reservation; GetSpecialRewardItem fills the
 * reservation by running that same search, so it moves the cursor too. Claiming or skipping a gift
 * clears the plumber reservation and moves on to the next progress maximum.
 */
#include "services/Rewards/RewardItemsController.h"

#include <cstdint>
#include <limits>

#include "engine/core/base/Log.h"
#include "services/Common/EnumNames.h"
#include "services/Prefs/PrefsKeys.h"
#include "services/Shop/IShopService.h"
#include "services/Shop/ShopData.h"

namespace Vexo::Services {

using Vexo::Constants::PrefsKeys;

namespace {
// A stored index brought into 0 .. n - 1; -1 (none) and anything negative stays -1.
int ReduceReserved(int reserved, int n) {
    // With n = 5 a stored 7 becomes 2; an empty list gives -1, which also avoids a division by
    // zero.
    return reserved < 0 || n <= 0 ? -1 : reserved % n;
}
}  // namespace

// shopService comes as a plain reference, so it must outlive the controller.
RewardItemsController::RewardItemsController(std::shared_ptr<ShopData> shopData,
                                             std::shared_ptr<IPrefsService> prefsService, IShopService& shopService)
    : shopData(std::move(shopData)), prefsService(std::move(prefsService)), shopService(shopService) {}

bool RewardItemsController::IsOwned(const RewardItemPtr& item, InventoryItemType itemType) const {
    const auto inventoryItem = item ? item->CreateInventoryItem() : nullptr;
    // Null entries and currency prizes count as owned, which makes the searches pass over them.
    if (!inventoryItem) return true;  // nothing that could be granted
    for (const auto& entry : shopService.GetItems(itemType))
        if (entry->IsUnlocked && inventoryItem->Equals(entry->InventoryItem.get())) return true;
    return false;
}

RewardItemsController::RewardItemPtr RewardItemsController::GetNextRewardItem(InventoryItemType itemType) {
    int indexNow = 0;
    return GetNextRewardItem(itemType, indexNow);
}

// indexNow receives the index where the search stopped, which is also saved as the new cursor. It
// is the index of the returned item except when the reserved one is handed out as the last resort.
RewardItemsController::RewardItemPtr RewardItemsController::GetNextRewardItem(InventoryItemType itemType,
                                                                              int& indexNow) {
    const RewardItemList items = shopData->GetRewardItems(itemType);
    const int n = static_cast<int>(items.size());
    const int cursor = GetRewardItemIndex(itemType);
    indexNow = cursor;
    if (n == 0) {
        engine::Log::Error("RewardItemsController: the reward list of " + EnumName(itemType) + " is empty.");
        return nullptr;
    }
    // A reservation past the end of a shortened list is reduced into it.
    const int reserved = ReduceReserved(GetSpecialRewardItemIndex(itemType), n);
    // In 64 bits: a stored INT_MAX must not wrap.
    const int start = static_cast<int>(((static_cast<std::int64_t>(cursor) + 1) % n + n) % n);
    RewardItemPtr result;
    // Visits each index once, ending at the cursor's own place. With n = 5 and cursor 2 the order
    // is 3, 4, 0, 1, 2; with nothing stored the cursor is 0 and the order starts at 1.
    for (int i = 0; i < n; ++i) {
        indexNow = (start + i) % n;
        if (indexNow == reserved || IsOwned(items[indexNow], itemType)) continue;
        result = items[indexNow];
        break;
    }
    // The reserved skin is given only when no other is left. GetSpecialRewardItem returns it at
    // its first check, because it is not owned, so the two methods do not call each other
    // endlessly.
    if (!result && reserved != -1 && !IsOwned(items[reserved], itemType)) result = GetSpecialRewardItem(itemType);
    // Saved even when nothing was found; a cursor of 7 in a list of 5 is then stored as 2.
    SetRewardItemIndex(itemType, indexNow);
    return result;
}

RewardItemsController::RewardItemPtr RewardItemsController::GetSpecialRewardItem(InventoryItemType itemType) {
    const RewardItemList items = shopData->GetRewardItems(itemType);
    const int reserved = ReduceReserved(GetSpecialRewardItemIndex(itemType), static_cast<int>(items.size()));
    // A reservation that is still not owned is returned without any write, so repeated calls show
    // the same gift.
    if (reserved != -1 && !IsOwned(items[reserved], itemType)) return items[reserved];
    int index = -1;
    RewardItemPtr next = GetNextRewardItem(itemType, index);
    // Here the reservation was absent or already owned, so the search could not fall back on it
    // and index does belong to next. Storing -1 when nothing is left clears an outdated
    // reservation.
    SetSpecialRewardItemIndex(itemType, next ? index : -1);
    return next;
}

int RewardItemsController::GetLockedCount(InventoryItemType itemType) {
    int count = 0;
    for (const auto& item : shopData->GetRewardItems(itemType)) {
        const auto inventoryItem = item ? item->CreateInventoryItem() : nullptr;
        if (!inventoryItem) continue;
        // Looks for a locked shop entry across all item types. A reward without any matching entry
        // is not counted, although IsOwned calls it not owned.
        for (const auto& entry : shopService.AllItems())
            if (!entry->IsUnlocked && inventoryItem->Equals(entry->InventoryItem.get())) {
                ++count;
                // Stops at the first match, so one reward adds at most 1.
                break;
            }
    }
    return count;
}

int RewardItemsController::GetRewardItemIndex(InventoryItemType itemType) {
    return prefsService->GetInt(PrefsKeys::Shop::GetRewardItemIndexKey(itemType), 0);
}

void RewardItemsController::SetRewardItemIndex(InventoryItemType itemType, int value) {
    prefsService->SetInt(PrefsKeys::Shop::GetRewardItemIndexKey(itemType), value);
}

int RewardItemsController::GetSpecialRewardItemIndex(InventoryItemType itemType) {
    return prefsService->GetInt(PrefsKeys::Result::GetSpecialRewardItemIndexKey(itemType), -1);
}

void RewardItemsController::SetSpecialRewardItemIndex(InventoryItemType itemType, int value) {
    prefsService->SetInt(PrefsKeys::Result::GetSpecialRewardItemIndexKey(itemType), value);
}

int RewardItemsController::PrevGiftProgress() {
    return prefsService->GetInt(PrefsKeys::Result::GetSpecialRewardProgress(), 0);
}

int RewardItemsController::GetMaxGiftProgress() {
    const std::vector<int>& sequence = shopData->GiftProgressSequnce();
    if (sequence.empty()) {
        engine::Log::Error("RewardItemsController: the gift progress sequence is empty.");
        return 0;
    }
    const int position = prefsService->GetInt(PrefsKeys::Result::GetSpecialRewardProgressIndex(), 0);
    // For a sequence of 2, 3, 5 the position 7 gives 5, and so does a negative position.
    if (position < 0 || position >= static_cast<int>(sequence.size())) return sequence.back();
    return sequence[position];
}

void RewardItemsController::ClaimProgress() {
    const int sum = PrevGiftProgress() + progressPerLevel;
    // A sum equal to the maximum is not stored: the old progress stays until NextGiftProgress sets
    // it to 0.
    if (sum != GetMaxGiftProgress()) prefsService->SetInt(PrefsKeys::Result::GetSpecialRewardProgress(), sum);
}

void RewardItemsController::ClaimGiftProgress(Sprocklet::Data::Shop::RewardItem::IRewardItem& gift) {
    // Given before the next gift is chosen, so that the search can already see this skin as owned.
    // The result of TryGive is not used.
    gift.TryGive();
    // Without this, a gift that was not granted would be returned again by the call below instead
    // of a new search.
    SetSpecialRewardItemIndex(InventoryItemType::Plumber, -1);
    GetSpecialRewardItem(InventoryItemType::Plumber);
    NextGiftProgress();
}

void RewardItemsController::SkipGiftProgress() {
    // Unlike a claim, this reserves nothing new; the next GetSpecialRewardItem call searches on
    // from the cursor.
    SetSpecialRewardItemIndex(InventoryItemType::Plumber, -1);
    NextGiftProgress();
}

void RewardItemsController::NextGiftProgress() {
    prefsService->SetInt(PrefsKeys::Result::GetSpecialRewardProgress(), 0);
    const std::string positionKey = PrefsKeys::Result::GetSpecialRewardProgressIndex();
    const int position = prefsService->GetInt(positionKey, 0);
    // Past the end every position reads the last maximum, so a stored INT_MAX can stay where it is.
    if (position < std::numeric_limits<int>::max()) prefsService->SetInt(positionKey, position + 1);
}

}  // namespace Vexo::Services
