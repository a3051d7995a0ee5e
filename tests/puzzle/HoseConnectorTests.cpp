/*
 * Checks how a movable hose end and a fixed socket find, reserve, join and leave each other, and
 * how their skins pulse meanwhile. Touching connectors collect in the end's list; TryConnect picks
 * the nearest usable one and either joins at once or, when a movement handler is subscribed,
 * reserves both sides and joins when the handler runs the completion. A reservation or a
 * connection is then undone by a pull, a return or a break. The fixture sets connectors in contact
 * and records events in shared vectors, so the order of reports across both sides can be compared.
 * The tweener tests drive the pulse on a bare skin, without connectors.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "HoseWorld.h"
#include "puzzle/Hoses/HoseConnectorMesh.h"

namespace PuzzleTest {

using ConnectorRef = engine::scene::Ref<HoseConnector>;

// The connector pointers are null until a test places its connectors, through FreeEndAndSockets or
// by itself. The scene owns the objects behind them, and the fixture only refers to them.
class HoseConnectorTest : public HoseWorld {
protected:
    // A free end at the origin touching socket `a` (and `b` when asked). Only the end is initialized: a
    // socket initialized while it overlaps the end would start connected to it.
    void FreeEndAndSockets(bool withB = false) {
        // The last argument tells a movable end (true) from a fixed socket (false). Pulling,
        // start-up connection and leaving contacts all behave differently between the two.
        end = &AddConnector("end", {0.f, 0.f, 0.f}, true);
        a = &AddConnector("a", {0.8f, 0.f, 0.f}, false);
        if (withB) b = &AddConnector("b", {-0.8f, 0.f, 0.f}, false);
        Activate();
        // Reach is measured from the hose root to the socket. A generous 100 keeps it from ruling
        // out a socket in tests that are about something else.
        end->SetMaxAvailableLength(100.f);
        end->Initialize();
        Step(3);  // the trigger contacts begin
    }
    // Connection reports as (reporter, other) pairs.
    void Record(HoseConnector& c) {
        // Reports from every recorded connector go into the same vectors in call order, so
        // recording both sides of a pair also shows which of them reports first.
        c.OnConnectedToAnotherPipeUpdate.Add(engine::Owner::Global(),
                                             [this](HoseConnector* h, BaseConnector* o) { joins.emplace_back(h, o); });
        c.OnDisconnectedFromAnotherPipeUpdate.Add(
            engine::Owner::Global(), [this](BaseConnector* h, BaseConnector* o) { separations.emplace_back(h, o); });
    }
    // Subscribes as a movement handler does, keeping the completion instead of running a tween.
    void HoldCompletion(HoseConnector& c) {
        // Merely having a subscriber switches TryConnect to the delayed path. The completion is
        // moved into the fixture so that the test decides when, or whether, the plug-in ends; a
        // new attempt replaces the one held before.
        c.OnConnectionAttempt.Add(engine::Owner::Global(),
                                  [this](HoseConnector* socket, HoseConnector::Completion done) {
                                      attempted = socket;
                                      completion = std::move(done);
                                  });
    }

    HoseConnector* end = nullptr;
    HoseConnector* a = nullptr;
    HoseConnector* b = nullptr;
    std::vector<std::pair<BaseConnector*, BaseConnector*>> joins, separations;
    HoseConnector* attempted = nullptr;
    HoseConnector::Completion completion;
};

// The cooldown is set by a pull, so an end that was never pulled has none to wait for. After a
// pull it counts down from 1 s, and TryConnect refuses until it has run out.
TEST_F(HoseConnectorTest, ANeverPulledEndPlugsInAtOnceAndAPulledOneOnlyAfterItsCooldown) {
    FreeEndAndSockets();
    ASSERT_EQ(end->availableConnectors, std::vector<ConnectorRef>{a});
    EXPECT_EQ(end->timeForDisconnect, 1.f) << "from the hose data";
    ASSERT_TRUE(end->TryConnect());
    EXPECT_TRUE(end->IsConnected());
    EXPECT_TRUE(a->IsConnected());
    EXPECT_TRUE(end->availableConnectors.empty());

    // The argument false asks for an ordinary pull; true forces it.
    ASSERT_TRUE(end->TryDisconnect(false));
    EXPECT_FALSE(end->IsConnected());
    EXPECT_FALSE(a->IsConnected());
    EXPECT_FALSE(a->IsLockedForConnection());
    EXPECT_EQ(end->availableConnectors, std::vector<ConnectorRef>{a}) << "the socket it left is offered again";
    // At 60 steps a second, 50 steps leave about 0.17 s of the cooldown, so the attempt below is
    // still too early.
    Step(50);  // 0.83 s
    EXPECT_FALSE(end->TryConnect());
    EXPECT_EQ(end->availableConnectors.size(), 1u) << "a refusal by cooldown keeps the touched sockets";
    // 62 steps in all are 1.03 s, which takes the remaining time just below zero.
    Step(12);
    EXPECT_LT(end->timeLeftForDisconnect, 0.f);
    EXPECT_TRUE(end->TryConnect());
    // Another 2 s bring it to about -2. The value is not held at zero, so code reading it must
    // test its sign and not compare it with zero.
    Step(120);
    EXPECT_LT(end->timeLeftForDisconnect, -1.f) << "the cooldown keeps falling while connected";
}

// The candidates are passed in directly, without physics contacts, so that only the choice is
// tested. Distance to the end ranks them; reservation, blocking and distance to the hose root can
// each exclude one.
TEST_F(HoseConnectorTest, TheNearestUsableSocketIsChosen) {
    end = &AddConnector("end", {0.f, 0.f, 0.f}, true);
    HoseConnector& left = AddConnector("left", {-2.f, 0.f, 0.f}, false);
    HoseConnector& right = AddConnector("right", {2.f, 0.f, 0.f}, false);
    HoseConnector& near = AddConnector("near", {0.f, 1.f, 0.f}, false);
    HoseConnector& other = AddConnector("other", {0.f, 30.f, 0.f}, true);
    Activate();
    // The root is moved away from the end so that the two distances differ and can't be mistaken
    // for each other.
    end->SetStartTransformPosition({0.f, 5.f, 0.f});
    end->SetMaxAvailableLength(100.f);
    // Both sockets are 2 units from the end. Swapping them shows that a tie is settled by list
    // order and not by position or creation.
    const std::vector<ConnectorRef> pair{&left, &right}, swapped{&right, &left};
    EXPECT_EQ(end->GetNearestConnector(pair), &left) << "equal distance: the first touched";
    EXPECT_EQ(end->GetNearestConnector(swapped), &right);
    EXPECT_EQ(end->GetNearestConnector({&left, &near}), &near) << "a strictly nearer later one";
    EXPECT_EQ(end->GetNearestConnector({}), nullptr);

    // The socket is reserved by a connector other than the one asking, which is what makes it
    // unusable here.
    near.LockForConnection(&other);
    EXPECT_EQ(end->GetNearestConnector({&near, &right}), &right) << "a reserved socket is skipped";
    near.UnlockForConnection();
    near.SetIsBlockedByObject(true);
    EXPECT_EQ(end->GetNearestConnector({&near, &right}), &right) << "a blocked socket is skipped";
    EXPECT_EQ(end->GetNearestConnector({&near}), nullptr);

    // right is sqrt(29) from the root at (0, 5).
    end->SetMaxAvailableLength(std::sqrt(29.f) + 0.001f);
    // The socket is 2 across and 5 down from the root, sqrt(4 + 25) or about 5.385 away. The two
    // lengths lie 0.001 on either side of that.
    EXPECT_EQ(end->GetNearestConnector({&right}), &right);
    // The socket is only 2 units from the end, so refusing it shows that reach is measured from
    // the root.
    end->SetMaxAvailableLength(std::sqrt(29.f) - 0.001f);
    EXPECT_EQ(end->GetNearestConnector({&right}), nullptr) << "too far from the hose root";
}

// Finding no usable socket empties the touched list, unlike a refusal by cooldown, which keeps it.
TEST_F(HoseConnectorTest, AReservedSocketNeverBlinksNorConnectsAndTheTouchedListIsEmptied) {
    FreeEndAndSockets();
    // The rival stands far from both connectors, so it takes part through the reservation alone
    // and never through contact.
    HoseConnector& rival = AddConnector("rival", {0.f, 40.f, 0.f}, true);
    AddSkin(*end);
    AddSkin(*a);
    a->LockForConnection(&rival);
    Step(5);
    EXPECT_FALSE(IsBlinking(*a));
    EXPECT_FALSE(IsBlinking(*end));
    EXPECT_FALSE(end->TryConnect());
    EXPECT_TRUE(end->availableConnectors.empty());
    EXPECT_FALSE(a->IsConnected());

    a->UnlockForConnection();
    // The list is refilled by hand because the end has not moved: it is still in contact, so no
    // new contact begins that would add the socket again.
    end->availableConnectors = {a};
    Step();
    EXPECT_TRUE(IsBlinking(*a)) << "the usable socket blinks";
    EXPECT_TRUE(IsBlinking(*end)) << "and so does the end";
    EXPECT_EQ(end->blinkedConnector.Get(), a);
}

// The attempt has two phases. TryConnect reserves the socket, locks the end against a pull and
// reports nothing; the completion joins the two, releases the end and sends the reports.
TEST_F(HoseConnectorTest, WithASubscriberTheEndConnectsOnlyWhenTheCompletionRuns) {
    FreeEndAndSockets();
    HoldCompletion(*end);
    Record(*end);
    Record(*a);
    ASSERT_TRUE(end->TryConnect());
    EXPECT_EQ(attempted, a);
    EXPECT_TRUE(end->IsLockedForDisconnection());
    EXPECT_TRUE(a->IsLockedForConnection());
    EXPECT_EQ(a->LockedByConnector(), end);
    EXPECT_FALSE(end->IsConnected());
    EXPECT_TRUE(joins.empty());
    // Only the ordinary pull is refused during this phase. A forced one gets through and cancels
    // the reservation, as a later test shows.
    EXPECT_FALSE(end->TryDisconnect(false)) << "a pick-up is refused while plugging in";

    completion();
    EXPECT_TRUE(end->IsConnected());
    EXPECT_TRUE(a->IsConnected());
    EXPECT_FALSE(end->IsLockedForDisconnection());
    EXPECT_TRUE(a->IsLockedForConnection()) << "a connected socket stays reserved";
    using Pair = std::pair<BaseConnector*, BaseConnector*>;
    EXPECT_EQ(joins, (std::vector<Pair>{{a, end}, {end, a}})) << "the socket reports first, from InvokeConnection";
}

// One row sets whether a movement handler is subscribed, which sides pour and which liquid each
// holds, and names the effect expected from that.
struct EffectCase {
    const char* name;
    bool subscriber, endPours, socketPours;
    LiquidType endLiquid, socketLiquid;
    const char* effect;  // null: none
};

class ConnectEffectTest : public HoseConnectorTest, public ::testing::WithParamInterface<EffectCase> {};

// A pouring side decides by its liquid, and a side that is not pouring has no say whatever it
// holds. If neither pours, the dry effect plays only on the path with a handler. If the pouring
// sides hold no liquid, nothing plays.
TEST_P(ConnectEffectTest, TheConnectEffectFollowsThePouringSide) {
    const EffectCase& c = GetParam();
    // The three effects are registered before the connection is made, so that each one could be
    // spawned and a wrong choice would show up in the counts.
    for (const char* liquid : {"Empty", "Water", "Acid"})
        AddEffect(std::string("Blueprints/VFX/InGame/ConnectEffects/VFX_PipeConnect_") + liquid, liquid);
    FreeEndAndSockets();
    end->SetIsPouring(c.endPours);
    a->SetIsPouring(c.socketPours);
    end->SetLiquid(c.endLiquid);
    a->SetLiquid(c.socketLiquid);
    if (c.subscriber) HoldCompletion(*end);
    ASSERT_TRUE(end->TryConnect());
    // On the delayed path the copies are counted after the completion has joined the two sides.
    if (c.subscriber) completion();
    const SceneObject& parent = *end->GetSceneObject().Parent();
    // Each liquid is counted, so an additional wrong effect fails as well as a missing one. The
    // null check comes first because a std::string can't be built from a null pointer.
    for (const char* liquid : {"Empty", "Water", "Acid"})
        EXPECT_EQ(CountCopies(parent, liquid), c.effect && std::string(c.effect) == liquid ? 1 : 0) << liquid;
    world.Advance(2.1);
    for (const char* liquid : {"Empty", "Water", "Acid"}) EXPECT_EQ(CountCopies(parent, liquid), 0) << "gone after 2 s";
}

// The two dry rows differ in outcome because of the handler: with one the Empty effect plays,
// without one nothing does. In SocketPoursEndEmpty the socket's Acid is chosen although the
// attempt starts from the end.
INSTANTIATE_TEST_SUITE_P(
    Liquids, ConnectEffectTest,
    ::testing::Values(EffectCase{"DryWithHandler", true, false, false, LiquidType::Water, LiquidType::Acid, "Empty"},
                      EffectCase{"EndPours", true, true, false, LiquidType::Water, LiquidType::Acid, "Water"},
                      EffectCase{"SocketPoursEndEmpty", true, false, true, LiquidType::None, LiquidType::Acid, "Acid"},
                      EffectCase{"PouringNothing", true, true, true, LiquidType::None, LiquidType::None, nullptr},
                      EffectCase{"DryAtOnce", false, false, false, LiquidType::Water, LiquidType::Water, nullptr},
                      EffectCase{"SocketPoursAtOnce", false, false, true, LiquidType::None, LiquidType::Water,
                                 "Water"}),
    [](const auto& info) { return std::string(info.param.name); });

// All three ways must leave both connectors as they were before the attempt, because the next case
// reuses the same pair without setting them up again.
TEST_F(HoseConnectorTest, AReservationIsUndoneByReturnAForcedPullOrABreakAndItsCompletionThenDoesNothing) {
    struct Case {
        const char* how;
        std::function<void(HoseConnector& end, HoseConnector& socket)> undo;
    };
    const std::vector<Case> cases{
        {"Return", [](HoseConnector& e, HoseConnector&) { e.Return(); }},
        {"TryDisconnect(true)", [](HoseConnector& e, HoseConnector&) { EXPECT_TRUE(e.TryDisconnect(true)); }},
        {"BreakIncomingConnection", [](HoseConnector&, HoseConnector& s) { s.BreakIncomingConnection(); }},
    };
    FreeEndAndSockets();
    HoldCompletion(*end);
    int returns = 0;
    end->OnConnectionReturn.Add(engine::Owner::Global(), [&] { ++returns; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        returns = 0;
        // The touched list is set for each case, so it doesn't matter what the attempt or the undo
        // before it left there. No time passes between cases, so an undo that started a cooldown
        // would make the next attempt fail.
        end->availableConnectors = {a};
        ASSERT_TRUE(end->TryConnect());
        c.undo(*end, *a);
        EXPECT_EQ(returns, 1);
        EXPECT_FALSE(a->IsLockedForConnection());
        EXPECT_EQ(a->LockedByConnector(), nullptr);
        EXPECT_FALSE(end->IsLockedForDisconnection());
        EXPECT_EQ(end->connectedItem.Get(), nullptr);
        // The handler may still hold the completion and run it after the undo. It has to notice
        // that the reservation no longer stands, or it would join an end that has already gone
        // home.
        completion();
        EXPECT_FALSE(end->IsConnected()) << "a late completion connects nothing";
        EXPECT_FALSE(a->IsConnected());
    }
}

// The reserving end can be destroyed while its plug-in is pending. The socket then has nobody to
// send home and only clears its reservation.
TEST_F(HoseConnectorTest, ABreakWhoseReservingEndIsGoneJustFreesTheSocket) {
    FreeEndAndSockets();
    HoldCompletion(*end);
    ASSERT_TRUE(end->TryConnect());
    // Destruction is immediate, so from here on the end pointer must not be used and only the
    // socket is examined.
    engine::scene::DestroyImmediate(&end->GetSceneObject());
    a->BreakIncomingConnection();
    EXPECT_FALSE(a->IsLockedForConnection());
    completion();  // the end is gone: nothing happens
    EXPECT_FALSE(a->IsConnected());
}

TEST_F(HoseConnectorTest, PullingAConnectedEndFreesAndBlinksTheSocketAndReportsBothSides) {
    FreeEndAndSockets();
    AddSkin(*end);
    AddSkin(*a);
    ASSERT_TRUE(end->TryConnect());
    EXPECT_FALSE(IsBlinking(*a));
    // Recording starts after the connection, so the vectors hold only what the pull itself
    // reports.
    Record(*end);
    Record(*a);
    // The pull is forced and still refused, so it is being fixed, and not the lock, that prevents
    // it.
    EXPECT_FALSE(AddConnector("static", {9.f, 9.f, 0.f}, false).TryDisconnect(true)) << "a socket is never pulled";
    ASSERT_TRUE(end->TryDisconnect(false));
    // No step runs between the pull and these checks: the blinking starts within TryDisconnect and
    // doesn't wait for the next update.
    EXPECT_TRUE(IsBlinking(*a));
    EXPECT_TRUE(IsBlinking(*end));
    EXPECT_EQ(end->timeLeftForDisconnect, 1.f);
    using Pair = std::pair<BaseConnector*, BaseConnector*>;
    // The socket reports before the end, the same order as when connecting.
    EXPECT_EQ(separations, (std::vector<Pair>{{a, end}, {end, a}}));
}

// A fixed connector takes its starting connection from whatever overlaps it during Initialize.
// Each overlap is reported, and each one replaces the one before as the connected partner, so the
// last remains.
TEST_F(HoseConnectorTest, AStaticConnectorOverlappingTwoStartsConnectedToTheSecondAndSeparatesWhenItLeaves) {
    HoseConnector& fixed = AddConnector("fixed", {0.f, 0.f, 0.f}, false);
    HoseConnector& first = AddConnector("first", {0.5f, 0.f, 0.f}, false);
    HoseConnector& second = AddConnector("second", {-0.5f, 0.f, 0.f}, false);
    HoseConnector& loose = AddConnector("loose", {0.f, 0.5f, 0.f}, true);
    Activate();
    Record(fixed);
    // The joins are checked without a step in between, so Initialize looks for overlaps itself and
    // doesn't wait for trigger contacts.
    fixed.Initialize();
    using Pair = std::pair<BaseConnector*, BaseConnector*>;
    EXPECT_EQ(joins, (std::vector<Pair>{{&fixed, &first}, {&fixed, &second}, {&fixed, &loose}}))
        << "every overlapping hose connector, in creation order";
    EXPECT_EQ(fixed.ToPipeConnector(), &loose);
    EXPECT_TRUE(fixed.IsConnected());

    loose.Initialize();
    EXPECT_EQ(loose.ToPipeConnector(), nullptr) << "a movable end starts connected to nothing";
    EXPECT_FALSE(loose.IsConnected());

    // The contacts have to begin before moving an object away can end them.
    Step();
    // The movable end is ignored on leaving even though it is the recorded partner. A movable end
    // parts through TryDisconnect instead.
    loose.GetTransform().SetPosition({0.f, 40.f, 0.f});
    Step();
    EXPECT_TRUE(separations.empty()) << "a leaving movable end is ignored";
    EXPECT_TRUE(fixed.IsConnected());
    // A fixed connector leaving does separate them, although it was not the recorded partner and
    // another one still overlaps.
    first.GetTransform().SetPosition({0.f, -40.f, 0.f});
    Step();
    EXPECT_EQ(separations, (std::vector<Pair>{{&fixed, &first}}));
    EXPECT_FALSE(fixed.IsConnected());
}

// A socket starts unblocked, so setting false first is no change and raises nothing. After that,
// true, true, false contains two changes and gives one event of each kind.
TEST_F(HoseConnectorTest, BlockingRaisesOnlyOnAChange) {
    HoseConnector& socket = AddConnector("socket", {}, false);
    Activate();
    int blocked = 0, released = 0;
    socket.OnBlockedByBlockingObject.Add(engine::Owner::Global(), [&] { ++blocked; });
    socket.OnReleasedFromBlockingObject.Add(engine::Owner::Global(), [&] { ++released; });
    socket.SetIsBlockedByObject(false);
    EXPECT_EQ(blocked + released, 0);
    socket.SetIsBlockedByObject(true);
    socket.SetIsBlockedByObject(true);
    socket.SetIsBlockedByObject(false);
    EXPECT_EQ(blocked, 1);
    EXPECT_EQ(released, 1);
    EXPECT_TRUE(socket.IsMaskedForConnection(&socket) == socket.IsBlockedByObject());
}

// This search is by distance and needs no contact: the socket 2 units away is found and the one at
// 9 is not. The report carries a transform, or null once no free socket is left in range.
TEST_F(HoseConnectorTest, TheNearestFreeSocketAroundAFreeEndIsReportedOnChange) {
    end = &AddConnector("end", {0.f, 0.f, 0.f}, true);
    HoseConnector& socket = AddConnector("socket", {2.f, 0.f, 0.f}, false);
    AddConnector("faraway", {9.f, 0.f, 0.f}, false);
    Activate();
    end->SetMaxAvailableLength(100.f);
    std::vector<engine::scene::Transform*> reports;
    end->OnNearestConnectorChanged.Add(engine::Owner::Global(),
                                       [&](engine::scene::Transform* t) { reports.push_back(t); });
    // Three steps produce a single report, so the search may run again each step but speaks only
    // when its answer differs.
    Step(3);
    EXPECT_EQ(reports, std::vector<engine::scene::Transform*>{&socket.GetTransform()}) << "within 3 units, once";
    // Setting the flag directly makes the socket occupied without joining it to anything, which
    // leaves the distances untouched.
    socket.SetIsConnected(true);
    Step();
    EXPECT_EQ(reports.back(), nullptr) << "a connected socket is not free";
    EXPECT_EQ(reports.size(), 2u);
}

// The skin's own height counts only while its flag is set. The flag is read each time the height
// is asked for, so switching it later needs no second SetMeshTransform.
TEST_F(HoseConnectorTest, TheConnectorHeightComesFromTheSkinMesh) {
    end = &AddConnector("end", {}, true);
    Activate();
    EXPECT_FLOAT_EQ(end->ConnectorHeight(), 0.4f) << "no skin: the hose data's default";
    SceneObject& skin = end->GetSceneObject().CreateChild("skin");
    auto& mesh = skin.CreateChild("mesh").AddComponent<HoseConnectorMesh>();
    mesh.connectorHeight = 0.9f;
    end->SetMeshTransform(&skin.GetTransform(), nullptr);
    EXPECT_FLOAT_EQ(end->ConnectorHeight(), 0.4f);
    mesh.shouldUseCustomHeight = true;
    EXPECT_FLOAT_EQ(end->ConnectorHeight(), 0.9f);
}

class HoseConnectorTweenerTest : public HoseWorld {};

// One pulse lasts a second and peaks halfway, at scale 1.2 and falloff 2. Stopping lets the
// running pulse finish instead of cutting it, so the skin never jumps.
TEST_F(HoseConnectorTweenerTest, TheBlinkPulsesEverySecondAndAStopLetsThePulseEndAtScaleOne) {
    AddEffect("Blueprints/VFX/InGame/Other/VFX_ConnectorStar", "star");
    SceneObject& skin = Segment().CreateChild("skin");
    auto& renderer = skin.AddComponent<engine::render::MeshRenderer>();
    auto& tweener = skin.AddComponent<HoseConnectorTweener>();
    Activate();
    engine::render::MaterialPropertyBlock block;
    // The block is fetched from the renderer on each call, because what was read earlier doesn't
    // follow later writes.
    auto falloff = [&] {
        renderer.GetPropertyBlock(block);
        return block.GetFloat("_FalloffPower");
    };
    EXPECT_EQ(falloff(), 1.f);

    tweener.StartBlinkEffect();
    // A second start while blinking must not add another star.
    tweener.StartBlinkEffect();
    EXPECT_EQ(CountCopies(skin, "star"), 1) << "the star is made once";
    world.Advance(0.5);
    EXPECT_NEAR(skin.GetTransform().LocalScale().x, 1.2f, 0.02f);
    EXPECT_NEAR(falloff(), 2.f, 0.05f);
    // 1.25 s in total is a quarter of the way into the second pulse, where the skin is visibly
    // enlarged again.
    world.Advance(0.75);  // into the second pulse
    EXPECT_GT(skin.GetTransform().LocalScale().x, 1.05f);
    EXPECT_TRUE(tweener.sequence.IsPlaying());

    tweener.StopBlinkEffect();
    EXPECT_GT(skin.GetTransform().LocalScale().x, 1.05f) << "no jump back";
    // The second pulse ends at 2 s and this reaches 2.25 s, so the scale has to be back at exactly
    // 1.
    world.Advance(1.0);
    EXPECT_EQ(skin.GetTransform().LocalScale().x, 1.f);
    EXPECT_EQ(falloff(), 1.f);
    // A restarted pulse would be three quarters through at this point and clearly larger than 1.
    world.Advance(0.5);
    EXPECT_EQ(skin.GetTransform().LocalScale().x, 1.f) << "the pulse does not restart";
}

// The renderer sits on a child of the tweener's object, so the tweener has to look below itself.
// Colour, outline and falloff share one property block, and each write must keep the values
// already there, since setting a block replaces its whole content.
TEST_F(HoseConnectorTweenerTest, ThemeHooksWriteTheRendererAndReportTheMaterial) {
    SceneObject& skin = Segment().CreateChild("skin");
    auto& renderer = skin.CreateChild("mesh").AddComponent<engine::render::MeshRenderer>();
    auto& tweener = skin.AddComponent<HoseConnectorTweener>();
    Activate();
    int materialSets = 0;
    tweener.OnMaterialSet.Add(engine::Owner::Global(), [&] { ++materialSets; });
    auto material = std::make_shared<engine::render::Material>("Connector");
    const int colorId = engine::render::ShaderProperty::PropertyToID("_ThemeColor");
    tweener.SetMaterial(material, engine::Color(1.f, 0.f, 0.f, 1.f), colorId);
    tweener.SetShadowYPos(33.f);
    EXPECT_EQ(renderer.SharedMaterial(), material);
    engine::render::MaterialPropertyBlock block;
    renderer.GetPropertyBlock(block);
    EXPECT_EQ(block.GetColor(colorId), engine::Color(1.f, 0.f, 0.f, 1.f));
    EXPECT_EQ(block.GetFloat("_OutlineRange"), 33.f);
    EXPECT_EQ(block.GetFloat("_FalloffPower"), 1.f) << "kept by the later writes";
    // Changing the shadow position is not a material change, so the count stays at one.
    EXPECT_EQ(materialSets, 1);
}

}  // namespace PuzzleTest
