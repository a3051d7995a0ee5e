// The module controllers over the local test network, on the virtual clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/Controllers/ModuleControllers.h"
#include "ads/Local/LocalAdNetwork.h"
#include "engine/core/base/Clock.h"
#include "engine/core/text/DateTime.h"
#include "engine/platform/prefs/Preferences.h"
#include "tests/support/World.h"

namespace {

using namespace Modules::Advertising;
using Results = std::vector<AdActionResultType>;
using Services = std::vector<std::shared_ptr<IAdvertisingService>>;

// Scripts the first interstitial load: it fills or not as told, after `latency` seconds.
// Only(true, 2.f), for instance, fills 2 s after the load begins. A fillRate of 0 leaves the
// script as the one source of a fill. The other ad modules keep their default settings.
LocalAdNetworkSettings Only(bool interstitialFills, float latency = 0.f) {
    LocalAdNetworkSettings settings;
    settings.interstitial.fillScript = {{interstitialFills, latency}};
    settings.interstitial.fillRate = 0.f;
    settings.interstitial.fillLatency = 10.f;
    return settings;
}

// Compares whole entries, not parts of them, so the text passed in must match a logged line
// exactly, including any trailing space.
int Count(const std::vector<std::string>& list, const std::string& entry) {
    return static_cast<int>(std::count(list.begin(), list.end(), entry));
}

// Collects the answers of all requests in one list, so a test can check their number and order
// together. An answer given twice, or one that comes too late, shows up as an extra element.
class AdControllerTest : public ::testing::Test {
protected:
    // Preferences go to memory before the test body runs. The cross promo test expects a first
    // show time of -1, which a value left in real storage would break.
    void SetUp() override { engine::platform::Preferences::UseMemory(); }

    // Hands the services to the controller before any of them is initialized. The order matters: a
    // start status or first load reported during a service's Initialize must find the controller
    // already in place.
    template <class C>
    void Start(C& controller, const Services& services) {
        controller.Initialize(services);
        for (const auto& s : services) s->Initialize();
    }
    // The callback captures the fixture and appends to `results`, so it may only be called while
    // the fixture lives. The type is the interstitial controller's, yet the rewarded, banner and
    // cross promo controllers accept it too.
    AdvertisingController<InterstitialModuleImplementor>::ResultCallback Record() {
        return [this](AdActionResultType r) { results.push_back(r); };
    }

    // Fixture members outlive the locals of a test body, so the controllers and networks made
    // there are destroyed while this world still exists.
    engine::testing::World world;
    Results results;
};

// The controllers here are never initialized, so they have no service to ask. Queries must return
// false and clear the out pointer, and each request must be answered at once.
TEST_F(AdControllerTest, WithoutANetworkEveryRequestIsNotAvailableAndQueriesNameNone) {
    InterstitialController interstitial;
    RewardedVideoController rewarded;
    BannerController banner;
    CrossPromoController crossPromo;
    // Starts non-null on purpose: the null check below then proves that the query writes the
    // pointer, rather than leaving it as it was.
    std::shared_ptr<IAdvertisingService> found = std::make_shared<LocalAdNetwork>();
    EXPECT_FALSE(interstitial.IsInterstitialAvailable(&found));
    EXPECT_EQ(found, nullptr);
    // Refilled, because the interstitial query has just set it to null and the rewarded check
    // would otherwise prove nothing.
    found = std::make_shared<LocalAdNetwork>();
    EXPECT_FALSE(rewarded.IsRewardedVideoAvailable(&found));
    EXPECT_EQ(found, nullptr);
    EXPECT_FALSE(banner.IsBannerAvailable("Default", &found));
    EXPECT_FALSE(crossPromo.IsInterstitialAvailable("DefaultCrossPromo", &found));

    interstitial.ShowInterstitial("Default", Record());
    rewarded.ShowVideo("Shop", Record());
    banner.ShowBanner("Default", Record());
    crossPromo.ShowInterstitial("DefaultCrossPromo", Record());
    // Round brackets choose the count-and-value constructor: four copies of NotAvailable, one for
    // each of the four requests above.
    EXPECT_EQ(results, Results(4, AdActionResultType::NotAvailable));
    EXPECT_FALSE(interstitial.IsShowing());
}

// The first network has no fill and the second has one, so the controller must pass over the first
// both in the query and in the show.
TEST_F(AdControllerTest, TheSecondNetworkShowsWhenOnlyItIsFilled) {
    auto first = std::make_shared<LocalAdNetwork>(Only(false));
    auto second = std::make_shared<SecondLocalAdNetwork>(Only(true));
    InterstitialController controller;
    Start(controller, {first, second});
    // Both networks must be listed before the rest means anything; with only the second known, the
    // checks below would pass without any choice being made.
    ASSERT_EQ(controller.AdvertisingServiceInfos().size(), 2u);

    std::shared_ptr<IAdvertisingService> found;
    EXPECT_TRUE(controller.IsInterstitialAvailable(&found));
    EXPECT_EQ(found, second);
    controller.ShowInterstitial("Inactivity", Record());
    EXPECT_TRUE(controller.IsShowing());
    EXPECT_EQ(controller.AdvertisingPlacement(), "Inactivity");
    EXPECT_EQ(Count(second->Calls(), "Interstitial Show Inactivity"), 1);
    // The network without a fill gets no show call at all: the choice is made on availability, not
    // by trying a show and moving on after an error.
    EXPECT_EQ(Count(first->Calls(), "Interstitial Show Inactivity"), 0);

    world.Advance(1.1);  // watch time 1 s
    // Exactly one answer by the time the ad is hidden. Had the successful show been answered as
    // well as the hide, there would be two.
    EXPECT_EQ(results, Results{AdActionResultType::Success});
    EXPECT_FALSE(controller.IsShowing());
}

// With networks present, a false result still fills the out pointer, here with the second of two.
// Without any network it is null instead. A caller must therefore go by the returned bool and not
// by the pointer.
TEST_F(AdControllerTest, NoneFilledAnswersWithTheLastNetworkAsked) {
    auto first = std::make_shared<LocalAdNetwork>(Only(false));
    auto second = std::make_shared<SecondLocalAdNetwork>(Only(false));
    InterstitialController controller;
    Start(controller, {first, second});
    std::shared_ptr<IAdvertisingService> found;
    EXPECT_FALSE(controller.IsInterstitialAvailable(&found));
    EXPECT_EQ(found, second);
}

// A failed show leaves the request open for one more answer, from the hide. After that hide the
// callback is dropped, and neither a further hide nor a further show error may reach it.
TEST_F(AdControllerTest, AFinishedRequestIsNeverAnsweredAgain) {
    auto settings = Only(true);
    // The ad fills but fails to come up, so the show is answered with Error, without the clock
    // being advanced.
    settings.interstitial.showOnScreen = false;
    auto network = std::make_shared<LocalAdNetwork>(settings);
    InterstitialController controller;
    Start(controller, {network});
    controller.ShowInterstitial("Default", Record());
    // Show Error first, then the hide still answers with its result.
    EXPECT_EQ(results, Results{AdActionResultType::Error});
    // The test raises events itself, as the network would. It relies on the first supported module
    // being the interstitial one, since the interstitial controller has to hear them. The
    // reference cast throws std::bad_cast if the module raises no events.
    auto& events = dynamic_cast<EventAdsImplementor&>(*network->SupportedAdsModules().front());
    events.Invoke_OnAdHide(AdActionResultType::Skip, "", "id", "Skip");
    // The extra round brackets are needed: the macro would otherwise split its arguments at the
    // comma inside the braces.
    EXPECT_EQ(results, (Results{AdActionResultType::Error, AdActionResultType::Skip}));
    // A stray later event pays nothing.
    events.Invoke_OnAdHide(AdActionResultType::Success, "", "id", "Success");
    // The show error is tried as well as the hide, because each of them was able to answer the
    // request earlier.
    events.Invoke_OnAdShow(AdActionResultType::Error, 0, "", "id");
    EXPECT_EQ(results.size(), 2u);
}

// NotAvailable ends a request completely, unlike a show Error, after which the hide may still
// answer. A callback kept past this point would be called by the Success hide below for an ad that
// was not shown for it.
TEST_F(AdControllerTest, ARequestAnsweredNotAvailableIsNotAnsweredByALaterHide) {
    auto network = std::make_shared<LocalAdNetwork>(Only(false));
    InterstitialController controller;
    Start(controller, {network});
    controller.ShowInterstitial("Default", Record());
    EXPECT_EQ(results, Results{AdActionResultType::NotAvailable});
    auto& events = dynamic_cast<EventAdsImplementor&>(*network->SupportedAdsModules().front());
    events.Invoke_OnAdHide(AdActionResultType::Success, "", "id", "Success");
    EXPECT_EQ(results.size(), 1u);
}

// The interstitial is scripted to fill, so the failed start is the only thing that keeps this
// network out. It must be missing from the service infos and get no availability call, neither
// from the query nor from the show.
TEST_F(AdControllerTest, ANetworkThatStartedFailedIsNeverPolled) {
    auto settings = Only(true);
    settings.startStatus = InitializationStatus::Failed;
    auto network = std::make_shared<LocalAdNetwork>(settings);
    InterstitialController controller;
    Start(controller, {network});
    EXPECT_TRUE(controller.AdvertisingServiceInfos().empty());
    EXPECT_FALSE(controller.IsInterstitialAvailable());
    controller.ShowInterstitial("Default", Record());
    // Checked after both the query and the show request, so it covers the two ways by which the
    // controller could have polled the network.
    EXPECT_EQ(Count(network->Calls(), "Interstitial IsAvailable"), 0);
    EXPECT_EQ(results, Results{AdActionResultType::NotAvailable});
}

// The two checks stand at 1.9 s and 2.1 s, on either side of the 2 s latency, so neither depends
// on what happens exactly at the limit.
TEST_F(AdControllerTest, AFillWithLatencyIsAvailableFromThen) {
    auto network = std::make_shared<LocalAdNetwork>(Only(true, 2.f));
    InterstitialController controller;
    Start(controller, {network});
    world.Advance(1.9);
    EXPECT_FALSE(controller.IsInterstitialAvailable());
    world.Advance(0.2);
    EXPECT_TRUE(controller.IsInterstitialAvailable());
    EXPECT_EQ(controller.AdvertisingServiceInfos().front().unitId, "LocalAdNetwork_Interstitial_0");
}

// The time of an unavailable answer is kept per placement and is not renewed within 30 s. The
// requests come at 0, 10 and 31 s: the second leaves the stored time alone, the third replaces it.
TEST_F(AdControllerTest, UnavailableChecksAreThrottledPerPlacementFor30Seconds) {
    auto network = std::make_shared<LocalAdNetwork>(Only(false));
    InterstitialController controller;
    Start(controller, {network});
    controller.ShowInterstitial("Default", Record());
    // `at` throws when the placement has no entry, so this also checks that the first refused
    // request stored one.
    const double first = controller.VideoAdsUnavailableByPlacementsTime().at("Default");
    world.Advance(10.0);
    controller.ShowInterstitial("Default", Record());
    EXPECT_EQ(controller.VideoAdsUnavailableByPlacementsTime().at("Default"), first);
    // 10 s have passed already, so this brings the total to 31 s, just over the limit.
    world.Advance(21.0);
    controller.ShowInterstitial("Default", Record());
    EXPECT_GE(controller.VideoAdsUnavailableByPlacementsTime().at("Default"), first + 30.0);
}

// Each call answers its callback with Error and also throws. Both results are in the list although
// neither call returned normally, so the callback runs before the exception leaves. A caller has
// to expect both.
TEST_F(AdControllerTest, HidingAFullScreenAdIsNotSupported) {
    InterstitialController interstitial;
    RewardedVideoController rewarded;
    EXPECT_THROW(interstitial.HideInterstitial(Record()), engine::NotImplementedException);
    EXPECT_THROW(rewarded.HideRewardedVideo(Record()), engine::NotImplementedException);
    EXPECT_EQ(results, Results(2, AdActionResultType::Error));
}

// Turns off the other three ad modules. Tests that take the first supported module then get the
// banner's, and no other module adds calls of its own.
LocalAdNetworkSettings BannerOnly() {
    LocalAdNetworkSettings settings;
    settings.interstitial.offered = settings.rewardedVideo.offered = settings.crossPromo.offered = false;
    return settings;
}

// A banner differs from a full-screen ad: Success comes as soon as it is up, with no clock advance
// and no hide. A second request while it is up is answered by the controller alone, so the
// network's show count stays at 1.
TEST_F(AdControllerTest, ABannerRequestWhileUpAnswersSuccessWithoutAnotherNetworkCall) {
    auto network = std::make_shared<LocalAdNetwork>(BannerOnly());
    BannerController banner;
    Start(banner, {network});
    banner.ShowBanner("Menu", Record());
    EXPECT_EQ(results, Results{AdActionResultType::Success});
    banner.ShowBanner("Menu", Record());
    EXPECT_EQ(results, (Results{AdActionResultType::Success, AdActionResultType::Success}));
    EXPECT_EQ(Count(network->Calls(), "Banner Show Menu"), 1);

    // Hiding goes through to the network once, ends the showing state and answers its own callback
    // with Success.
    banner.HideBanner(Record());
    EXPECT_EQ(Count(network->Calls(), "Banner HideBanner"), 1);
    EXPECT_FALSE(banner.IsShowing());
    EXPECT_EQ(results.back(), AdActionResultType::Success);
}

// One failed banner show calls the same callback twice with Error, so code that counts answers
// must allow for it. Then the callback is dropped, and the third error, raised by hand, adds
// nothing.
TEST_F(AdControllerTest, ABannerShowErrorReachesTheCallbackTwiceThenItIsCleared) {
    auto settings = BannerOnly();
    settings.banner.showOnScreen = false;
    auto network = std::make_shared<LocalAdNetwork>(settings);
    BannerController banner;
    Start(banner, {network});
    banner.ShowBanner("Menu", Record());
    EXPECT_EQ(results, (Results{AdActionResultType::Error, AdActionResultType::Error}));
    auto& events = dynamic_cast<EventAdsImplementor&>(*network->SupportedAdsModules().front());
    events.Invoke_OnAdShow(AdActionResultType::Error, 0, "", "again");
    EXPECT_EQ(results.size(), 2u);
}

// The daily count and the time of the first show are read through static functions and outlive a
// single show. The count goes up with each show, while the first show time is written once and
// marks where the day begins.
TEST_F(AdControllerTest, TheFirstCrossPromoShowStoresTheFirstShowTimeOnce) {
    LocalAdNetworkSettings settings;
    settings.interstitial.offered = settings.rewardedVideo.offered = settings.banner.offered = false;
    settings.crossPromo.watchTime = 0.5f;
    auto network = std::make_shared<LocalAdNetwork>(settings);
    CrossPromoController crossPromo;
    Start(crossPromo, {network});
    // -1 stands for no show stored yet, which sets it apart from any real time.
    EXPECT_EQ(CrossPromoController::FirstInterstitialShownDataInSeconds(), -1);
    EXPECT_TRUE(crossPromo.IsInterstitialAvailable("DefaultCrossPromo"));
    EXPECT_EQ(CrossPromoController::CountInterstitialShownPerDay(), 0);  // the reset ran and wrote 0

    crossPromo.ShowInterstitial("DefaultCrossPromo", Record());
    const int firstShow = CrossPromoController::FirstInterstitialShownDataInSeconds();
    // The virtual clock does not move between the show and this line, so the two times can be
    // compared exactly, in whole seconds.
    EXPECT_EQ(firstShow, static_cast<int>(engine::DateTime::UtcNow().ToUnixTimeSeconds()));
    EXPECT_EQ(CrossPromoController::CountInterstitialShownPerDay(), 1);
    world.Advance(600.0);  // hidden and reloaded
    // An assertion rather than an expectation: without a reloaded ad the second show could not
    // raise the count, and the checks after it would mislead.
    ASSERT_TRUE(crossPromo.IsInterstitialAvailable("DefaultCrossPromo"));
    crossPromo.ShowInterstitial("DefaultCrossPromo", Record());
    EXPECT_EQ(CrossPromoController::CountInterstitialShownPerDay(), 2);
    // Ten minutes have passed and a second ad was shown, but the stored time is still that of the
    // first.
    EXPECT_EQ(CrossPromoController::FirstInterstitialShownDataInSeconds(), firstShow);
    // The entry ends in a space because nothing follows it, although the controller was asked for
    // a named placement. Count needs that space to match.
    EXPECT_EQ(Count(network->Calls(), "CrossPromo Show "), 2);

    // More than a day after the first show the count starts again.
    world.Advance(1.0);
    // A tick is 100 ns, so 10,000,000 make a second, and 86401 s is one day and one second. The LL
    // suffixes keep the product, 864,010,000,000, out of 32-bit range. The cast needs the current
    // clock to be the virtual one.
    dynamic_cast<engine::VirtualClock&>(engine::Clock::Current())
        .SetUtcNowTicks(engine::DateTime::UtcNow().Ticks() + 86401LL * 10000000LL);
    crossPromo.UpdateInterstitialDailyData();
    EXPECT_EQ(CrossPromoController::CountInterstitialShownPerDay(), 0);
}

// No controller takes part, since it could hold a reference of its own to the network and keep it
// alive past the reset.
TEST_F(AdControllerTest, PendingLoadsDieWithTheNetwork) {
    auto network = std::make_shared<LocalAdNetwork>(Only(true, 1.f));
    network->Initialize();
    // The load has been requested but not answered: with a latency of 1 s it is still pending when
    // the network is released.
    EXPECT_EQ(Count(network->Events(), "Interstitial OnAdRequested"), 1);
    EXPECT_EQ(Count(network->Events(), "Interstitial OnAdRespond Success"), 0);
    network.reset();
    // The pending fill was bound to the network: nothing runs on freed memory (ASan build).
    world.Advance(2.0);
}

}  // namespace
