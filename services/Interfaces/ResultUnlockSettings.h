#pragma once
// What the result-unlock screen is given at the end of a level: the balances and rewards it shows and
// the callbacks through which it pays. The level runtime fills the plain ResultUnlockSettings from
// below the reward screens, so both live here; the reward kit's screen reads IResultUnlockSettings.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/meta/TypeRegistry.h"

namespace engine::render {
class Sprite;
}

namespace Modules::UiKit {

// What the stars count toward on the result screen.
enum class StarsRewardType { None = 0, Builder = 1, Content = 2 };

ENGINE_REGISTER_TYPE_INLINE(StarsRewardType) {
    using enum StarsRewardType;
    r.Name("Modules.UiKit.StarsRewardType").Value("None", None).Value("Builder", Builder).Value("Content", Content);
}

// The target shape of the stars: the front that fills and its back.
struct RewardImageSettings {
    std::shared_ptr<engine::render::Sprite> rewardImage;
    std::shared_ptr<engine::render::Sprite> rewardBackImage;
};

class IResultUnlockSettings {
public:
    using PayCallback = std::function<void(int amount, const std::string& category, const std::string& itemId)>;

    virtual ~IResultUnlockSettings() = default;

    // Stars already counted toward the target.
    virtual int CurrentStarsCount() const = 0;
    // Stars of this level.
    virtual int StarsReward() const = 0;
    // The target: stars needed.
    virtual int CurrentShapeStarsCount() const = 0;
    // The next target once a content target is reached.
    virtual std::function<int()> NextShapeStarsCount() const = 0;
    virtual int CoinsReward() const = 0;
    virtual RewardImageSettings GetRewardImageSettings() const = 0;
    virtual std::function<RewardImageSettings()> NextRewardImageSettings() const = 0;
    virtual int CoinsRewardMultiplier() const = 0;
    // The stars part comes first.
    virtual bool FirstShowStarsReward() const = 0;
    virtual StarsRewardType GetStarsRewardType() const = 0;
    // With a Builder target the screen sets the hammer shape and asks the builder for the target itself.
    virtual bool FillBuilderRewardSettings() const = 0;
    // The money balance.
    virtual std::function<int()> GetCurrency() const = 0;
    // Grants (or, negative, takes) stars.
    virtual std::function<void(int)> OnGetStars() const = 0;
    // Pays the coin video's extra coins.
    virtual PayCallback OnGetCoinsAd() const = 0;
    // Pays the level's coins.
    virtual PayCallback OnGetCoins() const = 0;
    // A content target was paid.
    virtual std::function<void()> OnRewardComplete() const = 0;
    // The screen was hidden.
    virtual std::function<void()> OnHide() const = 0;
};

ENGINE_REGISTER_TYPE_INLINE(IResultUnlockSettings) {
    r.Name("Modules.UiKit.IResultUnlockSettings").AsInterface();
}

// The plain settings record: every member settable except the three fixed ones (the stars part never
// comes first, the target is the builder's, and the screen fills the builder target itself).
class ResultUnlockSettings : public IResultUnlockSettings {
public:
    int CurrentStarsCount() const override { return currentStarsCount; }
    int StarsReward() const override { return starsReward; }
    int CurrentShapeStarsCount() const override { return currentShapeStarsCount; }
    std::function<int()> NextShapeStarsCount() const override { return nextShapeStarsCount; }
    int CoinsReward() const override { return coinsReward; }
    RewardImageSettings GetRewardImageSettings() const override { return rewardImageSettings; }
    std::function<RewardImageSettings()> NextRewardImageSettings() const override { return nextRewardImageSettings; }
    int CoinsRewardMultiplier() const override { return coinsRewardMultiplier; }
    bool FirstShowStarsReward() const override { return false; }
    StarsRewardType GetStarsRewardType() const override { return StarsRewardType::Builder; }
    bool FillBuilderRewardSettings() const override { return true; }
    std::function<int()> GetCurrency() const override { return getCurrency; }
    std::function<void(int)> OnGetStars() const override { return onGetStars; }
    PayCallback OnGetCoinsAd() const override { return onGetCoinsAd; }
    PayCallback OnGetCoins() const override { return onGetCoins; }
    std::function<void()> OnRewardComplete() const override { return onRewardComplete; }
    std::function<void()> OnHide() const override { return onHide; }

    int currentStarsCount = 0;
    int starsReward = 0;
    int currentShapeStarsCount = 0;
    std::function<int()> nextShapeStarsCount;
    int coinsReward = 0;
    RewardImageSettings rewardImageSettings;
    std::function<RewardImageSettings()> nextRewardImageSettings;
    int coinsRewardMultiplier = 0;
    std::function<int()> getCurrency;
    std::function<void(int)> onGetStars;
    PayCallback onGetCoinsAd;
    PayCallback onGetCoins;
    std::function<void()> onRewardComplete;
    std::function<void()> onHide;
};

ENGINE_REGISTER_TYPE_INLINE(ResultUnlockSettings) {
    r.Name("Modules.UiKit.ResultUnlockSettings").Interface<IResultUnlockSettings>().Constructor<>();
}

}  // namespace Modules::UiKit
