/*
 * Checks the pieces a flow is built from: transitions with their coupled settings and predicates,
 * states with their builders, numbering, copying and events, and the state that counts app runs.
 * Predicates made by Note write to the shared Journal, so a test can tell which ones were called
 * as well as what the check answered. Tests that need a sequencer, recorded errors or an ad
 * manager take them from a local FlowFixture. Expected error texts contain state numbers, so the
 * order in which a test constructs its states matters.
 */
#include <gtest/gtest.h>

#include "FlowTestSupport.h"
#include "engine/platform/prefs/Preferences.h"
#include "foundation/General/Services.h"
#include "foundation/State/DataStateService.h"
#include "ui/FlowKit/RunsCounterState.h"
#include "ui/FlowKit/SequencerTransition.h"

using namespace flowtest;
using Abstraction::RewardedVideoShowingAdsState;

namespace {
// The name is copied into the lambda, so the predicate can outlive the argument. It is noted
// before answering, which leaves a trace even when the answer is false.
ISequencerTransition::Predicate Note(const std::string& name, bool result) {
    return [name, result] {
        Journal().push_back(name);
        return result;
    };
}
}  // namespace

// The two setters adjust each other and the later call wins. Asking to suspend forces Rollback,
// and choosing Exit withdraws the suspend.
TEST(SequencerTransition, SuspendingAndExitTypeStayCoupled) {
    struct Row {
        const char* name;
        std::function<void(SequencerTransition&)> set;
        bool suspends;
        StateExitType exitType;
    };
    // The first row goes from suspend (true, Rollback) to Exit (false, Exit). The second makes the
    // same calls swapped and ends at true, Rollback, so the order of a builder chain matters.
    const std::vector<Row> rows = {
        {"suspend then Exit",
         [](SequencerTransition& t) { t.SetShouldSuspendState(true).SetExitType(StateExitType::Exit); }, false,
         StateExitType::Exit},
        {"Exit then suspend",
         [](SequencerTransition& t) { t.SetExitType(StateExitType::Exit).SetShouldSuspendState(true); }, true,
         StateExitType::Rollback},
        {"suspend then Rollback",
         [](SequencerTransition& t) { t.SetShouldSuspendState(true).SetExitType(StateExitType::Rollback); }, true,
         StateExitType::Rollback},
        {"no suspend keeps the type",
         [](SequencerTransition& t) { t.SetExitType(StateExitType::Rollback).SetShouldSuspendState(false); }, false,
         StateExitType::Rollback},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SequencerTransition t;
        row.set(t);
        EXPECT_EQ(t.ShouldSuspendState(), row.suspends);
        EXPECT_EQ(t.ExitType(), row.exitType);
    }
}

TEST(SequencerTransition, PredicatesRunInOrderUntilOneFails) {
    FlowFixture f;
    auto target = f.Make("target");
    SequencerTransition t;
    t.SetTargetState(target);
    EXPECT_FALSE(t.Predicates().has_value());
    EXPECT_TRUE(t.CheckPredicates()) << "no list passes";
    t.SetPredicates({});
    EXPECT_TRUE(t.CheckPredicates()) << "an empty list passes";
    // Each call appends to the list. The second predicate refuses, so the third is not called even
    // though it would pass.
    t.AddPredicates(Note("first", true)).AddPredicates(Note("second", false)).AddPredicates(Note("third", true));
    EXPECT_FALSE(t.CheckPredicates());
    EXPECT_EQ(Journal(), (std::vector<std::string>{"first", "second"}));
}

// The target's settings name a placement, and the check asks the ad manager about it before it
// calls a predicate. None ends the check with false; FreeReward lets the predicates decide.
TEST(SequencerTransition, AnAdvertisedTargetPassesOnlyWhileItsPlacementShowsAds) {
    FlowFixture f;
    auto ads = f.RegisterAdManager();
    ads->placements["RouletteReward"].showAdsState = RewardedVideoShowingAdsState::None;
    ads->placements["ThreeItemShopReward"].showAdsState = RewardedVideoShowingAdsState::FreeReward;
    auto roulette = f.Make("roulette");
    roulette->SetSettings(std::make_shared<PlacementSettings>("RouletteReward"));
    auto shop = f.Make("item_store");
    shop->SetSettings(std::make_shared<PlacementSettings>("ThreeItemShopReward"));

    SequencerTransition toRoulette;
    toRoulette.SetTargetState(roulette).SetPredicates({Note("roulette available", true)});
    EXPECT_FALSE(toRoulette.CheckPredicates());
    EXPECT_TRUE(Journal().empty()) << "the predicates of a placement at None are not called";

    SequencerTransition toShop;
    toShop.SetTargetState(shop).SetPredicates({Note("shop available", true)});
    EXPECT_TRUE(toShop.CheckPredicates());
    EXPECT_EQ(Journal(), (std::vector<std::string>{"shop available"}));
    EXPECT_EQ(ads->asked, (std::vector<std::string>{"RouletteReward", "ThreeItemShopReward"}));
}

TEST(SequencerTransition, AnAdvertisedTargetWithoutAnAdManagerFailsWithAnError) {
    FlowFixture f;
    auto roulette = f.Make("roulette");
    roulette->SetSettings(std::make_shared<PlacementSettings>("RouletteReward"));
    SequencerTransition t;
    t.SetTargetState(roulette).SetPredicates({Note("roulette available", true)});
    // The predicate would pass, so the refusal comes from the missing manager. The 0 in the error
    // text is roulette, the first state made here.
    EXPECT_FALSE(t.CheckPredicates());
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(f.Errors(), (std::vector<std::string>{
                              "No advertising manager to check the placement 'RouletteReward' of state 0 (roulette)"}));
}

TEST(SequencerState, BuildersAppendTransitionsWithTheirFields) {
    FlowFixture f;
    auto from = f.Make("from"), to = f.Make("to");
    const ISequencerTransition::PredicateList one{[] { return true; }};
    // Each overload leaves out different arguments. The gaps are filled with an empty alias,
    // Medium priority, the Exit type and an empty predicate list.
    from->GoesTo(to, StateExitType::Rollback, one)
        .GoesTo(to, "alias_rollback", StateExitType::Rollback, {})
        .GoesTo(to, "alias", one)
        .GoesTo(to, TransitionPriority::High, one)
        .GoesTo(to, TransitionPriority::Low, StateExitType::Rollback, {})
        .GoesTo(to);
    struct Expected {
        std::string alias;
        int priority;
        StateExitType exitType;
        size_t predicates;
    };
    // Row i describes the i-th GoesTo call above. High is 0, Medium 1 and Low 2, so a smaller
    // number means an earlier turn.
    const std::vector<Expected> expected = {
        {"", 1, StateExitType::Rollback, 1},  {"alias_rollback", 1, StateExitType::Rollback, 0},
        {"alias", 1, StateExitType::Exit, 1}, {"", 0, StateExitType::Exit, 1},
        {"", 2, StateExitType::Rollback, 0},  {"", 1, StateExitType::Exit, 0},
    };
    ASSERT_EQ(from->Transitions().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& t = *from->Transitions()[i];
        EXPECT_EQ(t.To(), to);
        EXPECT_EQ(t.Alias(), expected[i].alias);
        EXPECT_EQ(t.Priority(), expected[i].priority);
        EXPECT_EQ(t.ExitType(), expected[i].exitType);
        ASSERT_TRUE(t.Predicates().has_value());
        EXPECT_EQ(t.Predicates()->size(), expected[i].predicates);
        EXPECT_FALSE(t.ShouldSuspendState());
        EXPECT_FALSE(t.IsDefault());
    }

    // GoesAfter stores the transition in the other state's list with this state as the target.
    // from, to and before take the numbers 0, 1 and 2, which makes the unshared state below number
    // 3.
    to->GoesAfter(f.Make("before"), StateExitType::Rollback, {}).GoesAfterAnyState("to_to");
    auto before = f.sequencer.GetState("before");
    ASSERT_EQ(before->Transitions().size(), 1u);
    EXPECT_EQ(before->Transitions()[0]->To(), to);
    EXPECT_EQ(before->Transitions()[0]->ExitType(), StateExitType::Rollback);
    ASSERT_EQ(f.sequencer.AnyStateTransitions().size(), 1u);
    EXPECT_EQ(f.sequencer.AnyStateTransitions()[0]->To(), to);
    EXPECT_EQ(f.sequencer.AnyStateTransitions()[0]->Alias(), "to_to");

    // A state that is not held by a shared pointer cannot be a target: nothing is added.
    SequencerState unshared;
    // A transition needs a shared pointer to its target, and a state on the stack has none to
    // give.
    unshared.GoesAfter(before);
    EXPECT_EQ(before->Transitions().size(), 1u);
    EXPECT_EQ(f.Errors(), (std::vector<std::string>{"State 3 () is not shared: no transition can lead to it"}));
}

TEST(SequencerState, NumbersStatesAndCopiesWhatTheFlowNeeds) {
    FlowFixture f;
    auto a = f.Make("a", "Main");
    auto b = std::make_shared<SequencerState>();
    auto c = std::make_shared<RunsCounterState>();
    EXPECT_EQ(a->StateId(), 0);
    EXPECT_EQ(b->StateId(), 1);
    EXPECT_EQ(c->StateId(), 2);
    EXPECT_EQ(SequencerState::NextStateId(), 3);
    EXPECT_TRUE(b->IsExclusiveUI());
    EXPECT_EQ(b->StateSkip(), StateSkipType::None);

    a->SetWindowShowReason("mainMenu");
    a->SetStateSkip(StateSkipType::Rollback);
    // The settings and the flag on a differ from b's defaults, so a copied value would show.
    a->SetSettings(std::make_shared<PlacementSettings>("x"));
    a->SetIsExclusiveUI(false);
    a->GoesTo(b);
    // Copy replaces b's own number 1 with a's 0, so two live objects now carry the same number.
    b->Copy(*a);
    EXPECT_EQ(b->StateId(), 0);
    EXPECT_EQ(b->StateAlias(), "a");
    EXPECT_EQ(b->BlueprintAlias(), "Main");
    EXPECT_EQ(b->WindowShowReason(), "mainMenu");
    EXPECT_EQ(b->StateSkip(), StateSkipType::Rollback);
    EXPECT_EQ(b->Sequencer(), &f.sequencer);
    EXPECT_EQ(b->Settings(), nullptr) << "settings and flags are not copied";
    EXPECT_TRUE(b->IsExclusiveUI());
    // The earlier transition from a to b plus this one makes 2. Adding through either state
    // changes both.
    b->GoesTo(c);
    EXPECT_EQ(a->Transitions().size(), 2u) << "the transition list is shared";
}

TEST(SequencerState, SuspendAndExitRaiseTheirEvents) {
    FlowFixture f;
    auto s = f.Make("s");
    std::vector<std::string> events;
    // The text pointer is copied because the parameter is gone when the delegate runs; events is
    // held by reference and must outlive the calls below.
    auto note = [&](const char* what) { return engine::Delegate<void()>([&events, what] { events.push_back(what); }); };
    s->OnEnterEvent().Add(engine::Owner::Global(), note("enter"));
    s->OnSuspendEvent().Add(engine::Owner::Global(), note("suspend"));
    s->OnUnsuspendEvent().Add(engine::Owner::Global(), note("unsuspend"));
    s->OnExitEvent().Add(engine::Owner::Global(), note("exit"));
    s->OnEnter();
    s->OnSuspend();
    EXPECT_TRUE(s->IsSuspended());
    s->OnUnsuspend();
    EXPECT_FALSE(s->IsSuspended());
    s->OnExit();
    EXPECT_EQ(events, (std::vector<std::string>{"enter", "suspend", "unsuspend", "exit"}));
}

// Entering the counter state adds one to the stored app.runs and closes the state at once, so a
// single SetState ends in main.
TEST(RunsCounterState, CountsTheRunAndClosesItself) {
    struct Row {
        const char* name;
        int stored;  // -1: absent
        // False leaves the state's data unset, which makes it count through the process-wide
        // service.
        bool ownService;
        int expected;
    };
    for (const Row& row : {Row{"absent stores 1", -1, true, 1}, Row{"counts on", 4, true, 5},
                           Row{"without its service uses the process-wide one", 2, false, 3}}) {
        SCOPED_TRACE(row.name);
        FlowFixture f;
        auto prefs = engine::platform::Preferences::UseMemory();
        // With -1 the key stays unwritten, so the first row tests a missing value and not a stored
        // zero.
        if (row.stored >= 0) engine::platform::Preferences::SetInt("app.runs", row.stored);
        auto rc = f.sequencer.CreateState<RunsCounterState>("rc", "", "", nullptr);
        if (row.ownService) rc->data = std::make_shared<Modules::General::DataStateService>();
        auto main = f.Make("main");
        // The state closes itself during SetState, so its way out has to exist before that call.
        rc->GoesTo(main);
        std::vector<std::string> events;
        rc->OnEnterEvent().Add(engine::Owner::Global(),
                               engine::Delegate<void()>([&events] { events.push_back("enter"); }));
        f.sequencer.SetState(rc, false, StateExitType::Exit);
        EXPECT_EQ(engine::platform::Preferences::GetInt("app.runs", -1), row.expected);
        EXPECT_EQ(f.sequencer.CurrentState(), main);
        EXPECT_TRUE(events.empty()) << "the counter raises no enter event";
        // Done after the last read, so that the memory backend is not left installed for the next
        // row or test.
        engine::platform::Preferences::SetBackend(nullptr);
    }
}
