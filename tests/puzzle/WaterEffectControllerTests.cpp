#include <gtest/gtest.h>
#include <algorithm>

#include "PuzzleWorld.h"
#include "engine/core/base/Time.h"
#include "engine/tween/Tweens.h"
#include "puzzle/Network/WaterEffectController.h"
#include "puzzle/Pipes/PipeConnector.h"

namespace PuzzleTest {

// Pipes joined by hand (no contacts): source (Water) -> a -> b, lengths 1, speed 2; each pipe has an
// open joint besides its joins. The solver is driven by raising route updates directly.
class WaterEffectControllerTest : public PuzzleWorld {
protected:
    static constexpr float kFar = 50.f;  // pipes far apart: no trigger contact joins them

    Pipe& MakePipe(const std::string& name, int joints, float x) {
        std::vector<Vector3> slots;
        for (int i = 0; i < joints; ++i) slots.push_back({static_cast<float>(i) * 3.f, 0.f, 0.f});
        Pipe& p = AddPipe(name, {x, 0.f, 0.f}, slots);
        return p;
    }
    // Built inactive, then woken, so the pipes collect their joints.
    void Chain(bool withC = false) {
        src = &MakePipe("src", 2, 0.f);
        src->liquidConverter = LiquidType::Water;
        a = &MakePipe("a", 3, kFar);
        b = &MakePipe("b", 2, 2 * kFar);
        if (withC) c = &MakePipe("c", 2, 3 * kFar);
        Activate();
    }
    // The source and `count - 1` pipes of three joints after it, joined one after another; each
    // pipe's open joint is its last.
    std::vector<Pipe*> LongChain(int count) {
        src = &MakePipe("src", 2, 0.f);
        src->liquidConverter = LiquidType::Water;
        std::vector<Pipe*> chain{src};
        for (int i = 1; i < count; ++i)
            chain.push_back(&MakePipe("p" + std::to_string(i), 3, kFar * static_cast<float>(i)));
        Start();
        for (size_t i = 1; i < chain.size(); ++i) {
            list.emplace_back(chain[i]);
            Join(*chain[i - 1], 1, *chain[i], 0);
        }
        return chain;
    }
    WaterEffectController& Start(bool allRequire = false) {
        Activate();
        for (Pipe* p : {src, a, b, c})
            if (p) list.emplace_back(p);
        if (a) Join(*src, 1, *a, 0);
        if (b) Join(*a, 1, *b, 0);
        controller = &Segment().AddComponent<PipesController>();
        solver = &Segment().AddComponent<WaterEffectController>();
        solver->Initialize(controller, &Joint(*src, 0), &host->finals, allRequire, false);
        solver->OnFinalPipeConnected.Add(engine::Owner::Global(), [this](BaseConnector* j) { finished.push_back(j); });
        return *solver;
    }
    void Update(BaseConnector* hose = nullptr, BaseConnector* cut = nullptr) {
        controller->OnWaterRouteUpdated.Raise(hose, &list, cut);
    }

    Pipe* src = nullptr;
    Pipe* a = nullptr;
    Pipe* b = nullptr;
    Pipe* c = nullptr;
    PipesController* controller = nullptr;
    WaterEffectController* solver = nullptr;
    PipesController::PipeList list;
    std::vector<BaseConnector*> finished;
};

TEST_F(WaterEffectControllerTest, AChainFillsAndSpoutsByDistanceOverSpeed) {
    Chain();
    Start();
    Update();
    EXPECT_TRUE(Joint(*src, 0).IsPouring());  // the source's open joint spouts at once
    EXPECT_TRUE(src->HasActiveWaterFlow());
    EXPECT_TRUE(a->HasActiveWaterFlow());  // a starts at 0 s
    EXPECT_FALSE(b->HasActiveWaterFlow());
    EXPECT_EQ(Joint(*b, 1).Liquid(), LiquidType::Water);  // liquids change at once
    world.Advance(0.45);
    EXPECT_FALSE(Joint(*a, 2).IsPouring());
    EXPECT_FALSE(b->HasActiveWaterFlow());
    world.Advance(0.1);
    EXPECT_TRUE(Joint(*a, 2).IsPouring());
    EXPECT_TRUE(b->HasActiveWaterFlow());  // b starts at 0.5 s
    EXPECT_FALSE(Joint(*b, 1).IsPouring());
    world.Advance(0.5);
    EXPECT_TRUE(Joint(*b, 1).IsPouring());  // b's open joint at 1 s
    EXPECT_EQ(sounds->played.back(), "water");
}

// However long the route, the fills and spouts of one update share one tween of the tween manager,
// and each still fires at its distance over speed.
TEST_F(WaterEffectControllerTest, ALongRouteKeepsItsTimersInOneTween) {
    const std::vector<Pipe*> chain = LongChain(12);
    Update();
    EXPECT_LE(engine::tween::TweenManager::Instance().ActiveCount(), 2u);
    BaseConnector& last = Joint(*chain.back(), 2);  // at distance 11: 5.5 s
    world.Advance(5.4);
    EXPECT_TRUE(chain.back()->HasActiveWaterFlow());  // its fill started at 5 s
    EXPECT_FALSE(last.IsPouring());
    world.Advance(0.2);
    EXPECT_TRUE(last.IsPouring());
}

// A final joint far down a long route (past the first 64 joints of the snapshot) is the one that
// finishes the segment, when the liquid reaches it.
TEST_F(WaterEffectControllerTest, AFinalJointFarDownALongRouteFinishesIt) {
    const std::vector<Pipe*> chain = LongChain(30);
    BaseConnector& last = Joint(*chain.back(), 2);  // at distance 29: 14.5 s
    host->finals.Add(&last, {LiquidType::Water});
    Update();
    world.Advance(14.4);
    EXPECT_TRUE(finished.empty());
    world.Advance(0.2);
    EXPECT_EQ(finished, std::vector<BaseConnector*>{&last});
}

// A joined joint loses its spout at the next update and gets it back once cut again, while the other
// spouts stay.
TEST_F(WaterEffectControllerTest, AJoinedJointLosesItsSpoutAndACutOneGetsItBack) {
    Chain(true);  // c is listed but joined to nothing yet
    Start();
    Update();
    world.Advance(1.2);
    ASSERT_TRUE(Joint(*b, 1).IsPouring());
    ASSERT_TRUE(Joint(*a, 2).IsPouring());
    Join(*b, 1, *c, 0);
    Update();
    EXPECT_FALSE(Joint(*b, 1).IsPouring());
    EXPECT_TRUE(Joint(*a, 2).IsPouring());
    EXPECT_EQ(solver->waterEffects.count(&Joint(*b, 1).GetTransform()), 0u);
    world.Advance(1.7);
    EXPECT_TRUE(Joint(*c, 1).IsPouring());  // c's open joint at distance 3: 1.5 s
    Cut(*b, 1, *c, 0);
    Update(nullptr, &Joint(*c, 0));
    world.Advance(1.2);
    EXPECT_TRUE(Joint(*b, 1).IsPouring());
    EXPECT_FALSE(Joint(*c, 1).IsPouring());
    EXPECT_TRUE(Joint(*a, 2).IsPouring());
    EXPECT_EQ(solver->waterEffects.size(), 3u);  // src's, a's and b's open joints
}

// The lookup the spouts and final checks use answers as a scan of the list does: the first listed
// holder, before any update and from the update's index after it, also once that holder is gone.
TEST_F(WaterEffectControllerTest, APipeIsFoundByItsJointAsAScanOfTheListFindsIt) {
    Chain(true);
    Start();
    BaseConnector& shared = Joint(*c, 1);
    b->Connectors.emplace_back(&shared);  // b is listed before c
    auto& stray = Segment().CreateChild("stray").AddComponent<BaseConnector>();
    solver->pipes = list;
    for (const char* when : {"before any update", "after an update"}) {
        SCOPED_TRACE(when);
        EXPECT_EQ(solver->GetPipeByConnector(&Joint(*a, 2)), a);
        EXPECT_EQ(solver->GetPipeByConnector(&shared), b);
        EXPECT_EQ(solver->GetPipeByConnector(&stray), nullptr);
        EXPECT_EQ(solver->GetPipeByConnector(nullptr), nullptr);
        Update();
    }
    engine::scene::DestroyImmediate(&b->GetSceneObject());
    EXPECT_EQ(solver->GetPipeByConnector(&shared), c);
}

TEST_F(WaterEffectControllerTest, PipeFillsRunOnScaledTimeSpoutsAndChecksOnUnscaled) {
    Chain();
    Start();
    Update();
    engine::Time::SetTimeScale(0.f);
    world.Advance(1.2);
    EXPECT_FALSE(b->HasActiveWaterFlow());
    EXPECT_TRUE(Joint(*a, 2).IsPouring());
    engine::Time::SetTimeScale(1.f);
}

TEST_F(WaterEffectControllerTest, CuttingAPouringEndDrainsItsSide) {
    Chain();
    Start();
    Update();
    world.Advance(1.2);
    ASSERT_TRUE(Joint(*b, 1).IsPouring());
    // b's end leaves a: the drain runs from it through b's side only.
    Cut(*a, 1, *b, 0);
    Update(nullptr, &Joint(*b, 0));
    for (const auto& j : b->Connectors) EXPECT_EQ(j->Liquid(), LiquidType::None);
    EXPECT_EQ(Joint(*a, 2).Liquid(), LiquidType::Water);
    EXPECT_FALSE(b->HasActiveWaterFlow());  // released at once: b is the drain's start
    EXPECT_TRUE(Joint(*b, 1).IsPouring());  // its spout goes after Length / speed
    world.Advance(0.6);
    EXPECT_FALSE(Joint(*b, 1).IsPouring());
    EXPECT_TRUE(Joint(*a, 2).IsPouring());  // a's own cut joint now spouts
}

TEST_F(WaterEffectControllerTest, ADisabledJointNeverSpoutsButIsChecked) {
    Chain();
    host->finals.Add(&Joint(*b, 1), {LiquidType::Water});
    Joint(*b, 1).SetIsEffectEnabled(false);
    Start();
    Update();
    world.Advance(1.5);
    EXPECT_FALSE(Joint(*b, 1).IsPouring());
    EXPECT_EQ(finished, std::vector<BaseConnector*>{&Joint(*b, 1)});
}

struct FinalCase {
    const char* name;
    std::vector<LiquidType> accepted;
    bool plumberFail;
    bool finishes;
};

class FinalCheckTest : public WaterEffectControllerTest, public ::testing::WithParamInterface<FinalCase> {};

TEST_P(FinalCheckTest, FollowsTheAcceptedListAndThePlumberSwitch) {
    const FinalCase& fc = GetParam();
    Chain();
    host->finals.Add(&Joint(*b, 1), fc.accepted);
    Start();
    solver->isPlumberFailEnabled = fc.plumberFail;
    Update();
    world.Advance(0.9);
    EXPECT_TRUE(finished.empty());
    world.Advance(0.3);
    EXPECT_EQ(finished.size(), fc.finishes ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, FinalCheckTest,
                         ::testing::Values(FinalCase{"water_accepted", {LiquidType::Water}, false, true},
                                           FinalCase{"none_plumber_fail_off", {LiquidType::None}, false, false},
                                           FinalCase{"none_plumber_fail_on", {LiquidType::None}, true, true},
                                           FinalCase{"other_liquid_fails", {LiquidType::Acid}, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WaterEffectControllerTest, ASegmentIsJudgedOnceUntilItsResetAndNotAfterSuccess) {
    Chain();
    host->finals.Add(&Joint(*b, 1), {LiquidType::Acid});  // failing finishes
    host->finals.Add(&Joint(*a, 2), {LiquidType::Acid});
    Start();
    Update();
    world.Advance(1.5);
    EXPECT_EQ(finished, std::vector<BaseConnector*>{&Joint(*a, 2)}) << "b's later check finds it judged";
    EXPECT_TRUE(solver->isFinalPipeCompleted);

    solver->Reset();
    EXPECT_TRUE(solver->isFinalPipeCompleted) << "never cleared";
    Update();
    world.Advance(1.5);
    EXPECT_EQ(finished.size(), 2u) << "a replay is judged again";

    solver->Reset();
    host->segmentCompleted = true;
    Update();
    world.Advance(1.5);
    EXPECT_EQ(finished.size(), 2u);
}

TEST_F(WaterEffectControllerTest, AllRequiredFinishesWhenEveryOutletIsServedWithTheShowerPouring) {
    Chain(true);  // c waits apart
    host->finals.Add(&Joint(*b, 1), {LiquidType::Water});
    host->finals.Add(&Joint(*c, 1), {LiquidType::Water});
    auto& shower = Segment().CreateChild("shower").AddComponent<ShowerConnector>();
    Start(true);
    Update();
    world.Advance(1.5);
    EXPECT_TRUE(finished.empty());  // b is served, c holds nothing yet
    EXPECT_FALSE(shower.IsPouring());
    Join(*a, 2, *c, 0);
    Update();
    world.Advance(0.1);
    // b's check (distance 0 now) is the first to find both served: c's liquid was set by the walk.
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0], &Joint(*b, 1));
    EXPECT_EQ(shower.Liquid(), LiquidType::Water);
    EXPECT_TRUE(shower.IsPouring());
    world.Advance(1.5);
    EXPECT_EQ(finished.size(), 1u);
}

TEST_F(WaterEffectControllerTest, AllRequiredFinishesAtOnceOnALiquidTheOutletRefuses) {
    Chain();
    host->finals.Add(&Joint(*a, 2), {LiquidType::Acid});
    host->finals.Add(&Joint(*b, 1), {LiquidType::Water});
    Start(true);
    Update();
    world.Advance(0.6);
    EXPECT_EQ(finished, std::vector<BaseConnector*>{&Joint(*a, 2)});
}

TEST_F(WaterEffectControllerTest, TheLoopFollowsTheLastLiquidAndStaysSilentAfterAFinish) {
    const std::pair<LiquidType, const char*> keys[] = {
        {LiquidType::Acid, "acid_liquid"},     {LiquidType::Fire, "fire_liquid"},   {LiquidType::Foam, "foam_liquid"},
        {LiquidType::Petrol, "petrol_liquid"}, {LiquidType::Waste, "waste_liquid"}, {LiquidType::Money, "money_liquid"},
        {LiquidType::Water, "water"},          {LiquidType::None, "water"},
    };
    for (auto [liquid, key] : keys) EXPECT_STREQ(WaterEffectController::LiquidSoundKey(liquid), key);

    Chain();
    src->liquidConverter = LiquidType::Acid;
    host->finals.Add(&Joint(*b, 1), {LiquidType::Acid});
    Start();
    Update();
    world.Advance(1.5);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(sounds->played.back(), "acid_liquid");
    solver->Reset();
    sounds->played.clear();
    Update();
    world.Advance(1.5);
    EXPECT_EQ(std::count(sounds->played.begin(), sounds->played.end(), "acid_liquid"), 0)
        << "no liquid sound starts after the finish";
    EXPECT_EQ(solver->activeLiquidTypes, std::vector<LiquidType>{LiquidType::Acid});
}

// A neighbour missing from the list is walked all the same. Four listed pipes fill the snapshot's node
// storage exactly, so taking in the fifth moves the nodes while the neighbour's pipe is being read.
TEST_F(WaterEffectControllerTest, ANeighbourOutsideTheListIsFilledToo) {
    src = &MakePipe("src", 2, 0.f);
    src->liquidConverter = LiquidType::Water;
    a = &MakePipe("a", 3, kFar);
    b = &MakePipe("b", 2, 2 * kFar);
    c = &MakePipe("c", 2, 3 * kFar);
    Pipe& d = MakePipe("d", 2, 4 * kFar);
    Start();
    Join(*b, 1, d, 0);
    Update();
    EXPECT_EQ(Joint(d, 0).Liquid(), LiquidType::Water);
    EXPECT_EQ(Joint(d, 1).Liquid(), LiquidType::Water);
    world.Advance(1.1);
    EXPECT_TRUE(d.HasActiveWaterFlow());  // at distance 2: 1 s
}

// The first spout's sound joins another open joint of the source while the route is applied: that
// joint's spout runs a route update of its own, whose plan holds from there on.
TEST_F(WaterEffectControllerTest, AJointJoinedWhileTheRouteIsAppliedTakesTheNewUpdate) {
    src = &MakePipe("src", 3, 0.f);
    src->liquidConverter = LiquidType::Water;
    a = &MakePipe("a", 2, kFar);
    Start();
    bool joined = false;
    sounds->onPlay = [&](const std::string&) {
        if (!joined) Joint(*src, 2).SetIsConnected(true);
        joined = true;
    };
    engine::CaptureLog log;
    Update();
    EXPECT_TRUE(joined);
    EXPECT_TRUE(Joint(*src, 0).IsPouring());
    EXPECT_FALSE(Joint(*src, 2).IsPouring());  // joined: no spout
    EXPECT_EQ(Joint(*a, 1).Liquid(), LiquidType::Water);
    world.Advance(0.6);
    EXPECT_TRUE(a->HasActiveWaterFlow());
    EXPECT_TRUE(Joint(*a, 1).IsPouring());
    EXPECT_FALSE(log->Contains("Pipe not found"));
}

// A join whose neighbour joint was destroyed is left out; the neighbour is still reached by the join.
TEST_F(WaterEffectControllerTest, AJoinWhoseJointIsGoneIsLeftOut) {
    Chain(true);
    Start();
    Join(*b, 1, *c, 0);
    BaseConnector& open = Joint(*c, 1);
    engine::scene::DestroyImmediate(&Joint(*c, 0).GetSceneObject());
    Update();
    EXPECT_EQ(open.Liquid(), LiquidType::Water);
    world.Advance(1.1);
    EXPECT_TRUE(c->HasActiveWaterFlow());
}

// The level runtime's order: the network's reset, then the solver's. The fills the network's route
// update schedules must survive the solver's reset, or pipes two hops from the source stay dry.
TEST_F(WaterEffectControllerTest, AReplayRefillsEveryPipe) {
    Chain(true);
    Start();
    Join(*b, 1, *c, 0);
    controller->pipesOnLevel = list;
    host->finals.Add(&Joint(*c, 1), {LiquidType::Water});
    Update();
    world.Advance(2.0);
    ASSERT_EQ(finished.size(), 1u);
    ASSERT_TRUE(c->HasActiveWaterFlow());

    controller->ResetPipes();
    solver->Reset();
    solver->TryStopLiquidSound();
    EXPECT_FALSE(c->HasActiveWaterFlow());
    world.Advance(2.0);
    for (Pipe* p : {src, a, b, c}) {
        EXPECT_TRUE(p->HasActiveWaterFlow()) << p->GetSceneObject().Name();
        for (const auto& j : p->Connectors) EXPECT_EQ(j->Liquid(), LiquidType::Water) << j->GetSceneObject().Name();
    }
    EXPECT_TRUE(Joint(*c, 1).IsPouring());
    EXPECT_EQ(finished.size(), 2u) << "the replay is judged again";
}

// An emptied funnel switches its route off: the drain from a joined first joint leaves every joint dry.
TEST_F(WaterEffectControllerTest, TurningTheInitialLiquidOffDrainsARouteFromAJoinedFirstJoint) {
    Chain(true);
    Start();
    Join(*src, 0, *c, 0);  // the first joint is joined, so it is no open joint of the walk
    Update();
    world.Advance(1.5);
    ASSERT_TRUE(Joint(*b, 1).IsPouring());
    ASSERT_TRUE(c->HasActiveWaterFlow());

    solver->TurnInitLiquidOff();
    world.Advance(2.0);
    for (Pipe* p : {src, a, b, c}) {
        EXPECT_FALSE(p->HasActiveWaterFlow()) << p->GetSceneObject().Name();
        for (const auto& j : p->Connectors) {
            EXPECT_EQ(j->Liquid(), LiquidType::None) << j->GetSceneObject().Name();
            EXPECT_FALSE(j->IsPouring()) << j->GetSceneObject().Name();
        }
    }
}

// The final connectors' liquids are handed to their pipes once, at the first route update, even
// when that update carries no pipe list yet.
TEST_F(WaterEffectControllerTest, TheAcceptedLiquidsAreHandedOverAtTheFirstRouteUpdateOnly) {
    Chain();
    host->finals.Add(&Joint(*b, 1), {LiquidType::Acid});
    Start();
    controller->OnWaterRouteUpdated.Raise(nullptr, nullptr, nullptr);
    EXPECT_TRUE(solver->werePipesInitializedWithLiquids);
    Update();
    EXPECT_TRUE(b->finalLiquids.empty());
}

// A pipe's pending call keeps one completion action: of the joints that wait for its fill, the last
// one attached spouts.
TEST_F(WaterEffectControllerTest, OfTheJointsWaitingForAPendingFillTheLastAttachedSpouts) {
    src = &MakePipe("src", 2, 0.f);
    src->liquidConverter = LiquidType::Water;
    a = &MakePipe("a", 2, kFar);
    b = &MakePipe("b", 3, 2 * kFar);
    Start();
    engine::Time::SetTimeScale(0.f);  // b's fill (scaled) stays pending
    Joint(*b, 1).SetIsEffectEnabled(false);
    Joint(*b, 2).SetIsEffectEnabled(false);
    Update();
    world.Advance(1.2);  // b's own spouts came and found their joints disabled
    Joint(*b, 1).SetIsEffectEnabled(true);
    Joint(*b, 2).SetIsEffectEnabled(true);
    Update();  // b is passed at distance 0: both joints wait for its fill
    engine::Time::SetTimeScale(1.f);
    world.Advance(1.2);
    EXPECT_TRUE(b->HasActiveWaterFlow());
    EXPECT_FALSE(Joint(*b, 1).IsPouring());
    EXPECT_TRUE(Joint(*b, 2).IsPouring());
}

TEST_F(WaterEffectControllerTest, ASwappedSpoutTakesItsRecordedLiquidOutOfTheSoundList) {
    Chain();
    Joint(*src, 0).isConnected = true;  // the source's inlet does not spout
    Start();
    Update();
    world.Advance(1.2);
    ASSERT_EQ(solver->activeLiquidTypes, std::vector<LiquidType>{LiquidType::Water});
    src->liquidConverter = LiquidType::Acid;
    Update();
    world.Advance(1.2);
    EXPECT_EQ(solver->activeLiquidTypes, std::vector<LiquidType>{LiquidType::Acid});
    EXPECT_EQ(solver->connectorsLiquidsTypes.at(&Joint(*b, 1).GetTransform()), LiquidType::Acid);
}

TEST_F(WaterEffectControllerTest, ASegmentDestroyedWithEverythingPendingFiresNothing) {
    Chain();
    host->finals.Add(&Joint(*b, 1), {LiquidType::Water});
    Start();
    Update();
    engine::scene::Destroy(&Segment());
    world.Advance(2.0);
    EXPECT_TRUE(finished.empty());
}

TEST_F(WaterEffectControllerTest, NoInitialConnectorOrAnUnknownOneDoesNothing) {
    Chain();
    Start();
    solver->initialConnector = nullptr;
    Update();
    EXPECT_EQ(Joint(*a, 0).Liquid(), LiquidType::None);
    auto& stray = Segment().CreateChild("stray").AddComponent<PipeConnector>();
    solver->initialConnector = &stray;
    Update();
    EXPECT_EQ(Joint(*a, 0).Liquid(), LiquidType::None);
}

}  // namespace PuzzleTest
