/*
 * Builds small pipe networks in a live puzzle world and checks how pipes list their neighbours,
 * forward joins, report their liquid and dress their hose ends. Pipes are created and altered
 * first, then Activate wakes them, then the controller's Initialize joins the joints that already
 * overlap; Step lets the physics report later contacts and separations. Changes meant to affect
 * waking therefore have to come before Activate. Some tests skip the physics and raise a
 * connector's event or call its trigger handler directly, to isolate one reaction.
 */
#include <gtest/gtest.h>

#include "PuzzleWorld.h"
#include "engine/core/base/Log.h"

namespace PuzzleTest {

using Ref = engine::scene::Ref<Pipe>;
using PipeRefs = Pipe::ArenaList<Ref>;  // a pipe's neighbours as it lists them
using Sprocklet::Upgrade::ConnectorType;

class PipeNetworkTest : public PuzzleWorld {
protected:
    // Two pipes whose joints overlap: a's joint at x 0.4, b's at x 0.8.
    void TwoTouchingPipes() {
        a = &AddPipe("a", {0.f, 0.f, 0.f}, {{0.4f, 0.f, 0.f}});
        // The joint position is relative to the pipe: 1.2 - 0.4 = 0.8, which puts the two joint
        // centres 0.4 apart.
        b = &AddPipe("b", {1.2f, 0.f, 0.f}, {{-0.4f, 0.f, 0.f}});
    }
    // Null until TwoTouchingPipes or the test body assigns them; tests wanting another joint
    // layout fill them by hand.
    Pipe* a = nullptr;
    Pipe* b = nullptr;
};

TEST_F(PipeNetworkTest, AnInactiveSlotGivesNoJointAndNoHoseEnd) {
    Pipe& pipe = AddPipe("p", {}, {{0.f, 0.f, 0.f}, {0.f, 5.f, 0.f}});
    // Both slots are switched off before Activate, because the pipe's connector lists are already
    // checked right after it, with no Initialize. The hose slot is reached through the connector's
    // parent, so the connector itself stays active in its own right.
    pipe.conections[1]->GetSceneObject().SetActive(false);
    AddHoseSlot(pipe, "socket", false).GetSceneObject().Parent()->SetActive(false);
    Activate();
    ASSERT_EQ(pipe.Connectors.size(), 1u);
    EXPECT_EQ(pipe.Connectors[0]->GetSceneObject().Name(), "p_joint0");
    EXPECT_TRUE(pipe.HoseConnectors.empty());
    EXPECT_TRUE(pipe.ConnectorsTransform.ContainsKey(pipe.Connectors[0]));
}

TEST_F(PipeNetworkTest, AContactBeforeInitializeIsIgnoredButTheOverlapAtInitializeFindsIt) {
    TwoTouchingPipes();
    Activate();
    Step(3);  // the trigger contact begins before the joints are initialized
    EXPECT_TRUE(a->NearPipes.empty());
    EXPECT_FALSE(Joint(*a).IsConnected());

    PipesController& controller = AddController();
    controller.Initialize();
    // The lists match on both sides although only the controller was initialized: one overlap
    // gives each pipe an entry for the other.
    EXPECT_EQ(a->NearPipes, PipeRefs{b});
    EXPECT_EQ(b->NearPipes, PipeRefs{a});
    EXPECT_TRUE(Joint(*a).IsConnected());
    EXPECT_EQ(a->GetNearConnector(b), &Joint(*b));
    EXPECT_EQ(b->GetNearConnector(a), &Joint(*a));
    EXPECT_EQ(controller.pipesRoute.size(), 2u);
    Step(3);
    EXPECT_EQ(a->NearPipes.size(), 1u) << "a contact already listed is not joined again";
}

// The joints pair up by height: those at y 0 touch each other and those at y 3 touch each other.
// NearPipes holds one entry per touching pair, not per pipe, so b appears twice and losing one
// contact must remove only one entry.
TEST_F(PipeNetworkTest, ANeighbourThroughTwoJointsIsListedTwiceAndStaysUntilBothContactsEnd) {
    a = &AddPipe("a", {}, {{0.4f, 0.f, 0.f}, {0.4f, 3.f, 0.f}});
    b = &AddPipe("b", {1.2f, 0.f, 0.f}, {{-0.4f, 0.f, 0.f}, {-0.4f, 3.f, 0.f}});
    Pipe& stranger = AddPipe("stranger", {0.f, 40.f, 0.f}, {{0.f, 0.f, 0.f}});
    Activate();
    AddController().Initialize();
    EXPECT_EQ(a->NearPipes, (PipeRefs{b, b}));
    EXPECT_EQ(a->GetNearConnector(&stranger), nullptr);
    Step(3);  // the physics sees the contacts begin (already listed: nothing new)
    EXPECT_EQ(a->NearPipes.size(), 2u);

    // Moving only b's first joint ends the y 0 contact. The lookup from a must then answer b's
    // joint 1, since an answer of joint 0 would name a joint that no longer touches.
    b->Connectors[0]->GetTransform().SetPosition({0.f, -30.f, 0.f});
    Step(3);
    EXPECT_EQ(a->NearPipes, PipeRefs{b});
    EXPECT_EQ(a->GetNearConnector(b), &Joint(*b, 1));
    EXPECT_TRUE(Joint(*a, 1).IsConnected());
    EXPECT_FALSE(Joint(*a, 0).IsConnected());

    // This goes to -60, not to the -30 where b's other joint now lies, so the two moved joints
    // stay apart.
    b->Connectors[1]->GetTransform().SetPosition({0.f, -60.f, 0.f});
    Step(3);
    EXPECT_TRUE(a->NearPipes.empty());
    EXPECT_EQ(a->GetNearConnector(b), nullptr);
}

TEST_F(PipeNetworkTest, ASeparationFromANeverListedJointStillRaises) {
    TwoTouchingPipes();
    Pipe& far = AddPipe("far", {0.f, 40.f, 0.f}, {{0.f, 0.f, 0.f}});
    Activate();
    AddController().Initialize();
    std::vector<std::pair<BaseConnector*, BaseConnector*>> raised;
    a->OnDisconnectedFromAnotherPipeEvent.Add(engine::Owner::Global(),
                                              [&](BaseConnector* j, BaseConnector* o) { raised.emplace_back(j, o); });
    // The contact end of a joint a never touched: reported, and a's one entry of that pipe stays.
    auto& farCollider = *far.Connectors[0]->GetComponent<engine::physics3d::Collider>();
    // Hands the joint a contact end directly, with no physics step, for a collider 40 units away
    // that it never met.
    static_cast<engine::scene::Component&>(Joint(*a)).OnTriggerEnd(farCollider);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0], std::make_pair(&Joint(*a), &Joint(far)));
    EXPECT_EQ(a->NearPipes, PipeRefs{b});
    EXPECT_TRUE(Joint(*a).IsConnected()) << "it still touches b";
}

TEST_F(PipeNetworkTest, OnlyAHosesOwnPipeForwardsJoinsReportedByHoseConnectors) {
    Pipe& rigid = AddPipe("rigid", {}, {});
    // With no rigid joints on this pipe, the socket is its sole connector.
    HoseConnector& socket = AddHoseSlot(rigid, "socket", false);
    CorrugatedHose& hose = AddHose("hose");
    Activate();
    int rigidForwards = 0, hoseForwards = 0;
    rigid.OnConnectedToAnotherPipeEvent.Add(engine::Owner::Global(),
                                            [&](HoseConnector*, BaseConnector*) { ++rigidForwards; });
    hose.OnConnectedToAnotherPipeEvent.Add(engine::Owner::Global(),
                                           [&](HoseConnector*, BaseConnector*) { ++hoseForwards; });

    HoseConnector& end = *hose.FreeConnector();
    // Each end raises its own event with itself first and the other second, as each pipe learns of
    // the join from its own connector. Both therefore list the neighbour, but just the hose passes
    // the event on: 0 forwards against 1.
    socket.OnConnectedToAnotherPipeUpdate.Raise(&socket, &end);
    end.OnConnectedToAnotherPipeUpdate.Raise(&end, &socket);
    EXPECT_EQ(rigid.NearPipes, PipeRefs{&hose});
    EXPECT_EQ(hose.NearPipes, PipeRefs{&rigid});
    EXPECT_EQ(rigidForwards, 0);
    EXPECT_EQ(hoseForwards, 1);
}

TEST_F(PipeNetworkTest, TheLiquidInAPipeIsItsFirstJointsAndResetClearsIt) {
    Pipe& empty = AddPipe("empty", {}, {});
    Pipe& pipe = AddPipe("pipe", {0.f, 30.f, 0.f}, {{0.f, 0.f, 0.f}, {3.f, 0.f, 0.f}});
    Activate();
    EXPECT_EQ(empty.LiquidInPipe(), LiquidType::None);
    // Water in the second joint alone must not show: the pipe's answer is read from joint 0, which
    // is still None.
    Joint(pipe, 1).SetLiquid(LiquidType::Water);
    EXPECT_EQ(pipe.LiquidInPipe(), LiquidType::None);
    Joint(pipe, 0).SetLiquid(LiquidType::Acid);
    EXPECT_EQ(pipe.LiquidInPipe(), LiquidType::Acid);

    // The flow flag is set by hand so that Reset has something to clear besides the liquids of
    // both joints.
    pipe.SetHasActiveWaterFlow(true);
    pipe.Reset();
    EXPECT_EQ(Joint(pipe, 0).Liquid(), LiquidType::None);
    EXPECT_EQ(Joint(pipe, 1).Liquid(), LiquidType::None);
    EXPECT_FALSE(pipe.HasActiveWaterFlow());
}

TEST_F(PipeNetworkTest, HoseEndsWearThePlayersSkinAndConnectedSocketsTheStaticDefaultOne) {
    AddConnectorSkins(ConnectorType::Frog, "Frog");
    // The skin is chosen before Activate because the ends are already dressed when it returns. The
    // same choice gives the static variant to a rigid pipe's socket and the movable one to a
    // hose's end.
    Vexo::Services::ServicesHub::Instance().PlayerDataService()->Skins().SetConnector(ConnectorType::Frog);
    Pipe& rigid = AddPipe("rigid", {}, {});
    HoseConnector& socket = AddHoseSlot(rigid, "socket", false);
    HoseConnector& taken = AddHoseSlot(rigid, "taken", false);
    CorrugatedHose& hose = AddHose("hose");
    Activate();

    const auto skinOf = [](const HoseConnector& c) { return c.connectorTransform->GetSceneObject().Name(); };
    EXPECT_EQ(skinOf(socket), "static_Frog(Clone)");
    EXPECT_EQ(skinOf(*hose.FreeConnector()), "movable_Frog(Clone)");
    EXPECT_EQ(socket.GetSceneObject().ChildCount(), 1u) << "the authored skin object was replaced";
    EXPECT_NE(socket.tweener.Get(), nullptr);

    // Marks the end connected without any contact; Initialize then swaps its skin for the default.
    // The child count of 1 shows that the Frog skin was replaced, not covered.
    taken.SetIsConnected(true);
    AddController().Initialize();
    EXPECT_EQ(skinOf(taken), "static_Default(Clone)");
    EXPECT_EQ(taken.GetSceneObject().ChildCount(), 1u);
    EXPECT_EQ(skinOf(socket), "static_Frog(Clone)") << "unconnected ends are left alone";
}

TEST_F(PipeNetworkTest, ASkinMissingFromTheDataIsLoggedAndLeavesTheEndBare) {
    engine::CaptureLog log;
    // The game ships a Box skin: this data lacks it.
    auto connectors = Sprocklet::Data::DataHub::Instance()->Connectors();
    // The skin is taken out of both tables, so neither a movable nor a static lookup can find it.
    connectors->_connectorsMovable.Remove(ConnectorType::Box);
    connectors->_connectorsStatic.Remove(ConnectorType::Box);
    Vexo::Services::ServicesHub::Instance().PlayerDataService()->Skins().SetConnector(ConnectorType::Box);
    Pipe& rigid = AddPipe("rigid", {}, {});
    HoseConnector& socket = AddHoseSlot(rigid, "socket", false);
    Activate();
    EXPECT_TRUE(log->Contains("character Box not presented in data"));
    EXPECT_EQ(socket.connectorTransform.Get(), nullptr);
    // The authored skin object is gone even though nothing replaced it, so code reading
    // connectorTransform has to allow for null.
    EXPECT_EQ(socket.GetSceneObject().ChildCount(), 0u);
}

}  // namespace PuzzleTest

namespace PuzzleTest {

TEST_F(PipeNetworkTest, AMeshRightUnderTheHoseEndIsKeptSoTheEndItselfSurvives) {
    engine::CaptureLog log;
    Pipe& rigid = AddPipe("rigid", {}, {});
    SceneObject& slot = rigid.GetSceneObject().CreateChild("bare_slot");
    // The slot is built by hand to leave out the skin object that normally sits between the end
    // and its mesh. Here the mesh's parent is the hose end, so removing that parent as the old
    // skin would destroy the connector with it.
    SceneObject& end = slot.CreateChild("bare");
    auto& socket = end.AddComponent<HoseConnector>();
    end.CreateChild("mesh").AddComponent<engine::render::MeshRenderer>();
    rigid.conections.emplace_back(&slot.GetTransform());
    Activate();
    // An assertion that stops the test, since the lines below read the end and its connector.
    ASSERT_FALSE(end.IsDestroying());
    EXPECT_EQ(rigid.HoseConnectors.size(), 1u);
    EXPECT_EQ(socket.connectorTransform->GetSceneObject().Name(), "static_Default(Clone)");
    EXPECT_NE(end.Find("mesh"), nullptr);
    EXPECT_TRUE(log->Contains("has no skin object of its own"));
}

}  // namespace PuzzleTest

namespace PuzzleTest {

TEST_F(PipeNetworkTest, ARigidJointWithoutABoxIsLoggedAndJoinsNothing) {
    engine::CaptureLog log;
    a = &AddPipe("a", {}, {{0.4f, 0.f, 0.f}});
    b = &AddPipe("b", {1.2f, 0.f, 0.f}, {{-0.4f, 0.f, 0.f}});
    // The box has to be gone before Activate wakes the joint, hence the immediate destroy. The
    // joint is the slot's first child.
    engine::scene::DestroyImmediate(
        b->conections[0]->GetSceneObject().Child(0).GetComponent<engine::physics3d::BoxCollider>());
    Activate();
    AddController().Initialize();
    EXPECT_TRUE(log->Contains("PipeConnector 'b_joint0' has no box collider"));
    // The missing box does not stop initialization; it only leaves the joint without joins. The
    // pipe a, whose own box is intact, must not list b either, or the neighbour lists would
    // disagree.
    EXPECT_TRUE(Joint(*b).IsInitialized());
    EXPECT_TRUE(b->NearPipes.empty());
    EXPECT_TRUE(a->NearPipes.empty());
}

}  // namespace PuzzleTest
