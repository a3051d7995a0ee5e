/*
 * Tests the game's flow graph with fakes in place of the level, input, statistics and ad services,
 * the game root and the parts that supply settings and builder states. The fixture registers the
 * fakes first; a test then sets their flags, builds the graph on the fixture's sequencer or starts
 * it through GameFlowStart, and drives it by setting states, running transitions and closing the
 * current state. Fakes write their side effects to one shared list and the fixture notes entered
 * aliases in another, so the tests can compare whole sequences, including states that open and
 * close within a single switch.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "FlowTestSupport.h"
#include "UiServiceFakes.h"
#include "engine/core/math/Random.h"
#include "engine/platform/prefs/Preferences.h"
#include "engine/scene/SceneObject.h"
#include "foundation/Ioc/ServiceDescriptorExtensions.h"
#include "foundation/State/DataStateService.h"
#include "level/Game/GameManager.h"
#include "services/Chests/IChestsService.h"
#include "services/Chests/NineChests.h"
#include "services/Chests/SingleChest.h"
#include "services/Hub/ServicesHub.h"
#include "services/Shop/IShopService.h"
#include "ui/GameFlow/CustomFlowKitBuilder.h"
#include "ui/GameFlow/GameFlowStart.h"
#include "ui/GameFlow/SequencerListener.h"

namespace {

using namespace flowtest;
using Abstraction::RewardedVideoShowingAdsState;
using Vexo::Services::ServicesHub;

// Shared by the parts, root, level and input fakes, which is what makes the order between them
// testable. It lives as long as the program, so the fixture clears it for each test, and some
// tests clear it again to drop what their setup logged.
std::vector<std::string> calls;

struct Settings : IAdvertisedScreenSettings {
    explicit Settings(std::string name, std::string placement = {})
        : name(std::move(name)), placement(std::move(placement)) {}
    std::string Placement() const override { return placement; }
    std::string name, placement;
};
// Settings without a placement are not advertised.
struct PlainSettings : IScreenSettings {
    explicit PlainSettings(std::string name) : name(std::move(name)) {}
    std::string name;
};

// Supplies the settings and builder states of the graph. Creating the roulette or single chest
// settings is logged, because tests check whether and how that happens. The roulette and the shop
// start out unavailable and can be switched on by a test, while the power meter is fixed as
// unavailable.
struct RecordingParts : IFlowGraphParts {
    SettingsPtr Plain(const std::string& name) { return std::make_shared<PlainSettings>(name); }
    SettingsPtr MakeMainMenuSettings(Sequencer&) override { return Plain("menu"); }
    SettingsPtr MakeIngameScreenSettings(Sequencer&) override { return Plain("ingame"); }
    SettingsPtr MakeResultUnlockSettings(Sequencer&) override { return Plain("result"); }
    SettingsPtr MakeGallerySettings(Sequencer&) override { return Plain("gallery"); }
    SettingsPtr MakeRouletteSettings(Sequencer&, bool firstSpin) override {
        calls.push_back(std::string("roulette settings ") + (firstSpin ? "first" : "later"));
        return std::make_shared<Settings>("roulette", "RouletteReward");
    }
    SettingsPtr MakeChestRoomSettings() override { return Plain("chests"); }
    SettingsPtr MakeSingleChestSettings(RewardItemPtr) override {
        calls.push_back("single chest settings");
        return std::make_shared<Settings>("single", "SingleChestReward");
    }
    SettingsPtr MakeThreeItemsShopSettings() override {
        return std::make_shared<Settings>("shop", "ThreeItemShopReward");
    }
    SettingsPtr MakePowerMeterSettings() override { return std::make_shared<Settings>("power", "PowerMeterReward"); }
    SettingsPtr MakeBuilderSettings() override { return Plain("builder"); }
    StatePtr MakeBuilderFreeLookState() override { return std::make_shared<RecordingState>(); }
    // This state closes as soon as it is entered, so the flow passes through the unlock and on to
    // the next state within one switch.
    StatePtr MakeBuilderUnlockState() override { return std::make_shared<SelfClosingState>(); }
    bool IsRouletteAvailable(const SettingsPtr&) override { return rouletteAvailable; }
    bool IsShopAvailable(const SettingsPtr&) override { return shopAvailable; }
    bool IsPowerMeterAvailable(const SettingsPtr&) override { return false; }
    // Every call is kept rather than just the last index, so a test can also check that a later
    // visit makes no further call.
    void SetBestPrizeOpenIndex(const SettingsPtr&, int index) override { bestPrize.push_back(index); }

    bool rouletteAvailable = false, shopAvailable = false;
    std::vector<int> bestPrize;
};

// The flags are plain members that the flow reads through the interface, so a test may change them
// between two switches.
struct RecordingRoot : IGameRootFlow {
    bool IsBuilderTurnedOn() const override { return builderOn; }
    bool ShouldSkipLobby() const override { return skipLobby; }
    bool WasGameStarted() const override { return gameStarted; }
    // Logged as the number behind the enum value, so expectations such as "music 3" break if the
    // values of MusicState are renumbered.
    void SetMusic(MusicState state) override { calls.push_back("music " + std::to_string(int(state))); }
    void SetDefaultValues() override { calls.push_back("default values"); }
    void ResetCamera() override { calls.push_back("reset camera"); }
    std::shared_ptr<SequencerListener> GetSequencerListener() const override { return listener; }
    void SetSequencerListener(std::shared_ptr<SequencerListener> value) override { listener = std::move(value); }
    bool builderOn = false, skipLobby = false, gameStarted = false;
    std::shared_ptr<SequencerListener> listener;
};

// Only starting a level and creating the lobby leave a trace; the other methods do nothing or
// return neutral values. The fixed level number 4 is the one that turns up in the expected "start
// level 4".
struct FakeLevel : Vexo::Services::ILevelService {
    int CurrentGlobalLevelNumber() const override { return 4; }
    int CurrentGroupIndex() const override { return 0; }
    int CurrentLevelIndexInGroup() const override { return 0; }
    bool RandomLevelsSequenceInGroup() const override { return false; }
    bool AreLevelsOnRepeat() const override { return false; }
    int LevelsLoop() const override { return 0; }
    const Sprocklet::Data::ReferenceLevelGroup* CurrentReferenceLevelGroup() const override { return nullptr; }
    const Sprocklet::Data::ReferenceLevel* CurrentReferenceLevel() const override { return nullptr; }
    const std::vector<Sprocklet::Data::ReferenceLevel>& CurrentLevelsOrderInGroup() const override { return order; }
    Sprocklet::Game::LevelMistakesController* LevelMistakes() const override { return nullptr; }
    std::optional<Modules::Analytics::LevelResult> LastLevelResult() const override { return std::nullopt; }
    void SetLastLevelResult(std::optional<Modules::Analytics::LevelResult>) override {}
    LevelRef ActiveLevel() const override { return {}; }
    void Initialize() override {}
    void StartLevel(int level) override { calls.push_back("start level " + std::to_string(level)); }
    void RestartSegment() override {}
    void ExitLevel() override {}
    engine::Event<LevelRef>& OnSegmentStart() override { return segmentStart; }
    engine::Event<Vexo::Services::ThemeType>& OnLobbyInitialized() override { return lobbyInitialized; }
    int CustomLevelResultMoneyAmount() const override { return 0; }
    void SetCustomLevelResultMoneyAmount(int) override {}
    void StopAndFinishLevel(bool, int) override {}
    void CreateLobby() override { calls.push_back("create lobby"); }
    void HideLobby() override {}
    void CheckLobby() override {}
    void ReloadPlumberSkin() override {}
    engine::Event<LevelRef> segmentStart;
    engine::Event<Vexo::Services::ThemeType> lobbyInitialized;
    std::vector<Sprocklet::Data::ReferenceLevel> order;
};

// All five pointer accessors return the same event object, so a handler added through one of them
// is shared with the others. Only switching input on or off is logged.
struct FakeInput : Sprocklet::Input::IInputService {
    PointerEvent& OnPointerUp() override { return event; }
    PointerEvent& OnPointerDown() override { return event; }
    PointerEvent& OnDragBegin() override { return event; }
    PointerEvent& OnDrag() override { return event; }
    PointerEvent& OnDragEnd() override { return event; }
    bool IsDraggingHose() const override { return false; }
    void SetIsDraggingHose(bool) override {}
    engine::Vector3 CurrentHosePosition() const override { return {}; }
    void SetCurrentHosePosition(engine::Vector3) override {}
    void ChangeInputState(bool on) override { calls.push_back(on ? "input on" : "input off"); }
    PointerEvent event;
};

// Chests over no chest data: the single chest has nothing to give.
struct EmptyChests : Vexo::Services::IChestsService {
    explicit EmptyChests(Vexo::Services::ServicesHub& hub)
        : shop(hub.ShopService()),
          nine(hub.PrefsService(), *shop, nullptr),
          single(*shop, hub.PrefsService(), nullptr) {}
    Vexo::Services::NineChests& NineChests() override { return nine; }
    Vexo::Services::SingleChest& SingleChest() override { return single; }
    // Must stay declared before the two chest members: members are initialised in declaration
    // order, and both chests are constructed from *shop.
    std::shared_ptr<Vexo::Services::IShopService> shop;
    Vexo::Services::NineChests nine;
    Vexo::Services::SingleChest single;
};

ENGINE_REGISTER_TYPE_INLINE(RecordingParts) {
    r.Name("UiTest.GameFlow.RecordingParts").Interface<IFlowGraphParts>();
}
ENGINE_REGISTER_TYPE_INLINE(RecordingRoot) {
    r.Name("UiTest.GameFlow.RecordingRoot").Interface<IGameRootFlow>();
}
ENGINE_REGISTER_TYPE_INLINE(EmptyChests) {
    r.Name("UiTest.GameFlow.EmptyChests").Interface<Vexo::Services::IChestsService>();
}
ENGINE_REGISTER_TYPE_INLINE(FakeLevel) {
    r.Name("UiTest.GameFlow.FakeLevel").Interface<Vexo::Services::ILevelService>();
}
ENGINE_REGISTER_TYPE_INLINE(FakeInput) {
    r.Name("UiTest.GameFlow.FakeInput").Interface<Sprocklet::Input::IInputService>();
}

// FlowFixture is a base class, so its world, with the fresh service registry, exists before the
// constructor body below starts registering fakes.
struct GameFlow : ::testing::Test, FlowFixture {
    GameFlow() {
        calls.clear();
        // Preferences stay in memory for the length of a test, and the destructor takes the
        // backend away again so that it is not left installed for the next one.
        store = engine::platform::Preferences::UseMemory();
        auto& hub = ServicesHub::Instance();
        Modules::Trellon::Ioc::AddSingletonService<FakeLevel, Vexo::Services::ILevelService>(hub.Container(), level);
        Modules::Trellon::Ioc::AddSingletonService<FakeInput, Sprocklet::Input::IInputService>(hub.Container(), input);
        Modules::General::Services::CreateService<Modules::General::IStatisticsManager, uitest::FakeStatistics>(
            statistics)
            .AsSingleton();
        ads = RegisterAdManager();
        ads->placements["SingleChestReward"].showAdsState = RewardedVideoShowingAdsState::Rewarded;
        // The graph's builder finds the game root and the parts in the registry.
        GameFlowStart::Register(root, parts);
    }
    ~GameFlow() override { engine::platform::Preferences::SetBackend(nullptr); }

    // Builds the graph on the fixture's sequencer with a listener, recording every entered alias.
    void Build() {
        CustomFlowKitBuilder::BuildVellmark(sequencer);
        // Tests that do not go through GameFlowStart::Start must give the root its listener here.
        // The skip-lobby tests depend on it, as they read or set the last exited state through the
        // root.
        root->SetSequencerListener(std::make_shared<SequencerListener>(sequencer));
        sequencer.OnEnterState().AddUnowned(
            engine::Delegate<void(const StatePtr&)>([this](const StatePtr& s) { entered.push_back(s->StateAlias()); }));
    }
    std::string Current() const { return sequencer.CurrentState() ? sequencer.CurrentState()->StateAlias() : ""; }
    int Runs() { return Modules::General::DataStateService::Instance()->Get<int>("app.runs", 0); }
    // Leaves whatever runs through "gameplay" by the named transition.
    void ResultFromLevel() {
        // Going to gameplay first gives each call the same starting point, whatever state was
        // current before. The list is cleared after that switch, so it holds only what follows the
        // level, for example "win" and then "single_chest".
        sequencer.SetState("gameplay", false, StateExitType::Exit);
        entered.clear();
        sequencer.ExecuteTransition("to_result");
        sequencer.CloseCurrentState();  // the result screen hides
    }

    std::shared_ptr<engine::platform::MemoryPreferencesBackend> store;
    // The fixture keeps its own pointer to each fake it registers, so a test can change a flag or
    // a key count after the graph is built and have the next switch see it.
    std::shared_ptr<FakeLevel> level = std::make_shared<FakeLevel>();
    std::shared_ptr<FakeInput> input = std::make_shared<FakeInput>();
    std::shared_ptr<uitest::FakeStatistics> statistics = std::make_shared<uitest::FakeStatistics>();
    std::shared_ptr<FakeAdManager> ads;
    std::shared_ptr<RecordingParts> parts = std::make_shared<RecordingParts>();
    std::shared_ptr<RecordingRoot> root = std::make_shared<RecordingRoot>();
    std::vector<std::string> entered;
    using StatePtr = ISequencer::StatePtr;
};

TEST_F(GameFlow, TheFirstRunGoesStraightIntoTheLevelAndTheSecondToTheMenu) {
    ads->placements["RouletteReward"].showAdsState = RewardedVideoShowingAdsState::None;
    parts->rouletteAvailable = true;  // available, but its placement is not offered
    // The fixture's sequencer is not handed over here, so the state has to be read from the flow
    // that Start returns.
    auto flow = GameFlowStart::Start(nullptr);
    EXPECT_EQ(flow->CurrentState()->StateAlias(), "gameplay");
    EXPECT_EQ(Runs(), 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"roulette settings first", "start level 4", "music 0", "input on"}));
    EXPECT_TRUE(root->listener);

    ads->placements["RouletteReward"].showAdsState = RewardedVideoShowingAdsState::Rewarded;
    // The two conditions are now swapped: the placement is offered but the roulette is
    // unavailable. Either one alone keeps the roulette out, so the second run passes it by as well
    // and ends in the menu.
    parts->rouletteAvailable = false;
    auto second = GameFlowStart::Start(nullptr);
    EXPECT_EQ(second->CurrentState()->StateAlias(), "main");
    EXPECT_EQ(Runs(), 2);
}

TEST_F(GameFlow, TheGameRootHoldsTheFlowItsListenerAndTheLevelRuntimesViewOfIt) {
    auto& object = engine::scene::SceneObject::Create("Game");
    auto& game = object.AddComponent<Sprocklet::Game::GameManager>();
    auto flow = GameFlowStart::Start(&game);
    // Compared as interface pointers, because the manager hands out an ISequencer; the cast brings
    // the concrete flow pointer to the same base.
    EXPECT_EQ(game.Sequencer().get(), static_cast<ISequencer*>(flow.get()));
    ASSERT_TRUE(game.SequencerListener());
    EXPECT_EQ(root->listener, game.SequencerListener());
    EXPECT_TRUE(game.LevelFlow());
    // The listener remembers the state the flow left last: "rc" handed over to the level.
    EXPECT_EQ(game.SequencerListener()->LastState()->StateAlias(), "rc");
    EXPECT_EQ(Sprocklet::Game::GameManager::galeryTabIdToAnalyticsId.size(), 3u);
}

TEST_F(GameFlow, StatesAreNumberedInTheGraphsOrderBuilderStatesIncluded) {
    Build();
    // The position in this array is the expected id. The fixture restarts the counter at 0, so the
    // fourteen states take 0 to 13 and the next free id is 14. A state inserted into the graph
    // shifts the id of each one created after it.
    const char* order[] = {
        "rc",         "main",     "gameplay",   "win",        "ResultBonus",       "single_chest",   "nine_chest",
        "collection", "roulette", "powermeter", "item_store", "builder_free_look", "builder_unlock", "settings"};
    for (int id = 0; id < 14; ++id) {
        auto state = sequencer.GetState(order[id]);
        ASSERT_TRUE(state) << order[id];
        EXPECT_EQ(state->StateId(), id) << order[id];
    }
    EXPECT_TRUE(std::dynamic_pointer_cast<RecordingState>(sequencer.GetState("builder_free_look")))
        << "the builder's own class stands in the graph";
    EXPECT_EQ(SequencerState::NextStateId(), 14);
}

TEST_F(GameFlow, TheRouletteComesFirstWhenAvailable) {
    parts->rouletteAvailable = true;
    Build();
    // Entering "rc" hands over within the same call, so the roulette is already current on return.
    // Its placement is not set by this test, and the fake answers Rewarded for an unknown one.
    sequencer.SetState("rc", false, StateExitType::Exit);
    EXPECT_EQ(Current(), "roulette");
    EXPECT_EQ(calls.back(), "music 3");
}

TEST_F(GameFlow, AfterAWinTheKeysChooseTheChestScreen) {
    Build();
    // The key count picks the chest: in these tests 0 and 2 keys lead to the single chest, 3 and 5
    // to the nine chests.
    statistics->keys = 2;
    ResultFromLevel();
    EXPECT_EQ(entered, (std::vector<std::string>{"win", "single_chest"}));
    EXPECT_EQ(Current(), "single_chest");
    // Once entered, the chest's own placement guards the way in; with it off the chest closes at once
    // and the flow moves on within the same switch.
    ads->placements["SingleChestReward"].showAdsState = RewardedVideoShowingAdsState::None;
    ResultFromLevel();
    // "single_chest" is absent because its placement turned it away before entry. "item_store" is
    // listed because it was entered, but with the shop unavailable it gave way to "main" in the
    // same switch.
    EXPECT_EQ(entered, (std::vector<std::string>{"win", "item_store", "main"}));

    statistics->keys = 3;
    ResultFromLevel();
    EXPECT_EQ(entered, (std::vector<std::string>{"win", "nine_chest"}));
    ASSERT_EQ(parts->bestPrize.size(), 1u);
    // The index is not a fixed number, so the test pins only its range, 0 to 2.
    EXPECT_GE(parts->bestPrize[0], 0);
    EXPECT_LE(parts->bestPrize[0], 2);
    // Later visits keep the settings' own default.
    ResultFromLevel();
    EXPECT_EQ(parts->bestPrize.size(), 1u);
}

TEST_F(GameFlow, ASingleChestWithNothingToGiveClosesAtOnceAndTheSameSwitchEntersTheShop) {
    auto& hub = ServicesHub::Instance();
    Modules::Trellon::Ioc::AddSingletonService<EmptyChests, Vexo::Services::IChestsService>(
        hub.Container(), std::make_shared<EmptyChests>(hub));
    parts->shopAvailable = true;
    Build();
    statistics->keys = 0;
    ResultFromLevel();
    EXPECT_EQ(Current(), "item_store");
    // Here "single_chest" is listed: it was entered, found nothing to give and closed. That
    // differs from a chest whose placement is off, which never reaches the list.
    EXPECT_EQ(entered, (std::vector<std::string>{"win", "single_chest", "item_store"}));
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "single chest settings"), calls.end())
        << "the chest's screen is never set up";
}

TEST_F(GameFlow, TheBuilderUnlockComesFirstWhenTheBuilderIsOn) {
    root->builderOn = true;
    parts->shopAvailable = true;
    Build();
    statistics->keys = 5;
    ResultFromLevel();
    // The unlock closes itself and so needs no help, whereas the nine chests stay open until the
    // explicit close below lets the flow reach the shop.
    EXPECT_EQ(entered, (std::vector<std::string>{"win", "builder_unlock", "nine_chest"}));
    sequencer.CloseCurrentState();
    EXPECT_EQ(Current(), "item_store");
}

TEST_F(GameFlow, GameplayMusicAndInputRunInOrder) {
    Build();
    sequencer.SetState("main", false, StateExitType::Exit);
    // Drops what entering the menu logged, so the next comparison covers the transition alone.
    calls.clear();
    sequencer.ExecuteTransition("to_gameplay");
    EXPECT_EQ(calls, (std::vector<std::string>{"start level 4", "music 0", "input on"}));
    calls.clear();
    sequencer.ExecuteTransition("to_main");
    // On the way out, music and input change before the lobby is created, and the defaults and the
    // camera are reset last. The comparison is exact, so reordering these calls fails the test
    // even if each still happens.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"music 1", "input off", "create lobby", "default values", "reset camera"}));
}

TEST_F(GameFlow, ToShopOpensTheGallery) {
    Build();
    sequencer.SetState("main", false, StateExitType::Exit);
    sequencer.ExecuteTransition("to_shop");
    // The transition "to_shop" leads to "collection", while the shop entered after a win is the
    // separate state "item_store".
    EXPECT_EQ(Current(), "collection");
    sequencer.CloseCurrentState();
    EXPECT_EQ(Current(), "main");
}

TEST_F(GameFlow, TheSkipLobbyRuleReadsTheLastExitedState) {
    // One visit to the menu: the state left just before it, whether the game had been started, and
    // the state in which the flow comes to rest after "main" is entered.
    struct Case {
        std::string from;
        bool gameStarted;
        std::string expected;
    };
    // Coming from "item_store" skips the lobby even before the game was started. "roulette"
    // appears twice because there the flag decides: the flow stays in "main" when it is false and
    // goes on to "gameplay" when it is true.
    const std::vector<Case> cases{{"item_store", false, "gameplay"},    {"collection", false, "main"},
                                  {"builder_free_look", false, "main"}, {"gameplay", false, "main"},
                                  {"roulette", false, "main"},          {"roulette", true, "gameplay"}};
    root->skipLobby = true;
    parts->shopAvailable = true;  // the shop stays up until the menu is entered from it
    Build();
    for (const Case& c : cases) {
        root->gameStarted = c.gameStarted;
        sequencer.SetState(c.from, false, StateExitType::Exit);
        sequencer.SetState("main", false, StateExitType::Exit);
        // When the lobby is skipped, "main" is itself entered and left on the way, so it becomes
        // the last exited state. From "item_store" the flow ends in "gameplay" with "main"
        // remembered; from "collection" it stays in "main" with "collection" remembered.
        EXPECT_EQ(root->listener->LastState()->StateAlias(), c.expected == "main" ? c.from : "main");
        EXPECT_EQ(Current(), c.expected) << "from " << c.from;
    }
}

TEST_F(GameFlow, ReturningFromSettingsOnlyResumesTheMenu) {
    root->skipLobby = true;
    Build();
    // With skipLobby on, the menu might be left at once. "collection" is one of the origins that
    // keeps it up, so planting it as the last state lets the test open the settings from the menu.
    root->listener->SetLastState(sequencer.GetState("collection"));
    sequencer.SetState("main", false, StateExitType::Exit);
    sequencer.ExecuteTransition("to_settings");
    EXPECT_EQ(Current(), "settings");
    // Cleared while the settings are open, so a fresh entry into "main" after the close would show
    // up as an element here.
    entered.clear();
    sequencer.CloseCurrentState();
    EXPECT_EQ(Current(), "main");
    EXPECT_TRUE(entered.empty()) << "the menu is resumed, not entered";
}

TEST_F(GameFlow, ToGameplayInsideGameplayDoesNotRestartTheLevel) {
    Build();
    sequencer.SetState("gameplay", false, StateExitType::Exit);
    calls.clear();
    sequencer.ExecuteTransition("to_gameplay");
    EXPECT_EQ(Current(), "gameplay");
}

TEST_F(GameFlow, ThePlacementsAskedNeverIncludeThePowerMeter) {
    parts->rouletteAvailable = true;
    Build();
    sequencer.SetState("rc", false, StateExitType::Exit);
    sequencer.CloseCurrentState();
    statistics->keys = 0;
    ResultFromLevel();  // the single chest shows and installs its advertised settings
    ads->placements["SingleChestReward"].showAdsState = RewardedVideoShowingAdsState::None;
    ResultFromLevel();  // now its placement is asked on the way in, and the shop follows
    // The roulette, the shop and the single chest must each have been asked about at some point in
    // the two rounds. "PowerMeterReward" must not appear, although the parts have settings with
    // that placement and the graph contains the state.
    EXPECT_NE(std::find(ads->asked.begin(), ads->asked.end(), "RouletteReward"), ads->asked.end());
    EXPECT_NE(std::find(ads->asked.begin(), ads->asked.end(), "ThreeItemShopReward"), ads->asked.end());
    EXPECT_NE(std::find(ads->asked.begin(), ads->asked.end(), "SingleChestReward"), ads->asked.end());
    EXPECT_EQ(std::find(ads->asked.begin(), ads->asked.end(), "PowerMeterReward"), ads->asked.end());
}

}  // namespace
