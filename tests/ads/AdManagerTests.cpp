// The ad manager: request results with the game's defaults, throttles, locks, show flows over the
// local network, cross-promotion pacing, the game's background and inactivity rules, the
// necessary-info providers and start-up through the real initialization queue.
#include <algorithm>

#include "AdManagerFixture.h"
#include "ads/Manager/AdvertisingManagerSettings.h"
#include "ads/Manager/NecessaryInfo.h"
#include "ads/Timers/InactivityTimer.h"
#include "engine/content/ContentManager.h"
#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"
#include "foundation/Abstraction/Privacy.h"
#include "foundation/Initialization/InitializationQueue.h"
#include "foundation/Ioc/Events/EventDispatcher.h"
#include "foundation/Runtime/GameStateHandler.h"
#include "foundation/Statistics/StatisticsManager.h"
#include "services/Events/GameEventService.h"
#include "services/Player/PlayerDataServiceImpl.h"
#include "services/Prefs/CustomPlayerPrefsService.h"

namespace AdsTest {
namespace {

using engine::platform::Preferences;
// With no network these tell how far a request got: NotAvailable means a rule refused it,
// NoInternet means it passed the rules but found no ad.
constexpr auto NoInternet = AdActionResultType::NoInternet;
constexpr auto NotAvailable = AdActionResultType::NotAvailable;
constexpr auto Success = AdActionResultType::Success;

TEST_F(AdManagerTest, RequestResultsWithTheDefaultDataAndNoNetwork) {
    Start();
    struct Row {
        AdModule module;
        const char* placement;
        int level;
        AdActionResultType answer;
    };
    // The same placement at levels 3 and 2 isolates the level rule, and the chest placement passes
    // even at level 1. AfterResult is refused as an interstitial yet accepted as a rewarded video,
    // so a placement's rules belong to its module.
    const Row rows[] = {
        {AdModule::Interstitial, "BeforeResult", 3, NoInternet},
        {AdModule::Interstitial, "BeforeResult", 2, NotAvailable},
        {AdModule::Interstitial, "AfterFail", 3, NoInternet},
        {AdModule::Interstitial, "BeforeFail", 3, NotAvailable},
        {AdModule::Interstitial, "BeforeSegment", 3, NotAvailable},
        {AdModule::Interstitial, "9ChestInterstitial", 1, NoInternet},
        {AdModule::Interstitial, "AfterResult", 3, NotAvailable},
        {AdModule::RewardedVideo, "AfterResult", 1, NoInternet},
    };
    for (const auto& row : rows) {
        // The manager shares this record, so the new level counts for the next request without a
        // restart.
        info->level = row.level;
        EXPECT_EQ(Ask(row.module, row.placement), row.answer) << row.placement << " at " << row.level;
    }
    // Every interstitial request evaluated the cross-promotion placement, whose reset wrote the count.
    EXPECT_TRUE(Preferences::HasKey("interstitialTimesShown"));
    // The fallback of -5 tells a stored zero from a missing key.
    EXPECT_EQ(Preferences::GetInt("interstitialTimesShown", -5), 0);
    // The rewarded request registered a copy of the rewarded "Default".
    EXPECT_NE(manager->Placements()->GetPlacement(AdModule::RewardedVideo, "AfterResult"), nullptr);

    // The refused request still leaves the banner wanted, and hiding it, here with a null
    // callback, withdraws that wish.
    EXPECT_EQ(Ask(AdModule::Banner, "Default"), NotAvailable);  // exactly once
    EXPECT_TRUE(manager->IsBannerWanted());
    manager->TryHideAdByModule(AdModule::Banner, nullptr);
    EXPECT_FALSE(manager->IsBannerWanted());
}

// Reads the shipped asset from content, not the fixture's data object. The flags agree with the
// request table above, where AfterFail passes the rules and BeforeSegment is refused.
TEST_F(AdManagerTest, TheShippedAdvertisingAssetCarriesTheCodeDefaults) {
    auto shipped = engine::content::ContentManager::Load<AdvertisingData>("Data/Advertising/Data_Advertising");
    ASSERT_NE(shipped, nullptr);
    EXPECT_EQ(shipped->minLevelForInterstitialShowing(), 2);
    EXPECT_TRUE(shipped->isNeedShowInterstitialAfterFail());
    EXPECT_FALSE(shipped->isNeedShowInterstitialBeforeSegment());
    EXPECT_FLOAT_EQ(shipped->advertisingAvailabilityEventInfo().at(AdModule::Interstitial), 15.f);
}

TEST_F(AdManagerTest, NoAdsAnswersSuccessOnceAndEvaluatesNothing) {
    Start();
    manager->SetNoAds(true);
    for (auto module : {AdModule::Interstitial, AdModule::RewardedVideo, AdModule::Banner})
        EXPECT_EQ(Ask(module, "Unregistered"), Success);
    // Two traces of an evaluation must be missing: the counter that cross-promotion writes, and
    // the copy that a rewarded request registers for an unknown placement. Success therefore came
    // before either step.
    EXPECT_FALSE(Preferences::HasKey("interstitialTimesShown"));
    EXPECT_EQ(manager->Placements()->GetPlacement(AdModule::RewardedVideo, "Unregistered"), nullptr);
}

TEST_F(AdManagerTest, LocksStackAndUnknownModulesAreRefused) {
    Start();
    // The same reason is locked twice, so one unlock leaves one lock standing. A plain set of
    // reasons would already be open after the first unlock.
    manager->LockAd(AdModule::RewardedVideo, "popup");
    manager->LockAd(AdModule::RewardedVideo, "popup");
    manager->UnlockAd(AdModule::RewardedVideo, "popup");
    EXPECT_EQ(Ask(AdModule::RewardedVideo, "Shop"), NotAvailable);
    manager->UnlockAd(AdModule::RewardedVideo, "popup");
    EXPECT_EQ(Ask(AdModule::RewardedVideo, "Shop"), NoInternet);
    // Locking needs an existing module entry and throws without one, whereas the availability
    // query just answers false.
    EXPECT_THROW(manager->LockAd(AdModule::None, "x"), engine::KeyNotFoundException);
    EXPECT_FALSE(manager->IsAdModuleByPlacementAvailable(AdModule::None, "Default"));
    // An interstitial lock reason blocks only the cross-promotion placement.
    manager->LockAd(AdModule::Interstitial, AdvertisingLockReasons::InterstitialLockRateUs);
    // NoInternet shows that BeforeResult itself still passes its rules. Had the lock covered it,
    // the answer would be NotAvailable.
    EXPECT_EQ(Ask(AdModule::Interstitial, "BeforeResult"), NoInternet);
}

// The callback is answered before the exception leaves the call, so a caller that catches it must
// not answer a second time.
TEST_F(AdManagerTest, HidingAFullScreenAdAnswersErrorThenThrows) {
    Start();
    Results results;
    EXPECT_THROW(
        manager->TryHideAdByModule(AdModule::Interstitial, [&](AdActionResultType r) { results.push_back(r); }),
        engine::NotImplementedException);
    EXPECT_EQ(results, Results{AdActionResultType::Error});
}

// A network on which no ad loads during a test: nothing is filled, and the 1000-second latency is
// far longer than the 61 seconds the throttle test runs.
LocalAdNetworkSettings Unfilled() {
    LocalAdNetworkSettings settings;
    for (auto* m : {&settings.interstitial, &settings.rewardedVideo, &settings.banner, &settings.crossPromo}) {
        m->fillRate = 0.f;
        m->fillLatency = 1000.f;
    }
    return settings;
}

TEST_F(AdManagerTest, NoInternetAvailabilityEventsAreThrottledFor60Seconds) {
    auto network = std::make_shared<LocalAdNetwork>(Unfilled());
    Start({network});
    // Counts how often the network was asked, since the answer is NoInternet inside and outside
    // the throttle window and cannot tell the two apart.
    auto polls = [&] { return Count(network->Calls(), "RewardedVideo IsAvailable"); };
    EXPECT_EQ(Ask(AdModule::RewardedVideo, "AfterResult"), NoInternet);
    // A baseline rather than an exact number. The checks below depend on whether it grows.
    const int first = polls();
    EXPECT_GE(first, 1);
    world.Advance(30.0);
    EXPECT_EQ(Ask(AdModule::RewardedVideo, "AfterResult"), NoInternet);
    // At 30 seconds the request is answered without asking the network again.
    EXPECT_EQ(polls(), first);
    // Brings the total to 61 seconds, just past the 60-second window.
    world.Advance(31.0);
    EXPECT_EQ(Ask(AdModule::RewardedVideo, "AfterResult"), NoInternet);
    EXPECT_GT(polls(), first);
}

TEST_F(AdManagerTest, ARewardedShowBlocksSoundAndTheNextInterstitialWaitsTheDelay) {
    LocalAdNetworkSettings settings;
    settings.rewardedVideo.watchTime = 5.f;
    // With no banner offered, the recorded calls and sounds come from the full-screen ad.
    settings.banner.offered = false;
    auto network = std::make_shared<LocalAdNetwork>(settings);
    Start({network});
    int beforeShow = 0;
    // Adds 1 for a rewarded video and 0 for other modules, so the total also shows that the event
    // fired once.
    manager->OnAdBeforeShow.Add(engine::Owner::Global(),
                                [&](AdModule m) { beforeShow += m == AdModule::RewardedVideo; });
    Results results;
    // Ask would not do here, because Success arrives when the ad closes after its five-second
    // watch time.
    manager->ShowAdByModule(AdModule::RewardedVideo, "Shop", [&](AdActionResultType r) { results.push_back(r); });
    EXPECT_EQ(beforeShow, 1);
    EXPECT_EQ(Count(network->Calls(), "RewardedVideo Show Shop"), 1);
    // Comparing the whole list shows that sound was blocked once and nothing else was called.
    EXPECT_EQ(sound->calls, (std::vector<std::string>{"block Modules.Advertising.AdvertisingManager"}));
    EXPECT_TRUE(manager->IsFullScreenAdShowing());
    EXPECT_EQ(Ask(AdModule::Interstitial, "BeforeResult"), NotAvailable);  // a full-screen ad is up

    world.Advance(5.1);
    EXPECT_EQ(results, Results{Success});
    EXPECT_EQ(sound->calls.back(), "unblock Modules.Advertising.AdvertisingManager");
    // The ad closed at about 5 seconds. This reaches 25.1, about 20 seconds after the close, and
    // the next step reaches 35.6, just over 30 seconds after it.
    world.Advance(20.0);
    EXPECT_EQ(Ask(AdModule::Interstitial, "BeforeResult"), NotAvailable);  // within 30 s of the close
    world.Advance(10.5);
    // NoInternet in place of NotAvailable shows that the delay no longer refuses the request.
    EXPECT_EQ(Ask(AdModule::Interstitial, "BeforeResult"), NoInternet);
}

TEST_F(AdManagerTest, AShownInterstitialIsCounted) {
    auto network = std::make_shared<LocalAdNetwork>();
    Start({network});
    manager->ShowAdByModule(AdModule::Interstitial, "BeforeResult", nullptr);
    // The clock has not moved since the show, so the count rises when the ad opens, not when it
    // closes.
    EXPECT_EQ(manager->InterstitialTimesShown(), 1);
}

TEST_F(AdManagerTest, ABannerLoadShowsTheBannerAtDefault) {
    LocalAdNetworkSettings settings;
    // Scripts one successful load that arrives after two seconds. The test makes no banner
    // request, so the show at 2.1 seconds comes from the manager reacting to the load.
    settings.banner.fillScript = {{true, 2.f}};
    auto network = std::make_shared<LocalAdNetwork>(settings);
    Start({network});
    EXPECT_EQ(Count(network->Calls(), "Banner Show Default"), 0);
    world.Advance(2.1);
    EXPECT_EQ(Count(network->Calls(), "Banner Show Default"), 1);
    EXPECT_TRUE(manager->IsBannerShowing());
}

TEST_F(AdManagerTest, CrossPromotionShowsTwiceADayThirtySecondsApart) {
    LocalAdNetworkSettings settings;
    // With the other modules off, cross-promotion is the one source that can answer an
    // interstitial request.
    settings.interstitial.offered = settings.rewardedVideo.offered = settings.banner.offered = false;
    auto network = std::make_shared<LocalAdNetwork>(settings);
    Start({network}, {std::make_shared<CrossPromoRecord>()});
    // Count matches whole strings, so the trailing space matters: these shows are recorded with an
    // empty placement.
    auto shows = [&] { return Count(network->Calls(), "CrossPromo Show "); };

    manager->TryShowAdByModule(AdModule::Interstitial, "BeforeResult", nullptr);
    EXPECT_EQ(shows(), 1);
    world.Advance(1.1);  // hidden after its watch time
    manager->TryShowAdByModule(AdModule::Interstitial, "BeforeResult", nullptr);
    EXPECT_EQ(shows(), 1);  // the delay since the close holds it back
    // The clock is now at 31.1 seconds, at least 30 after the first one closed, so the second may
    // show.
    world.Advance(30.0);
    manager->TryShowAdByModule(AdModule::Interstitial, "BeforeResult", nullptr);
    EXPECT_EQ(shows(), 2);
    // Covers the second ad's watch time and the 30-second delay after it, which leaves the maximum
    // of two per day as the reason for the refusal. The request then falls through to the ordinary
    // interstitial, which has no ad.
    world.Advance(31.5);
    EXPECT_EQ(Ask(AdModule::Interstitial, "BeforeResult"), NoInternet);  // the day's two are used
    EXPECT_EQ(shows(), 2);
}

TEST_F(AdManagerTest, CrossPromoPresentationOffsetTable) {
    auto record = std::make_shared<CrossPromoRecord>();
    Start({}, {record});
    // Fetched once and queried for every row, so the check must read the shared record and the
    // counter at call time.
    const auto& parameter = manager->Parameters()->GetAdAvailabilityParameter(
        AdModule::Interstitial, AdAvailabilityParameterType::CrossPromoPresentationOffset);
    struct Row {
        int firstShow, shown, offset;
        bool passes;
    };
    // The rows fit this rule: the next show, shown + 1, must reach firstShow, and its distance
    // from there must be a multiple of the offset. With first 3 and offset 2, shown 4 makes the
    // next one 5, a distance of 2, and passes. Shown 5 gives a distance of 3 and fails. Offset 0
    // passes just the first show, and -1 passes both counts tried.
    const Row rows[] = {{3, 1, 1, false}, {3, 4, 2, true},  {3, 5, 2, false}, {1, 0, 0, true},
                        {1, 1, 0, false}, {1, 7, -1, true}, {1, 0, -1, true}};
    for (const auto& row : rows) {
        record->firstShow = row.firstShow;
        record->offset = row.offset;
        manager->SetInterstitialTimesShown(row.shown);
        EXPECT_EQ(parameter.IsAvailable("DefaultCrossPromo"), row.passes)
            << "first " << row.firstShow << " shown " << row.shown << " offset " << row.offset;
    }
}

TEST_F(AdManagerTest, ComingBackFromTheBackgroundNeverRequestsAnAd) {
    auto network = std::make_shared<LocalAdNetwork>();
    Start({network});
    // Plays a trip to the background and back through the singleton handler. The three steps that
    // follow give a delayed reaction time to appear in the network's call list.
    Modules::General::HelperClasses::GameStateHandler::Instance()->ApplicationPaused.Raise(true);
    Modules::General::HelperClasses::GameStateHandler::Instance()->ApplicationPaused.Raise(false);
    world.Step(3);
    for (const auto& call : network->Calls()) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. It covers each placement, while load and availability calls remain allowed.
        EXPECT_EQ(call.rfind("Interstitial Show", 0), std::string::npos) << call;
        EXPECT_EQ(call.rfind("RewardedVideo Show", 0), std::string::npos) << call;
        EXPECT_EQ(call.rfind("CrossPromo Show", 0), std::string::npos) << call;
    }
}

TEST_F(AdManagerTest, InactivityResetsTheTimerAfterSixtySecondsFromLevelThree) {
    Start();
    // Creates the timer singleton that the next line looks up. A null callback is accepted.
    manager->CreateInactivityTimer(nullptr);
    auto* timer = InactivityTimer::InstanceIfExist();
    ASSERT_NE(timer, nullptr);
    info->level = 5;
    // Runs in half-second steps, so the reading may trail by a step, hence 58.5 and not 59.
    world.Advance(59.0, 0.5f);
    EXPECT_GE(timer->InactivityTime(), 58.5f);
    // Passes the 60-second mark, and a value under 1 shows that the timer started over.
    world.Advance(1.5, 0.5f);
    EXPECT_LT(timer->InactivityTime(), 1.f);

    // At level 2 the same timer runs 90 seconds without a reset, so the level is what enables the
    // rule.
    info->level = 2;
    world.Advance(90.0, 0.5f);
    EXPECT_GE(timer->InactivityTime(), 89.f);
}

struct FakePrivacy : Modules::General::Abstraction::IPrivacyManager {
    bool IsPrivacyButtonAvailable() const override { return false; }
    bool WasPersonalDataDeleted() const override { return deleted; }
    void SetWasPersonalDataDeleted(bool value) override { deleted = value; }
    std::string GetTermsAndPolicyURI() const override { return {}; }
    bool deleted = false;
};

// Sets the level before registering, so the first reader already sees it. The returned pointer
// lets a test raise the level afterwards.
std::shared_ptr<Modules::General::StatisticsManager> RegisterStatistics(int level) {
    auto statistics = std::make_shared<Modules::General::StatisticsManager>();
    statistics->SetCurrentLevelNumber(level);
    Modules::General::Services::CreateServiceSingleton<Modules::General::IStatisticsManager,
                                                       Modules::General::StatisticsManager>(statistics);
    return statistics;
}

ENGINE_REGISTER_TYPE_INLINE(FakePrivacy) {
    r.Name("AdsTest.FakePrivacy").Interface<Modules::General::Abstraction::IPrivacyManager>();
}

TEST_F(AdManagerTest, GameProviderReportsTheLevelBeforeTheChangeAndADeletion) {
    // Level 7 in the statistics and level 4 in the player data differ on purpose, so the result
    // shows which source was read.
    RegisterStatistics(7);
    auto privacy = std::make_shared<FakePrivacy>();
    Modules::General::Services::CreateServiceSingleton<Modules::General::Abstraction::IPrivacyManager, FakePrivacy>(
        privacy);
    auto player = std::make_shared<Vexo::Services::PlayerDataServiceImpl>(
        std::make_shared<Vexo::Services::CustomPlayerPrefsService>(),
        std::make_shared<Sprocklet::Services::Events::GameEventService>());
    // Set before the provider exists, so this change is not among the reported levels.
    player->SetCurrentLevel(4);
    auto provider = std::make_shared<AdvertisingNecessaryInfoImpl>(player);
    std::vector<int> levels;
    provider->OnPlayerLevelUpdate.Add(engine::Owner::Global(), [&](int level) { levels.push_back(level); });
    player->SetCurrentLevel(5);
    // Going from 4 to 5 reports 4, the level being left.
    EXPECT_EQ(levels, std::vector<int>{4});
    EXPECT_EQ(provider->CurrentPlayerLevel(), 7);  // the statistics, not the player data

    // Initialized by hand because Start would pass the fake info in place of this provider. Empty
    // parameter and placement lists are enough for the banner request.
    manager->Initialize({}, provider, {data, rewarded}, {}, {});
    manager->TryShowAdByModule(AdModule::Banner, "Default", nullptr);
    ASSERT_TRUE(manager->IsBannerWanted());
    // The fake's own deletion flag stays false, so the manager's reaction comes from the
    // dispatched event: it gives up the banner and stops all sound.
    Modules::Trellon::Ioc::EventDispatcher::Dispatch(
        Modules::General::Abstraction::Privacy::PrivacyPersonalDataDeletingDetected{});
    EXPECT_FALSE(manager->IsBannerWanted());
    EXPECT_EQ(sound->calls.back(), "stop all");
}

TEST_F(AdManagerTest, StockProviderReadsTheStatisticsOrMinusOne) {
    AdsNecessaryInfoServiceImplementation stock;
    // With no statistics registered the level is -1. The same object answers 3 after registration,
    // so it looks the service up when asked and does not keep an early result.
    EXPECT_EQ(stock.CurrentPlayerLevel(), -1);
    EXPECT_FALSE(stock.IsPersonalDataDeleted());
    auto statistics = RegisterStatistics(3);
    EXPECT_EQ(stock.CurrentPlayerLevel(), 3);
    std::vector<int> levels;
    stock.OnPlayerLevelUpdate.Add(engine::Owner::Global(), [&](int level) { levels.push_back(level); });
    statistics->SetCurrentLevelNumber(4);
    // Unlike the game's provider, this one reports the level being entered.
    EXPECT_EQ(levels, std::vector<int>{4});
}

// Starts the manager the way the game does, from a registered settings service and through the
// queue. A test calls RegisterSettings, adjusts what it returns, and then calls Apply. The queue
// creates its own manager, so these tests read it from the services and not from the fixture's
// member.
class AdManagerQueueTest : public AdManagerTest {
protected:
    std::shared_ptr<AdvertisingManagerSettings> RegisterSettings() {
        auto settings = std::make_shared<AdvertisingManagerSettings>();
        settings->AdvertisingInfo() = info;
        settings->AbTestData() = {data, rewarded};
        settings->AdAvailabilityParameters() = AdvertisingManagerQel::CreateCustomParameters(data);
        settings->AdvertisingPlacements() = AdvertisingManagerQel::CreateCustomPlacements();
        Modules::General::Services::CreateServiceSingleton<Modules::General::Abstraction::IAdvertisingManagerSettings,
                                                           AdvertisingManagerSettings>(settings);
        return settings;
    }
    void Apply() {
        // Both handlers are set before Apply, because a start without networks completes inside
        // it. Completion is counted rather than flagged, so a second report would show up.
        queue.AddService<AdvertisingManagerQel>()
            .SetOnComplete([this] { ++completed; })
            .SetOnError([this](const engine::ObjectPtr&, InitializationStatus status) { errors.push_back(status); });
        queue.Apply();
    }
    // A member, so the queue survives Apply while a network finishes starting during later world
    // steps.
    Modules::General::InitializationQueue::InitializationQueue queue;
    int completed = 0;
    std::vector<InitializationStatus> errors;
};

TEST_F(AdManagerQueueTest, StartsThroughTheQueueWithoutANetwork) {
    RegisterSettings();
    Apply();
    // No world step is needed: with no network to wait for, the start finishes within Apply.
    EXPECT_EQ(completed, 1);
    auto registered = Modules::General::Services::AdvertisingManager();
    ASSERT_NE(registered, nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<AdvertisingManagerQel>(registered), nullptr);
    EXPECT_EQ(registered->GetPlacementSettings("RouletteReward").showAdsState,
              Modules::General::Abstraction::RewardedVideoShowingAdsState::None);
}

TEST_F(AdManagerQueueTest, ANetworkThatFailsToStartDoesNotStopTheStart) {
    auto settings = RegisterSettings();
    LocalAdNetworkSettings failing;
    failing.startStatus = InitializationStatus::Failed;
    // Set before Apply, since the manager takes its networks from the settings during the start.
    settings->AdServices() = {std::make_shared<LocalAdNetwork>(failing)};
    // Opened before Apply to catch messages written while the services start.
    engine::CaptureLog log;
    Apply();
    world.Step(3);
    EXPECT_EQ(completed, 1);
    // The network's own status is Failed, but the queue receives a Warning for the manager and
    // still completes. Losing one network does not cost the game its ad manager.
    EXPECT_EQ(errors, std::vector<InitializationStatus>{InitializationStatus::Warning});
    EXPECT_NE(Modules::General::Services::AdvertisingManager(), nullptr);
    EXPECT_TRUE(log->Contains("failed to start"));
}

TEST_F(AdManagerQueueTest, StartsWithAWorkingNetwork) {
    auto settings = RegisterSettings();
    auto network = std::make_shared<LocalAdNetwork>();
    settings->AdServices() = {network};
    Apply();
    world.Step(3);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(errors.empty());
    auto registered = Modules::General::Services::AdvertisingManager();
    ASSERT_NE(registered, nullptr);
    // Looked up by concrete type, and it must be the very object from the settings, initialized
    // once.
    EXPECT_EQ(registered->GetService<LocalAdNetwork>(), network);
    EXPECT_EQ(Count(network->Calls(), "Initialize"), 1);
}

TEST_F(AdManagerQueueTest, TwoRecordsNamingOnePlacementFailWithTheCause) {
    auto settings = RegisterSettings();
    // A second rewarded record repeats the placement names of the one already listed, so the
    // tables cannot be built.
    settings->AbTestData().push_back(std::make_shared<RewardedVideoData>());
    engine::CaptureLog log;
    Apply();
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(errors, std::vector<InitializationStatus>{InitializationStatus::Failed});
    // The log must name the clashing placement, because the status alone does not say which record
    // is at fault.
    EXPECT_TRUE(log->Contains("SingleChestReward"));
}

TEST_F(AdManagerQueueTest, MissingSettingsFail) {
    // RegisterSettings is skipped on purpose. The missing service is reported as a Failed status
    // through the error handler, and completion is not signalled.
    Apply();
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(errors, std::vector<InitializationStatus>{InitializationStatus::Failed});
}

}  // namespace
}  // namespace AdsTest
