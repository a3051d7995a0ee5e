// The composition root over the game's own templates and data assets: what the registry answers
// after Initialize, the start order of the eleven services, the game start inside the queue (before
// the localization adapter) and the interstitial switches read when asked.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/Manager/InGameAdvertisingData.h"
#include "app/ExternalPluginsServicesInitialization.h"
#include "builder/Service/IBuilderService.h"
#include "engine/content/ContentManager.h"
#include "engine/core/base/Log.h"
#include "engine/platform/prefs/Preferences.h"
#include "foundation/Abstraction/Contracts.h"
#include "foundation/Abstraction/RemoteAvailabilityService.h"
#include "foundation/General/Services.h"
#include "foundation/Initialization/InitializationQueue.h"
#include "foundation/Scheduling/IScheduler.h"
#include "foundation/State/IDataStateService.h"
#include "foundation/Statistics/IStatisticsManager.h"
#include "meta/Content/CustomContentDatabase.h"
#include "meta/Rewards/CustomRewardsPool.h"
#include "services/DataHub/DataHub.h"
#include "services/Interfaces/IRewardsPool.h"
#include "services/Rewards/IContentDatabase.h"
#include "tests/support/World.h"
#include "ui/UiKit/Ads/IUiAdsController.h"
#include "ui/UiKit/IUiManager.h"

namespace {

using Modules::General::Services;
using Sprocklet::ExternalPlugins::ExternalPluginsServicesInitialization;
namespace Abstraction = Modules::General::Abstraction;

// Keeps preferences in memory for each test and builds the composition root by hand. The tests
// call Initialize themselves, so they can subscribe to the queue and capture the log beforehand.
class CompositionTest : public ::testing::Test {
protected:
    // Runs before any root is made, so what Initialize reads or stores does not touch the
    // preferences of the machine.
    void SetUp() override { engine::platform::Preferences::UseMemory(); }
    // Takes the memory backend away again, since the setting is shared by the whole process and
    // would carry over into the next test.
    void TearDown() override { engine::platform::Preferences::SetBackend(nullptr); }

    // The root as the main scene authors it.
    ExternalPluginsServicesInitialization& MakeRoot() {
        using engine::content::ContentManager;
        auto& root =
            engine::scene::SceneObject::Create("Composition").AddComponent<ExternalPluginsServicesInitialization>();
        // No scene is loaded here, so the references are filled from content. They must be set
        // before Initialize runs.
        root.uiManagerBlueprint = ContentManager::Load<engine::scene::SceneObject>("Blueprints/Gui/UiRoot");
        root.schedulerBlueprint = ContentManager::Load<engine::scene::SceneObject>("Blueprints/Main/Scheduler");
        root.soundManagerBlueprint = ContentManager::Load<engine::scene::SceneObject>("Blueprints/Sound/SoundManager");
        root.builderServiceBlueprint =
            ContentManager::Load<engine::scene::SceneObject>("Blueprints/Builder/BuilderService");
        // These two are data assets, loaded as their own classes and not as scene objects.
        root.contentDatabaseBlueprint =
            ContentManager::Load<Sprocklet::Meta::CustomContentDatabase>("Data/Meta/Data_ContentDatabase");
        root.rewardsPoolBlueprint =
            ContentManager::Load<Sprocklet::Meta::CustomRewardsPool>("Data/Meta/Data_RewardsPool");
        return root;
    }

    // Built before SetUp and destroyed after TearDown, so the world is there for the whole test.
    engine::testing::World world;
};

// Eleven services pass through the queue and twelve lookups must answer. RemoteAvailabilityService
// starts but is not found under its class, while the advertising settings and the localization
// manager are found without being in the start list.
TEST_F(CompositionTest, InitializeRegistersTheTwelveServicesAndStartsTheGameInsideTheQueue) {
    auto& root = MakeRoot();
    // The queue is a singleton that outlives the test, so the handler is tied to `anchor`. The
    // anchor is declared after this vector and is therefore destroyed first, while the vector
    // still exists.
    std::vector<std::string> started;
    engine::LifetimeAnchor anchor;
    Modules::General::InitializationQueue::InitializationQueue::Instance().OnServicePreInit.Add(
        anchor.GetOwner(), [&started](const engine::ObjectPtr& service) { started.push_back(service.Type().Name()); });
    int completions = 0;
    // Starts as true so that only a callback that really ran, and found no localization manager,
    // can turn it false.
    bool localizationDuringStart = true;
    engine::CaptureLog log;
    root.Initialize([&] {
        ++completions;
        localizationDuringStart = Services::LocalizationManager() != nullptr;
    });

    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(localizationDuringStart);
    // On failure the first error message is printed, since the count alone would not tell what
    // went wrong.
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0u)
        << (log->Messages(engine::LogLevel::Error).empty() ? std::string()
                                                           : log->Messages(engine::LogLevel::Error).front());
    // These are the names of the concrete classes as the queue announces them, not of the
    // interfaces used in the lookups below.
    const std::vector<std::string> order{
        "DataStateService",      "Scheduler",         "StatisticsManager",   "RemoteAvailabilityService",
        "AdvertisingManagerQel", "UiAdsController",   "SoundManager",        "UiManager",
        "CustomContentDatabase", "CustomRewardsPool", "CustomBuilderService"};
    // Comparing whole lists catches a missing service, an extra one and a swapped pair alike.
    EXPECT_EQ(started, order);

    EXPECT_NE(Services::AdvertisingManagerSettings(), nullptr);
    EXPECT_NE(Services::GetService<Modules::General::IDataStateService>(), nullptr);
    EXPECT_NE(Services::GetService<Abstraction::IScheduler>(), nullptr);
    EXPECT_NE(Services::StatisticsManager(), nullptr);
    EXPECT_NE(Services::AdvertisingManager(), nullptr);
    EXPECT_NE(Services::GetService<Modules::UiKit::IUiAdsController>(), nullptr);
    EXPECT_NE(Services::SoundManager(), nullptr);
    EXPECT_NE(Services::GetService<Modules::UiKit::IUiManager>(), nullptr);
    EXPECT_NE(Services::GetService<Modules::UiKit::IContentDatabase>(), nullptr);
    EXPECT_NE(Services::GetService<Modules::UiKit::IRewardsPool>(), nullptr);
    EXPECT_NE(Services::GetService<Modules::UiKit::Builder::IBuilderService>(), nullptr);
    // Null inside the start callback and present here: the manager is registered after the game
    // has started but before Initialize returns.
    EXPECT_NE(Services::LocalizationManager(), nullptr);
    EXPECT_EQ(Services::GetService<Abstraction::RemoteAvailabilityService>(), nullptr);

    // A second call composes nothing again.
    root.Initialize([&] { ++completions; });
    // Still 1, so the second call does not run its callback either.
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(log->Contains("Initialize runs once per run"));
}

// Checks that availability is worked out at each question and not fixed during Initialize.
TEST_F(CompositionTest, InterstitialPlacementsFollowTheAdvertisingSwitchesWhenAsked) {
    auto& root = MakeRoot();
    // An empty callback is enough, as this test does not look at the game start.
    root.Initialize({});
    auto settings = Services::AdvertisingManagerSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->AdServices().empty()) << "no ad network is bound";
    ASSERT_EQ(settings->AbTestData().size(), 2u);

    std::vector<std::string> placements;
    for (const auto& p : settings->AdvertisingPlacements()) placements.push_back(p.PlacementName());
    EXPECT_EQ(placements,
              (std::vector<std::string>{"BeforeFail", "AfterFail", "ToMenu", "BeforeSegment", "AfterSegment"}));

    // The switch below is flipped on the object that the DataHub hands out, with no further call
    // to Initialize.
    auto data = Sprocklet::Data::DataHub::Instance()->AdvertisingData<Modules::Advertising::AdvertisingData>();
    ASSERT_NE(data, nullptr);
    const Abstraction::AdAvailabilityParameter* toMenu = nullptr;
    for (const auto& p : settings->AdAvailabilityParameters())
        if (p.ParameterName == "ToMenuInterstitialAvailable") toMenu = &p;
    // The loop leaves the pointer null if no parameter has that name, and ASSERT stops the test
    // before it is used.
    ASSERT_NE(toMenu, nullptr);
    // Goes on, off and on again: an answer remembered from the first question would fail at the
    // second.
    for (bool on : {true, false, true}) {
        data->isNeedShowInterstitialToMenu_ = on;
        EXPECT_EQ(toMenu->IsAvailable("any placement"), on);
    }
}

}  // namespace
