#include "showcase/meta/RewardScreensShowcase.h"

#include "engine/core/base/Log.h"
#include "foundation/General/Services.h"
#include "foundation/Ioc/Events/EventDispatcher.h"
#include "meta/Unlock/PopupUnlockSettings.h"
#include "services/Interfaces/IBuilderProgress.h"
#include "showcase/meta/ShowcaseResultSettings.h"
#include "showcase/meta/ShowcaseServices.h"
#include "ui/UiKit/Managers/UiItemEvents.h"
#include "ui/UiKit/Managers/UiManager.h"

namespace Sprocklet::Meta::Dev {

using Modules::General::Services;

// The counters the callbacks raise, such as coinsPaid, stars and popupCloses, are left out, as
// they are results and not authored data.
ENGINE_REGISTER_TYPE(RewardScreensShowcase) {
    using C = RewardScreensShowcase;
    r.Name("Sprocklet.Meta.Dev.RewardScreensShowcase").Base<engine::scene::Component>();
    r.Field("uiRootBlueprint", &C::uiRootBlueprint)
        .Field("soundManagerBlueprint", &C::soundManagerBlueprint)
        .Field("item", &C::item)
        .Field("money", &C::money)
        .Field("starsRewardType", &C::starsRewardType)
        .Field("firstShowStarsReward", &C::firstShowStarsReward)
        .Field("currentStarsCount", &C::currentStarsCount)
        .Field("starsReward", &C::starsReward)
        .Field("currentShapeStarsCount", &C::currentShapeStarsCount)
        .Field("nextShapeStarsCount", &C::nextShapeStarsCount)
        .Field("coinsReward", &C::coinsReward)
        .Field("coinsRewardMultiplier", &C::coinsRewardMultiplier)
        .Field("builderPrice", &C::builderPrice)
        .Field("rewardAmount", &C::rewardAmount)
        .Field("rewardFront", &C::rewardFront)
        .Field("rewardBack", &C::rewardBack);
}

// The builder sits above the reward screens: the showcase answers its price itself.
class ShowcaseBuilderProgress : public Modules::UiKit::Builder::IBuilderProgress {
public:
    // Keeps a copy of the price, so a later change to builderPrice is not seen.
    explicit ShowcaseBuilderProgress(int price) : price(price) {}
    int GetNextUnlockPrice() override { return price; }
    // Reports nothing to unlock and nothing new, which leaves the price as the only answer that
    // can vary.
    bool HaveAvailableToUnlock() override { return false; }
    bool IsNewObjects() override { return false; }
    int price;
};

ENGINE_REGISTER_TYPE_INLINE(ShowcaseBuilderProgress) {
    r.Name("Sprocklet.Meta.Dev.ShowcaseBuilderProgress").Interface<Modules::UiKit::Builder::IBuilderProgress>();
}

void RewardScreensShowcase::OnDestroy() {
    // Empty if the popup was shown, since that branch returns before the subscription, or if there
    // was no UI root.
    if (hideToken) Modules::Trellon::Ioc::EventDispatcher::Unsubscribe(hideToken);
}

// The services must come first, because ShowItem looks for the UI root they bring up.
void RewardScreensShowcase::OnFirstFrame() {
    StartServices();
    ShowItem();
}

void RewardScreensShowcase::StartServices() {
    // Registered before the shared services start, so it is there for whatever they create. If a
    // builder progress already runs it is kept, and builderPrice has no effect.
    if (!Services::GetService<Modules::UiKit::Builder::IBuilderProgress>())
        Services::CreateService<Modules::UiKit::Builder::IBuilderProgress, ShowcaseBuilderProgress>(
            std::make_shared<ShowcaseBuilderProgress>(builderPrice))
            .AsSingleton();
    queue = StartShowcaseServices(uiRootBlueprint, soundManagerBlueprint);
}

void RewardScreensShowcase::ShowItem() {
    auto* root = ShowcaseRoot(item, money);
    if (!root) return;
    engine::Ref<RewardScreensShowcase> self(this);
    // The popup takes a settings type of its own; any other item name gets the result settings
    // below.
    if (item == Modules::UiKit::UiPopupType::Unlock) {
        auto popup = std::make_shared<Modules::UiKit::PopupUnlockSettings>();
        popup->rewardAmount = rewardAmount;
        popup->rewardSprite = rewardFront;
        popup->onScreenHide = [self] {
            // The count needs the component, the log line does not.
            if (self) ++self->popupCloses;
            engine::Log::Info("Showcase: 'Unlock' closed.");
        };
        root->Show(item, "showcase", popup, nullptr);
        return;
    }
    auto settings = std::make_shared<ShowcaseResultSettings>(starsRewardType, firstShowStarsReward);
    settings->currentStarsCount = currentStarsCount;
    settings->starsReward = starsReward;
    settings->currentShapeStarsCount = currentShapeStarsCount;
    // The settings want a function here. The value is copied into a local, so the function needs
    // no component and gives the same count for each further shape.
    const int next = nextShapeStarsCount;
    settings->nextShapeStarsCount = [next] { return next; };
    // The current and the next reward share the same two pictures; the copy in the callback does
    // not depend on the component.
    const Modules::UiKit::RewardImageSettings shape{rewardFront, rewardBack};
    settings->rewardImageSettings = shape;
    settings->nextRewardImageSettings = [shape] { return shape; };
    settings->coinsReward = coinsReward;
    settings->coinsRewardMultiplier = coinsRewardMultiplier;
    settings->getCurrency = [self] { return self ? self->money : 0; };
    // Plain coins and coins for an ad take the same path. The amount is added as it arrives, and
    // coinsRewardMultiplier is not applied here: 50 coins on a balance of 300 give 350, with
    // coinsPaid up by 50.
    const auto pay = [self](int amount, const std::string&, const std::string&) {
        if (!self) return;
        self->money += amount;
        self->coinsPaid += amount;
    };
    settings->onGetCoins = pay;
    settings->onGetCoinsAd = pay;
    // Stars go to a tally of their own; the currentStarsCount given to the screen does not change.
    settings->onGetStars = [self](int amount) {
        if (self) self->stars += amount;
    };
    settings->onRewardComplete = [self] {
        if (self) ++self->rewardsCompleted;
        engine::Log::Info("Showcase: the content reward is paid.");
    };
    // This callback supplies the number of hides, while the event below supplies their result.
    settings->onHide = [self] {
        if (self) ++self->hides;
    };
    // Subscribed before Show, so that an early hide is caught too. The coins it logs are those
    // paid up to the moment the hiding starts.
    hideToken = Modules::Trellon::Ioc::EventDispatcher::Subscribe<Modules::UiKit::ScreenHideStarted>(
        GetOwner(), [self](const Modules::UiKit::ScreenHideStarted& e) {
            if (!self) return;
            self->hideResult = e.Result;
            engine::Log::Info("Showcase: '" + e.Definition.Id() + "' hides with '" + e.Result + "' after " +
                              std::to_string(self->coinsPaid) + " coins.");
        });
    root->Show(item, "showcase", settings, nullptr);
    engine::Log::Info("Showcase: showing '" + item + "'.");
}

}  // namespace Sprocklet::Meta::Dev
