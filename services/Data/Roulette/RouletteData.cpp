/*
 * Gives the reward list names of one roulette slot after a bounds check, and registers the table
 * with its nested row type. The coin amounts are a separate list that this check does not cover.
 */
#include "services/Data/Roulette/RouletteData.h"

#include "engine/core/base/Log.h"

namespace Sprocklet::Data::Roulette {

std::vector<std::string> RouletteData::GetRewardsType(int index) const {
    // The negative test comes first, and the size is cast to int to keep the comparison signed.
    // With 3 rows, slots 0 to 2 pass, while 3 or -1 is logged and gives an empty list.
    if (index < 0 || index >= static_cast<int>(itemsTypeRewards.size())) {
        engine::Log::Error("RouletteData: no reward types for slot " + std::to_string(index) + " (the table has " +
                           std::to_string(itemsTypeRewards.size()) + ")");
        return {};
    }
    return itemsTypeRewards[static_cast<size_t>(index)].strings;
}

ENGINE_REGISTER_TYPE(RouletteData::RewardTypes) {
    r.Name("Sprocklet.Data.Roulette.RouletteData+RewardTypes").Field("strings", &RouletteData::RewardTypes::strings);
}

ENGINE_REGISTER_TYPE(RouletteData) {
    r.Name("Sprocklet.Data.Roulette.RouletteData");
    r.Field("coinRewards", &RouletteData::coinRewards).Field("itemsTypeRewards", &RouletteData::itemsTypeRewards);
}

}  // namespace Sprocklet::Data::Roulette
