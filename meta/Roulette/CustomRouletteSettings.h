#pragma once
// The game's roulette settings: eight sectors of weight 1, a 12-hour period, content sectors drawn
// from the lists of the game's roulette data and coin sectors paying its coin values with the shop's
// coin icon. A won content item is received and worn at once and the lobby rebuilt; coins go to the
// player's money. The roulette data and its coin values are taken when the object is built.
#include <functional>
#include <memory>

#include "meta/Roulette/IRouletteSettings.h"
#include "services/Currency/ICurrencyService.h"
#include "services/Player/IPlayerDataService.h"
#include "ui/FlowKit/ISequencer.h"

namespace Sprocklet::Data::Roulette {
class RouletteData;
}

namespace Sprocklet::Meta {

class CustomRouletteSettings : public Modules::UiKit::IRouletteSettings {
public:
    using RewardPtr = Modules::UiKit::IRouletteSettings::RewardPtr;

    static constexpr const char* RoulettePlacement = "RouletteReward";
    static constexpr int SectorsCount = 8;
    static constexpr int UpdateIntervalHours = 12;
    static constexpr const char* ClaimReason = "roulette";

    // What the settings pay through; the first constructor takes them from the game's hubs.
    struct Dependencies {
        std::shared_ptr<Vexo::Services::ICurrencyService> currency;
        std::shared_ptr<Vexo::Services::IPlayerDataService> playerData;
        std::function<void()> checkLobby;
        std::shared_ptr<Sprocklet::Data::Roulette::RouletteData> roulette;
        std::shared_ptr<engine::render::Sprite> coinIcon;
    };

    // The sequencer is not used.
    CustomRouletteSettings(Modules::UiKit::FlowKit::ISequencer* sequencer, bool isFirstRouletteAppear);
    CustomRouletteSettings(bool isFirstRouletteAppear, Dependencies dependencies);

    std::string Placement() const override { return RoulettePlacement; }
    Modules::UiKit::RouletteSectors RouletteRewardContainers() const override;
    engine::TimeSpan RouletteUpdateInterval() const override {
        return engine::TimeSpan::FromHours(UpdateIntervalHours);
    }
    std::function<std::vector<std::string>(int)> GetRewardPoolListsSlot() const override;
    std::function<RewardPtr(int)> GetRewardForSlot() const override;
    std::function<int()> GetCurrency() const override;
    std::function<void(const RewardPtr&)> OnRewardClaimed() const override;
    std::function<void()> OnScreenHide() const override;
    bool IsRewardOrderReserved() const override { return false; }
    // NotImplementedException when called: the order is never reserved.
    std::function<std::vector<int>(const std::vector<RewardPtr>&)> GetRewardOrder() const override;

    // Nothing reads these two.
    bool IsFirstRewardReserved() const { return isFirstSpin; }
    static int GetFirstRewardIndex(const std::vector<RewardPtr>& rewards);

    // The coin amount of sector i: a sector past the authored values takes the last one.
    static int CoinRewardFor(const std::vector<int>& coinRewards, int index);
    // Received and worn (content) or earned (coins); the first claim ends the first-spin flag.
    static void Claim(const Dependencies& dependencies, bool isFirstSpin, const RewardPtr& reward);

private:
    static Dependencies FromHubs();

    bool isFirstSpin = false;
    Dependencies dependencies;
    std::vector<int> coinRewards;
};

ENGINE_REGISTER_TYPE_INLINE(CustomRouletteSettings) {
    r.Name("Sprocklet.Meta.CustomRouletteSettings").Interface<Modules::UiKit::IRouletteSettings>();
}

}  // namespace Sprocklet::Meta
