#pragma once
// A developer scene piece for the reward screens: it stands up the UI root and the services the screens
// read (statistics, UI ad controller, a stand-in ad manager that pays every video, a stand-in builder
// price), then shows the result screen with fixture settings or the popup "Unlock". What the screens
// pay and how they hide is counted, so a scripted headless run can check it.
#include <memory>
#include <string>

#include "engine/content/SerializedComponent.h"
#include "engine/render/Sprite.h"
#include "foundation/Initialization/InitializationQueue.h"
#include "foundation/Ioc/Events/EventDispatcher.h"
#include "services/Interfaces/ResultUnlockSettings.h"

namespace Sprocklet::Meta::Dev {

class RewardScreensShowcase : public engine::content::SerializedComponent<RewardScreensShowcase> {
public:
    RewardScreensShowcase() = default;
    RewardScreensShowcase(const RewardScreensShowcase&) = delete;  // cloned from its registered fields

    std::shared_ptr<engine::scene::SceneObject> uiRootBlueprint;
    std::shared_ptr<engine::scene::SceneObject> soundManagerBlueprint;
    // "ResultWin" for the result screen, "Unlock" for the popup alone.
    std::string item = "ResultWin";
    int money = 0;
    Modules::UiKit::StarsRewardType starsRewardType = Modules::UiKit::StarsRewardType::Builder;
    bool firstShowStarsReward = false;
    int currentStarsCount = 0;
    int starsReward = 3;
    int currentShapeStarsCount = 0;
    int nextShapeStarsCount = 0;
    int coinsReward = 0;
    int coinsRewardMultiplier = 1;
    // The stand-in builder's next unlock price.
    int builderPrice = 0;
    // The popup's amount.
    int rewardAmount = 1;
    // The content target's shape (current and next) and the popup's picture.
    std::shared_ptr<engine::render::Sprite> rewardFront;
    std::shared_ptr<engine::render::Sprite> rewardBack;

    // What the shown items reported.
    int coinsPaid = 0;
    int stars = 0;
    int rewardsCompleted = 0;
    int popupCloses = 0;
    int hides = 0;
    std::string hideResult;

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;
    void StartServices();
    virtual void ShowItem();

private:
    std::shared_ptr<Modules::General::InitializationQueue::InitializationQueue> queue;
    Modules::Trellon::Ioc::SubscriptionToken hideToken;
};

ENGINE_DECLARE_TYPE(RewardScreensShowcase);

}  // namespace Sprocklet::Meta::Dev
