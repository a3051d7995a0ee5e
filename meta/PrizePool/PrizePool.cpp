/*
 * Supplies what the string-keyed pool adds to the template: type registration, id helpers,
 * A/B-test lists and the container binding. Test lists go in as an override, so draws read them
 * while the authored field stays unchanged.
 */
#include "meta/PrizePool/PrizePool.h"

#include "meta/PrizePool/PrizePoolManager.h"

namespace Modules::UiKit::Rewards {

using ManagerPool = IPrizePool<std::string, SimplePrizeInfo>;

ENGINE_REGISTER_TYPE_INLINE(ManagerPool) {
    r.Name("Modules.UiKit.IPrizePool<String,SimplePrizeInfo>").AsInterface();
}

ENGINE_REGISTER_TYPE(PrizePoolManager) {
    r.Name("Modules.UiKit.PrizePoolManager")
        .Interface<ManagerPool>()
        .Interface<General::InitializationQueue::IInitializableService>()
        .Constructor<>()
        .Field("prizePools", &PrizePoolManager::prizePools);
}

namespace detail {
// For string keys this plain overload wins over the template, which would yield "?".
std::string ListName(const std::string& key) {
    return key;
}
bool ContainsId(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}
// Removes one occurrence: taking a from a, b, a leaves b, a.
bool RemoveFirstId(std::vector<std::string>& ids, const std::string& id) {
    const auto it = std::find(ids.begin(), ids.end(), id);
    if (it == ids.end()) return false;
    ids.erase(it);
    return true;
}
}  // namespace detail

void PrizePoolManager::SetPoolFromAbTest(const AbTestLists& abData) {
    PrizeLists lists;
    for (const auto& [key, ids] : abData) {
        std::vector<SimplePrizeInfo> prizes;
        for (const auto& id : ids) prizes.emplace_back(id);
        lists.Set(key, std::move(prizes));
    }
    // Replaces the whole set, without merging: an authored list whose key is absent here makes
    // FindList throw.
    SetRewards(std::move(lists));
}

void PrizePoolManager::RegisterIn(Trellon::Ioc::IServiceContainer& container) {
    // Yields null unless a shared_ptr already owns this pool.
    auto self = weak_from_this().lock();
    if (!self) {
        engine::Log::Error("PrizePoolManager: a pool not held by a shared handle cannot be registered.");
        return;
    }
    Trellon::Ioc::AddSingletonService<PrizePoolManager, ManagerPool>(container, self);
}

}  // namespace Modules::UiKit::Rewards
