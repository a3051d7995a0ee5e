#pragma once
// The result settings the game's flow builds once at start-up for the result states. The level service
// replaces them at the end of every level, so they show only when a result state is entered without
// that hand-over: no stars and no target, the levels data's coins and multiplier, coins paid to the
// player, and hiding closes the current flow state. Every value is taken when the object is built.
#include <memory>

#include "services/Currency/ICurrencyService.h"
#include "services/Interfaces/ResultUnlockSettings.h"
#include "ui/FlowKit/IScreenSettings.h"
#include "ui/FlowKit/ISequencer.h"

namespace Sprocklet::Data {
class LevelsData;
}

namespace Sprocklet::Meta {

class CustomResultUnlockSettings : public Modules::UiKit::IResultUnlockSettings,
                                   public virtual Modules::UiKit::FlowKit::IScreenSettings {
public:
    using RewardImageSettings = Modules::UiKit::RewardImageSettings;
    using StarsRewardType = Modules::UiKit::StarsRewardType;

    // The currencies of the game's service hub and the data hub's levels data.
    explicit CustomResultUnlockSettings(std::shared_ptr<Modules::UiKit::FlowKit::ISequencer> sequencer);
    CustomResultUnlockSettings(std::shared_ptr<Modules::UiKit::FlowKit::ISequencer> sequencer,
                               std::shared_ptr<Vexo::Services::ICurrencyService> currency,
                               std::shared_ptr<Sprocklet::Data::LevelsData> levels);

    int CurrentStarsCount() const override { return currentStarsCount; }
    int StarsReward() const override { return 0; }
    int CurrentShapeStarsCount() const override { return 0; }
    std::function<int()> NextShapeStarsCount() const override {
        return [] { return 0; };
    }
    int CoinsReward() const override { return coinsReward; }
    RewardImageSettings GetRewardImageSettings() const override { return {}; }
    std::function<RewardImageSettings()> NextRewardImageSettings() const override {
        return [] { return RewardImageSettings{}; };
    }
    int CoinsRewardMultiplier() const override { return coinsRewardMultiplier; }
    bool FirstShowStarsReward() const override { return false; }
    StarsRewardType GetStarsRewardType() const override { return StarsRewardType::None; }
    bool FillBuilderRewardSettings() const override { return false; }
    std::function<int()> GetCurrency() const override { return getCurrency; }
    std::function<void(int)> OnGetStars() const override {
        return [](int) {};
    }
    // Not set: the coin video pays only the base coins.
    PayCallback OnGetCoinsAd() const override { return nullptr; }
    PayCallback OnGetCoins() const override { return onGetCoins; }
    std::function<void()> OnRewardComplete() const override {
        return [] {};
    }
    std::function<void()> OnHide() const override { return onHide; }

private:
    int currentStarsCount = 0;
    int coinsReward = 0;
    int coinsRewardMultiplier = 0;
    std::function<int()> getCurrency;
    PayCallback onGetCoins;
    std::function<void()> onHide;
};

ENGINE_REGISTER_TYPE_INLINE(CustomResultUnlockSettings) {
    r.Name("Sprocklet.Meta.CustomResultUnlockSettings")
        .Interface<Modules::UiKit::IResultUnlockSettings>()
        .Interface<Modules::UiKit::FlowKit::IScreenSettings>();
}

}  // namespace Sprocklet::Meta
