/*
 * Drives a LevelFlow over a small state graph and checks where the flow goes and what settings its
 * states hold. Both tests build LevelFlowGraph, which creates the states, links them and puts the
 * sequencer in gameplay. LevelFlow and the test hold the same sequencer, so a move made through
 * one is read back through the other.
 */
#include <gtest/gtest.h>

#include "FlowTestSupport.h"
#include "engine/core/base/Exceptions.h"
#include "ui/FlowKit/LevelFlow.h"

using namespace flowtest;

namespace {

// The end of a level in the flow: gameplay hands over to "win" or "ResultBonus", both go on to main.
struct LevelFlowGraph : FlowFixture {
    // Declared first because members are initialized in declaration order, and the states and
    // levelFlow below are built from it.
    std::shared_ptr<FlowSequencer> flow = std::make_shared<FlowSequencer>();
    std::shared_ptr<RecordingState> gameplay = flow->CreateState<RecordingState>("gameplay", "", "", nullptr);
    std::shared_ptr<RecordingState> win = flow->CreateState<RecordingState>("win", "ResultWin", "win", nullptr);
    std::shared_ptr<RecordingState> bonus =
        flow->CreateState<RecordingState>("ResultBonus", "ResultLose", "lose", nullptr);
    std::shared_ptr<RecordingState> main = flow->CreateState<RecordingState>("main", "", "", nullptr);
    LevelFlow levelFlow{flow};

    LevelFlowGraph() {
        // Each transition has its own name, which need not be the alias of its target: "to_result"
        // leads to "win".
        gameplay->GoesTo(win, "to_result").GoesTo(bonus, "ResultBonus");
        win->GoesTo(main);
        bonus->GoesTo(main);
        flow->SetState(gameplay, false, StateExitType::Exit);
    }
};

}  // namespace

TEST(LevelFlow, HandsTheResultToItsStateAndGoesOnWhenTheScreenCloses) {
    LevelFlowGraph g;
    auto record = std::make_shared<Sprocklet::Game::LevelResultSettings>();
    record->coinsReward = 75;
    record->starsReward = 2;
    g.levelFlow.SetStateSettings("win", record);
    // The state hands out its settings under a general type, so the record's values are reached by
    // a cast to the result interface.
    auto read = std::dynamic_pointer_cast<Modules::UiKit::IResultUnlockSettings>(g.win->Settings());
    ASSERT_NE(read, nullptr) << "the result screen reads its settings as the result record";
    EXPECT_EQ(read->CoinsReward(), 75);
    EXPECT_EQ(read->StarsReward(), 2);
    EXPECT_EQ(g.bonus->Settings(), nullptr);

    g.levelFlow.ExecuteTransition("to_result");
    EXPECT_EQ(g.flow->CurrentState(), g.win);
    // Takes the link from win to main, which was added without a name.
    g.levelFlow.CloseCurrentState();
    EXPECT_EQ(g.flow->CurrentState(), g.main);
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"enter gameplay", "exit gameplay", "enter win", "exit win", "enter main"}));
}

TEST(LevelFlow, KeepsScreenSettingsAsTheyAreAndRejectsAnUnknownState) {
    LevelFlowGraph g;
    class ScreenRecord : public Sprocklet::Game::LevelResultSettings, public virtual IScreenSettings {};
    auto record = std::make_shared<ScreenRecord>();
    g.levelFlow.SetStateSettings("ResultBonus", record);
    // Compares addresses, so a wrapper or a copy with equal values would fail. The cast is needed
    // because a virtual base can lie at another address than the record itself.
    EXPECT_EQ(g.bonus->Settings().get(), static_cast<IScreenSettings*>(record.get()));
    g.levelFlow.SetStateSettings("ResultBonus", nullptr);
    EXPECT_EQ(g.bonus->Settings(), nullptr);

    try {
        g.levelFlow.SetStateSettings("lost", record);
        FAIL() << "no throw";
    } catch (const engine::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "No state for alias lost found");
    }
    // Unlike an unknown state alias, an unknown transition name does not throw; the flow stays
    // where it is.
    g.levelFlow.ExecuteTransition("to_nowhere");
    EXPECT_EQ(g.flow->CurrentState(), g.gameplay);
}
