// A valve turn on a filled route: the separation's route updates (the separated valve joint, then the
// joint it left) come 0.01 s after the joints part, mid-turn; the joins at the turn's end refill.
#include <gtest/gtest.h>

#include "PuzzleWorld.h"
#include "puzzle/Network/WaterEffectController.h"

namespace PuzzleTest {
namespace {

// src (Water, joint 0 open and the route's start, joint 1 the valve's seat) -> valve (3 joints) -> x (2
// joints, joint 1 open), joined by hand and far apart; lengths 1, speed 2.
class RouteRefillTest : public PuzzleWorld {
protected:
    void SetUp() override {
        PuzzleWorld::SetUp();
        src = &AddPipe("src", {0.f, 0.f, 0.f}, {{0.f, 0.f, 0.f}, {3.f, 0.f, 0.f}});
        src->liquidConverter = LiquidType::Water;
        valve = &AddPipe("valve", {50.f, 0.f, 0.f}, {{0.f, 0.f, 0.f}, {3.f, 0.f, 0.f}, {6.f, 0.f, 0.f}});
        x = &AddPipe("x", {100.f, 0.f, 0.f}, {{0.f, 0.f, 0.f}, {3.f, 0.f, 0.f}});
        Activate();
        for (Pipe* p : {src, valve, x}) list.emplace_back(p);
        Join(*src, 1, *valve, 0);
        controller = &Segment().AddComponent<PipesController>();
        solver = &Segment().AddComponent<WaterEffectController>();
        solver->Initialize(controller, &Joint(*src, 0), &host->finals, false, false);
        Update();
        world.Advance(1.0);
        ASSERT_TRUE(valve->HasActiveWaterFlow());
        ASSERT_EQ(Joint(*valve, 2).Liquid(), LiquidType::Water);
    }
    void Update(BaseConnector* hose = nullptr, BaseConnector* cut = nullptr) {
        controller->OnWaterRouteUpdated.Raise(hose, &list, cut);
    }
    // The pair of updates a valve pipe's separation gives: its own joint first, then the one it left.
    void SeparationUpdates() {
        Update(nullptr, &Joint(*valve, 0));
        Update(nullptr, &Joint(*src, 1));
    }
    void ExpectFilled(const Pipe& pipe) {
        EXPECT_TRUE(pipe.HasActiveWaterFlow()) << pipe.GetSceneObject().Name();
        for (const auto& j : pipe.Connectors) EXPECT_EQ(j->Liquid(), LiquidType::Water) << j->GetSceneObject().Name();
    }

    Pipe* src = nullptr;
    Pipe* valve = nullptr;
    Pipe* x = nullptr;
    PipesController* controller = nullptr;
    WaterEffectController* solver = nullptr;
    PipesController::PipeList list;
};

struct TurnCase {
    const char* name;
    size_t onSource;  // the valve joint on the source's seat after the turn
    size_t toX;       // the valve joint that joins x
};

class RouteRefillTurnTest : public RouteRefillTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(RouteRefillTurnTest, ATurnBackOntoTheSourceRefillsTheValveAndTheNewPipe) {
    const TurnCase& tc = GetParam();
    Cut(*src, 1, *valve, 0);
    SeparationUpdates();  // mid-turn: the valve side is cut off
    world.Advance(0.3);
    Join(*src, 1, *valve, tc.onSource);
    Join(*valve, tc.toX, *x, 0);
    Update(&Joint(*src, 1));  // the join of a pouring joint
    world.Advance(2.0);
    ExpectFilled(*src);
    ExpectFilled(*valve);
    ExpectFilled(*x);
    EXPECT_TRUE(Joint(*src, 0).IsPouring());
    EXPECT_TRUE(Joint(*x, 1).IsPouring());
}

INSTANTIATE_TEST_SUITE_P(Cases, RouteRefillTurnTest,
                         ::testing::Values(TurnCase{"another_valve_joint_takes_the_seat", 1, 0},
                                           TurnCase{"the_same_valve_joint_stays_on_the_seat", 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A drain walk follows every neighbour of its start pipe: when the joins land before the separation's
// updates, the drain from the joined valve joint empties the route, source included, until the next
// route update refills it.
TEST_F(RouteRefillTest, ADrainFromAJoinedCutJointRunsThroughTheLiveRoute) {
    Cut(*src, 1, *valve, 0);
    Join(*src, 1, *valve, 1);
    Join(*valve, 0, *x, 0);
    Update(&Joint(*valve, 1));
    SeparationUpdates();
    world.Advance(2.0);
    for (const Pipe* p : {src, valve, x})
        for (const auto& j : p->Connectors) EXPECT_EQ(j->Liquid(), LiquidType::None) << j->GetSceneObject().Name();
    Update();
    world.Advance(2.0);
    ExpectFilled(*src);
    ExpectFilled(*valve);
    ExpectFilled(*x);
}

TEST_F(RouteRefillTest, ATurnOffTheSourceDrainsTheValveSideAndKeepsTheSource) {
    Cut(*src, 1, *valve, 0);
    Join(*valve, 1, *x, 0);
    SeparationUpdates();
    world.Advance(2.0);
    ExpectFilled(*src);
    EXPECT_TRUE(Joint(*src, 1).IsPouring()) << "the freed seat spouts";
    for (const Pipe* p : {valve, x}) {
        EXPECT_FALSE(p->HasActiveWaterFlow()) << p->GetSceneObject().Name();
        for (const auto& j : p->Connectors) EXPECT_EQ(j->Liquid(), LiquidType::None) << j->GetSceneObject().Name();
    }
    EXPECT_FALSE(Joint(*valve, 2).IsPouring());
}

}  // namespace
}  // namespace PuzzleTest
