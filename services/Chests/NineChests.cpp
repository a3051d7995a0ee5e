/*
 * Picks the prizes and the winning chest of the nine-chest room. Coin prizes and the winning
 * position are random draws that store nothing, while the best prize comes from a rotation whose
 * position is kept in preferences.
 */
#include "services/Chests/NineChests.h"

#include "engine/core/math/Random.h"
#include "services/Chests/SkinTypeRotation.h"
#include "services/Prefs/PrefsKeys.h"
#include "util/Extensions/ArrayExtension.h"

namespace Vexo::Services {

using Vexo::Constants::PrefsKeys;

NineChests::NineChests(std::shared_ptr<IPrefsService> prefsService, IShopService& shopService,
                       std::shared_ptr<ChestsData> chestsData)
    : prefsService(std::move(prefsService)),
      shopService(shopService),
      chestsData(chestsData ? std::move(chestsData) : std::make_shared<ChestsData>()) {}

int NineChests::BestPrizeIndex() {
    return prefsService->GetInt(PrefsKeys::Chests::BestPrizeIndex, 0);
}

void NineChests::SetBestPrizeIndex(int value) {
    prefsService->SetInt(PrefsKeys::Chests::BestPrizeIndex, value);
}

int NineChests::BestPrizeOpenIndex() const {
    const std::vector<float>& weights = chestsData->NineChestsSettings().ChanceWeights();
    float total = 0.f;
    for (float weight : weights) total += weight;
    // An empty weight list gives row -1, which counts as row 0, so the result is then 0 to 2.
    const int row = BestPrizeRow(weights, engine::Random::Range(0.f, total));
    return chestsInGroup * (row < 0 ? 0 : row) + engine::Random::Range(0, chestsInGroup);
}

int NineChests::BestPrizeRow(const std::vector<float>& weights, float r) {
    float sum = 0.f;
    for (size_t row = 0; row < weights.size(); ++row) {
        // With weights 1, 2, 3 and r = 2.5 the running sums are 1 and 3, so row 1 wins and the
        // chest is 3, 4 or 5. An r of exactly 1 stays in row 0.
        sum += weights[row];
        if (r <= sum) return static_cast<int>(row);
    }
    return -1;
}

std::vector<NineChests::RewardItemPtr> NineChests::GetCommonItems(int count) const {
    std::vector<RewardItemPtr> items;
    for (const auto& prize : ::ArrayExtension::RandomObjects(chestsData->NineChestsSettings().CommonPrizes(), count))
        items.push_back(std::make_shared<CoinsRewardItem>(prize));
    return items;
}

NineChests::RewardItemPtr NineChests::GetTopCommonItem() const {
    const auto& prizes = chestsData->NineChestsSettings().TopCommonPrizes();
    if (prizes.empty()) return nullptr;
    return std::make_shared<CoinsRewardItem>(prizes[engine::Random::Range(0, static_cast<int>(prizes.size()))]);
}

NineChests::RewardItemPtr NineChests::GetBestPrize() {
    // Asking for the prize moves the stored index on, so a second call can give a different one.
    // This is the key SetBestPrizeIndex writes.
    return NextFromSkinTypes(chestsData->NineChestsSettings().BestPrizes(), *prefsService,
                             PrefsKeys::Chests::BestPrizeIndex, shopService, "NineChests");
}

}  // namespace Vexo::Services
