// The in-game screen on the virtual clock: the flow settings, the outcome camera size, the overlay's
// win, fail and no-fail timelines, the replay gate, continue, home, restart, skip, the dungeon dots,
// and the overlay steps ending with the overlay.
#include <gtest/gtest.h>

#include "IngameFixture.h"
#include "engine/tween/Tweens.h"
#include "ui/GameFlow/IGameRootFlow.h"

using namespace screenstest;
using Sprocklet::Gui::InGameScreen;
using Vexo::Services::HapticType;

namespace {

// Collects the answers the overlay gives to the level. Each call appends an entry, so a callback
// fired twice shows up as two values. The callback captures `this`, so the object has to stay in
// place while a screen may still call it.
struct Outcomes {
    std::vector<bool> got;
    std::function<void(bool)> Callback() {
        return [this](bool ok) { got.push_back(ok); };
    }
};

int Haptics(const IngameWorld& w, HapticType type) {
    return static_cast<int>(std::count_if(w.vibration->played.begin(), w.vibration->played.end(),
                                          [type](const FakeVibration::Played& p) { return p.type == type; }));
}

// Implements the settings interface without being IngameScreenSettings, so the screen's conversion
// to its own settings class fails.
struct OtherSettings : Modules::UiKit::FlowKit::IScreenSettings {};

// Records the music requests in order; the remaining methods return fixed answers or do nothing.
struct RecordingRoot : IGameRootFlow {
    std::vector<MusicState> music;
    bool IsBuilderTurnedOn() const override { return true; }
    bool ShouldSkipLobby() const override { return false; }
    bool WasGameStarted() const override { return true; }
    void SetMusic(MusicState state) override { music.push_back(state); }
    void SetDefaultValues() override {}
    void ResetCamera() override {}
    std::shared_ptr<::SequencerListener> GetSequencerListener() const override { return nullptr; }
    void SetSequencerListener(std::shared_ptr<::SequencerListener>) override {}
};

ENGINE_REGISTER_TYPE_INLINE(RecordingRoot) {
    r.Name("ScreensTest.RecordingRoot").Interface<IGameRootFlow>();
}

// A world with the HUD enabled over a running bathroom level and one room segment.
struct Overlay {
    // The world is declared before the HUD so that its services exist when the HUD is built and
    // outlast it.
    IngameWorld w;
    IngameHud hud;
    Sprocklet::Game::Level* level = nullptr;
    LevelSegment* segment = nullptr;
    Outcomes outcomes;
    double start = 0.0;

    explicit Overlay(LiquidType liquid = LiquidType::Water, LevelContentType kind = LevelContentType::Bathroom) {
        // The level exists before the HUD wakes, because the screen reads its kind and stages
        // then; the segment is needed only from Turn on.
        level = &w.MakeLevel(kind);
        hud.Enable();
        segment = &w.MakeSegment(*level, liquid);
    }
    void Turn(bool isWin) {
        // Taken before the overlay opens, so the times given to At count from the opening. Until
        // Turn runs or a test sets it, `start` is 0 and At means plain clock time.
        start = w.world.Clock().RealSeconds();
        hud.screen->TurnOnSegment(isWin, segment, outcomes.Callback());
    }
    // Moves to a point on the timeline, not by an amount: At(0.62) after At(0.58) advances 0.04 s.
    void At(double seconds) { w.AdvanceTo(start + seconds); }
};

}  // namespace

TEST(IngameScreenSettings, HomeGoesToTheMenuAtOnceRestartReplaysBehindTheWave) {
    IngameWorld w;
    IngameFlow flow;
    IngameScreenSettings settings(flow.sequencer);
    settings.OnHomeButtonPressed();
    // Checked without advancing the clock, which shows that home doesn't wait for a cover here.
    EXPECT_EQ(flow.entered, (std::vector<std::string>{"main"}));

    settings.OnRestartPressed();
    EXPECT_EQ(flow.entered.size(), 1u) << "the transition waits for the cover";
    EXPECT_TRUE(w.fade->IsWaveActive());
    w.AdvanceTo(w.world.Clock().RealSeconds() + CustomFade::WaveDuration + 0.05);
    EXPECT_EQ(flow.entered, (std::vector<std::string>{"main", "gameplay"}));
}

TEST(InGameScreen, OutcomeCameraSizeFollowsTheReferenceResolution) {
    struct Case {
        float c, width, height, expected;
    };
    // The row with height 2215 has a width-to-height ratio of 0.5607 against the reference's
    // 0.5625. On 720 x 1600 the size 14 becomes 14 / 0.7246 = 19.32, which is above 19 and ends at
    // 16.32; 18 becomes 24.84, above 24, and ends at 21.84. On 1200 x 3000 the size 14 shrinks to
    // 13.53 and is raised to 14, while 18 may stay at 17.39.
    const Case cases[] = {
        {14.f, 1242.f, 2208.f, 14.f},                    // reference screen keeps c
        {18.f, 1242.f, 2208.f, 18.f},                    //
        {14.f, 1242.f, 2215.f, 14.f},                    // within 0.005: kept
        {14.f, 2208.f, 1242.f, 14.f},                    // wider than tall: kept
        {14.f, 1440.f, 3200.f, 14.f * 1440.f / 1242.f},  // taller, mean >= 1: c x w
        {18.f, 1440.f, 3200.f, 18.f * 1440.f / 1242.f},
        {14.f, 1800.f, 4000.f, 14.f * 1800.f / 1242.f - 3.f},   // above 19: minus 3
        {18.f, 1800.f, 4000.f, 18.f * 1800.f / 1242.f - 3.f},   // above 24: minus 3
        {14.f, 720.f, 1600.f, 14.f / (1600.f / 2208.f) - 3.f},  // mean < 1: c / h, then cut
        {18.f, 720.f, 1600.f, 18.f / (1600.f / 2208.f) - 3.f},
        {14.f, 1200.f, 3000.f, 14.f},                    // c x w below 14: raised back
        {18.f, 1200.f, 3000.f, 18.f * 1200.f / 1242.f},  // no raise for a big room
    };
    for (const Case& c : cases)
        EXPECT_NEAR(InGameScreen::OrthoSizeFor(c.c, c.width, c.height), c.expected, 1e-3f)
            << "c " << c.c << " on " << c.width << " x " << c.height;
}

TEST(InGameScreen, AWinShowsItsButtonsNextFrameThenTheEffectFireworksAndHaptic) {
    Overlay o;
    o.Turn(true);
    // The result, both sounds and the camera animation are due within the call itself, before a
    // frame has passed.
    EXPECT_EQ(o.w.subLevelResults, (std::vector<LevelResult>{LevelResult::Complete}));
    EXPECT_EQ(Count(o.w.sounds->played, "popup_perfect"), 1);
    EXPECT_EQ(Count(o.w.sounds->played, "win_background_ambience"), 1);
    ASSERT_EQ(o.w.completeAnimations.size(), 1u);
    const engine::Vector3 target = o.w.completeAnimations[0].first;
    EXPECT_NEAR(target.x, 2.f, 1e-4f);
    EXPECT_NEAR(target.y, 5.f, 1e-4f) << "the room marker + (0, 4, 0)";
    // The segment's room is Small, hence the 14; the expected size is worked out from the test
    // screen's own resolution.
    EXPECT_FLOAT_EQ(o.w.completeAnimations[0].second,
                    InGameScreen::OrthoSizeFor(14.f, static_cast<float>(engine::render::Screen::Width()),
                                               static_cast<float>(engine::render::Screen::Height())));
    EXPECT_TRUE(o.hud.Shown(o.hud.screen->segmentsRoot));
    EXPECT_FALSE(o.hud.WinButtons());

    o.w.world.Step(1, 0.01f);
    EXPECT_TRUE(o.hud.WinButtons()) << "the next frame";
    EXPECT_FALSE(o.hud.LoseButtons());
    EXPECT_TRUE(o.hud.winLabel->ActiveInHierarchy());

    // Each delayed step is checked 0.02 s before and after it is due: the effect at 0.6 s, the
    // fireworks at 0.6 + 0.4 = 1.0 s and the haptic at 1.0 + 0.6 = 1.6 s.
    o.At(0.58);
    EXPECT_EQ(o.hud.Effects(), 0u);
    o.At(0.62);
    EXPECT_EQ(o.hud.Effects(), 1u);
    EXPECT_EQ(Count(o.w.sounds->played, "fireworks_loop"), 0);
    o.At(0.98);
    EXPECT_EQ(Count(o.w.sounds->played, "fireworks_loop"), 0);
    o.At(1.02);
    EXPECT_EQ(Count(o.w.sounds->played, "fireworks_loop"), 1) << "0.4 s after the effect";
    EXPECT_FLOAT_EQ(o.hud.screen->labelsRoot->LocalScale().x, 1.f);
    o.At(1.58);
    EXPECT_EQ(Haptics(o.w, HapticType::MediumImpact), 0);
    EXPECT_GT(o.hud.screen->labelsRoot->LocalScale().x, 1.f) << "the label pulses from 1.3 s";
    o.At(1.62);
    EXPECT_EQ(Haptics(o.w, HapticType::MediumImpact), 1) << "0.6 s after the fireworks";
    // Even at the end of its timeline a win shows no stars and counts no mistake.
    EXPECT_FALSE(o.hud.StarsShown());
    EXPECT_EQ(o.w.levelService->LevelMistakes()->Mistakes(), 0);
}

TEST(InGameScreen, AFailShowsStarsAtOneSecondAndItsButtonsAt2_4Seconds) {
    Overlay o(LiquidType::Acid);
    o.Turn(false);
    EXPECT_EQ(o.w.subLevelResults, (std::vector<LevelResult>{LevelResult::Fail}));
    EXPECT_EQ(Count(o.w.sounds->played, "lose_background_ambience"), 1);
    // The mistake is counted within the call, so the star count is already settled when the stars
    // appear a second later.
    EXPECT_EQ(o.w.levelService->LevelMistakes()->Mistakes(), 1);
    o.At(0.98);
    EXPECT_FALSE(o.hud.StarsShown());
    EXPECT_EQ(Count(o.w.sounds->played, "lose"), 1) << "with the effect at 0.6 s";
    ASSERT_EQ(o.hud.Effects(), 1u);
    // The segment's liquid picks the effect: Acid spawns the blueprint of that name.
    EXPECT_EQ(o.hud.screen->spawnPoint->Child(0).GetSceneObject().Name(), "Emotion_Acid(Clone)");
    o.At(1.02);
    EXPECT_TRUE(o.hud.StarsShown());
    // One mistake lies on the two-star threshold of 1 set by the fixture, so two of three stars
    // remain.
    EXPECT_EQ(o.hud.stars->LastStarsCount(), 2);
    o.At(2.38);
    EXPECT_FALSE(o.hud.LoseButtons());
    o.At(2.42);
    EXPECT_TRUE(o.hud.LoseButtons());
    EXPECT_FALSE(o.hud.WinButtons());
    // Well past the 1.0 s at which a win would start its fireworks, so a late start would be
    // noticed as well.
    o.At(4.0);
    EXPECT_EQ(Count(o.w.sounds->played, "fireworks_loop"), 0);
    EXPECT_FALSE(o.hud.screen->IsSuccessCurrentSegment());
}

TEST(InGameScreen, AFailUnderNoFailReportsCompleteWithWinButtonsLostStarsAndAMistake) {
    Overlay o(LiquidType::Fire);
    // Set before Turn, because the reported result is decided inside that call. No-fail changes
    // what is reported and which buttons appear; the mistake, the lose sounds, the stars and the
    // effect stay those of a fail.
    o.w.game->gameplaySettings.isNoFailTurnedOn = true;
    o.Turn(false);
    EXPECT_EQ(o.w.subLevelResults, (std::vector<LevelResult>{LevelResult::Complete}));
    EXPECT_TRUE(o.hud.screen->IsSuccessCurrentSegment());
    EXPECT_EQ(o.w.levelService->LevelMistakes()->Mistakes(), 1);
    EXPECT_EQ(Count(o.w.sounds->played, "lose_background_ambience"), 1);
    o.At(1.02);
    EXPECT_TRUE(o.hud.StarsShown());
    EXPECT_EQ(Count(o.w.sounds->played, "lose"), 1);
    ASSERT_EQ(o.hud.Effects(), 1u);
    EXPECT_EQ(o.hud.screen->spawnPoint->Child(0).GetSceneObject().Name(), "Emotion_Fire(Clone)");
    o.At(2.42);
    EXPECT_TRUE(o.hud.WinButtons());
    EXPECT_FALSE(o.hud.LoseButtons());
    // The press comes at 2.42 s, so the 0.3 s fade has covered well before 3.0 s. The level gets
    // `true` although the segment was lost.
    o.hud.continueButton->onClick.Invoke();
    o.At(3.0);
    EXPECT_EQ(o.outcomes.got, (std::vector<bool>{true}));
}

TEST(InGameScreen, ContinueIsPressedOnceUntilTheFadeUncovers) {
    Overlay o;
    o.Turn(true);
    o.w.world.Step(1, 0.01f);
    // The second press arrives before the clock moves and must be dropped: one haptic and one
    // answer.
    o.hud.continueButton->onClick.Invoke();
    o.hud.continueButton->onClick.Invoke();
    EXPECT_FALSE(o.hud.continueButton->Interactable());
    EXPECT_EQ(Haptics(o.w, HapticType::MediumImpact), 1);
    // The press came at 0.01 s, so the 0.3 s fade covers at about 0.31 s. The overlay closes and
    // the level is answered under that cover, while the button stays locked until the picture is
    // back.
    o.At(0.35);
    EXPECT_EQ(o.outcomes.got, (std::vector<bool>{true})) << "once, when the default fade covers";
    EXPECT_FALSE(o.hud.Shown(o.hud.screen->segmentsRoot));
    EXPECT_EQ(o.w.sublevelResets, 1);
    EXPECT_FALSE(o.hud.continueButton->Interactable());
    o.At(0.7);
    EXPECT_TRUE(o.hud.continueButton->Interactable()) << "again once uncovered";
}

TEST(InGameScreen, ContinueSoonAfterAWinEndsTheOverlaysPendingSteps) {
    Overlay o;
    o.Turn(true);
    o.At(0.5);
    // Pressed 0.1 s before the effect is due, with the cover expected at about 0.8 s. An effect
    // spawned in between has to be gone again, and the fireworks at 1.0 s and the haptic at 1.6 s
    // must not come.
    o.hud.continueButton->onClick.Invoke();
    o.At(3.0);
    EXPECT_EQ(Count(o.w.sounds->played, "fireworks_loop"), 0);
    EXPECT_EQ(o.hud.Effects(), 0u) << "no emoji after its overlay closed";
    EXPECT_EQ(Haptics(o.w, HapticType::MediumImpact), 1) << "only the continue press";
    // The label's pulse would start at 1.3 s, after the overlay has closed, so no tween may be
    // left on its root.
    EXPECT_FALSE(engine::tween::IsTweening(o.hud.screen->labelsRoot.Get()));
    EXPECT_EQ(o.outcomes.got, (std::vector<bool>{true}));
}

TEST(InGameScreen, HomeAndRestartSegmentDoNothingWhileReplayIsBlocked) {
    Overlay o;
    // No outcome is shown in this test; the gate is set directly. Since Turn hasn't run, At(1.0)
    // below is clock time 1.0.
    o.hud.screen->SetCanPressReplay(false);
    o.hud.restartSegmentButton->onClick.Invoke();
    o.hud.homeButton->onClick.Invoke();
    o.At(1.0);
    EXPECT_TRUE(o.w.subLevelResults.empty());
    EXPECT_FALSE(o.w.fade->IsWaveActive());
    EXPECT_EQ(o.w.levelService->Restarts(), 0);
    EXPECT_EQ(o.w.levelService->Exits(), 0);

    o.hud.screen->SetCanPressReplay(true);
    // Restarts the time base by hand, as Turn would, so that 0.35 s counts from this press.
    o.start = o.w.world.Clock().RealSeconds();
    o.hud.restartSegmentButton->onClick.Invoke();
    // The reload is reported at the press; the restart itself is checked once the fade has
    // covered.
    EXPECT_EQ(o.w.subLevelResults, (std::vector<LevelResult>{LevelResult::Reload}));
    o.At(0.35);
    EXPECT_EQ(o.w.levelService->Restarts(), 1);
    EXPECT_EQ(o.w.sublevelResets, 1);
}

TEST(InGameScreen, HomeLeavesTheLevelBehindTheWaveThenAsksForTheMenuInterstitial) {
    IngameWorld w;
    IngameHud hud;
    w.MakeLevel(LevelContentType::Bathroom);
    IngameFlow flow;
    // The screen needs real settings here, because the home button leaves through them to the
    // flow's "main" state.
    hud.Enable(std::make_shared<IngameScreenSettings>(flow.sequencer));
    std::vector<std::tuple<LevelResult, int, int>> finished;
    w.Events().LevelFinishedCurrency.Add(engine::Owner::Global(),
                                         engine::Delegate<void(LevelResult, int, int)>(
                                             [&](LevelResult r, int c, int s) { finished.emplace_back(r, c, s); }));
    hud.homeButton->onClick.Invoke();
    EXPECT_EQ(w.levelService->Exits(), 0) << "behind the cover";
    w.AdvanceTo(w.world.Clock().RealSeconds() + CustomFade::WaveDuration + 0.05);
    EXPECT_EQ(w.subLevelResults, (std::vector<LevelResult>{LevelResult::Exit}));
    // Leaving early is reported with both amounts at zero.
    EXPECT_EQ(finished, (std::vector<std::tuple<LevelResult, int, int>>{{LevelResult::Exit, 0, 0}}));
    EXPECT_EQ(w.levelService->Exits(), 1);
    ASSERT_FALSE(w.ads->requests.empty());
    EXPECT_EQ(w.ads->requests.back().second, "ToMenu");
    EXPECT_EQ(flow.entered, (std::vector<std::string>{"main"}));
}

TEST(InGameScreen, HomeWithSettingsOfAnotherClassLogsAndDoesNothing) {
    IngameWorld w;
    IngameHud hud;
    w.MakeLevel(LevelContentType::Bathroom);
    hud.Enable(std::make_shared<OtherSettings>());
    // Settings of a foreign class are treated as none, and the press on home then logs the error.
    EXPECT_EQ(hud.screen->Settings(), nullptr);
    engine::CaptureLog log;
    hud.homeButton->onClick.Invoke();
    // Leaves time for a delayed exit to show up before checking that nothing happened.
    w.AdvanceTo(w.world.Clock().RealSeconds() + 1.5);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u);
    EXPECT_FALSE(w.fade->IsWaveActive());
    EXPECT_EQ(w.levelService->Exits(), 0);
    EXPECT_TRUE(w.subLevelResults.empty());
}

TEST(InGameScreen, RestartAfterAFailAsksForTheInterstitialThenRestartsTheSegment) {
    Overlay o(LiquidType::Acid);
    o.Turn(false);
    // The lose buttons appear at 2.4 s, so this is just after a player could press restart.
    o.At(2.5);
    o.hud.restartButton->onClick.Invoke();
    ASSERT_FALSE(o.w.ads->requests.empty());
    EXPECT_EQ(o.w.ads->requests.back().second, "AfterFail");
    o.At(2.9);
    // By 2.9 s the 0.3 s fade begun at 2.5 s has covered. The segment restarts, the overlay's
    // effect is removed and the outcome callback stays unused.
    EXPECT_EQ(o.w.levelService->Restarts(), 1);
    EXPECT_TRUE(o.outcomes.got.empty()) << "a replay does not answer the level";
    EXPECT_EQ(o.hud.Effects(), 0u);
}

TEST(InGameScreen, ARewardedSkipActsOnlyOnSuccess) {
    using Modules::General::Abstraction::AdActionResultType;
    Overlay o(LiquidType::Acid);
    o.Turn(false);
    o.At(2.5);
    // Calls the ad result handler directly, with no sender. An ad that was skipped must not skip
    // the segment.
    o.hud.screen->SkipButton_OnRewardedVideoButtonShow(nullptr, AdActionResultType::Skip);
    o.At(3.0);
    EXPECT_TRUE(o.outcomes.got.empty());
    o.start = o.w.world.Clock().RealSeconds();
    o.hud.screen->SkipButton_OnRewardedVideoButtonShow(nullptr, AdActionResultType::Success);
    o.At(0.35);
    EXPECT_EQ(o.w.subLevelResults, (std::vector<LevelResult>{LevelResult::Fail, LevelResult::Skip}));
    // A rewarded skip answers the level with `true`, as a win does, though the event list keeps
    // Fail followed by Skip.
    EXPECT_EQ(o.outcomes.got, (std::vector<bool>{true}));
}

TEST(InGameScreen, ASegmentWithoutARoomMarkerLogsAndFramesItsOwnPosition) {
    IngameWorld w;
    IngameHud hud;
    auto& level = w.MakeLevel(LevelContentType::Bathroom);
    hud.Enable();
    // The last argument leaves out the marker, so the camera falls back to the segment at (10, 0,
    // 0); adding (0, 4, 0) gives the expected (10, 4).
    auto& segment = w.MakeSegment(level, LiquidType::Water, RoomMarker::RoomType::Small, false);
    engine::CaptureLog log;
    hud.screen->TurnOnSegment(true, &segment, nullptr);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u);
    ASSERT_EQ(w.completeAnimations.size(), 1u);
    EXPECT_NEAR(w.completeAnimations[0].first.x, 10.f, 1e-4f);
    EXPECT_NEAR(w.completeAnimations[0].first.y, 4.f, 1e-4f);
    // Without a marker there is no room type to read, and the size is that of a small room.
    EXPECT_FLOAT_EQ(w.completeAnimations[0].second,
                    InGameScreen::OrthoSizeFor(14.f, static_cast<float>(engine::render::Screen::Width()),
                                               static_cast<float>(engine::render::Screen::Height())));
}

TEST(InGameScreen, ShowsTheLevelLabelAndOneFilledDotPerStage) {
    IngameWorld w;
    IngameHud hud;
    // Set before Enable, because the coin counter takes its base value from the currency when the
    // HUD wakes.
    w.currency->money = 250;
    auto& level = w.MakeLevel(LevelContentType::Bathroom, 3);
    hud.Enable();
    EXPECT_TRUE(hud.screen->levelInfoRoot->ActiveSelf());
    EXPECT_FALSE(hud.Shown(hud.screen->cartsProgressBarRoot));
    // Looks for a space and nothing more, so the check doesn't depend on the wording of the label.
    EXPECT_NE(hud.screen->levelText->Text().find(" "), std::string::npos);
    ASSERT_EQ(hud.screen->Stages().size(), 3u);
    // The stage being played already counts as filled, so the first dot is on before anything is
    // completed.
    EXPECT_TRUE(hud.screen->Stages()[0]->IsFilled());
    EXPECT_FALSE(hud.screen->Stages()[1]->IsFilled());
    EXPECT_EQ(hud.screen->coinsCounter->FakeValue(), 250);
    {
        engine::CaptureLog quiet;  // the next segment's path loads nothing
        level.GoToNextSegment();
    }
    // Raised by hand once the level has moved on, because the dots are refreshed from the level's
    // current segment when this event arrives.
    w.levelService->OnSegmentStart().Raise(Vexo::Services::ILevelService::LevelRef(&level));
    EXPECT_TRUE(hud.screen->Stages()[1]->IsFilled()) << "the segment start moves the filled dots on";
    EXPECT_FALSE(hud.screen->Stages()[2]->IsFilled());
}

TEST(InGameScreen, EnablingSelectsTheInGameMusicOrTheBonusOne) {
    IngameWorld w;
    auto root = std::make_shared<RecordingRoot>();
    // Registered before the HUD is enabled, so the first music request already reaches the
    // recorder.
    Modules::General::Services::CreateServiceSingleton<IGameRootFlow, RecordingRoot>(root);
    IngameHud hud;
    w.MakeLevel(LevelContentType::Thief);
    hud.Enable();
    hud.root->SetActive(false);
    // The level is swapped while the HUD is off. Waking it again must read the new kind, so
    // Thief's bonus music is followed by the normal track.
    w.MakeLevel(LevelContentType::Bathroom);
    hud.root->SetActive(true);
    EXPECT_EQ(root->music, (std::vector<MusicState>{MusicState::InGameBonus, MusicState::InGame}));
}

TEST(InGameScreen, DisablingMidOverlayDropsItsPendingSteps) {
    Overlay o;
    o.Turn(true);
    o.At(0.3);
    // Both the switch-off at 0.3 s and the return at 0.4 s come before the effect is due at 0.6 s.
    // A step that had merely been paused, or that kept running, would still show up by 3.0 s.
    o.hud.root->SetActive(false);
    o.At(0.4);
    o.hud.root->SetActive(true);
    o.At(3.0);
    EXPECT_EQ(o.hud.Effects(), 0u);
    EXPECT_EQ(Count(o.w.sounds->played, "fireworks_loop"), 0);
}

TEST(InGameScreen, ADungeonLevelShowsOneDotPerCartAndHidesTheLabel) {
    IngameWorld w;
    IngameHud hud;
    w.MakeLevel(LevelContentType::Dungeon);
    hud.Enable();
    EXPECT_FALSE(hud.screen->levelInfoRoot->ActiveSelf());
    EXPECT_FALSE(hud.Shown(hud.screen->cartsProgressBarRoot)) << "no carts yet: no empty bar";
    // Dungeon dots go under the carts root, not the stages root, yet Stages() returns them as
    // usual.
    hud.screen->CreateStages(4, LevelContentType::Dungeon);
    w.world.Step(1, 0.01f);
    EXPECT_TRUE(hud.Shown(hud.screen->cartsProgressBarRoot));
    EXPECT_EQ(hud.screen->cartsRoot->ChildCount(), 4u);
    EXPECT_EQ(hud.screen->stagesRoot->ChildCount(), 0u);
    EXPECT_EQ(hud.screen->Stages().size(), 4u);
    // A count of zero takes the bar away again and must not bring the level label back in its
    // place.
    hud.screen->CreateStages(0, LevelContentType::Dungeon);
    EXPECT_FALSE(hud.Shown(hud.screen->cartsProgressBarRoot));
    EXPECT_FALSE(hud.screen->levelInfoRoot->ActiveSelf());
}
