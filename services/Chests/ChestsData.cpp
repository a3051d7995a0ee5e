/*
 * Registers the chest settings with the type registry, binding field names to members so the data
 * can be filled by name.
 */
#include "services/Chests/ChestsData.h"

namespace Vexo::Services {

ENGINE_REGISTER_TYPE(NineChestsSettings) {
    r.Name("Vexo.Services.NineChestsSettings")
        .Field("bestPrizes", &NineChestsSettings::bestPrizes)
        .Field("topCommonPrizes", &NineChestsSettings::topCommonPrizes)
        .Field("commonPrizes", &NineChestsSettings::commonPrizes)
        .Field("chanceWeights", &NineChestsSettings::chanceWeights);
}

ENGINE_REGISTER_TYPE(SingleChestSettings) {
    // The registered name is a plain string and need not follow the C++ namespace, as here.
    // Lookups by name use this string, so moving the class does not change it.
    r.Name("Sprocklet.Data.Chests.SingleChestSettings")
        .Field("rewards", &SingleChestSettings::rewards)
        .Field("ticketsRewardItem", &SingleChestSettings::ticketsRewardItem);
}

ENGINE_REGISTER_TYPE(ChestsData) {
    r.Name("Vexo.Services.ChestsData")
        .Field("nineChestsSettings", &ChestsData::nineChestsSettings)
        .Field("singleChestSettings", &ChestsData::singleChestSettings);
}

}  // namespace Vexo::Services
