// The running level: the segment loop, the completion delay and the hand-over to the screen and the
// level service, from StartLevel to the result.
#include "LevelWorld.h"
#include "engine/core/base/Log.h"
#include "engine/tween/Tweens.h"
#include "level/Input/InputManager.h"
#include "level/Input/InputService.h"
#include "puzzle/Liquids/LiquidCameraController.h"
#include "services/Data/Levels/SandLevelsData.h"
#include "services/Themes/ThemesData.h"

namespace LevelTest {
namespace {

using Modules::Analytics::LevelResult;

// Each test plays the part of the screen. It stores levels with SetLevels, initializes the
// service, starts a level and completes its segment, then lets the completion delay run out with
// Advance. Only then does a turn appear in Screen().turns, and the level stays where it is until
// the test calls that turn's callback: true goes on to the next segment or finishes the level,
// false ends it as lost.
class RunningLevelTest : public LevelWorld {
protected:
    // The announcer sprites the levels data answers for a kind and a mechanic.
    void AddAnnouncers(bool forKind, bool forMechanic) {
        // The file has to exist under the test's own root before a level asks for the sprite.
        // copy_file is called without an overwrite option, so a second call under the same root
        // would throw.
        std::filesystem::create_directories(root / "Textures");
        std::filesystem::copy_file(
            std::filesystem::path(GAME_SOURCE_DIR) / "content" / "Tests" / "Render" / "Swatch.png",
            root / "Textures" / "Announcer.png");
        // Both tables point at the same picture, so the tests tell the announcers apart by which
        // table is filled and how many labels appear, not by the image.
        if (forKind) levels->startAnnouncersSprites.Add(LevelContentType::Bathroom, {"Textures/Announcer"});
        if (forMechanic) levels->mechanicAnnouncersSprites.Add(SpecialMechanicsType::Valve, {"Textures/Announcer"});
    }
    Sprocklet::Input::InputManager* Receiver() {
        // The hub hands out an interface, and the receiver is a member of the concrete service.
        // Another implementation gives null here, which InputOn has to handle.
        auto* service = dynamic_cast<Sprocklet::Input::InputService*>(Hub().Input().get());
        return service ? service->Receiver() : nullptr;
    }
    bool InputOn() {
        auto* receiver = Receiver();
        // A missing receiver also reads as input off, so an EXPECT_FALSE on this says something
        // only next to an earlier EXPECT_TRUE in the same test.
        return receiver && receiver->inputReceivingObject->IsEnabled();
    }
};

TEST_F(RunningLevelTest, TwoSegmentsRunFromStartLevelToTheResultHandOver) {
    SetLevels({MakeLevel("Level_1", {"Room", "Roomless"}), MakeLevel("Level_2", {"Room"})});
    std::vector<std::string> events;
    // The listeners go in before StartLevel because both events are raised inside that call. A
    // later subscription would miss the first "level" and "sub".
    auto& levelEvents = Hub().GameEventService()->LevelEvents();
    levelEvents.LevelStarted.Add(engine::Owner::Global(), [&] { events.push_back("level"); });
    levelEvents.SubLevelStarted.Add(engine::Owner::Global(), [&] { events.push_back("sub"); });
    int segmentStarts = 0;
    Service().OnSegmentStart().Add(engine::Owner::Global(), [&](auto level) {
        ++segmentStarts;
        // The service must already expose the new level when it raises this, so that a listener
        // can use either the argument or the running level.
        EXPECT_EQ(level.Get(), Running());
    });
    Service().Initialize();
    Service().StartLevel(0);

    Level* level = Running();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->GetSceneObject().Name(), "Level_1");
    EXPECT_EQ(level->GetTransform().Parent(), game->GameRoot());
    ASSERT_NE(Segment(), nullptr);
    EXPECT_EQ(Segment()->Id(), "Room");
    EXPECT_EQ(Segment()->GetLevel(), level);
    EXPECT_EQ(Segment()->tutorials, 1);
    EXPECT_EQ(camera->OrthographicSize(), 14.f);  // the tweener applied the segment's size
    EXPECT_EQ(second->OrthographicSize(), 14.f);
    EXPECT_TRUE(InputOn());
    // The order matters as well as the content: the level is announced before its first segment.
    EXPECT_EQ(events, (std::vector<std::string>{"level", "sub"}));
    EXPECT_EQ(segmentStarts, 1);
    ASSERT_EQ(ads->requests.size(), 1u);
    // The first segment is preceded by an ad request too. After the second segment starts the
    // count is 2, which makes one request per segment start.
    EXPECT_EQ(ads->requests[0], std::make_pair(AdModule::Interstitial, std::string("BeforeSegment")));
    EXPECT_EQ(level->GetStagesCount(), 2);

    // A room segment waits the room delay with input off and replay disabled.
    Segment()->Complete(true, LevelSegmentBase::LiquidType::Water);
    EXPECT_FALSE(Screen().canPressReplay);
    EXPECT_FALSE(InputOn());
    // The two advances bracket the room delay: nothing has come at 0.9 s, and the turn is there at
    // 1.1 s.
    Advance(0.9);
    EXPECT_TRUE(Screen().turns.empty());
    Advance(0.2);
    ASSERT_EQ(Screen().turns.size(), 1u);
    EXPECT_TRUE(Screen().turns[0].isWin);
    EXPECT_EQ(Screen().turns[0].segment, Segment());

    // Kept in a local because Segment() answers the next segment as soon as the callback has run.
    TestSegment* first = Segment();
    // The change of segment happens inside this call. No frame runs between it and the checks
    // below, so the old segment can still be read: it is disposed of and inactive.
    Screen().turns[0].callback(true);
    EXPECT_EQ(first->disposes, 1);
    EXPECT_FALSE(first->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(Hub().PlayerDataService()->WasFirstSegmentCompleted());
    ASSERT_NE(Segment(), nullptr);
    EXPECT_EQ(Segment()->Id(), "Roomless");
    EXPECT_EQ(level->CurrentSegmentIndex(), 1);
    EXPECT_EQ(camera->OrthographicSize(), 20.f);
    EXPECT_TRUE(InputOn());
    // Going on to another segment adds a "sub" but no second "level".
    EXPECT_EQ(events, (std::vector<std::string>{"level", "sub", "sub"}));
    EXPECT_EQ(ads->requests.size(), 2u);
    Step();

    // A roomless segment waits the shorter delay; continuing after the last one finishes the level.
    Segment()->Complete(true, LevelSegmentBase::LiquidType::Water);
    Advance(0.55);
    ASSERT_EQ(Screen().turns.size(), 2u);
    // There is no segment after index 1, so the same true answer that moved the level on before
    // now finishes it and hands over to the result.
    Screen().turns[1].callback(true);
    EXPECT_EQ(Running(), nullptr);
    // The player's level counts from 1 while StartLevel takes an index from 0, so winning index 0
    // moves the player from 1 to 2.
    EXPECT_EQ(Hub().PlayerDataService()->CurrentLevel(), 2);
    EXPECT_EQ(Service().LastLevelResult(), LevelResult::Complete);
    EXPECT_EQ(flow->transitions, std::vector<std::string>{"to_result"});
    ASSERT_EQ(flow->settings.size(), 1u);
    EXPECT_EQ(flow->settings[0].first, "win");
    EXPECT_EQ(flow->settings[0].second->StarsReward(), 3);
    // Running() is null at once, but the scene is searched for leftover levels only after a frame
    // has passed.
    Step();
    EXPECT_TRUE(engine::scene::FindObjectsOfType<Level>(true).empty());
}

// A loss ends the level even though a second segment is waiting. The player stays on level 1, and
// the flag for the first completed segment stays unset because that segment was not won.
TEST_F(RunningLevelTest, AFailedSegmentFinishesTheLevelAsLost) {
    SetLevels({MakeLevel("Level_1", {"Room", "Room"})});
    Service().Initialize();
    Service().StartLevel(0);
    Segment()->Complete(false, LevelSegmentBase::LiquidType::Acid);
    Advance(1.1);
    ASSERT_EQ(Screen().turns.size(), 1u);
    EXPECT_FALSE(Screen().turns[0].isWin);
    Screen().turns[0].callback(false);
    EXPECT_EQ(Running(), nullptr);
    EXPECT_EQ(Service().LastLevelResult(), LevelResult::Fail);
    EXPECT_EQ(Hub().PlayerDataService()->CurrentLevel(), 1);
    EXPECT_FALSE(Hub().PlayerDataService()->WasFirstSegmentCompleted());
}

TEST_F(RunningLevelTest, ADungeonLevelCountsCartsAndRebuildsTheMarksForEachNewSegment) {
    // Two templates are written that differ in their file name and cartsCount. The level refers to
    // them by file name, since the "name" inside is the same for both.
    for (auto [name, carts] : {std::pair{"Carts3", 3}, std::pair{"Carts5", 5}})
        std::ofstream(root / "Tests" / "Level" / (std::string(name) + ".json"))
            << R"({"name": "Carts", "components": [{"type": "LevelTest.StagedSegment", "fields": {"cartIndex": 1,
                   "cartsCount": )"
            << carts << "}}]}";
    SetLevels({MakeLevel("Dungeon_1", {"Carts3", "Carts5"}, LevelContentType::Dungeon)});
    Service().Initialize();
    Service().StartLevel(0);
    EXPECT_TRUE(Running()->ShouldUpdateScreenEachSegment());
    // The level has two segments, yet the answer is 3: in a dungeon the stages are the active
    // segment's carts, and the current stage is its cartIndex of 1.
    EXPECT_EQ(Running()->GetStagesCount(), 3);
    EXPECT_EQ(Running()->GetCurrentStageIndex(), 1);
    Running()->ActiveSegment()->Complete(true, LevelSegmentBase::LiquidType::None);
    Advance(1.1);
    Screen().turns[0].callback(true);
    // One entry, with the second template's 5 carts. The start of the first segment adds none, so
    // the marks are rebuilt only on the move to a new segment.
    EXPECT_EQ(Screen().stages, (std::vector<std::pair<int, LevelContentType>>{{5, LevelContentType::Dungeon}}));
}

TEST_F(RunningLevelTest, TheRoomlessDelayRunsWhileTheGameIsFrozen) {
    SetLevels({MakeLevel("Level_1", {"Roomless"})});
    Service().Initialize();
    Service().StartLevel(0);
    // With a time scale of 0, a delay counted in scaled time would never end. The turn still
    // arrives between 0.45 s and 0.55 s, so this delay has to run on unscaled time.
    engine::Time::SetTimeScale(0.f);
    Segment()->Complete(true, LevelSegmentBase::LiquidType::Water);
    Advance(0.45);
    EXPECT_TRUE(Screen().turns.empty());
    Advance(0.1);
    EXPECT_EQ(Screen().turns.size(), 1u);
}

TEST_F(RunningLevelTest, ASecondCompletionOnlyDisablesReplayAgain) {
    SetLevels({MakeLevel("Level_1", {"Room"})});
    Service().Initialize();
    Service().StartLevel(0);
    Segment()->Complete(true, LevelSegmentBase::LiquidType::Water);
    Advance(0.5);
    // Set back by hand so that the second completion has something to change. Otherwise the flag
    // would still be false from the first one and the check would prove nothing.
    Screen().canPressReplay = true;
    Segment()->Complete(false, LevelSegmentBase::LiquidType::Water);
    EXPECT_FALSE(Screen().canPressReplay);
    // One set for each call of Complete. The second call gets as far as disabling replay and no
    // further.
    EXPECT_EQ(Screen().replaySets, 2);
    Advance(0.6);  // the first delay's end, not a fresh one
    ASSERT_EQ(Screen().turns.size(), 1u);
    // Longer than a whole room delay, so a second delay started by the second completion would
    // have ended by now and added another turn.
    Advance(2.0);
    EXPECT_EQ(Screen().turns.size(), 1u);
}

TEST_F(RunningLevelTest, LeavingDuringTheDelayKillsItAndTellsNoScreen) {
    SetLevels({MakeLevel("Level_1", {"Room"})});
    Service().Initialize();
    Service().StartLevel(0);
    TestSegment* segment = Segment();
    segment->Complete(true, LevelSegmentBase::LiquidType::Water);
    Advance(0.5);
    // Half a second of the delay is left here. Leaving must end the tween itself, because its end
    // would otherwise report a turn for a level that is gone.
    Service().ExitLevel();
    EXPECT_EQ(segment->disposes, 1);
    EXPECT_FALSE(engine::tween::IsTweening(Level::DelayCompleteTweenId));
    // Runs well past the moment at which the delay would have ended, to show that nothing fires
    // late.
    Advance(2.0);
    EXPECT_TRUE(Screen().turns.empty());
}

TEST_F(RunningLevelTest, AReplayStartsAgainFromTheFirstSegmentWithoutTheLevelStartedEvent) {
    SetLevels({MakeLevel("Level_1", {"Room", "Room"})});
    int started = 0;
    Hub().GameEventService()->LevelEvents().LevelStarted.Add(engine::Owner::Global(), [&] { ++started; });
    Service().Initialize();
    Service().StartLevel(0);
    Segment()->Complete(true, LevelSegmentBase::LiquidType::Water);
    Advance(1.1);
    // Moves to the second segment first, so that the index of 0 after the replay shows a real
    // return to the start.
    Screen().turns[0].callback(true);
    Level* old = Running();
    // Despite its name this replaces the whole level: a new Level object runs from segment 0.
    // LevelStarted is not raised again, so the counter stays at 1.
    Service().RestartSegment();
    EXPECT_NE(Running(), old);
    EXPECT_EQ(Running()->CurrentSegmentIndex(), 0);
    EXPECT_EQ(started, 1);
}

TEST_F(RunningLevelTest, OnlyTheMechanicsAnnouncerShowsOnTheFirstSegmentAndAgainOnAReplay) {
    AddAnnouncers(true, true);
    // The level has a kind and a mechanic that both have an announcer. One label in total shows
    // that the two are alternatives and are not shown one after the other.
    SetLevels({MakeLevel("Level_1", {"Room", "Room"}, LevelContentType::Bathroom, SpecialMechanicsType::Valve)});
    Service().Initialize();
    Service().StartLevel(0);
    EXPECT_EQ(ui->announcer->labels.size(), 1u);
    EXPECT_EQ(ui->announcerRequests, 1);
    Segment()->Complete(true, LevelSegmentBase::LiquidType::Water);
    Advance(1.1);
    Screen().turns[0].callback(true);
    EXPECT_EQ(ui->announcer->labels.size(), 1u);  // one per level
    // The limit of one announcer belongs to the Level object. The replay builds a new one, so the
    // label appears a second time.
    Service().RestartSegment();
    EXPECT_EQ(ui->announcer->labels.size(), 2u);
}

TEST_F(RunningLevelTest, TheKindsAnnouncerShowsWhenTheMechanicHasNone) {
    // Valve has no entry now, so the choice falls back to the entry for Bathroom.
    AddAnnouncers(true, false);
    SetLevels({MakeLevel("Level_1", {"Room"}, LevelContentType::Bathroom, SpecialMechanicsType::Valve),
               MakeLevel("Level_2", {"Room"}, LevelContentType::Fire)});
    Service().Initialize();
    Service().StartLevel(0);
    EXPECT_EQ(ui->announcer->labels.size(), 1u);
    Service().StartLevel(1);  // no entry for Fire: no popup is even asked for
    EXPECT_EQ(ui->announcer->labels.size(), 1u);
    EXPECT_EQ(ui->announcerRequests, 1);
}

TEST_F(RunningLevelTest, APreZoomTargetSetsTheSegmentViewAndDefersTheTutorials) {
    levels->objectZoomedTime = 1.f;
    // The target is static and is picked up by the segments created after this line, so it must be
    // set before StartLevel and cleared before the second segment is made.
    TestSegment::nextZoomTarget = Vector3{3.f, 4.f, 0.f};
    SetLevels({MakeLevel("Level_1", {"Room", "Room"})});
    Service().Initialize();
    // 14 is the size that a Room segment gets at its start. With it set beforehand, the matrix
    // computed here equals the one the level has to store before it zooms.
    camera->SetOrthographicSize(14.f);  // the view at the segment's start, before the camera moves
    const engine::Matrix4x4 expected = camera->ProjectionMatrix() * camera->CameraToWorldMatrix();
    Service().StartLevel(0);
    ASSERT_TRUE(Running()->MvpSegmentMatrix().has_value());
    EXPECT_EQ(*Running()->MvpSegmentMatrix(), expected);
    EXPECT_EQ(Segment()->tutorials, 0);
    // Half of 14, reached without any time passing: the zoom in is immediate, and only the hold
    // and the way back take time.
    EXPECT_EQ(camera->OrthographicSize(), 7.f);
    EXPECT_EQ(tweener->GetTransform().Position().x, 3.f);
    // The hold is the objectZoomedTime of 1 s set above, the way back takes 0.6 s, and 0.05 s is
    // margin. The tutorials run once the view is back at 14.
    Advance(1.0 + 0.6 + 0.05);  // the hold, then the way back
    EXPECT_EQ(Segment()->tutorials, 1);
    EXPECT_NEAR(camera->OrthographicSize(), 14.f, 1e-4f);

    TestSegment::nextZoomTarget.reset();
    Segment()->Complete(true, LevelSegmentBase::LiquidType::Water);
    Advance(1.1);
    Screen().turns[0].callback(true);
    // The stored matrix belongs to one segment. Without a target the next segment must not inherit
    // it, and its tutorials run at its start.
    EXPECT_FALSE(Running()->MvpSegmentMatrix().has_value());
    EXPECT_EQ(Segment()->tutorials, 1);
}

// The "gameplay" entry starts the level before it shows the in-game screen: the valve and pin
// captions go beside that screen, so the tutorials wait for it; with it up they run at once.
TEST_F(RunningLevelTest, TheTutorialsWaitForTheInGameScreen) {
    SetLevels({MakeLevel("Level_1", {"Room", "Room"})});
    Service().Initialize();
    // Holds on to the screen while the ui reports none, so that the same one can be put back
    // later.
    engine::scene::Ref<FakeScreen> screen = ui->screen;
    ui->screen = nullptr;
    Service().StartLevel(0);
    EXPECT_EQ(Segment()->tutorials, 0);
    Step(3);
    EXPECT_EQ(Segment()->tutorials, 0);
    ui->screen = screen;
    // A single frame is enough, so the level looks for the screen again as frames pass and does
    // not depend on a notice from the ui.
    Step();
    EXPECT_EQ(Segment()->tutorials, 1);
    // The wait must end after its first success, or the tutorials would run again in each further
    // frame.
    Step(3);
    EXPECT_EQ(Segment()->tutorials, 1);

    // A segment that starts with the screen up runs them in its start.
    Segment()->Complete(true, LevelSegmentBase::LiquidType::Water);
    Advance(1.1);
    Screen().turns[0].callback(true);
    EXPECT_EQ(Segment()->tutorials, 1);
    EXPECT_EQ(Running()->CurrentSegmentIndex(), 1);
}

TEST_F(RunningLevelTest, ALiquidCameraSegmentGetsNoPreZoomAndRunsTheTutorialsWhenItsMoveEnds) {
    std::ofstream(root / "Tests" / "Level" / "Sand.json")
        << R"({"name": "Sand", "components": [{"type": "LevelTest.TestSegment", "fields": {}}],
               "children": [{"name": "LiquidCamera", "components": [
                   {"type": "Sprocklet.Pipes.LiquidCameraController", "fields": {}}]}]})";
    // Set on purpose although the segment has its own liquid camera. The empty matrix below shows
    // that the target is passed over, so two camera moves do not compete.
    TestSegment::nextZoomTarget = Vector3{3.f, 4.f, 0.f};
    SetLevels({MakeLevel("Level_1", {"Sand"})});
    Service().Initialize();
    Service().StartLevel(0);
    ASSERT_NE(Segment(), nullptr);
    EXPECT_FALSE(Running()->MvpSegmentMatrix().has_value());
    EXPECT_EQ(Segment()->tutorials, 0);
    auto* liquidCamera = Segment()->GetSceneObject().GetComponentInChildren<Sprocklet::Pipes::LiquidCameraController>();
    ASSERT_NE(liquidCamera, nullptr);
    // No announcer had been shown before this segment.
    EXPECT_EQ(liquidCamera->roomCameraDelay,
              Sprocklet::Data::DataHub::Instance()->SandLevelsData()->RoomCameraDelayAnnouncer());
    ASSERT_TRUE(liquidCamera->startMovementCompleteAction);
    // Called by hand in place of the camera reaching the end of its move. This callback, not the
    // segment's start, is what sets off the tutorials.
    liquidCamera->startMovementCompleteAction();
    EXPECT_EQ(Segment()->tutorials, 1);
}

TEST_F(RunningLevelTest, TheSegmentWaitsForALateInterstitialAnswerAndDropsItOnceTheLevelIsGone) {
    // The fake keeps the answer callbacks in held instead of calling them, so the test decides
    // when an ad ends.
    ads->holdAnswers = true;
    SetLevels({MakeLevel("Level_1", {"Room"})});
    Service().Initialize();
    Service().StartLevel(0);
    EXPECT_EQ(Segment(), nullptr);
    // An error counts as an answer too. The segment must start after a failed ad, or a player
    // without ads would be stuck in an empty level.
    ads->held[0](AdActionResultType::Error);
    ASSERT_NE(Segment(), nullptr);

    Service().StartLevel(0);  // a new level; its answer comes after it was left
    Service().ExitLevel();
    // The request from the second start is held[1]. Its answer arrives when the level has been
    // left, and creating a segment then would leave an object that nobody owns.
    ads->held[1](AdActionResultType::Success);
    Step();
    EXPECT_TRUE(engine::scene::FindObjectsOfType<TestSegment>(true).empty());
}

TEST_F(RunningLevelTest, AMissingSegmentTemplateIsLogged) {
    SetLevels({MakeLevel("Level_1", {"Missing"})});
    Service().Initialize();
    // Capturing begins after Initialize, so the errors counted are those of StartLevel.
    engine::CaptureLog log;
    Service().StartLevel(0);
    EXPECT_GE(log->Count(engine::LogLevel::Error), 1u);
    ASSERT_NE(Running(), nullptr);
    // The level itself keeps running without a segment, so code that reads ActiveSegment has to
    // expect null.
    EXPECT_EQ(Running()->ActiveSegment(), nullptr);
}

TEST_F(RunningLevelTest, TheThemeIsTheLevelsOwnOnlyWhenItIsSpecial) {
    auto special = MakeLevel("Level_1", {"Room"});
    special.isSpecialLevelTheme = true;
    special.themeType = Vexo::Services::ThemeType::Thirteenth;
    auto plain = MakeLevel("Level_2", {"Room"});
    // The same theme as the special level but without the flag. The flag alone decides: here the
    // level's own value is ignored and the player's current theme is used.
    plain.themeType = Vexo::Services::ThemeType::Thirteenth;
    SetLevels({special, plain});
    Service().Initialize();
    Service().StartLevel(0);
    EXPECT_EQ(Running()->GetCurrentLevelThemeType(), Vexo::Services::ThemeType::Thirteenth);
    Service().StartLevel(1);
    auto themes = Sprocklet::Data::DataHub::Instance()->ThemesData<Vexo::Services::ThemesData>();
    EXPECT_EQ(Running()->GetCurrentLevelThemeType(), themes->GetCurrentThemeType());
}

}  // namespace
}  // namespace LevelTest
