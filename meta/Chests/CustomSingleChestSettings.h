#pragma once
// The game's single-chest settings, built by the single-chest flow state on every entry with the
// chest's reward item: the prize shows in the popup "Unlock", is drawn from the next list of the
// rotation shared with the chest room (the shop's ad-reward coins when the pool has nothing), and is
// paid as coins or as a worn skin; the pool's cached draws are released when the screen hides.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "meta/Chests/ISingleChestSettings.h"

namespace engine::render {
class Sprite;
}
namespace Sprocklet::Data::Shop::RewardItem {
class IRewardItem;
}

namespace Sprocklet::Meta {

class CustomSingleChestSettings : public Modules::UiKit::ISingleChestSettings {
public:
    using RewardItemPtr = std::shared_ptr<Sprocklet::Data::Shop::RewardItem::IRewardItem>;

    static const std::vector<std::string> rewardLists;
    static constexpr const char* PlacementName = "SingleChestReward";
    static constexpr const char* SkinReason = "single_chest";
    static constexpr const char* MoneyCategory = "single_chest";

    explicit CustomSingleChestSettings(RewardItemPtr rewardItem);

    std::string Placement() const override { return PlacementName; }
    std::string GiftName() const override { return giftName; }
    // The reward item's icon; nothing reads it.
    const std::shared_ptr<engine::render::Sprite>& GiftSprite() const { return giftSprite; }
    // The settings' own claim: gives the reward item. Nothing reads it; the screen calls the
    // interface's OnClaimedCallback.
    const std::function<void()>& OnRewardItemClaimed() const { return onRewardItemClaimed; }
    // A new callback to the claim on every read.
    std::function<void(const RewardPtr&)> OnClaimedCallback() override;
    std::function<void(bool)> OnScreenHide() override;
    std::function<void()> OnGiftOpenStart() override { return nullptr; }
    bool ShouldUseUnlockPopup() const override { return true; }
    // The next list of the shared rotation; every read advances it.
    std::vector<std::string> RewardPoolLists() override;
    std::function<RewardPtr()> GetCurrencyForReward() override;
    bool ShouldSkipReservedReward() const override { return true; }
    bool ShouldReserveReward() const override { return false; }
    // Nothing reads it.
    bool IsSkipUnreceivedReward() const { return true; }

    // The claim of a prize: a content item is marked received and worn, coins are earned as
    // "coins_" + the amount.
    static void Claim(const RewardPtr& reward);

private:
    std::string giftName = "SKIN";
    std::shared_ptr<engine::render::Sprite> giftSprite;
    std::function<void()> onRewardItemClaimed;
};

}  // namespace Sprocklet::Meta
