// The level service: the group walk, the stars, the result hand-over and the lobby.
#include <set>

#include "LevelWorld.h"
#include "engine/core/base/Log.h"
#include "level/Collectibles/LevelCollectiblesHandler.h"
#include "level/Service/LevelMistakesController.h"

namespace LevelTest {
namespace {

using Modules::Analytics::LevelResult;

// Levels are counted two ways here: the player data and the case tables use 1-based numbers, while
// SetCurrentGlobalLevelNumber and StartLevel take 0-based ones, so level 4 is passed as 3.
class LevelServiceTest : public LevelWorld {
protected:
    // Maps stored level `level` (1-based) from a fresh service start.
    void MapFresh(int level) {
        // The stored level has to be in place before Initialize, which maps from it. With groups
        // {2, 2}, MapFresh(3) lands on group 1, index 0.
        Hub().PlayerDataService()->SetCurrentLevel(level);
        Service().Initialize();
    }
    std::vector<std::string> OrderIds() {
        std::vector<std::string> ids;
        // Reads the order the service built for its current group, not the authored list in the
        // data, so a shuffle shows up here.
        for (const auto& l : Service().CurrentLevelsOrderInGroup()) ids.push_back(l.Id());
        return ids;
    }
};

TEST_F(LevelServiceTest, TwoGroupsMapLevelsInOrderThenRepeatShuffled) {
    SetGroups({3, 2});
    Service().Initialize();
    struct Case {
        int level, group, index;
        bool repeat;
    };
    // The five levels form one pass. Level 6 is 0-based 5, and 5 - 5 = 0 puts it back on group 0,
    // index 0. Level 9 is 0-based 8, and 8 - 5 = 3 is just past the three levels of group 0, so it
    // falls on group 1, index 0.
    const Case cases[] = {{1, 0, 0, false}, {2, 0, 1, false}, {3, 0, 2, false}, {4, 1, 0, false},
                          {5, 1, 1, false}, {6, 0, 0, true},  {9, 1, 0, true}};
    for (const Case& c : cases) {
        Service().SetCurrentGlobalLevelNumber(c.level - 1);
        EXPECT_EQ(Service().CurrentGroupIndex(), c.group) << c.level;
        EXPECT_EQ(Service().CurrentLevelIndexInGroup(), c.index) << c.level;
        EXPECT_EQ(Service().AreLevelsOnRepeat(), c.repeat) << c.level;
        EXPECT_EQ(Service().RandomLevelsSequenceInGroup(), c.repeat) << c.level;
        ASSERT_NE(Service().CurrentReferenceLevelGroup(), nullptr);
        EXPECT_EQ(Service().CurrentReferenceLevelGroup()->Id(), "g" + std::to_string(c.group));
        // On a repeat pass the order in the group is random, so an index no longer tells which id
        // to expect; the group id above still holds.
        if (!c.repeat) {
            ASSERT_NE(Service().CurrentReferenceLevel(), nullptr);
            EXPECT_EQ(Service().CurrentReferenceLevel()->Id(),
                      "g" + std::to_string(c.group) + "l" + std::to_string(c.index));
        }
    }
}

// From the second pass on a rebuilt group order is a shuffle: always the same levels, and over many
// rebuilds not always the authored order.
TEST_F(LevelServiceTest, SecondPassRebuildsTheGroupShuffled) {
    SetGroups({3, 2});
    const std::set<std::string> group0{"g0l0", "g0l1", "g0l2"};
    bool reordered = false;
    // Three levels have six orders. If each is equally likely, 30 rounds that all give the
    // authored order have a chance of (1/6)^30, so a failure by bad luck can be ruled out.
    for (int round = 0; round < 30; ++round) {
        // Going through group 1 first is what forces a new order for group 0 in each round; a jump
        // within the same group keeps the order it had.
        Service().SetCurrentGlobalLevelNumber(3);  // group 1, first pass
        Service().SetCurrentGlobalLevelNumber(5);  // group 0 again, second pass
        const auto ids = OrderIds();
        EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()), group0);
        reordered = reordered || ids != std::vector<std::string>{"g0l0", "g0l1", "g0l2"};
    }
    EXPECT_TRUE(reordered);
}

TEST_F(LevelServiceTest, OneGroupKeepsItsOrderAcrossPassesUntilTheServiceStartsAgain) {
    SetGroups({4});
    MapFresh(1);
    const std::vector<std::string> authored{"g0l0", "g0l1", "g0l2", "g0l3"};
    EXPECT_EQ(OrderIds(), authored);
    // With four levels, 0-based 4 wraps to index 0 of the same group. Since the group does not
    // change, the order is not rebuilt, although the service now counts as being on repeat.
    Service().SetCurrentGlobalLevelNumber(4);  // level 5: second pass, same group
    EXPECT_TRUE(Service().AreLevelsOnRepeat());
    EXPECT_EQ(Service().CurrentLevelIndexInGroup(), 0);
    EXPECT_EQ(OrderIds(), authored);
}

TEST_F(LevelServiceTest, LevelsLoopCountsPassesOverAllLevels) {
    SetGroups({6, 4});
    // Ten levels make one pass, so the loop is (level - 1) / 10 + 1 in whole numbers: 10 gives 1,
    // 11 gives 2 and 21 gives 3. No Initialize stands between the two calls, so the value has to
    // follow the stored level directly.
    for (auto [level, loop] : {std::pair{1, 1}, {10, 1}, {11, 2}, {21, 3}}) {
        Hub().PlayerDataService()->SetCurrentLevel(level);
        EXPECT_EQ(Service().LevelsLoop(), loop) << level;
    }
    // Without levels there is no pass length to divide by, and the answer falls back to the first
    // loop.
    SetGroups({});
    EXPECT_EQ(Service().LevelsLoop(), 1);
}

TEST_F(LevelServiceTest, AnUnchangedLevelNumberDoesNotRemap) {
    SetGroups({2, 2});
    MapFresh(3);
    ASSERT_EQ(Service().CurrentGroupIndex(), 1);
    SetGroups({4});  // the data changed under the service: only a real change of level remaps
    // 0-based 2 is the level already mapped by MapFresh(3), so the group stays 1 although the new
    // data has one group.
    Service().SetCurrentGlobalLevelNumber(2);
    EXPECT_EQ(Service().CurrentGroupIndex(), 1);
    // A new number maps against the new data: 0-based 3 in a single group of four is index 3.
    Service().SetCurrentGlobalLevelNumber(3);
    EXPECT_EQ(Service().CurrentGroupIndex(), 0);
    EXPECT_EQ(Service().CurrentLevelIndexInGroup(), 3);
}

TEST_F(LevelServiceTest, TheWalkStopsOnDataWithoutLevelsAndClampsALevelBelowOne) {
    // No groups at all and groups that are all empty are different shapes of data with the same
    // total of zero. A walk that subtracts group sizes until the level fits would not end on
    // either.
    for (std::vector<int> sizes : {std::vector<int>{}, std::vector<int>{0, 0}}) {
        SetGroups(sizes);
        // A new capture for each round keeps the count at one error per mapping. It is checked
        // before StartLevel, which logs as well.
        engine::CaptureLog log;
        MapFresh(4);
        EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u)
            << ::testing::PrintToString(log->Messages(engine::LogLevel::Error));
        EXPECT_EQ(Service().CurrentGroupIndex(), -1);
        EXPECT_EQ(Service().CurrentReferenceLevel(), nullptr);
        Service().StartLevel(3);  // nothing to load: logged, no level
        EXPECT_EQ(Running(), nullptr);
    }
    SetGroups({2});
    engine::CaptureLog log;
    // Level 0 is raised to 1, and the corrected value is also written back to the player data.
    MapFresh(0);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u)
        << ::testing::PrintToString(log->Messages(engine::LogLevel::Error));
    EXPECT_EQ(Hub().PlayerDataService()->CurrentLevel(), 1);
    EXPECT_EQ(Service().CurrentLevelIndexInGroup(), 0);
}

TEST(LevelMistakesControllerTest, StarsByThresholds) {
    struct Case {
        int three, one, mistakes, stars;
    };
    // The three-star value is matched exactly and is not an upper limit: with 1 and 3 as settings,
    // no mistakes give 2 stars and one mistake gives 3. The one-star value is a lower limit, so
    // both 2 and 5 mistakes against 2 give 1 star. The three-star match comes first, as {0, 0, 0,
    // 3} shows. Everything else is 2 stars.
    const Case cases[] = {{0, 2, 0, 3}, {0, 2, 1, 2}, {0, 2, 2, 1}, {0, 2, 5, 1}, {0, 0, 0, 3},
                          {0, 0, 1, 1}, {1, 3, 0, 2}, {1, 3, 1, 3}, {1, 3, 2, 2}};
    for (const Case& c : cases) {
        auto data = std::make_shared<Sprocklet::Data::LevelsData>();
        data->mistakesForThreeStars = c.three;
        data->mistakesForOneStar = c.one;
        Sprocklet::Game::LevelMistakesController controller(data);
        controller.AddMistake(true);  // a won segment counts nothing
        for (int i = 0; i < c.mistakes; ++i) controller.AddMistake(false);
        EXPECT_EQ(controller.GetStarsCountForLevel(), c.stars) << c.three << " " << c.one << " " << c.mistakes;
    }
}

// Plays a single group of three levels, normal, bonus and normal, so that the kind of the next
// level can be seen to pick the state, the transition and the money settings after a win.
class FinishTest : public LevelServiceTest {
protected:
    void SetUp() override {
        LevelServiceTest::SetUp();
        // In order, the tests below read these as 10 coins per star for a normal level, 25 for a
        // bonus level, then the ad multipliers 3 and 5.
        levels->moneySettings = {10, 25, 3, 5, 1};
        auto bonus = MakeLevel("bonus", {"Room"}, LevelContentType::Thief);
        SetLevels({MakeLevel("first", {"Room"}), bonus, MakeLevel("third", {"Room"})});
        // A leftover from earlier play. If the hand-over still used it, the first win would pay 7
        // + 50 = 57 coins and not 50.
        Sprocklet::Game::LevelCollectiblesHandler::SetCollectedCoins(7);
        // Comes after SetLevels, because the mapping reads the level list at this point.
        Service().Initialize();
    }
    // Plays the level of 0-based number `level` and ends it with `mistakes` failed segments.
    void FinishLevel(int level, bool isWin, int mistakes) {
        // The mistakes have to be added after the start, because starting a level sets the count
        // back to zero.
        Service().StartLevel(level);
        for (int i = 0; i < mistakes; ++i) Service().LevelMistakes()->AddMistake(false);
        Service().StopAndFinishLevel(isWin, 0);
    }
};

TEST_F(FinishTest, AWinRaisesTheEventWhileTheLevelLivesThenStoresTheNextLevelAndHandsOver) {
    auto& levelEvents = Hub().GameEventService()->LevelEvents();
    bool levelAliveAtFinish = false;
    std::vector<LevelResult> finished;
    // The level must be looked up inside the handler: by the time StopAndFinishLevel returns it is
    // gone, so a check after the call could not tell the order of event and teardown.
    levelEvents.LevelFinished.Add(engine::Owner::Global(), [&](LevelResult r) {
        finished.push_back(r);
        levelAliveAtFinish = Running() != nullptr;
    });
    int exits = 0;
    Hub().GameEventService()->ResultEvents().PreparingLevelExit.Add(engine::Owner::Global(), [&] { ++exits; });
    // Set to true first, so that finding false afterwards proves the win cleared it.
    Hub().PlayerDataService()->SetWasMenuAnimationShown(true);

    FinishLevel(0, true, 1);

    EXPECT_EQ(finished, std::vector<LevelResult>{LevelResult::Complete});
    EXPECT_TRUE(levelAliveAtFinish);
    EXPECT_EQ(Running(), nullptr);
    EXPECT_EQ(Hub().PlayerDataService()->CurrentLevel(), 2);
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(Hub().PlayerDataService()->WasMenuAnimationShown());
    EXPECT_EQ(Service().LastLevelResult(), LevelResult::Complete);
    // The next level is a bonus level: its state, its transition and the bonus money settings.
    ASSERT_EQ(flow->settings.size(), 1u);
    EXPECT_EQ(flow->settings[0].first, "ResultBonus");
    EXPECT_EQ(flow->transitions, std::vector<std::string>{"ResultBonus"});
    const auto& s = *flow->settings[0].second;
    // One mistake lies between the thresholds 0 and 2 from the base SetUp, which makes 2 stars.
    EXPECT_EQ(s.StarsReward(), 2);
    EXPECT_EQ(s.CoinsReward(), 0 + 2 * 25);  // a completed level without coins replaces the 7
    EXPECT_EQ(s.CoinsRewardMultiplier(), 5);
    EXPECT_EQ(s.CurrentShapeStarsCount(), 1);
    // The settings hold a function here, not a number, hence the second pair of brackets;
    // OnGetCoins, GetCurrency and OnHide below work the same way.
    EXPECT_EQ(s.NextShapeStarsCount()(), 1);
    EXPECT_FALSE(s.FirstShowStarsReward());
    EXPECT_EQ(s.GetStarsRewardType(), Modules::UiKit::StarsRewardType::Builder);
}

TEST_F(FinishTest, ANormalNextLevelGoesToWinAndTheSettingsPayThroughTheCurrency) {
    FinishLevel(1, true, 0);  // the bonus level; the one after it is normal
    EXPECT_EQ(Hub().PlayerDataService()->CurrentLevel(), 3);
    ASSERT_EQ(flow->settings.size(), 1u);
    EXPECT_EQ(flow->settings[0].first, "win");
    EXPECT_EQ(flow->transitions, std::vector<std::string>{"to_result"});
    const auto& s = *flow->settings[0].second;
    // A level without mistakes earns 3 stars at the normal rate of 10, which makes 30 coins.
    EXPECT_EQ(s.CoinsReward(), 0 + 3 * 10);
    EXPECT_EQ(s.CoinsRewardMultiplier(), 3);
    EXPECT_EQ(s.CurrentStarsCount(), Hub().CurrencyService()->GetStars());

    auto currency = Hub().CurrencyService();
    // The starting balance is read first, so the checks compare differences and do not depend on
    // what a new player owns.
    const int before = currency->GetMoney();
    s.OnGetCoins()(30, "finish_level", "reward");
    // The amount passed in is paid as it stands, with no multiplier applied by the callback: 30 +
    // 60 raises the balance by 90.
    s.OnGetCoinsAd()(60, "finish_level", "bonus_reward_ad");
    EXPECT_EQ(currency->GetMoney(), before + 90);
    EXPECT_EQ(s.GetCurrency()(), before + 90);
    // Hiding the result closes the current flow state, which the fake flow counts.
    s.OnHide()();
    EXPECT_EQ(flow->closes, 1);
}

TEST_F(FinishTest, ALossKeepsTheLevelAndRaisesNoLevelEvent) {
    int finishedEvents = 0;
    Hub().GameEventService()->LevelEvents().LevelFinished.Add(engine::Owner::Global(),
                                                              [&](LevelResult) { ++finishedEvents; });
    // Three mistakes are past the one-star limit of 2, so even the lost level is handed over with
    // 1 star. The event, by contrast, is kept for wins.
    FinishLevel(0, false, 3);
    EXPECT_EQ(finishedEvents, 0);
    EXPECT_EQ(Running(), nullptr);
    EXPECT_EQ(Hub().PlayerDataService()->CurrentLevel(), 1);
    EXPECT_EQ(Service().LastLevelResult(), LevelResult::Fail);
    ASSERT_EQ(flow->settings.size(), 1u);
    EXPECT_EQ(flow->settings[0].first, "win");  // the level just played is not a bonus level
    EXPECT_EQ(flow->settings[0].second->StarsReward(), 1);
    EXPECT_EQ(flow->transitions, std::vector<std::string>{"to_result"});
}

TEST_F(FinishTest, StartingALevelClearsTheLastResultAndCountsMistakesAfresh) {
    FinishLevel(0, false, 2);
    // The same level is started again straight after the loss, so the cleared result and the zero
    // count come from the start itself and not from a change of level.
    Service().StartLevel(0);
    EXPECT_EQ(Service().LastLevelResult(), std::nullopt);
    EXPECT_EQ(Service().LevelMistakes()->Mistakes(), 0);
    EXPECT_TRUE(game->WasGameStarted());
    Service().LevelMistakes()->AddMistake(false);
    Service().RestartSegment();  // a replay keeps the mistakes of the attempt
    EXPECT_EQ(Service().LevelMistakes()->Mistakes(), 1);
}

TEST_F(FinishTest, WithoutAFlowTheHandOverIsLoggedAndNothingIsFired) {
    // Takes away the flow that SetUp gave the game manager.
    game->SetLevelFlow(nullptr);
    engine::CaptureLog log;
    FinishLevel(0, true, 0);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u)
        << ::testing::PrintToString(log->Messages(engine::LogLevel::Error));
    // The win is stored even though the hand-over fails, so progress does not depend on a flow
    // being there.
    EXPECT_EQ(Hub().PlayerDataService()->CurrentLevel(), 2);
}

TEST_F(LevelServiceTest, TheLobbyIsCreatedOnceThenOnlyShownHiddenAndRefreshed) {
    SetGroups({1});
    Service().Initialize();
    std::vector<Vexo::Services::ThemeType> themes;
    // Subscribed before any lobby exists, so a premature event from CheckLobby would be caught
    // too.
    Service().OnLobbyInitialized().Add(engine::Owner::Global(),
                                       [&](Vexo::Services::ThemeType t) { themes.push_back(t); });
    Service().CheckLobby();  // no lobby yet
    EXPECT_TRUE(themes.empty());

    std::filesystem::create_directories(root / "Blueprints" / "Lobby");
    // The template has to be on disk before CreateLobby loads it. Its type string must match the
    // name registered in LevelWorld.cpp.
    std::ofstream(root / "Blueprints" / "Lobby" / "MenuLobby.json")
        << R"({"name": "MenuLobby", "components": [{"type": "LevelTest.FakeLobby", "fields": {}}]})";
    Service().CreateLobby();
    auto lobbies = engine::scene::FindObjectsOfType<FakeLobby>();
    ASSERT_EQ(lobbies.size(), 1u);
    FakeLobby* lobby = lobbies[0];
    EXPECT_EQ(&lobby->GetTransform().Parent()->GetSceneObject(), &game->GameRoot()->GetSceneObject());
    EXPECT_EQ(lobby->initialized, std::vector{Sprocklet::Upgrade::PlumberSkinType::None});
    EXPECT_EQ(themes.size(), 1u);

    // Starting a level switches the lobby off but does not destroy it, so the pointer taken above
    // stays usable for the checks that follow.
    Service().StartLevel(0);
    EXPECT_FALSE(lobby->GetSceneObject().ActiveSelf());
    // The second call finds the existing lobby, switches it on and initializes it again, hence one
    // object but two recorded calls.
    Service().CreateLobby();
    EXPECT_TRUE(lobby->GetSceneObject().ActiveSelf());
    EXPECT_EQ(engine::scene::FindObjectsOfType<FakeLobby>().size(), 1u);
    EXPECT_EQ(lobby->initialized.size(), 2u);
}

}  // namespace
}  // namespace LevelTest
