#pragma once
// The generic prize pool as its callers see it: prizes of type P in lists keyed by K, drawn for named
// consumer slots with loops, reservations and skips.
#include <optional>
#include <string>
#include <vector>

#include "engine/content/SerializedDictionary.h"

namespace Modules::UiKit::Rewards {

template <class K, class P>
class IPrizePool {
public:
    using PrizeLists = engine::content::SerializedDictionary<K, std::vector<P>>;
    using AbTestLists = engine::content::SerializedDictionary<std::string, std::vector<std::string>>;

    virtual ~IPrizePool() = default;
    virtual const PrizeLists& Rewards() const = 0;
    virtual void SetRewards(PrizeLists value) = 0;
    // The keys of Rewards, in their order.
    virtual std::vector<K> PoolsList() const = 0;
    virtual std::vector<P> GetReceivedRewards(const std::vector<K>& fromLists) = 0;
    // The multi-list draw.
    virtual std::optional<P> GetNextPrize(const std::string& meta, const std::vector<K>& fromLists, bool markAsReceived,
                                          bool skipReserved) = 0;
    // The one-list draw; KeyNotFoundException "List {0} not found in prizes pool." for a missing list.
    virtual std::optional<P> GetNextPrize(const std::string& meta, const K& fromList, bool markAsReceived,
                                          bool skipReserved) = 0;
    virtual bool IsReceived(const P& prize) = 0;
    virtual bool CanBeReceived(const P& prize) = 0;
    virtual void MarkAsReceived(const P& prize) = 0;
    virtual void MarkAsNotReceived(const P& prize) = 0;
    virtual void MarkAllAsNotReceived() = 0;
    virtual void ReserveReward(const std::string& meta, const P& prize) = 0;
    virtual void UnreserveReward(const P& prize) = 0;
    virtual void SetPoolFromAbTest(const AbTestLists& abData) = 0;
};

}  // namespace Modules::UiKit::Rewards
