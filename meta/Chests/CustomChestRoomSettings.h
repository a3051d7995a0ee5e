#pragma once
// The game's chest-room settings, built by the chest-room flow state on every entry: eight distinct
// coin prizes from the nine-chest data, the best prize from the next list of the shared rotation (the
// shop's premium-slot coins when the pool has nothing), keys and money from the currencies, prizes
// paid as coins or as a worn skin, and the pool's cached draws released when the room hides.
#include <memory>

#include "meta/Chests/IChestRoomSettings.h"

namespace Vexo::Services {
class IChestsService;
class ICurrencyService;
}  // namespace Vexo::Services

namespace Sprocklet::Meta {

class CustomChestRoomSettings : public Modules::UiKit::IChestRoomSettings {
public:
    static constexpr int CurrencyPrizesCount = 8;
    static constexpr const char* MoneyCategory = "single_chest";
    static constexpr const char* MoneyItemId = "coins_chest";
    static constexpr const char* SkinReason = "chest_room";

    CustomChestRoomSettings(std::shared_ptr<Vexo::Services::IChestsService> chestsService,
                            std::shared_ptr<Vexo::Services::ICurrencyService> currencyService);

    // Built anew on every read.
    std::vector<RewardPtr> CurrencyRewards() override;
    // The next list of the rotation; every read advances it.
    std::vector<std::string> RewardsPoolLists() override;
    int BestPrizeOpenIndex() const override { return bestPrizeOpenIndex; }
    // The flow state places the best prize early on the first visit ever.
    void SetBestPrizeOpenIndex(int value) { bestPrizeOpenIndex = value; }
    std::function<RewardPtr()> GetCurrencyForBestReward() override;
    std::function<int()> GetMoney() override;
    std::function<int()> GetKeys() override;
    std::function<void(int)> AddKeys() override;
    std::function<void(const RewardPtr&)> OnClaimedCallback() override;
    std::function<void()> OnScreenHide() override;
    bool ShouldSkipReservedReward() const override { return true; }
    bool ShouldReserveReward() const override { return false; }
    // Nothing reads it.
    bool IsSkipUnreceivedReward() const { return true; }

private:
    std::shared_ptr<Vexo::Services::ICurrencyService> currencyService;
    std::shared_ptr<Vexo::Services::IChestsService> chestsService;
    int bestPrizeOpenIndex = 0;
};

}  // namespace Sprocklet::Meta
