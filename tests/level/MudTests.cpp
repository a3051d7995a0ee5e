// Mud over sockets: clusters of touching clods block the joints their "MudBorder" markers lie by
// until every clod of the cluster listed for a joint broke; clods are unbreakable for a second.
#include <memory>
#include <string>
#include <vector>

#include "LevelWorld.h"
#include "engine/core/base/Time.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/MeshRenderer.h"
#include "level/Destructibles/LevelObjectDestructionHandler.h"
#include "level/Mud/LevelMudHandler.h"
#include "level/Mud/MudController.h"
#include "level/Tutorials/TutorialController.h"
#include "puzzle/Helpers/LayerManager.h"
#include "puzzle/Pipes/BaseConnector.h"
#include "puzzle/Valves/BlinkTweener.h"

namespace LevelTest {
namespace {

using HelperClasses::LayerManager;
using Sprocklet::Level::LevelObjectDestructionHandler;
using Sprocklet::Pipes::BaseConnector;

// The fixture lays out clods and joints by hand under one root, all along the x axis, so what
// touches what follows from the x values alone. A clod at x covers x - 1 to x + 1, and a border
// marker at x covers x - 0.1 to x + 0.1. Handler() is called after the pieces it should find are
// in place, and Advance then carries time past the one-second lock before a clod can be broken.
class MudTest : public LevelWorld {
protected:
    void SetUp() override {
        LevelWorld::SetUp();
        game->gameplaySettings.isMudTurnedOn = true;
        root = &SceneObject::Create("Segment");
    }

    // A 2 x 2 mud clod centred at x.
    LevelObjectDestructionHandler& Clod(const std::string& name, float x) {
        SceneObject& object = root->CreateChild(name);
        object.SetLayer(LayerManager::MudPhysicsLayer());
        object.GetTransform().SetPosition({x, 0.f, 0.f});
        object.AddComponent<engine::physics2d::BoxCollider2D>().SetSize({2.f, 2.f});
        auto& clod = object.AddComponent<LevelObjectDestructionHandler>();
        clod.objectType = Sprocklet::Level::ObjectType::Mud;
        clod.mainObject = &object;
        return clod;
    }
    // A joint whose parent holds a 2D collider and one small "MudBorder" marker per x offset.
    BaseConnector& Joint(const std::string& name, std::vector<float> borders) {
        SceneObject& parent = root->CreateChild(name);
        // The body is created before the joint and the markers, which makes it child 0 of the
        // parent. The first test fetches it by that index.
        parent.CreateChild(name + "_body").AddComponent<engine::physics2d::BoxCollider2D>().SetSize({0.2f, 0.2f});
        auto& joint = parent.CreateChild(name + "_joint").AddComponent<BaseConnector>();
        for (size_t i = 0; i < borders.size(); ++i) {
            SceneObject& border = parent.CreateChild(name + "_border" + std::to_string(i));
            border.SetLayer(LayerManager::MudBorderLayer());
            border.GetTransform().SetPosition({borders[i], 0.f, 0.f});
            border.AddComponent<engine::physics2d::BoxCollider2D>().SetSize({0.2f, 0.2f});
        }
        return joint;
    }
    LevelMudHandler& Handler() {
        // The new handler is built before the old one is released by the assignment. A test that
        // needs a second handler therefore resets the first one itself.
        handler = std::make_unique<LevelMudHandler>(root->GetTransform());
        return *handler;
    }

    SceneObject* root = nullptr;
    std::unique_ptr<LevelMudHandler> handler;
};

TEST_F(MudTest, AClodOnTwoJointsFreesEachOnlyWhenEveryClodListedForItBroke) {
    // A covers -1 to 1 and B covers 0.5 to 2.5, so they overlap. The marker of Left spans -0.6 to
    // -0.4 and lies under A alone; that of Shared spans 0.7 to 0.9 and lies under both.
    auto& a = Clod("A", 0.f);
    auto& b = Clod("B", 1.5f);  // touches A: one cluster
    BaseConnector& left = Joint("Left", {-0.5f});
    BaseConnector& shared = Joint("Shared", {0.8f});  // under A and B
    Handler();
    ASSERT_EQ(handler->Controllers().size(), 1u);
    EXPECT_EQ(handler->Controllers()[0]->MudPieces().size(), 2u);
    EXPECT_TRUE(left.IsBlockedByObject());
    EXPECT_TRUE(shared.IsBlockedByObject());
    // The clods no longer collide with their joints' bodies.
    auto* body = left.GetTransform().Parent()->Child(0).GetSceneObject().GetComponent<engine::physics2d::Collider2D>();
    EXPECT_TRUE(
        engine::physics2d::Physics2D::GetIgnoreCollision(*a.GetComponent<engine::physics2d::Collider2D>(), *body));

    // Moves past the one-second lock; before that, DestroyObject would have no effect.
    Advance(1.1);
    // Breaking A empties the list of Left, while the list of Shared still holds B and keeps that
    // joint blocked.
    a.DestroyObject();
    EXPECT_FALSE(left.IsBlockedByObject());
    EXPECT_TRUE(shared.IsBlockedByObject());
    b.DestroyObject();
    EXPECT_FALSE(shared.IsBlockedByObject());
}

TEST_F(MudTest, NoClodBreaksInTheFirstSecondNotEvenByTheFinger) {
    auto& a = Clod("A", 0.f);
    BaseConnector& joint = Joint("J", {0.f});
    Handler();
    // At 0.9 s the lock still holds. The later 0.2 s bring the total to 1.1 s, so the same call
    // that failed here then succeeds.
    Advance(0.9);
    a.DestroyObject();
    // A very strong hit is tried next to the direct call, so both ways of breaking a clod are
    // shown to respect the lock.
    a.Hit(1000.f, {}, {1.f, 0.f, 0.f});
    EXPECT_FALSE(a.IsBroken());
    EXPECT_TRUE(joint.IsBlockedByObject());
    Advance(0.2);
    a.DestroyObject();
    EXPECT_TRUE(a.IsBroken());
    EXPECT_FALSE(joint.IsBlockedByObject());
}

TEST_F(MudTest, AClodTouchingTwoBordersOfItsOnlyJointFreesItWhenItBreaks) {
    auto& a = Clod("A", 0.f);
    BaseConnector& joint = Joint("J", {-0.5f, 0.5f});
    Handler();
    // Both markers, -0.6 to -0.4 and 0.4 to 0.6, lie under A, but the clod is listed once for the
    // joint. With one entry per marker, a single break could leave an entry behind and the joint
    // blocked.
    EXPECT_EQ(handler->Controllers()[0]->ClodsOn(&joint).size(), 1u);
    Advance(1.1);
    a.DestroyObject();
    EXPECT_FALSE(joint.IsBlockedByObject());
}

TEST_F(MudTest, AJointUnderTwoClustersIsFreedWhenOneClustersListEmpties) {
    auto& a = Clod("A", 0.f);
    Clod("B", 5.f);  // apart: its own cluster
    // The marker at 0.9 lies under A, and the one at 4.1 lies under B, which covers 4 to 6. The
    // joint is thus listed in both clusters.
    BaseConnector& joint = Joint("J", {0.9f, 4.1f});
    Handler();
    ASSERT_EQ(handler->Controllers().size(), 2u);
    Advance(1.1);
    a.DestroyObject();
    // B is still whole, yet the joint is free: each cluster frees a joint from its own list
    // without asking the other cluster.
    EXPECT_FALSE(joint.IsBlockedByObject());
}

TEST_F(MudTest, AResetBlocksAndLocksAgainAndAnEmptiedJointFreesOnTheFirstBreak) {
    auto& a = Clod("A", 0.f);
    auto& b = Clod("B", 1.5f);
    BaseConnector& joint = Joint("J", {-0.5f});  // under A only
    Handler();
    Advance(1.1);
    a.DestroyObject();
    ASSERT_FALSE(joint.IsBlockedByObject());
    // The broken clod is restored by its own Reset; the handler's Reset then blocks the joints and
    // locks the clods again.
    a.Reset();
    handler->Reset();
    EXPECT_TRUE(joint.IsBlockedByObject());
    // B never broke, but the reset locks it too, for another full second.
    EXPECT_TRUE(b.IsLockedForCollision());
    Advance(1.1);
    EXPECT_FALSE(b.IsLockedForCollision());
    // B does not lie by this joint. The joint's list was emptied when A broke and the reset does
    // not refill it, so the first break of a clod in the cluster finds it empty and frees the
    // joint.
    b.DestroyObject();
    EXPECT_FALSE(joint.IsBlockedByObject());
}

TEST_F(MudTest, NoMudMakesNoClusterAndTheSwitchOffRemovesEveryClod) {
    Joint("J", {0.f});
    Handler();
    EXPECT_TRUE(handler->Controllers().empty());
    Advance(0.3);  // the tutorial check finds nothing to do

    // Drops the first handler before the setting changes and new pieces are added, so only the
    // second one deals with them.
    handler.reset();
    game->gameplaySettings.isMudTurnedOn = false;
    // The Ref turns false once the clod is destroyed, so the test can ask about it without
    // touching a dead object.
    engine::scene::Ref<LevelObjectDestructionHandler> a(&Clod("A", 0.f));
    BaseConnector& joint = Joint("K", {0.f});
    Handler();
    EXPECT_TRUE(handler->Controllers().empty());
    EXPECT_FALSE(joint.IsBlockedByObject());
    // The clod is gone only after a step, while the handler has no clusters and the joint is
    // unblocked from the start.
    Step();
    EXPECT_FALSE(a);
}

TEST_F(MudTest, ATutorialClodBlinksEveryClodAfterTheScaledDelayAndLosesItsHintWhenBroken) {
    auto& a = Clod("A", 0.f);
    auto& b = Clod("B", 1.5f);
    for (auto* clod : {&a, &b})
        clod->GetSceneObject().CreateChild("Model").AddComponent<engine::render::MeshRenderer>();
    // Only A carries the tutorial, yet B is expected to blink as well: one tutorial clod is enough
    // for all of them.
    a.GetSceneObject().AddComponent<TutorialController>();
    Handler();
    engine::Time::SetTimeScale(0.f);  // the check runs on scaled time
    // Half a second passes at time scale 0, which would be enough for the check if it ran on
    // unscaled time.
    Advance(0.5);
    EXPECT_EQ(a.GetComponent<Sprocklet::Pipes::BlinkTweener>(), nullptr);
    engine::Time::SetTimeScale(1.f);
    Advance(0.25);
    EXPECT_NE(a.GetComponent<Sprocklet::Pipes::BlinkTweener>(), nullptr);
    EXPECT_NE(b.GetComponent<Sprocklet::Pipes::BlinkTweener>(), nullptr);
    EXPECT_EQ(handler->Tutorial(), nullptr);  // the last clod visited has none
    // Brings the time since the handler was made well past one second, so that A can be broken.
    Advance(1.0);
    a.DestroyObject();
    EXPECT_EQ(a.GetComponent<TutorialController>(), nullptr);
}

}  // namespace
}  // namespace LevelTest
