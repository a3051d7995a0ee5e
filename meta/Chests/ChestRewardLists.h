#pragma once
// The reward-list rotation the chest room and the single chest share: one list per visit from the
// three default lists, skipping lists the player has fully received, with the position kept in the
// player data ("current_index_list"). Every call advances it.
#include <string>
#include <vector>

namespace Vexo::Services {
class IPlayerDataService;
}

namespace Sprocklet::Meta {

struct ChestRewardLists {
    static const std::vector<std::string>& DefaultLists();
    // With every content item received: the first list, nothing stored.
    static std::string Next(Vexo::Services::IPlayerDataService& playerData);
};

}  // namespace Sprocklet::Meta
