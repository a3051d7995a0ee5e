/*
 * Runs one reward screen from authored values. On the first frame it registers or queues the
 * services it finds absent, then builds the settings for the chosen screen and shows it through
 * the UI root. The callbacks given to the screen write back into the component, so its balance,
 * stars, paid coins, closes and hide result tell how the screen ended.
 */
#include "meta/Dev/RewardScreensShowcase.h"

#include "audio/Sound/SoundManager.h"
#include "engine/core/base/Log.h"
#include "foundation/General/Services.h"
#include "foundation/Ioc/Events/EventDispatcher.h"
#include "foundation/Statistics/StatisticsManager.h"
#include "meta/Common/RewardScreenTemplates.h"
#include "meta/Dev/ShowcaseResultSettings.h"
#include "meta/Unlock/PopupUnlockSettings.h"
#include "services/Interfaces/IBuilderProgress.h"
#include "ui/Dev/ShowcaseAdvertisingManager.h"
#include "ui/UiKit/Ads/UiAdsController.h"
#include "ui/UiKit/Managers/UiItemEvents.h"
#include "ui/UiKit/Managers/UiManager.h"
#include "ui/UiKit/Money/MoneyWidget.h"

namespace Sprocklet::Meta::Dev {

using Modules::General::Services;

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
    explicit ShowcaseBuilderProgress(int price) : price(price) {}
    int GetNextUnlockPrice() override { return price; }
    bool HaveAvailableToUnlock() override { return false; }
    bool IsNewObjects() override { return false; }
    int price;
};

ENGINE_REGISTER_TYPE_INLINE(ShowcaseBuilderProgress) {
    r.Name("Sprocklet.Meta.Dev.ShowcaseBuilderProgress").Interface<Modules::UiKit::Builder::IBuilderProgress>();
}

void RewardScreensShowcase::OnDestroy() {
    // The token is set only when ShowItem reaches the result screens; after the unlock popup, or
    // without a UI root, there is nothing to unsubscribe.
    if (hideToken) Modules::Trellon::Ioc::EventDispatcher::Unsubscribe(hideToken);
}

void RewardScreensShowcase::OnFirstFrame() {
    // ShowItem looks up the UI root that StartServices may have to start, so the two calls cannot
    // change places.
    StartServices();
    ShowItem();
}

void RewardScreensShowcase::StartServices() {
    using Modules::General::InitializationQueue::InitializationQueue;
    using Modules::UiKit::Dev::ShowcaseAdvertisingManager;
    // Each service is added only when none is registered yet, so a showcase running beside
    // existing services uses those and leaves them in place.
    if (!Services::AdvertisingManager())
        Services::CreateService<Modules::General::Abstraction::IAdvertisingManager, ShowcaseAdvertisingManager>(
            std::make_shared<ShowcaseAdvertisingManager>())
            .AsSingleton();
    if (!Services::GetService<Modules::UiKit::Builder::IBuilderProgress>())
        Services::CreateService<Modules::UiKit::Builder::IBuilderProgress, ShowcaseBuilderProgress>(
            std::make_shared<ShowcaseBuilderProgress>(builderPrice))
            .AsSingleton();
    // The queue is kept in a member, so it stays alive after this method returns.
    queue = std::make_shared<InitializationQueue>();
    if (!Services::StatisticsManager()) queue->AddService<Modules::General::StatisticsManager>();
    if (!Services::GetService<Modules::UiKit::IUiAdsController>()) queue->AddService<Modules::UiKit::UiAdsController>();
    // The sound manager and the UI root also need an authored blueprint. Without one they are left
    // out; for the UI root, ShowItem then logs that nothing can be shown unless another root is
    // running.
    if (soundManagerBlueprint && !Services::SoundManager())
        queue->AddService<Modules::Sound::SoundManager>(soundManagerBlueprint);
    if (uiRootBlueprint && !Modules::UiKit::UiManager::Instance())
        queue->AddService<Modules::UiKit::UiManager>(uiRootBlueprint);
    // Set before Apply starts the services, or an early failure would go unreported. The handler
    // only logs.
    queue->SetOnError(
        [](const engine::ObjectPtr& service, Modules::General::ServicesInitialization::InitializationStatus) {
            engine::Log::Error("Showcase: a service failed to start: " + service.Type().FullName());
        });
    queue->Apply();
}

void RewardScreensShowcase::ShowItem() {
    auto* root = Modules::UiKit::UiManager::Instance();
    if (!root) {
        engine::Log::Error("Showcase: no UI root is running; '" + item + "' is not shown.");
        return;
    }
    // The root receives the reward screens' templates before either Show call below names one of
    // them.
    Modules::UiKit::AddRewardScreenTemplates(*root);
    if (auto* widget = root->MoneyWidget()) widget->Initialize(money);
    // The callbacks hold this reference rather than a bare pointer and test it at each call, so a
    // screen that outlives the showcase does not write into a destroyed component.
    engine::Ref<RewardScreensShowcase> self(this);
    // The unlock popup has its own settings type and needs little more than an amount and a
    // picture. It is shown here and returns early, without the result settings or the hide
    // subscription.
    if (item == Modules::UiKit::UiPopupType::Unlock) {
        auto popup = std::make_shared<Modules::UiKit::PopupUnlockSettings>();
        popup->rewardAmount = rewardAmount;
        popup->rewardSprite = rewardFront;
        popup->onScreenHide = [self] {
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
    // The getter captures a copy, so it keeps giving the count of this moment and does not depend
    // on the component.
    const int next = nextShapeStarsCount;
    settings->nextShapeStarsCount = [next] { return next; };
    const Modules::UiKit::RewardImageSettings shape{rewardFront, rewardBack};
    settings->rewardImageSettings = shape;
    settings->nextRewardImageSettings = [shape] { return shape; };
    settings->coinsReward = coinsReward;
    settings->coinsRewardMultiplier = coinsRewardMultiplier;
    // The balance is read afresh at each call. As the payment callback below raises the same
    // field, a balance of 100 reads 150 after a payment of 50.
    settings->getCurrency = [self] { return self ? self->money : 0; };
    // Serves both the plain and the advertised payout and applies no multiplier itself: the amount
    // is added as it arrives. The balance and the paid total are kept apart; starting from money
    // 100, payments of 50 and 150 leave money at 300 and coinsPaid at 200.
    const auto pay = [self](int amount, const std::string&, const std::string&) {
        if (!self) return;
        self->money += amount;
        self->coinsPaid += amount;
    };
    settings->onGetCoins = pay;
    settings->onGetCoinsAd = pay;
    settings->onGetStars = [self](int amount) {
        if (self) self->stars += amount;
    };
    settings->onRewardComplete = [self] {
        if (self) ++self->rewardsCompleted;
        engine::Log::Info("Showcase: the content reward is paid.");
    };
    settings->onHide = [self] {
        if (self) ++self->hides;
    };
    // Subscribed before Show, so even a hide that starts at once is recorded. The log gives the
    // coins paid up to that moment, not a final total.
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
