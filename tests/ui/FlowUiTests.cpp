/*
 * Runs the flow sequencer against the screen and popup managers of a UI root and checks that the
 * two stay in step. Entering a state with a blueprint shows the item of that name with the state's
 * reason, and the start of that item's hide closes the state and moves the flow on. The tests read
 * the outcome from the current state, the hook journal and the UI event log.
 */
#include <gtest/gtest.h>

#include "FlowTestSupport.h"
#include "UiRootFixture.h"

using flowtest::RecordingState;
using namespace Modules::UiKit;
using namespace Modules::UiKit::FlowKit;

namespace {

using Lines = std::vector<std::string>;

// A UI root with the flow on top of it; states are numbered from 0.
struct FlowOverUi : uitest::UiRootFixture {
    FlowSequencer sequencer;
    uitest::EventLog events;

    // This fixture does not build on FlowFixture, so it resets the static journal and the id
    // counter itself; both outlive a single test.
    FlowOverUi() {
        flowtest::Journal().clear();
        SequencerState::ResetNextStateId();
    }
    std::shared_ptr<RecordingState> Make(const std::string& alias, const std::string& blueprint,
                                         const std::string& reason) {
        return sequencer.CreateState<RecordingState>(alias, blueprint, reason, nullptr);
    }
    std::string ActiveScreen() const {
        UiScreen* screen = screens->GetActiveScreen();
        return screen ? screen->ItemType().Id() : std::string();
    }
};

}  // namespace

TEST(FlowOverUiManager, AStateClosesWhenItsScreensHideStarts) {
    FlowOverUi f;
    f.AddScreen("A", true);
    f.AddScreen("B");
    auto a = f.Make("a", "A", "reason_a");
    auto b = f.Make("b", "B", "reason_b");
    a->GoesTo(b);
    f.sequencer.SetState(a, false, StateExitType::Exit);
    ASSERT_EQ(f.ActiveScreen(), "A");
    // Taken before the hide, because B is the active screen afterwards and A could no longer be
    // reached this way.
    UiScreen* screenA = f.screens->GetActiveScreen();

    f.screens->HideCurrent("close");
    EXPECT_TRUE(uitest::TransitionOf(screenA)->hiding) << "A's hide has only started";
    // A's hide is still running here, so b being current shows that the flow moves on when the
    // hide starts, not when it ends.
    EXPECT_EQ(f.sequencer.CurrentState(), b);
    EXPECT_EQ(f.ActiveScreen(), "B");
    EXPECT_EQ(flowtest::Journal(), (Lines{"enter a", "exit a", "enter b"}));
    EXPECT_EQ(f.events.lines,
              (Lines{"show screen A reason_a", "hide screen A reason_a close", "show screen B reason_b"}));
}

TEST(FlowOverUiManager, LeavingByATransitionUnhooksTheOldScreen) {
    FlowOverUi f;
    f.AddScreen("A");
    f.AddScreen("B");
    auto a = f.Make("a", "A", "reason_a");
    auto b = f.Make("b", "B", "reason_b");
    auto after = f.Make("after", "", "");
    a->GoesTo(b, "to_b");
    b->GoesTo(after);
    f.sequencer.SetState(a, false, StateExitType::Exit);

    // Entering b hides A; A's notifier must no longer close the flow's current state.
    f.sequencer.ExecuteTransition("to_b");
    // A hook left on A would close b during this switch and carry the flow on to "after".
    EXPECT_EQ(f.sequencer.CurrentState(), b);
    EXPECT_EQ(f.ActiveScreen(), "B");
    EXPECT_EQ(f.events.lines,
              (Lines{"show screen A reason_a", "hide screen A reason_a close", "show screen B reason_b"}));

    // B's own hide still closes b.
    f.screens->HideCurrent("close");
    EXPECT_EQ(f.sequencer.CurrentState(), after);
    EXPECT_EQ(flowtest::Journal(), (Lines{"enter a", "exit a", "enter b", "exit b", "enter after"}));
}

TEST(FlowOverUiManager, AStateWithoutBlueprintShowsAndHidesNothing) {
    FlowOverUi f;
    f.AddScreen("Main");
    auto main = f.Make("main", "Main", "mainMenu");
    auto builder = f.Make("builder_free_look", "", "");
    main->GoesTo(builder, "to_builder_free_look");
    int entered = 0;
    // The state shows nothing, so there is no UI event to look for; the counter shows that it was
    // entered exactly once.
    builder->OnEnterEvent().Add(engine::Owner::Global(), engine::Delegate<void()>([&] { ++entered; }));
    f.sequencer.SetState(main, false, StateExitType::Exit);
    f.sequencer.ExecuteTransition("to_builder_free_look");
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(f.ActiveScreen(), "Main") << "an exclusive state without a screen leaves the current one up";
    EXPECT_EQ(f.events.lines, (Lines{"show screen Main mainMenu"}));
}

TEST(FlowOverUiManager, ANonExclusiveStateShowsOverTheCurrentScreen) {
    FlowOverUi f;
    f.AddScreen("Main");
    f.AddPopup("Settings");
    auto main = f.Make("main", "Main", "mainMenu");
    auto settings = f.Make("settings", "Settings", "settings_click");
    settings->SetIsExclusiveUI(false);
    // Suspending keeps main waiting underneath: its exit hook does not run, and closing settings
    // comes back to it without a second enter or a second show of Main.
    main->MakeTransition(settings).SetAlias("to_settings").SetShouldSuspendState(true);
    f.sequencer.SetState(main, false, StateExitType::Exit);
    f.sequencer.ExecuteTransition("to_settings");
    EXPECT_EQ(f.ActiveScreen(), "Main");
    ASSERT_NE(f.popups->ActiveItem(), nullptr);
    EXPECT_EQ(f.popups->ActiveItem()->ItemType().Id(), "Settings");

    // Closing the popup rolls back to the suspended menu, which is only resumed.
    f.popups->HideCurrent("close");
    EXPECT_EQ(f.sequencer.CurrentState(), main);
    EXPECT_EQ(flowtest::Journal(),
              (Lines{"enter main", "suspend main", "enter settings", "exit settings", "unsuspend main"}));
    EXPECT_EQ(f.events.lines, (Lines{"show screen Main mainMenu", "show popup Settings settings_click",
                                     "hide popup Settings settings_click close"}));
}
