#pragma once
// What a flow state hands the roulette screen: the sectors' weights, the refresh period, where each
// content sector draws from and what a sector pays without content, the money balance, and the
// callbacks that pay a won reward and follow the screen's hiding.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/text/TimeSpan.h"
#include "meta/Roulette/RouletteRewardContainer.h"
#include "ui/FlowKit/IAdvertisedScreenSettings.h"

namespace Modules::UiKit {

class IRouletteSettings : public virtual FlowKit::IAdvertisedScreenSettings {
public:
    using RewardPtr = std::shared_ptr<Rewards::Reward>;

    // One entry per wheel sector, in wheel order; the screen reads only the weights.
    virtual RouletteSectors RouletteRewardContainers() const = 0;
    // The length of one refresh period; positive.
    virtual engine::TimeSpan RouletteUpdateInterval() const = 0;
    // The reward-list ids of content sector k (sector index - 4).
    virtual std::function<std::vector<std::string>(int)> GetRewardPoolListsSlot() const = 0;
    // The reward of sector i when it got no content.
    virtual std::function<RewardPtr(int)> GetRewardForSlot() const = 0;
    virtual std::function<int()> GetCurrency() const = 0;
    // Pays a won reward once its popup has closed.
    virtual std::function<void(const RewardPtr&)> OnRewardClaimed() const = 0;
    // Runs after the screen has asked to be hidden; may be empty.
    virtual std::function<void()> OnScreenHide() const = 0;
    // Wins follow the stored "spins_order" instead of the weighted draw.
    virtual bool IsRewardOrderReserved() const = 0;
    virtual std::function<std::vector<int>(const std::vector<RewardPtr>&)> GetRewardOrder() const = 0;
};

ENGINE_REGISTER_TYPE_INLINE(IRouletteSettings) {
    r.Name("Modules.UiKit.IRouletteSettings").AsInterface().Interface<FlowKit::IAdvertisedScreenSettings>();
}

}  // namespace Modules::UiKit
