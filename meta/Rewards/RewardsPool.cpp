/*
 * Hands out content items to named slots and keeps reservations, skips, received and selected ids
 * in one saved state. A one-list draw first honours the slot's reservation, then scans for a free
 * entry, and clears the list's skips for another pass when none is found. The multi-list draw
 * decides which list to ask, starting after the one used last, and the batch draw builds on both.
 * Changes go through SavedData, which loads the state on first use, and are followed by SaveData.
 */
#include "meta/Rewards/RewardsPool.h"

#include <algorithm>

#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"
#include "foundation/General/Services.h"
#include "foundation/State/DataStateService.h"
#include "services/Rewards/IContentDatabase.h"

namespace Modules::UiKit::Rewards {

using General::Services;

ENGINE_REGISTER_TYPE(RewardsPool) {
    r.Name("Modules.UiKit.RewardsPool")
        .Interface<IRewardsPool>()
        .Interface<::Modules::UiKit::IRewardsPool>()
        .StartUp<::Modules::UiKit::IRewardsPool>(700);
    r.Field("poolsSettings", &RewardsPool::poolsSettings)
        .Field("rewards", &RewardsPool::rewards)
        .Field("initiallyOpenedRewardsIds", &RewardsPool::initiallyOpenedRewardsIds);
}

namespace {
bool Contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool RemoveFirst(std::vector<std::string>& ids, const std::string& id) {
    auto it = std::find(ids.begin(), ids.end(), id);
    if (it == ids.end()) return false;
    ids.erase(it);
    return true;
}
}  // namespace

std::shared_ptr<IRewardsPool> RewardsPool::Service() {
    return std::dynamic_pointer_cast<IRewardsPool>(Services::GetService<::Modules::UiKit::IRewardsPool>());
}

int RewardsPool::GetSkinUnlockPrice(IRewardsPool& pool, const std::string& skinId) {
    const RewardLists& lists = pool.Rewards();
    for (const auto& [listId, settings] : pool.PoolsList()) {
        RewardList list;
        // A list with settings but no rewards entry is passed over; a skin whose list has no
        // settings is not found and gives 0.
        if (!lists.TryGetValue(listId, list)) continue;
        for (const RewardInfo& entry : list)
            if (entry.Id() == skinId) return settings.UnlockPrice();
    }
    return 0;
}

const RewardLists& RewardsPool::Rewards() const {
    return rewardsOverride ? *rewardsOverride : rewards;
}

// An override replaces the authored lists as a whole. References from Rewards or FindList may
// point into the previous override, so do not keep them across this call.
void RewardsPool::SetRewards(RewardLists value) {
    rewardsOverride = std::move(value);
}

const std::vector<std::string>& RewardsPool::InitiallyOpenedRewardsIds() const {
    return initiallyOpenedRewardsIdsOverride ? *initiallyOpenedRewardsIdsOverride : initiallyOpenedRewardsIds;
}

void RewardsPool::SetInitiallyOpenedRewardsIds(std::vector<std::string> value) {
    initiallyOpenedRewardsIdsOverride = std::move(value);
}

RewardsPoolSavedData& RewardsPool::SavedData() {
    // One object is created and kept, so references held across SaveData, as in TakeReservation,
    // stay valid.
    if (savedData) return *savedData;
    if (!dataStateService) dataStateService = General::DataStateService::Instance();
    // An unreadable stored value is logged by the data state and reads as nothing: a fresh state.
    savedData = std::make_shared<RewardsPoolSavedData>(
        dataStateService->Get<RewardsPoolSavedData>(SavedDataPath, RewardsPoolSavedData()));
    return *savedData;
}

void RewardsPool::SaveData() {
    // Makes sure dataStateService and savedData are set before both are dereferenced.
    SavedData();
    dataStateService->Set(SavedDataPath, *savedData, true);
}

const RewardList& RewardsPool::FindList(const std::string& fromList) const {
    const RewardLists& lists = Rewards();
    if (!lists.ContainsKey(fromList))
        throw engine::KeyNotFoundException("List " + fromList + " not found in prizes pool.");
    return lists.Get(fromList);
}

std::optional<RewardInfo> RewardsPool::TakeReservation(const std::string& meta, const RewardList& list,
                                                       bool skipReserved) {
    RewardsPoolSavedData& data = SavedData();
    const std::string reservedPrize = data.GetReservedReward(meta);
    if (reservedPrize.empty()) return std::nullopt;
    if (skipReserved) {
        data.skipped.push_back(reservedPrize);
    } else {
        // A reservation found in this list is returned without asking CanBeReceived and stays in
        // place, so repeated draws give the same item. One that is not in the list is released
        // below without becoming a skip.
        for (const RewardInfo& entry : list)
            if (entry.Id() == reservedPrize) return entry;
    }
    data.reserved.Remove(meta);
    SaveData();
    return std::nullopt;
}

bool RewardsPool::IsFreeFor(const RewardInfo& entry, const std::string& meta) {
    if (!CanBeReceived(entry)) return false;
    const std::string owner = SavedData().GetReservedMeta(entry.Id());
    return owner.empty() || owner == meta;
}

bool RewardsPool::UnskipList(const RewardList& list) {
    RewardsPoolSavedData& data = SavedData();
    const bool hasSkips =
        std::any_of(list.begin(), list.end(), [&](const RewardInfo& e) { return Contains(data.skipped, e.Id()); });
    if (!hasSkips) return false;
    for (const RewardInfo& entry : list) RemoveFirst(data.skipped, entry.Id());
    SaveData();
    return true;
}

std::optional<RewardInfo> RewardsPool::GetNextReward(const std::string& meta, const std::string& fromList,
                                                     bool skipReserved, bool dontReserve) {
    const RewardList& list = FindList(fromList);
    if (auto reserved = TakeReservation(meta, list, skipReserved)) return reserved;
    // Each retry clears at least one skip, so the loop ends.
    do {
        // Scans from the top, so the first free entry in list order wins. With a list [a] whose
        // reservation was just skipped, the first pass finds nothing, UnskipList clears a, and the
        // second pass draws it again if it is otherwise free.
        for (const RewardInfo& entry : list) {
            if (!IsFreeFor(entry, meta)) continue;
            if (!dontReserve) ReserveReward(meta, entry.Id());
            return entry;
        }
    } while (UnskipList(list));
    return std::nullopt;
}

std::optional<RewardInfo> RewardsPool::GetNextReward(const std::string& meta, const ListIds& fromLists,
                                                     bool skipReserved, bool dontReserve) {
    // No lists: nothing to clamp the loop index into.
    const int n = static_cast<int>(fromLists.size());
    if (n == 0) return std::nullopt;
    const int loop = SavedData().GetCurrentLoop(meta);
    if (!SavedData().GetReservedReward(meta).empty()) {
        // The saved loop may come from a longer set of lists: 4 with n = 3 becomes 2.
        const int index = std::clamp(loop, 0, n - 1);
        if (auto reward = GetNextReward(meta, fromLists[index], skipReserved, dontReserve)) return reward;
        // The one-list draw has released the reservation; a slot whose reservation it cannot reach
        // (stored under a slot the draw maps elsewhere) goes on to the walk instead of retrying forever.
        if (SavedData().GetReservedReward(meta).empty())
            return GetNextReward(meta, fromLists, skipReserved, dontReserve);
    }
    // Walks up from the list after the last one used, then down from start - 1. With n = 4 and
    // loop = 1 the order is 2, 3, 1, 0; loop = 3 wraps to 0.
    const int start = loop + 1 >= n ? 0 : loop + 1;
    auto tryList = [&](int k) -> std::optional<RewardInfo> {
        auto reward = GetNextReward(meta, fromLists[k], skipReserved, dontReserve);
        if (reward) {
            SavedData().loops.Set(meta, k);
            SaveData();
        }
        return reward;
    };
    for (int k = start; k < n; ++k)
        if (auto reward = tryList(k)) return reward;
    for (int k = start - 1; k >= 0; --k)
        if (auto reward = tryList(k)) return reward;
    return std::nullopt;
}

std::vector<std::optional<RewardInfo>> RewardsPool::GetNextRewards(const ListIds& fromLists, bool dontReserve,
                                                                   const std::vector<std::string>& metas) {
    if (metas.empty() || fromLists.empty()) return {};
    std::vector<std::optional<RewardInfo>> result(metas.size());
    // Drawn with a reservation whatever dontReserve says, so the later slots see the item as
    // taken; otherwise two slots on a list [a, b] could both get a.
    result[0] = GetNextReward(metas[0], fromLists, false, false);
    if (!result[0]) return result;
    const int loop = std::clamp(SavedData().GetCurrentLoop(metas[0]), 0, static_cast<int>(fromLists.size()) - 1);
    // The other slots use the list that served the first one, through the one-list draw, so their
    // own loops do not change.
    for (size_t i = 1; i < metas.size(); ++i) result[i] = GetNextReward(metas[i], fromLists[loop], false, false);
    // The reservations are given up only now, after the draws; one that existed before this call
    // is released as well.
    if (dontReserve)
        for (const auto& reward : result)
            if (reward) UnreserveReward(reward->Id());
    return result;
}

bool RewardsPool::HasRewardFor(const std::string& meta, const std::string& fromList) {
    // This runs a real draw, so it is not read-only: it can release a reservation whose item is
    // missing from the list, and clear skips.
    return GetNextReward(meta, fromList, false, true).has_value();
}

std::vector<RewardInfo> RewardsPool::GetReceivedRewards(const ListIds& fromLists) {
    std::vector<RewardInfo> result;
    for (const std::string& listId : fromLists)
        for (const RewardInfo& entry : Rewards().Get(listId))
            if (IsReceived(entry.Id())) result.push_back(entry);
    return result;
}

bool RewardsPool::IsReceived(const std::string& id) {
    return Contains(SavedData().received, id);
}

bool RewardsPool::CanBeReceived(const RewardInfo& reward) {
    if (!reward.IsActive()) return false;
    const RewardsPoolSavedData& data = SavedData();
    if (Contains(data.received, reward.Id()) || Contains(data.skipped, reward.Id())) return false;
    auto database = Services::GetService<IContentDatabase>();
    if (!database) {
        // Reported once per pool object, since this check runs for each active entry a scan
        // reaches.
        if (!hasReportedNoDatabase)
            engine::Log::Error("RewardsPool: no content database is registered; nothing can be drawn.");
        hasReportedNoDatabase = true;
        return false;
    }
    return database->Get(reward.Id()) != nullptr;
}

void RewardsPool::MarkAsReceived(const std::string& id) {
    // Released because TakeReservation would hand a reserved id out again without checking whether
    // it was received.
    UnreserveReward(id);
    SavedData().received.push_back(id);
    SaveData();
}

void RewardsPool::MarkAsNotReceived(const std::string& id) {
    RemoveFirst(SavedData().received, id);
    SaveData();
}

void RewardsPool::MarkAllAsNotReceived() {
    SavedData().received.clear();
    SaveData();
}

void RewardsPool::ReserveReward(const std::string& meta, const std::string& id) {
    SavedData().reserved.Set(meta, id);
    SaveData();
}

void RewardsPool::UnreserveReward(const std::string& id) {
    const std::string meta = SavedData().GetReservedMeta(id);
    // An id that no slot holds changes nothing and costs no save, which lets ClearCachedRewards
    // pass ids already released.
    if (meta.empty()) return;
    SavedData().reserved.Remove(meta);
    SaveData();
}

std::string RewardsPool::GetSelectedItem(const std::string& meta) {
    return SavedData().GetSelectedItem(meta);
}

void RewardsPool::SetSelectedItem(const std::string& meta, const std::string& id) {
    SavedData().selected.Set(meta, id);
    SaveData();
}

void RewardsPool::SetPoolFromAbTest(const RewardLists& abData) {
    // Saved ids and loops survive the swap; a reservation missing from the list its slot next
    // draws from is dropped by TakeReservation.
    SetRewards(abData);
}

}  // namespace Modules::UiKit::Rewards
