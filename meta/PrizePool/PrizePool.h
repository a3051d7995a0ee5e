#pragma once
// The kit's older, generic rewards pool: prizes of any type in lists keyed by any type, drawn for
// named consumer slots exactly as the rewards pool draws (loops, reservations, skips), except that a
// drawn prize is always either received or reserved, and drawability knows no active flag or content
// database. Its state lives at the rewards pool's path, in that form without selections, so the two
// never serve one installation together. As a start-up service it registers itself under its pool
// contract.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"
#include "foundation/Initialization/IInitializableService.h"
#include "foundation/Ioc/ServiceDescriptorExtensions.h"
#include "foundation/State/DataStateService.h"
#include "meta/PrizePool/IPrizePool.h"
#include "meta/PrizePool/PrizePoolSavedData.h"

namespace Modules::UiKit::Rewards {

namespace detail {
std::string ListName(const std::string& key);
template <class K>
std::string ListName(const K& key) {
    if constexpr (requires { key.ToString(); })
        return key.ToString();
    else if constexpr (requires { std::to_string(key); })
        return std::to_string(key);
    else
        return "?";
}
bool ContainsId(const std::vector<std::string>& ids, const std::string& id);
bool RemoveFirstId(std::vector<std::string>& ids, const std::string& id);
}  // namespace detail

template <class K, class P>
class PrizePool : public IPrizePool<K, P>, public General::InitializationQueue::IInitializableService {
public:
    using typename IPrizePool<K, P>::PrizeLists;
    using typename IPrizePool<K, P>::AbTestLists;
    using PrizeList = std::vector<P>;

    static constexpr const char* DataMainLeaf = "prize_pool";
    static constexpr const char* SavedDataLeaf = "saved_data";
    static constexpr const char* SavedDataPath = "prize_pool.saved_data";
    static constexpr int Order = 700;
    static constexpr int ServiceId = 700;

    const PrizeLists& Rewards() const override { return prizePoolsOverride ? *prizePoolsOverride : prizePools; }
    void SetRewards(PrizeLists value) override { prizePoolsOverride = std::move(value); }
    std::vector<K> PoolsList() const override { return Rewards().Keys(); }

    std::vector<P> GetReceivedRewards(const std::vector<K>& fromLists) override {
        std::vector<P> result;
        for (const K& key : fromLists)
            for (const P& prize : FindList(key))
                if (IsReceived(prize)) result.push_back(prize);
        return result;
    }

    std::optional<P> GetNextPrize(const std::string& meta, const K& fromList, bool markAsReceived,
                                  bool skipReserved) override {
        const PrizeList& list = FindList(fromList);
        if (auto reserved = TakeReservation(meta, list, skipReserved)) return Win(meta, *reserved, markAsReceived);
        // Each retry clears at least one skip, so the loop ends.
        do {
            for (const P& prize : list)
                if (IsFreeFor(prize, meta)) return Win(meta, prize, markAsReceived);
        } while (UnskipList(list));
        return std::nullopt;
    }

    std::optional<P> GetNextPrize(const std::string& meta, const std::vector<K>& fromLists, bool markAsReceived,
                                  bool skipReserved) override {
        const int n = static_cast<int>(fromLists.size());
        if (n == 0) return std::nullopt;
        const int loop = SavedData().GetCurrentLoop(meta);
        if (!SavedData().GetReservedReward(meta).empty()) {
            const int index = std::clamp(loop, 0, n - 1);
            if (auto prize = GetNextPrize(meta, fromLists[static_cast<size_t>(index)], markAsReceived, skipReserved))
                return prize;
            // The one-list draw has released the reservation; one it cannot reach goes on to the walk.
            if (SavedData().GetReservedReward(meta).empty())
                return GetNextPrize(meta, fromLists, markAsReceived, skipReserved);
        }
        const int start = loop + 1 >= n ? 0 : loop + 1;
        auto tryList = [&](int k) -> std::optional<P> {
            auto prize = GetNextPrize(meta, fromLists[static_cast<size_t>(k)], markAsReceived, skipReserved);
            if (prize) {
                SavedData().loops.Set(meta, k);
                SaveData();
            }
            return prize;
        };
        for (int k = start; k < n; ++k)
            if (auto prize = tryList(k)) return prize;
        for (int k = start - 1; k >= 0; --k)
            if (auto prize = tryList(k)) return prize;
        return std::nullopt;
    }

    bool IsReceived(const P& prize) override { return detail::ContainsId(SavedData().received, prize.Id()); }
    bool CanBeReceived(const P& prize) override {
        const PrizePoolSavedData& data = SavedData();
        return !detail::ContainsId(data.received, prize.Id()) && !detail::ContainsId(data.skipped, prize.Id());
    }
    void MarkAsReceived(const P& prize) override {
        UnreserveReward(prize);
        SavedData().received.push_back(prize.Id());
        SaveData();
    }
    void MarkAsNotReceived(const P& prize) override {
        detail::RemoveFirstId(SavedData().received, prize.Id());
        SaveData();
    }
    void MarkAllAsNotReceived() override {
        SavedData().received.clear();
        SaveData();
    }
    void ReserveReward(const std::string& meta, const P& prize) override {
        SavedData().reserved.Set(meta, prize.Id());
        SaveData();
    }
    void UnreserveReward(const P& prize) override {
        const std::string meta = SavedData().GetReservedMeta(prize.Id());
        if (meta.empty()) return;
        SavedData().reserved.Remove(meta);
        SaveData();
    }
    // The generic pool has no way to turn ids into prizes: nothing changes.
    void SetPoolFromAbTest(const AbTestLists&) override {}

    void InitializeService(Trellon::Ioc::IServiceContainer& container, CompleteCallback onCompleteCallback,
                           ErrorCallback) override {
        RegisterIn(container);
        if (onCompleteCallback) onCompleteCallback();
    }

    // The saved state, read on first use.
    PrizePoolSavedData& SavedData() {
        if (savedData) return *savedData;
        if (!dataStateService) dataStateService = General::DataStateService::Instance();
        if (!dataStateService) {
            engine::Log::Error("PrizePool: no data state is running; its state lives in memory only.");
            savedData = std::make_shared<PrizePoolSavedData>();
            return *savedData;
        }
        // An unreadable stored value is logged by the data state and reads as nothing: a fresh state.
        savedData = std::make_shared<PrizePoolSavedData>(
            dataStateService->template Get<PrizePoolSavedData>(SavedDataPath, PrizePoolSavedData()));
        return *savedData;
    }

    // Authored.
    PrizeLists prizePools;

protected:
    // Binds this pool in the container as a singleton of its pool contract.
    virtual void RegisterIn(Trellon::Ioc::IServiceContainer& container) = 0;

    void SaveData() {
        SavedData();
        if (dataStateService) dataStateService->Set(SavedDataPath, *savedData, true);
    }

    const PrizeList& FindList(const K& key) const {
        const PrizeLists& lists = Rewards();
        if (!lists.ContainsKey(key))
            throw engine::KeyNotFoundException("List " + detail::ListName(key) + " not found in prizes pool.");
        return lists.Get(key);
    }

    std::optional<PrizeLists> prizePoolsOverride;

private:
    std::optional<P> Win(const std::string& meta, const P& prize, bool markAsReceived) {
        if (markAsReceived)
            MarkAsReceived(prize);
        else
            ReserveReward(meta, prize);
        return prize;
    }
    std::optional<P> TakeReservation(const std::string& meta, const PrizeList& list, bool skipReserved) {
        PrizePoolSavedData& data = SavedData();
        const std::string reservedPrize = data.GetReservedReward(meta);
        if (reservedPrize.empty()) return std::nullopt;
        if (skipReserved) {
            data.skipped.push_back(reservedPrize);
        } else {
            for (const P& prize : list)
                if (prize.Id() == reservedPrize) return prize;
        }
        data.reserved.Remove(meta);
        SaveData();
        return std::nullopt;
    }
    bool IsFreeFor(const P& prize, const std::string& meta) {
        if (!CanBeReceived(prize)) return false;
        const std::string owner = SavedData().GetReservedMeta(prize.Id());
        return owner.empty() || owner == meta;
    }
    bool UnskipList(const PrizeList& list) {
        PrizePoolSavedData& data = SavedData();
        const bool hasSkips =
            std::any_of(list.begin(), list.end(), [&](const P& p) { return detail::ContainsId(data.skipped, p.Id()); });
        if (!hasSkips) return false;
        for (const P& prize : list) detail::RemoveFirstId(data.skipped, prize.Id());
        SaveData();
        return true;
    }

    std::shared_ptr<General::IDataStateService> dataStateService;
    std::shared_ptr<PrizePoolSavedData> savedData;
};

}  // namespace Modules::UiKit::Rewards
