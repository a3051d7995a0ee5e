/*
 * Runs the sequencer through whole switches: setting, closing and rolling back states, choosing a
 * transition by alias or by priority, and bounding the history. A table of cases runs over one
 * small Graph, rebuilt for each case; a case prepares the flow, calls Mark to drop what the
 * preparation recorded, and then performs the step under test. The recording states and the
 * predicates write to one Journal, so the order of checks, exits and entries can be compared as a
 * single list. The remaining tests cover exact texts, history capacity, registration, lookup,
 * replacement and states that close themselves on entry.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "FlowTestSupport.h"
#include "engine/core/base/Exceptions.h"

using namespace flowtest;

namespace {

using StatePtr = ISequencer::StatePtr;

// A predicate that notes "check <name>" and answers `result`.
ISequencerTransition::Predicate Check(const std::string& name, bool result) {
    // The prefix tells predicate calls apart from the enter and exit lines that the states write
    // to the same journal.
    return [name, result] {
        Journal().push_back("check " + name);
        return result;
    };
}

// The small flow the table runs over, built in construction order (ids 0 to 11).
struct Graph : FlowFixture {
    // Members are initialised in declaration order, after the FlowFixture base whose Make they
    // call. Moving one changes the ids in the expected texts: shop is 3, skip 5 and stuck 11.
    std::shared_ptr<RecordingState> main = Make("main"), gameplay = Make("gameplay"), result = Make("result"),
                                    shop = Make("shop"), settings = Make("settings"), skip = Make("skip"),
                                    blocked = Make("blocked"), low = Make("low"), medium1 = Make("medium1"),
                                    medium2 = Make("medium2"), fallback = Make("fallback"), stuck = Make("stuck");

    Graph() {
        main->GoesTo(gameplay, "to_gameplay")
            .GoesTo(shop, "to_shop", StateExitType::Rollback, {})
            .GoesTo(blocked, "to_blocked", {Check("blocked", false)});
        // Asking to suspend also turns the exit type into Rollback, so closing settings leads back
        // to main.
        main->MakeTransition(settings).SetAlias("to_settings").SetShouldSuspendState(true);
        gameplay->GoesTo(skip, "to_skip");
        skip->SetStateSkip(StateSkipType::Exit);
        skip->GoesTo(main);
        // The added order differs from the priority order, so a close that ignored priorities
        // would ask low first. By priority the order is high, medium first, medium second, low.
        result->GoesTo(low, TransitionPriority::Low, {Check("low", true)})
            .GoesTo(blocked, TransitionPriority::High, {Check("high", false)})
            .GoesTo(medium1, TransitionPriority::Medium, {Check("medium first", true)})
            .GoesTo(medium2, TransitionPriority::Medium, {Check("medium second", true)});
        fallback->GoesTo(main, {Check("fallback main", false)});
        // The default transition has a refusing predicate too, so it is taken only after the
        // normal round has failed.
        fallback->MakeTransition(shop).SetIsDefault(true).SetPredicates({Check("fallback shop", false)});
        stuck->GoesTo(main, {Check("stuck", false)});
        sequencer.MakeAnyStateTransition(shop, "to_any_shop", {});
    }
    // Starts the part of a case that is checked.
    void Mark() {
        // The journal and the log are emptied but the state stack is not: the history counts below
        // include the preparing SetState.
        Journal().clear();
        log->Clear();
    }
};

struct Case {
    const char* name;
    std::function<void(Graph&)> run;
    std::vector<std::string> journal;
    std::string current;
    int history;
    std::vector<std::string> errors;
    // Unset means the info lines are not compared, while an empty list demands that there are
    // none.
    std::optional<std::vector<std::string>> infos;
};

}  // namespace

TEST(FlowSequencer, EdgeCasesOverASmallGraph) {
    const std::vector<Case> cases = {
        {"SetState to the current state only pushes",
         [](Graph& g) {
             g.sequencer.SetState(g.main, false, StateExitType::Exit);
             g.Mark();
             // The second push raises the count to 2 without an exit, an entry or a log line.
             g.sequencer.SetState("main", false, StateExitType::Exit);
         },
         {},
         "main",
         2,
         {},
         std::vector<std::string>{}},
        {"a rollback with one entry does nothing",
         [](Graph& g) {
             g.sequencer.SetState(g.main, false, StateExitType::Exit);
             g.Mark();
             g.sequencer.RollbackState();
         },
         {},
         "main",
         1,
         {},
         std::vector<std::string>{}},
        {"closing a state entered by a Rollback transition enters the one before again",
         [](Graph& g) {
             g.sequencer.SetState(g.main, false, StateExitType::Exit);
             // The transition's Rollback type decides how shop closes: shop is popped, which takes
             // the history from 2 to 1, and main is entered anew since it had been exited.
             g.sequencer.ExecuteTransition("to_shop");
             g.Mark();
             g.sequencer.CloseCurrentState();
         },
         {"exit shop", "enter main"},
         "main",
         1,
         {},
         std::vector<std::string>{"State: set from 3 (shop) to 0 ('main')"}},
        {"a suspended state is only resumed when the flow rolls back to it",
         [](Graph& g) {
             g.sequencer.SetState(g.main, false, StateExitType::Exit);
             g.Mark();
             // main is suspended instead of exited, so the return raises unsuspend and no second
             // enter.
             g.sequencer.ExecuteTransition("to_settings");
             g.sequencer.CloseCurrentState();
         },
         {"suspend main", "enter settings", "exit settings", "unsuspend main"},
         "main",
         1,
         {},
         std::nullopt},
        {"an unknown alias does nothing",
         [](Graph& g) {
             g.sequencer.SetState(g.main, false, StateExitType::Exit);
             g.Mark();
             g.sequencer.ExecuteTransition("to_nowhere");
         },
         {},
         "main",
         1,
         {},
         std::vector<std::string>{}},
        {"a known alias is taken without asking its predicates",
         [](Graph& g) {
             g.sequencer.SetState(g.main, false, StateExitType::Exit);
             g.Mark();
             // The predicate on this transition would refuse and would note "check blocked"; the
             // journal shows that it was not called.
             g.sequencer.ExecuteTransition("to_blocked");
         },
         {"exit main", "enter blocked"},
         "blocked",
         2,
         {},
         std::nullopt},
        {"the any-state list serves an alias the current state lacks",
         [](Graph& g) {
             g.sequencer.SetState(g.gameplay, false, StateExitType::Exit);
             g.Mark();
             g.sequencer.ExecuteTransition("to_any_shop");
         },
         {"exit gameplay", "enter shop"},
         "shop",
         2,
         {},
         std::nullopt},
        {"a lower priority number goes first and equal priorities keep the added order",
         [](Graph& g) {
             g.sequencer.SetState(g.result, false, StateExitType::Exit);
             g.Mark();
             // High refuses and the first medium passes, which ends the search: medium second and
             // low are not asked.
             g.sequencer.CloseCurrentState();
         },
         {"check high", "check medium first", "exit result", "enter medium1"},
         "medium1",
         2,
         {},
         std::nullopt},
        {"a state that skips by Exit is never entered and never exited",
         [](Graph& g) {
             g.sequencer.SetState(g.gameplay, false, StateExitType::Exit);
             g.Mark();
             // skip is still pushed and logged, which gives 3 entries (gameplay, skip, main) and
             // two info lines although it leaves no trace in the journal.
             g.sequencer.ExecuteTransition("to_skip");
         },
         {"exit gameplay", "enter main"},
         "main",
         3,
         {},
         std::vector<std::string>{"State: set from 1 (gameplay) to 5 ('skip')",
                                  "State: set from 5 (skip) to 0 ('main')"}},
        {"with no passing transition the first default one is taken",
         [](Graph& g) {
             g.sequencer.SetState(g.fallback, false, StateExitType::Exit);
             g.Mark();
             // Both transitions are asked first. The default one is then taken although its own
             // predicate refused, and the fallback is reported as an error.
             g.sequencer.CloseCurrentState();
         },
         {"check fallback main", "check fallback shop", "exit fallback", "enter shop"},
         "shop",
         2,
         {"Performing default transition"},
         std::nullopt},
        {"with no passing and no default transition the state stays",
         [](Graph& g) {
             g.sequencer.SetState(g.stuck, false, StateExitType::Exit);
             g.Mark();
             // The failed close neither exits the state nor pops it, so the history stays at 1.
             g.sequencer.CloseCurrentState();
         },
         {"check stuck"},
         "stuck",
         1,
         {"No suitable state found while exiting from 11"},
         std::vector<std::string>{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new graph per case restarts the numbering at 0, which the ids in the expected texts
        // rely on.
        Graph g;
        ASSERT_EQ(g.stuck->StateId(), 11) << "states are numbered in construction order";
        c.run(g);
        EXPECT_EQ(Journal(), c.journal);
        ASSERT_TRUE(g.sequencer.CurrentState());
        EXPECT_EQ(g.sequencer.CurrentState()->StateAlias(), c.current);
        EXPECT_EQ(g.sequencer.StateStack().Count(), c.history);
        EXPECT_EQ(g.Errors(), c.errors);
        if (c.infos) {
            EXPECT_EQ(g.Infos(), *c.infos);
        }
    }
}

TEST(FlowSequencer, FixedTexts) {
    FlowFixture f;
    // a and b are not entered; they take the ids 1 and 2, so that main is 3 in the texts below.
    auto rc = f.Make("rc");
    f.Make("a");
    f.Make("b");
    auto main = f.Make("main");
    try {
        f.sequencer.SetState("X", false, StateExitType::Exit);
        FAIL() << "no throw";
    } catch (const engine::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "No state for alias X found");
    }
    EXPECT_THROW(f.sequencer.SetEntryState("X"), engine::ArgumentException);
    try {
        f.sequencer.Run();
        FAIL() << "no throw";
    } catch (const engine::Exception& e) {
        EXPECT_STREQ(e.what(), "No entry state found");
    }
    EXPECT_EQ(f.sequencer.StateStack().Count(), 0) << "a failed lookup changes nothing";

    f.sequencer.SetState("rc", false, StateExitType::Exit);
    // SetState accepts the out-of-range value without complaint; it is rejected when the state is
    // closed.
    f.sequencer.SetState(main, false, static_cast<StateExitType>(7));
    EXPECT_EQ(f.Infos(),
              (std::vector<std::string>{"State: set from  () to 0 ('rc')", "State: set from 0 (rc) to 3 ('main')"}));
    try {
        f.sequencer.CloseCurrentState();
        FAIL() << "no throw";
    } catch (const engine::Exception& e) {
        EXPECT_STREQ(e.what(), "Invalid Exit Type at state 3 - (main)");
    }
}

TEST(FlowSequencer, RunEntersTheEntryStateAndCountsThePush) {
    FlowFixture f;
    auto rc = f.Make("rc");
    f.sequencer.SetEntryState("rc");
    f.sequencer.Run();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"enter rc"}));
    EXPECT_EQ(f.sequencer.CurrentState(), rc);
    EXPECT_EQ(f.sequencer.StateStack().Count(), 1);
    // The entry state counts as entered by Exit, so closing it looks for a transition and not for
    // an earlier state.
    EXPECT_EQ(rc->CurrentExitType(), StateExitType::Exit);
}

TEST(FlowSequencer, HistoryKeepsTheNewestFifty) {
    StackWithCapacity<int> stack;
    // 51 pushes into the default capacity of 50 drop the 1, so 2 is the oldest and 51 the newest.
    for (int i = 1; i <= 51; ++i) stack.Push(i);
    EXPECT_EQ(stack.Count(), 50);
    EXPECT_EQ(stack.Items().front(), 2) << "the 51st push drops the oldest";
    EXPECT_EQ(stack.Pop(), 51);
    StackWithCapacity<int> empty(3);
    EXPECT_THROW(empty.Pop(), engine::ArgumentOutOfRangeException);

    FlowFixture f;
    auto first = f.Make("first");
    auto main = f.Make("main");
    f.sequencer.SetState(first, false, StateExitType::Exit);
    // One push of first and 50 of main make 51, so first is the entry that falls out. Setting the
    // current state again still takes a slot.
    for (int i = 0; i < 50; ++i) f.sequencer.SetState(main, false, StateExitType::Exit);
    EXPECT_EQ(f.sequencer.StateStack().Count(), 50);
    EXPECT_EQ(f.sequencer.StateStack().Items().front(), main);
}

TEST(FlowSequencer, RegistersEachStateOnceAndLooksUpByExactAlias) {
    FlowFixture f;
    auto unnamed = f.sequencer.CreateState("", "", "", nullptr);
    auto main = f.sequencer.CreateState("main", "Main", "mainMenu", nullptr);
    EXPECT_EQ(f.sequencer.GetState(""), nullptr) << "an empty alias finds nothing, even a state without alias";
    EXPECT_EQ(f.sequencer.GetState("Main"), nullptr);
    EXPECT_EQ(f.sequencer.GetState("main"), main);
    EXPECT_EQ(main->BlueprintAlias(), "Main");
    EXPECT_EQ(main->WindowShowReason(), "mainMenu");
    EXPECT_EQ(main->Sequencer(), &f.sequencer);

    auto twin = std::make_shared<RecordingState>();
    // twin is another object with main's id and alias, so refusing it shows that registration
    // compares more than pointers. main itself is refused as already listed.
    twin->Copy(*main);  // same id
    f.sequencer.AddStates({main, twin});
    EXPECT_EQ(f.sequencer.States(), (std::vector<StatePtr>{unnamed, main}));

    f.sequencer.SetState(main, false, StateExitType::Exit);
    f.sequencer.RemoveState(main);
    EXPECT_EQ(f.sequencer.GetState("main"), nullptr);
    EXPECT_EQ(f.sequencer.CurrentState(), main) << "removal leaves the current state and history alone";
    EXPECT_EQ(f.sequencer.StateStack().Count(), 1);
}

TEST(FlowSequencer, FindsTransitionsOverStatesThenTheAnyStateList) {
    FlowFixture f;
    auto a = f.Make("a"), b = f.Make("b"), c = f.Make("c");
    a->GoesTo(c, "go");
    // b contributes its unnamed transition to the search by target and its named one to the search
    // by alias, so the two results differ.
    b->GoesTo(c).GoesTo(a, "go");
    f.sequencer.MakeAnyStateTransition(c, "go", StateExitType::Rollback, {});
    const auto toC = f.sequencer.GetTransitionsToState(c);
    ASSERT_EQ(toC.size(), 3u);
    EXPECT_EQ(toC[0], a->Transitions()[0]);
    EXPECT_EQ(toC[1], b->Transitions()[0]);
    EXPECT_EQ(toC[2], f.sequencer.AnyStateTransitions()[0]);
    EXPECT_EQ(toC[2]->ExitType(), StateExitType::Rollback);
    EXPECT_EQ(toC[2]->Priority(), TransitionPriority::Medium);
    const auto go = f.sequencer.GetTransitionsWithAlias("go");
    EXPECT_EQ(go, (ISequencer::TransitionList{a->Transitions()[0], b->Transitions()[1],
                                              f.sequencer.AnyStateTransitions()[0]}));
}

TEST(FlowSequencer, ReplaceStateRetargetsOnlyTheStatesTransitions) {
    FlowFixture f;
    auto menu = f.Make("menu"), old = f.Make("shop"), other = f.Make("other");
    menu->GoesTo(old, "to_shop").GoesTo(other, "to_other");
    old->GoesTo(menu, "back");
    f.sequencer.MakeAnyStateTransition(old, "to_any_shop", {});
    f.sequencer.SetState(old, false, StateExitType::Exit);

    // The replacement is constructed with id 3 and takes over id 1 from old during ReplaceState,
    // so its own number does not survive.
    auto replacement = std::make_shared<RecordingState>();
    f.sequencer.ReplaceState(old, replacement);
    EXPECT_EQ(replacement->StateId(), old->StateId());
    EXPECT_EQ(replacement->StateAlias(), "shop");
    EXPECT_EQ(&replacement->Transitions(), &old->Transitions()) << "the copy shares the transition list";
    EXPECT_EQ(f.sequencer.GetState("shop"), replacement);
    EXPECT_EQ(f.sequencer.States().back(), replacement);
    EXPECT_EQ(menu->Transitions()[0]->To(), replacement);
    EXPECT_EQ(menu->Transitions()[1]->To(), other);
    EXPECT_EQ(f.sequencer.AnyStateTransitions()[0]->To(), old) << "any-state transitions are not touched";
    // A flow that is already in old stays in that object; the replacement is not entered.
    EXPECT_EQ(f.sequencer.CurrentState(), old);
    EXPECT_EQ(f.sequencer.StateStack().Items().back(), old);
}

TEST(FlowSequencer, AStateClosingItselfOnEntryNestsTheNextSwitch) {
    FlowFixture f;
    auto rc = f.sequencer.CreateState<SelfClosingState>("rc", "", "", nullptr);
    auto main = f.Make("main");
    rc->GoesTo(main);
    // rc closes itself while this call is still running, so the switch to main happens inside the
    // entry of rc. The history shows that rc was pushed before its entry ran; otherwise main would
    // come first.
    f.sequencer.SetState(rc, false, StateExitType::Exit);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"enter rc", "exit rc", "enter main"}));
    EXPECT_EQ(f.sequencer.CurrentState(), main);
    EXPECT_EQ(f.sequencer.StateStack().Items(), (std::vector<StatePtr>{rc, main}));
}

TEST(FlowSequencer, AChainOfSelfClosingStatesStopsAtTheHistoryDepth) {
    // Two states that close themselves into each other would switch forever.
    FlowFixture loop;
    auto ping = loop.sequencer.CreateState<SelfClosingState>("ping", "", "", nullptr);
    auto pong = loop.sequencer.CreateState<SelfClosingState>("pong", "", "", nullptr);
    ping->GoesTo(pong);
    pong->GoesTo(ping);
    // Each switch runs inside the entry of the one before. The odd switches enter ping and the
    // even ones pong, so the 50th enters pong, and the switch it asks for is refused with the
    // error.
    loop.sequencer.SetState(ping, false, StateExitType::Exit);
    EXPECT_EQ(loop.Errors(),
              (std::vector<std::string>{"State switches nested deeper than 50: the flow stays at state 1 (pong)"}));
    EXPECT_EQ(loop.sequencer.CurrentState(), pong);
    EXPECT_EQ(loop.sequencer.StateStack().Count(), 50);
}
