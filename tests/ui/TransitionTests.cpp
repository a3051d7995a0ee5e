/*
 * Checks when show, hide and fade callbacks arrive by advancing a test world in chosen amounts and
 * looking just before and after the moment they are due. SequenceFixture drives an element
 * sequence through the Show and Hide of its screen, while FadeFixture calls a fade component
 * directly. The fixtures keep raw pointers to objects living in the world, so a pointer must not
 * be used once a test has destroyed its object.
 */
#include <gtest/gtest.h>

#include "UiKitTestSupport.h"
#include "engine/core/base/Time.h"
#include "tests/engine/ui/EventTestSupport.h"
#include "ui/UiKit/Transitions/DynamicElementsSequence.h"
#include "ui/UiKit/Transitions/FadeComponent.h"

using namespace uitest;
using namespace Modules::UiKit;
using Delay = DynamicElementsSequence::DynamicElementDelay;

namespace {

// A screen whose transition is an element sequence; one show element that moves for `seconds`.
struct SequenceFixture {
    // Declared first, so it exists before the constructor creates scene objects in it.
    engine::testing::World world;
    RecordingScreen* item = nullptr;
    DynamicElementsSequence* sequence = nullptr;
    DynamicElement* element = nullptr;

    explicit SequenceFixture(float seconds = 1.f) {
        // The journal is not a member of the fixture, so entries of an earlier test could still be
        // in it.
        Journal().clear();
        item = &MakeItem<RecordingScreen>("Screen");
        auto& object = item->GetSceneObject();
        element = &object.CreateChild("Panel").AddComponent<DynamicElement>();
        TweenSettings s;
        s.target = engine::Ref<SceneObject>(&element->GetSceneObject());
        s.type = TweenType::LocalMove;
        s.duration = seconds;
        s.vectorValue = {0, -500, 0};
        element->animationsSettings = {s};
        sequence = &object.AddComponent<DynamicElementsSequence>();
        // One entry: the panel, no delay, one loop. With the default duration the show is thus due
        // to report after 1 s.
        sequence->showDynamicElementDelays = {Delay{engine::Ref<DynamicElement>(element), 0.f, 1}};
        sequence->canvasGroup = engine::Ref<engine::ui::CanvasGroup>(object.GetComponent<engine::ui::CanvasGroup>());
    }
};

}  // namespace

TEST(DynamicElementsSequence, OnlyEntriesThatLoopAtLeastOnceCount) {
    SequenceFixture f(0.5f);
    struct Case {
        int loops;
        float expected;
    };
    // An entry that counts takes its own delay, plus the 0.1 passed in, plus duration times loops:
    // for 3 loops 0.25 + 0.1 + 3 * 0.5 = 1.85 s. With 0 or -1 loops the delays drop out as well
    // and the result is 0.
    for (const Case c : {Case{0, 0.f}, Case{-1, 0.f}, Case{1, 0.25f + 0.1f + 0.5f}, Case{3, 0.25f + 0.1f + 1.5f}}) {
        SCOPED_TRACE(c.loops);
        const std::vector<Delay> list{Delay{engine::Ref<DynamicElement>(f.element), 0.25f, c.loops}};
        EXPECT_FLOAT_EQ(f.sequence->CalculateSequenceDelay(list, 0.1f), c.expected);
    }
}

TEST(DynamicElementsSequence, EndlessShowElementsDoNotHoldTheShownReport) {
    SequenceFixture f(5.f);
    // A single pass would take 5 s, so a report within two steps can only mean that the endless
    // element is not waited for.
    f.sequence->showDynamicElementDelays[0].loops = -1;
    bool shown = false;
    f.item->Show(nullptr, [&] { shown = true; });
    f.world.Step(2);
    EXPECT_TRUE(shown);
}

TEST(DynamicElementsSequence, HideWithAFadeReportsAfterItsDelayAndFade) {
    SequenceFixture f;
    f.sequence->canPlayShowDynamic = false;
    f.sequence->canUseFade = true;
    f.sequence->fadeTime = 0.3f;
    f.sequence->hideFadeDelay = 0.2f;
    f.item->Show();
    // Lets the show finish first, so that the hide starts from a settled screen.
    f.world.Advance(0.5);
    bool hidden = false;
    f.item->Hide(nullptr, [&] { hidden = true; });
    f.world.Advance(0.45);
    EXPECT_FALSE(hidden);
    f.world.Advance(0.1);
    EXPECT_TRUE(hidden);
    EXPECT_FLOAT_EQ(f.item->CanvasGroup()->Alpha(), 0.f);
}

TEST(DynamicElementsSequence, TheShowReportRunsOnUnscaledTime) {
    SequenceFixture f(0.5f);
    engine::Time::SetTimeScale(0.f);
    bool shown = false;
    f.item->Show(nullptr, [&] { shown = true; });
    f.world.Advance(0.6);
    // The time scale is static and would stay at 0 for later tests.
    engine::Time::SetTimeScale(1.f);
    EXPECT_TRUE(shown);
}

TEST(DynamicElementsSequence, ALateReportDoesNotEndALaterPhase) {
    SequenceFixture f(1.f);  // the show reports after 1 s
    f.item->Show();
    f.world.Advance(0.2);
    f.item->Hide();  // nothing to play: hidden at the next tween update
    f.world.Advance(0.2);
    // The scenario needs a completed hide; if the screen were still active, the second Show would
    // not start a new phase.
    ASSERT_FALSE(f.item->GetSceneObject().ActiveSelf());
    bool shown = false;
    f.item->Show(nullptr, [&] { shown = true; });  // at 0.4 s: due at 1.4 s
    // Now at 1.2 s: past the 1 s at which the first show was due, but before the second is due at
    // 1.4 s. The next advance goes to 1.5 s.
    f.world.Advance(0.8);
    EXPECT_FALSE(shown) << "the first show's report must not end the second show";
    f.world.Advance(0.3);
    EXPECT_TRUE(shown);
}

// The 0.2 s fade and the 1 s move both belong to the same show and both end within the 1.5 s. If
// each ended the phase by itself, the counters would read 2.
TEST(DynamicElementsSequence, WithAFadeEachPhaseIsReportedOnce) {
    SequenceFixture f(1.f);
    f.sequence->canUseFade = true;
    f.sequence->fadeTime = 0.2f;
    int reports = 0;
    f.sequence->OnUiItemShown.Add(engine::Owner::Global(), engine::Delegate<void()>([&] { ++reports; }));
    f.item->Show();
    f.world.Advance(1.5);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(f.item->shownCount, 1);
}

TEST(DynamicElementsSequence, ItsReportsDieWithIt) {
    SequenceFixture f(1.f);
    bool shown = false;
    f.item->Show(nullptr, [&] { shown = true; });
    f.world.Advance(0.2);
    // Destroyed at 0.2 s, before the report due at 1 s; the advance to 1.7 s gives a surviving
    // report time to show up. `f.item` dangles from here on.
    engine::scene::DestroyImmediate(&f.item->GetSceneObject());
    f.world.Advance(1.5);
    EXPECT_FALSE(shown);
}

namespace {

struct FadeFixture {
    engine::ui::testing::UiScreen screen;
    engine::ui::Image* image = nullptr;
    FadeComponent* fade = nullptr;

    FadeFixture() {
        image = &screen.Box("Fade", {540, 960}, {1080, 1920});
        image->SetAlpha(0.f);
        // The fader sits on an object of its own, apart from the image, so a test can destroy
        // either one and keep the other.
        fade = &SceneObject::Create("Fader").AddComponent<FadeComponent>();
        fade->image = engine::Ref<engine::ui::Image>(image);
        fade->duration = 0.5f;
        screen.World().Step(1);  // first frame: the image stops blocking
    }
};

}  // namespace

TEST(FadeComponent, ANewFadeCompletesTheRunningOneFirst) {
    FadeFixture f;
    std::vector<std::string> order;
    f.fade->FadeIn([&] { order.push_back("in"); });
    f.screen.World().Advance(0.1);
    f.fade->FadeOut([&] { order.push_back("out"); });
    // No time passes between FadeOut and this check, so "in" must have been called from within
    // FadeOut, only 0.1 s into a 0.5 s fade.
    EXPECT_EQ(order, (std::vector<std::string>{"in"}));
    f.screen.World().Advance(0.6);
    EXPECT_EQ(order, (std::vector<std::string>{"in", "out"}));
    EXPECT_FLOAT_EQ(f.image->Alpha(), 0.f);
}

TEST(FadeComponent, TheImageBlocksTouchesOnlyWhileAFadeRuns) {
    FadeFixture f;
    std::vector<std::string> log;
    // A button under the fade image (earlier in the hierarchy, so drawn below it).
    auto& button = f.screen.Box("Button", {540, 960}, {200, 200});
    button.GetTransform().SetSiblingIndex(0);
    button.GetSceneObject().AddComponent<engine::ui::testing::Recorder>(&log);

    f.screen.Tap({540, 960});
    EXPECT_EQ(log, (std::vector<std::string>{"Button:down", "Button:up", "Button:click"}));

    log.clear();
    // Longer than the fixture's 0.5 s, so that the tap falls well inside the running fade.
    f.fade->duration = 2.f;
    f.fade->FadeIn(nullptr);
    f.screen.Tap({540, 960});
    EXPECT_TRUE(log.empty()) << "a touch during the fade reaches nothing below the image";

    f.screen.World().Advance(2.5);
    f.screen.Tap({540, 960});
    // Down, up and click again: once the fade is over, the image lets touches through.
    EXPECT_EQ(log.size(), 3u);
}

TEST(FadeComponent, AFadeDiesWithItsComponentAndOutlivesItsImage) {
    FadeFixture f;
    bool called = false;
    f.fade->FadeIn([&] { called = true; });
    // Removing the component drops the callback for good, although the image is still there.
    engine::scene::DestroyImmediate(&f.fade->GetSceneObject());
    f.screen.World().Advance(1.0);
    EXPECT_FALSE(called);

    // Needs a new fader, as the first is destroyed. `called` is still false at this point, so it
    // can serve again for the opposite case, where the image goes and the callback must still
    // come.
    auto& other = SceneObject::Create("Fader2").AddComponent<FadeComponent>();
    other.image = engine::Ref<engine::ui::Image>(f.image);
    other.duration = 0.5f;
    other.FadeIn([&] { called = true; });
    engine::scene::DestroyImmediate(&f.image->GetSceneObject());
    f.screen.World().Advance(1.0);
    EXPECT_TRUE(called) << "the fade still ends, without its image";
}
