#pragma once
// What the single chest reads and pays through: whether the prize shows in the popup "Unlock", the
// lists the prize is drawn from, the coin fallback, and the claim, hide and open callbacks.
// SingleChestSettings is the kit's plain record of it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "meta/Rewards/Reward.h"
#include "ui/FlowKit/IAdvertisedScreenSettings.h"
#include "ui/FlowKit/IRewardedScreenSettings.h"

namespace Modules::UiKit {

class ISingleChestSettings : public virtual FlowKit::IAdvertisedScreenSettings,
                             public virtual FlowKit::IRewardedScreenSettings {
public:
    using RewardPtr = std::shared_ptr<Rewards::Reward>;

    virtual bool ShouldUseUnlockPopup() const = 0;
    virtual std::vector<std::string> RewardPoolLists() = 0;
    // Nothing reads it.
    virtual std::string GiftName() const = 0;
    // The prize when the pool has nothing.
    virtual std::function<RewardPtr()> GetCurrencyForReward() = 0;
    // Pays the prize when it is claimed; may be empty.
    virtual std::function<void(const RewardPtr&)> OnClaimedCallback() = 0;
    // Runs after the screen has asked to be hidden, with whether the prize was claimed; may be empty.
    virtual std::function<void(bool)> OnScreenHide() = 0;
    // Runs when the chest starts opening; may be empty.
    virtual std::function<void()> OnGiftOpenStart() = 0;
};

class SingleChestSettings : public ISingleChestSettings {
public:
    static constexpr const char* PlacementName = "SingleChestReward";

    std::string Placement() const override { return PlacementName; }
    bool ShouldUseUnlockPopup() const override { return shouldUseUnlockPopup; }
    std::vector<std::string> RewardPoolLists() override { return rewardPoolLists; }
    std::string GiftName() const override { return giftName; }
    std::function<RewardPtr()> GetCurrencyForReward() override { return getCurrencyForReward; }
    std::function<void(const RewardPtr&)> OnClaimedCallback() override { return onClaimedCallback; }
    std::function<void(bool)> OnScreenHide() override { return onScreenHide; }
    std::function<void()> OnGiftOpenStart() override { return onGiftOpenStart; }
    bool ShouldSkipReservedReward() const override { return shouldSkipReservedReward; }
    bool ShouldReserveReward() const override { return shouldReserveReward; }

    bool shouldUseUnlockPopup = false;
    std::vector<std::string> rewardPoolLists;
    std::string giftName;
    std::function<RewardPtr()> getCurrencyForReward;
    std::function<void(const RewardPtr&)> onClaimedCallback;
    std::function<void(bool)> onScreenHide;
    std::function<void()> onGiftOpenStart;
    bool shouldSkipReservedReward = false;
    bool shouldReserveReward = true;
};

ENGINE_REGISTER_TYPE_INLINE(ISingleChestSettings) {
    r.Name("Modules.UiKit.ISingleChestSettings")
        .AsInterface()
        .Interface<FlowKit::IAdvertisedScreenSettings>()
        .Interface<FlowKit::IRewardedScreenSettings>();
}
ENGINE_REGISTER_TYPE_INLINE(SingleChestSettings) {
    r.Name("Modules.UiKit.SingleChestSettings").Interface<ISingleChestSettings>().Constructor<>();
}

}  // namespace Modules::UiKit
