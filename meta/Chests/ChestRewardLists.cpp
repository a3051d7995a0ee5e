/*
 * Picks the next reward list by moving a stored index round a fixed set and passing over finished
 * lists. The content database is asked first, as a complete collection bypasses the rotation;
 * otherwise the rewards pool decides which lists to skip and the chosen index is saved for the
 * next call.
 */
#include "meta/Chests/ChestRewardLists.h"

#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"
#include "foundation/General/Services.h"
#include "meta/Content/CustomContentDatabase.h"
#include "meta/Rewards/RewardsPool.h"
#include "services/Player/IPlayerDataService.h"

namespace Sprocklet::Meta {

const std::vector<std::string>& ChestRewardLists::DefaultLists() {
    static const std::vector<std::string> lists{"DefaultPlumbers", "DefaultConnectors", "DefaultPets"};
    return lists;
}

namespace {

bool AllItemsReceived() {
    auto database = std::dynamic_pointer_cast<CustomContentDatabase>(
        Modules::General::Services::GetService<Modules::UiKit::IContentDatabase>());
    if (!database) return false;
    // A failed check counts as not complete, so the caller carries on with the normal rotation.
    try {
        return database->IsAllItemsReceived();
    } catch (const engine::Exception& e) {
        engine::Log::Error(std::string("Chest reward lists: the content check failed: ") + e.what());
        return false;
    }
}

// Every entry of the list is received (a list the pool lacks counts as not done).
bool IsFullyReceived(Modules::UiKit::Rewards::IRewardsPool& pool, const std::string& list) {
    // Guards the Get below, which must not be asked for a key the pool lacks.
    if (!pool.Rewards().ContainsKey(list)) return false;
    const auto received = pool.GetReceivedRewards({list});
    return received.size() == pool.Rewards().Get(list).size();
}

}  // namespace

std::string ChestRewardLists::Next(Vexo::Services::IPlayerDataService& playerData) {
    const auto& lists = DefaultLists();
    const int count = static_cast<int>(lists.size());
    if (AllItemsReceived()) return lists.front();
    const int stored = playerData.CurrentChestsListIndex();
    if (stored < -1 || stored >= count)
        engine::Log::Error("Chest reward lists: the stored list index " + std::to_string(stored) +
                           " is out of range; the rotation goes on from its wrap.");
    // C++ keeps the sign in %, so count is added before the second wrap. With three lists, stored
    // -1 gives 0, 2 gives 0, and a bad -5 gives (-1 + 3) % 3 = 2.
    int index = ((stored + 1) % count + count) % count;
    // At most count steps: from 1 with every list finished it goes 2, 0, 1 and stops where it
    // began. Without a pool nothing is skipped.
    if (auto pool = Modules::UiKit::Rewards::RewardsPool::Service())
        for (int tries = 0; tries < count && IsFullyReceived(*pool, lists[static_cast<std::size_t>(index)]); ++tries)
            index = (index + 1) % count;
    playerData.SetCurrentChestsListIndex(index);
    return lists[static_cast<std::size_t>(index)];
}

}  // namespace Sprocklet::Meta
