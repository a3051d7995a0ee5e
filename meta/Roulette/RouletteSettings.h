/*
 * Holds the roulette's settings in public fields and hands out copies of them through the
 * IRouletteSettings getters. Whoever builds the object fills the fields afterwards, and a later
 * change reaches only callers that ask the getter again.
 */
#pragma once
// The kit's plain roulette settings: every member a read-write value, empty by default, and the
// rewarded placement "RouletteReward". Only the kit's template flow builds it.
#include "meta/Roulette/IRouletteSettings.h"

namespace engine::render {
// A forward declaration is enough, since Sprite appears only as a shared_ptr target in a
// callback's signature.
class Sprite;
}

namespace Modules::UiKit {

class RouletteSettings : public IRouletteSettings {
public:
    static constexpr const char* DefaultPlacement = "RouletteReward";

    std::string Placement() const override { return DefaultPlacement; }
    RouletteSectors RouletteRewardContainers() const override { return rouletteRewardContainers; }
    engine::TimeSpan RouletteUpdateInterval() const override { return rouletteUpdateInterval; }
    std::function<std::vector<std::string>(int)> GetRewardPoolListsSlot() const override {
        return getRewardPoolListsSlot;
    }
    std::function<RewardPtr(int)> GetRewardForSlot() const override { return getRewardForSlot; }
    std::function<int()> GetCurrency() const override { return getCurrency; }
    std::function<void(const RewardPtr&)> OnRewardClaimed() const override { return onRewardClaimed; }
    std::function<void()> OnScreenHide() const override { return onScreenHide; }
    bool IsRewardOrderReserved() const override { return isRewardOrderReserved; }
    std::function<std::vector<int>(const std::vector<RewardPtr>&)> GetRewardOrder() const override {
        return getRewardOrder;
    }

    RouletteSectors rouletteRewardContainers;
    // Must be positive for periods to roll forward: below seven elapsed days,
    // RouletteService::UpdateTimerStartTime logs an error for zero or less and keeps the old
    // start.
    engine::TimeSpan rouletteUpdateInterval;
    // This and the other callbacks start empty; calling an empty std::function throws, so test it
    // before the call.
    std::function<std::vector<std::string>(int)> getRewardPoolListsSlot;
    std::function<RewardPtr(int)> getRewardForSlot;
    std::function<int()> getCurrency;
    std::function<void(const RewardPtr&)> onRewardClaimed;
    std::function<void()> onScreenHide;
    bool isRewardOrderReserved = false;
    std::function<std::vector<int>(const std::vector<RewardPtr>&)> getRewardOrder;
    // Nothing reads it.
    std::function<std::shared_ptr<engine::render::Sprite>(const RewardPtr&)> getInactiveIcon;
};

// The registered constructor takes no arguments, so an instance built through it starts with no
// callbacks set.
ENGINE_REGISTER_TYPE_INLINE(RouletteSettings) {
    r.Name("Modules.UiKit.RouletteSettings").Interface<IRouletteSettings>().Constructor<>();
}

}  // namespace Modules::UiKit
