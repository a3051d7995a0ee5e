// The kit's template flow: its states and transitions, the A/B presets read by the ad layer's
// schedule rule, and the loader state over the start-up queue.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ads/Rewarded/RewardedPlacements.h"
#include "engine/core/base/Log.h"
#include "foundation/General/Services.h"
#include "foundation/Initialization/InitializationQueue.h"
#include "foundation/State/DataStateService.h"
#include "services/Interfaces/ResultUnlockSettings.h"
#include "tests/support/World.h"
#include "ui/FlowKit/FlowKitAliases.h"
#include "ui/FlowKit/FlowKitBuilder.h"
#include "ui/FlowKit/FlowSequencer.h"
#include "ui/FlowKit/LoaderState.h"
#include "ui/FlowKit/RunsCounterState.h"
#include "ui/FlowKit/SprockletAbTestData.h"
#include "ui/UiKit/Popups/SettingsPopupSettings.h"

namespace {

using namespace Modules::UiKit::FlowKit;
using Modules::General::Abstraction::RewardedVideoShowingAdsState;
using Modules::General::InitializationQueue::IInitializableService;
using Modules::General::InitializationQueue::InitializationQueue;
using Modules::General::InitializationQueue::InitializationQueueConfiguration;
using Modules::General::ServicesInitialization::InitializationStatus;

// The order of the presets is part of the check, and the lookups by index further down rely on it.
TEST(SprockletAbTestData, DefaultsAndThePresetsInOrder) {
    const SprockletAbTestData data;
    std::vector<std::string> names;
    for (const auto& preset : data.GetRewardsSettings()) names.push_back(preset.PlacementName);
    EXPECT_EQ(names,
              (std::vector<std::string>{"BuilderDecor", "SingleChestReward", "ResultStarsReward", "ResultCoinsReward",
                                        "PowerMeterReward", "ThreeItemShopReward", "RouletteReward"}));
    EXPECT_TRUE(data.IsDecorPreviewAvailable());
    EXPECT_EQ(data.RouletteRefreshInterval(), 43200);
    EXPECT_EQ(data.RouletteCurrencyRewards(), (std::vector<int>{50, 70, 90, 110}));
    // Index 3 is ResultCoinsReward in the order checked above, and index 2 on the next test line
    // is ResultStarsReward.
    EXPECT_FLOAT_EQ(data.GetRewardsSettings()[3].RvSettings.RewardValue, 3.f);
    EXPECT_TRUE(data.GetRewardsSettings()[2].RvSettings.RewardedMain.empty());
}

// Feeds the presets to the ad layer's own controller, so the data and the rule that reads it are
// tested together.
TEST(SprockletAbTestData, TheSingleChestScheduleByLevel) {
    const SprockletAbTestData data;
    std::map<std::string, Modules::General::Abstraction::AbTestRvSettings> placements;
    // The controller looks placements up by name, so the list becomes a map. emplace would keep
    // the first of two equal names, but the names are distinct, as the test above shows.
    for (const auto& preset : data.GetRewardsSettings()) placements.emplace(preset.PlacementName, preset.RvSettings);
    Modules::Advertising::AdsRewardedVideoPlacementsController controller(placements);
    using S = RewardedVideoShowingAdsState;
    // Level 1 is free, levels 6 and 11 offer nothing, and the other levels listed are rewarded.
    // Levels 2, 3 and 5 are not covered.
    const std::pair<int, S> levels[] = {{1, S::FreeReward}, {4, S::Rewarded}, {6, S::None},
                                        {7, S::Rewarded},   {8, S::Rewarded}, {9, S::Rewarded},
                                        {10, S::Rewarded},  {11, S::None},    {12, S::Rewarded}};
    // The level is streamed into the message, because all rows fail on the same line.
    for (const auto& [level, state] : levels)
        EXPECT_EQ(controller.GetPlacementSettings("SingleChestReward", level).showAdsState, state) << level;
}

// One transition, both as expected and as read back from the sequencer. `conditions` is only the
// number of predicates, so a predicate swapped for another one would not show up here.
struct Edge {
    std::string from, to, alias;
    StateExitType exit;
    size_t conditions;
};

// Compares the whole built graph with two tables: first the states with their screens and show
// reasons, then the transitions of each state in order. A change to the template needs the same
// change here.
TEST(FlowKitBuilder, TheTemplateHasItsStatesAndTransitionsInOrder) {
    engine::testing::World world;
    // Capturing starts before the build, because the builder's messages about missing types are
    // checked further down.
    engine::CaptureLog log;
    auto sequencer = std::make_shared<FlowSequencer>();
    FlowKitBuilder::BuildSprocklet(sequencer);

    // `screen` is compared with the state's blueprint alias and `reason` with its window show
    // reason; an empty string means that the state has none.
    struct Row {
        std::string alias, screen, reason;
    };
    // Rows stand in creation order, which the id check in the loop depends on.
    const Row states[] = {{"loader", "LoaderScreen", ""},
                          {"rc", "$runs", ""},
                          {"main", "Main", "main_menu"},
                          {"gameplay", "Ingame", "game"},
                          {"win", "ResultUnlock", "win"},
                          {"single_chest", "SingleChest", "single_chest"},
                          {"nine_chest", "ChestRoom", "nine_shest"},
                          {"roulette", "Roulette", "roulette"},
                          {"powermeter", "PowerMeter", "power_meter"},
                          {"collection", "Gallery", "gallery"},
                          {"builder_free_look", "", ""},
                          {"builder_unlock", "", ""},
                          {"item_store", "ThreeItemShop", "three_item_shop"},
                          {"settings", "Settings", "settings"}};
    // Ids only have to rise from row to row, so gaps are allowed. Starting at -1 lets the first
    // state have id 0.
    int previousId = -1;
    for (const Row& row : states) {
        auto state = sequencer->GetState(row.alias);
        // Ends the test at an unknown alias, before the pointer is used in the checks that follow.
        ASSERT_NE(state, nullptr) << row.alias;
        EXPECT_EQ(state->BlueprintAlias(), row.screen) << row.alias;
        EXPECT_EQ(state->WindowShowReason(), row.reason) << row.alias;
        // Settings is the one state that does not claim the UI for itself.
        EXPECT_EQ(state->IsExclusiveUI(), row.alias != "settings") << row.alias;
        EXPECT_GT(state->StateId(), previousId) << row.alias << " is out of creation order";
        previousId = state->StateId();
    }
    EXPECT_NE(std::dynamic_pointer_cast<LoaderState>(sequencer->GetState(State::Loader)), nullptr);
    // The cast gives null when the settings are of another type, so the assertion covers both
    // missing and wrong settings before the reward is read.
    auto win = std::dynamic_pointer_cast<Modules::UiKit::ResultUnlockSettings>(sequencer->GetState("win")->Settings());
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->StarsReward(), 2);
    EXPECT_NE(
        std::dynamic_pointer_cast<Modules::UiKit::PopupSettingsSettings>(sequencer->GetState("settings")->Settings()),
        nullptr);
    // The reward screens' settings and the builder states are not part of this build: logged, none given.
    EXPECT_EQ(sequencer->GetState("roulette")->Settings(), nullptr);
    // Each name must turn up in the log, so a type that is left out is reported rather than
    // dropped in silence.
    for (const char* missing : {"Modules.UiKit.RouletteSettings", "Modules.UiKit.MainMenuSettings",
                                "Modules.UiKit.FlowKit.BuilderUnlockState"})
        EXPECT_TRUE(log->Contains(missing)) << missing;

    using E = StateExitType;
    // Grouped by source state, and within a group the order matters. Rollback appears only on four
    // transitions out of main; the rest are Exit. Entering roulette takes one condition from every
    // source except main.
    const std::vector<Edge> edges = {
        {"loader", "rc", "", E::Exit, 0},
        {"rc", "roulette", "", E::Exit, 1},
        {"rc", "main", "", E::Exit, 1},
        {"rc", "gameplay", "", E::Exit, 0},
        {"main", "gameplay", "to_gameplay", E::Exit, 0},
        {"main", "roulette", "to_roulette", E::Rollback, 0},
        {"main", "builder_free_look", "to_builder_free_look", E::Rollback, 0},
        {"main", "collection", "to_shop", E::Rollback, 0},
        {"main", "settings", "to_settings", E::Rollback, 0},
        {"collection", "main", "", E::Exit, 0},
        {"gameplay", "win", "to_result", E::Exit, 0},
        {"win", "builder_unlock", "to_builder_unlock", E::Exit, 0},
        {"win", "nine_chest", "", E::Exit, 1},
        {"win", "single_chest", "", E::Exit, 0},
        {"win", "powermeter", "", E::Exit, 0},
        {"win", "item_store", "", E::Exit, 0},
        {"win", "roulette", "", E::Exit, 1},
        {"win", "main", "", E::Exit, 0},
        {"builder_unlock", "nine_chest", "", E::Exit, 1},
        {"builder_unlock", "single_chest", "", E::Exit, 0},
        {"builder_unlock", "powermeter", "", E::Exit, 0},
        {"builder_unlock", "item_store", "", E::Exit, 0},
        {"builder_unlock", "roulette", "", E::Exit, 1},
        {"builder_unlock", "main", "", E::Exit, 0},
        {"nine_chest", "powermeter", "", E::Exit, 0},
        {"nine_chest", "item_store", "", E::Exit, 0},
        {"nine_chest", "roulette", "", E::Exit, 1},
        {"nine_chest", "main", "", E::Exit, 0},
        {"single_chest", "powermeter", "", E::Exit, 0},
        {"single_chest", "item_store", "", E::Exit, 0},
        {"single_chest", "roulette", "", E::Exit, 1},
        {"single_chest", "main", "", E::Exit, 0},
        {"powermeter", "item_store", "", E::Exit, 0},
        {"powermeter", "roulette", "", E::Exit, 1},
        {"powermeter", "main", "", E::Exit, 0},
        {"item_store", "roulette", "", E::Exit, 1},
        {"item_store", "main", "", E::Exit, 0},
        {"roulette", "main", "", E::Exit, 0},
    };
    // Per state, its transitions in try order.
    std::map<std::string, std::vector<Edge>> expected, built;
    // Appending keeps the table's order within each source state, so position i can be compared
    // with position i of the built list.
    for (const Edge& edge : edges) expected[edge.from].push_back(edge);
    for (const Row& row : states)
        for (const auto& t : sequencer->GetState(row.alias)->Transitions()) {
            // All transitions share one priority, so none is expected to overtake another that
            // stands before it.
            EXPECT_EQ(t->Priority(), TransitionPriority::Medium);
            EXPECT_FALSE(t->ShouldSuspendState()) << row.alias << " -> " << t->To()->StateAlias();
            // Predicates() may be null for a transition without conditions, which counts as 0.
            built[row.alias].push_back({row.alias, t->To()->StateAlias(), t->Alias(), t->ExitType(),
                                        t->Predicates() ? t->Predicates()->size() : 0});
        }
    // A state gets a key in `built` only if it has a transition. Of the 14 states, settings and
    // builder_free_look have none, which leaves 12 on both sides.
    ASSERT_EQ(built.size(), expected.size());
    for (const auto& [from, list] : expected) {
        // A source state missing from `built` gets an empty list here and fails on its size. The
        // assertion also keeps the index below within both lists.
        ASSERT_EQ(built[from].size(), list.size()) << from;
        for (size_t i = 0; i < list.size(); ++i) {
            const Edge& b = built[from][i];
            EXPECT_EQ(b.to, list[i].to) << from << " #" << i;
            EXPECT_EQ(b.alias, list[i].alias) << from << " #" << i;
            EXPECT_EQ(b.exit, list[i].exit) << from << " #" << i;
            EXPECT_EQ(b.conditions, list[i].conditions) << from << " #" << i;
        }
    }
}

// The first run without a roulette service and few keys: loader → rc → gameplay; a win then runs the
// chain down to the menu, the unregistered screens' states closing nowhere but the menu.
TEST(FlowKitBuilder, AFirstRunGoesFromTheLoaderThroughTheRunsCounterIntoTheLevel) {
    // No roulette service is set up here, so the flow has to manage without one and say so in the
    // log.
    engine::testing::World world;
    engine::CaptureLog log;
    auto sequencer = std::make_shared<FlowSequencer>();
    FlowKitBuilder::BuildSprocklet(sequencer);
    // Stored before the flow starts, so that the runs counter state finds a count of 0 when it is
    // entered.
    Modules::General::DataStateService::Instance()->Set(RunsCounterState::RUNS_KEY, 0, true);
    sequencer->SetState("loader", false, StateExitType::Exit);  // nothing queued: completes at once
    ASSERT_NE(sequencer->GetState("gameplay"), nullptr);
    // Already true when SetState returns, without a single frame. Of the three transitions out of
    // rc, those to roulette and main carry a condition that does not hold here, so the
    // unconditional one to gameplay is taken.
    EXPECT_EQ(sequencer->CurrentState()->StateAlias(), "gameplay")
        << testing::PrintToString(log->Messages(engine::LogLevel::Info));
    EXPECT_TRUE(log->Contains("no roulette availability"));
}

}  // namespace

namespace loadertest {

// Reports Failed when started.
class FailingService : public IInitializableService {
public:
    // Reports through the error callback before it returns and never calls the completion
    // callback, so the queue cannot finish on this service.
    void InitializeService(Modules::Trellon::Ioc::IServiceContainer&, CompleteCallback,
                           ErrorCallback onError) override {
        onError(*this, InitializationStatus::Failed);
    }
};

ENGINE_REGISTER_TYPE_INLINE(FailingService) {
    // The name given here is the one that the failure message in the test below is expected to
    // contain.
    r.Name("Tests.Loader.FailingService").Interface<IInitializableService>().Constructor<>().StartUp<FailingService>(0);
}

}  // namespace loadertest

namespace {

// Counterpart of the first run above, where the empty queue completes at once: here a queued
// service fails, and the flow must not move on.
TEST(LoaderState, AFailingServiceIsLoggedAndTheLoaderStateStays) {
    engine::testing::World world;
    engine::CaptureLog log;
    // Queued before the loader state is entered, since entering it is what starts the queue.
    InitializationQueueConfiguration::Instance()->AddBinding(engine::TypeOf<loadertest::FailingService>(), nullptr,
                                                             nullptr);
    auto sequencer = std::make_shared<FlowSequencer>();
    auto loader = sequencer->CreateState<LoaderState>("loader", "", "", nullptr);
    // Gives the loader somewhere to go; with no next state, staying put would prove nothing.
    auto next = sequencer->CreateState("next", "", "", nullptr);
    // The transition has no conditions, so only the failed initialization can hold the loader
    // back.
    loader->GoesTo(next, StateExitType::Exit, {});
    sequencer->SetState("loader", false, StateExitType::Exit);
    // A few frames leave room for a late completion, which would move the flow to "next".
    world.Step(3);
    EXPECT_EQ(sequencer->CurrentState()->StateAlias(), "loader")
        << testing::PrintToString(log->Messages(engine::LogLevel::Info));
    // The message must name both the service and the status it reported.
    EXPECT_TRUE(log->Contains("Initialization failed on Tests.Loader.FailingService with Failed."))
        << testing::PrintToString(log->Messages(engine::LogLevel::Error));
    // The loader state was created with an empty screen name; that is logged as well and does not
    // stop the queue from running.
    EXPECT_TRUE(log->Contains("no loader template"));
}

}  // namespace
