/*
 * Checks when the pipes controller asks for a new water route, what each request carries, and what
 * sound, vibration and character reactions a hose connection gives. Tests build a level, usually
 * call Start to get past the initial update, then move pipes, raise events or call the
 * controller's handlers directly. Each request is recorded in updates with its hose end, pipe list
 * and cut-off joint. Some triggers act at once and others are deferred, so whether a test steps
 * the world before looking is part of what it checks. The recorders are shared by all steps of a
 * test and are cleared by hand between phases.
 */
#include <gtest/gtest.h>

#include "PuzzleWorld.h"
#include "engine/core/base/Time.h"
#include "engine/core/math/Random.h"
#include "puzzle/Liquids/Funnel.h"
#include "puzzle/Pins/PinHandler.h"
#include "puzzle/Valves/ValveHandler.h"

namespace PuzzleTest {

class PipesControllerTest : public PuzzleWorld {
protected:
    // Rigid pipes a and b, apart; b joins a when moved to x 1.2.
    void TwoPipesApart() {
        a = &AddPipe("a", {0.f, 0.f, 0.f}, {{0.4f, 0.f, 0.f}});
        // b's joint starts at 9 - 0.4 = 8.6, far from a's at 0.4. With b at 1.2 it lies at 0.8,
        // where the two boxes overlap.
        b = &AddPipe("b", {9.f, 0.f, 0.f}, {{-0.4f, 0.f, 0.f}});
    }
    PipesController& Start() {
        Activate();
        PipesController& controller = AddController();
        controller.Initialize();
        world.Advance(0.2);  // past the first route update
        // The first update is recorded and also plays a light vibration, so both records are
        // emptied to let tests count from zero.
        updates.clear();
        vibration->played.clear();
        return controller;
    }
    // The hose end reports a connection into `socket`, as its plug-in completion does.
    static void Connect(HoseConnector& end, BaseConnector& socket) {
        // Raising the event directly skips the physics and the plug-in movement; the handlers have
        // run by the time this returns.
        end.OnConnectedToAnotherPipeUpdate.Raise(&end, &socket);
    }
    // Null in tests that do not call TwoPipesApart.
    Pipe* a = nullptr;
    Pipe* b = nullptr;
};

TEST_F(PipesControllerTest, TheFirstRouteUpdateComesOneTenthOfASecondAfterInitializeOnUnscaledTime) {
    TwoPipesApart();
    Activate();
    PipesController& controller = AddController();
    controller.Initialize();
    // With the time scale at 0, scaled time stands still, so a delay counted on it would never
    // end.
    engine::Time::SetTimeScale(0.f);
    // 0.08 s is still short of the 0.1 s delay; the next 0.04 s brings the total to 0.12 s and
    // passes it.
    world.Advance(0.08, 0.02f);
    EXPECT_TRUE(updates.empty());
    world.Advance(0.04, 0.02f);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].hoseEnd, nullptr);
    // The addresses are compared: the update points at the controller's own list, not at a copy.
    EXPECT_EQ(updates[0].pipes, &controller.pipesOnLevel);
    EXPECT_EQ(updates[0].pipes->size(), 2u);
    EXPECT_EQ(updates[0].cutOff, nullptr);
    EXPECT_EQ(vibration->played, std::vector<HapticType>{HapticType::LightImpact});
    EXPECT_GE(controller.connectRand, 1);
    EXPECT_LE(controller.connectRand, 3);
}

TEST_F(PipesControllerTest, ASegmentDestroyedBeforeItsFirstUpdateRaisesNothing) {
    TwoPipesApart();
    Activate();
    AddController().Initialize();
    engine::scene::Destroy(&Segment());
    world.Advance(0.5);
    EXPECT_TRUE(updates.empty());
    EXPECT_TRUE(vibration->played.empty());
    // These events are reached through static functions and outlive the segment, so raising them
    // shows that the destroyed controller no longer answers.
    PinHandler::OnPinOpened().Raise();
    ValveHandler::OnPipeRotated().Raise();
    EXPECT_TRUE(updates.empty());
}

TEST_F(PipesControllerTest, AnOpenedPinOrARotatedValveUpdatesAtOnceKeepingTheList) {
    TwoPipesApart();
    Start();
    PinHandler::OnPinOpened().Raise();
    ValveHandler::OnPipeRotated().Raise();
    ASSERT_EQ(updates.size(), 2u);
    for (const RouteUpdate& u : updates) {
        EXPECT_EQ(u.hoseEnd, nullptr);
        // Null means that no new list is given, unlike a full update, which points at
        // pipesOnLevel.
        EXPECT_EQ(u.pipes, nullptr);
        EXPECT_EQ(u.cutOff, nullptr);
    }
}

TEST_F(PipesControllerTest, ARigidJoinUpdatesOnlyWhenAJointPours) {
    TwoPipesApart();
    Start();
    b->GetTransform().SetPosition({1.2f, 0.f, 0.f});
    Step(3);
    ASSERT_EQ(a->NearPipes.size(), 1u);
    EXPECT_TRUE(updates.empty()) << "a dry join";

    b->GetTransform().SetPosition({9.f, 0.f, 0.f});
    Step(3);
    EXPECT_TRUE(updates.empty()) << "a rigid separation away from valves";

    // Set while the pipes are apart, so that the joint already pours when the join is reported.
    Joint(*a).SetIsPouring(true);
    b->GetTransform().SetPosition({1.2f, 0.f, 0.f});
    Step(3);
    // b's report names a's pouring joint; a's names b's dry one.
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].pipes->size(), 2u);
    EXPECT_EQ(updates[0].hoseEnd, nullptr);
}

TEST_F(PipesControllerTest, JoinsWithAPouringJointUpdateOnTheNextTweenUpdateOncePerReport) {
    Pipe& rigid = AddPipe("rigid", {}, {});
    HoseConnector& socket = AddHoseSlot(rigid, "socket", false);
    CorrugatedHose& hose = AddHose("hose");
    PipesController& controller = Start();
    socket.SetIsPouring(true);
    HoseConnector& end = *hose.FreeConnector();
    // A pouring joint on either side of a hose join is enough: here the socket is the reporter, in
    // the next call it is the other end.
    controller.OnHoseHoleConnected(&socket, &end);
    controller.OnHoseHoleConnected(&end, &socket);
    EXPECT_TRUE(updates.empty());
    // One step delivers both waiting updates, in the order of the reports and without merging
    // them.
    Step();
    ASSERT_EQ(updates.size(), 2u);
    EXPECT_EQ(updates[0].hoseEnd, &socket);
    EXPECT_EQ(updates[1].hoseEnd, &end);
    EXPECT_EQ(updates[1].pipes, &controller.pipesOnLevel);
    EXPECT_EQ(updates[1].cutOff, nullptr);
}

TEST_F(PipesControllerTest, AMovableEndPulledOffUpdatesAtOnceAndComesToTheFront) {
    Pipe& rigid = AddPipe("rigid", {}, {});
    HoseConnector& socket = AddHoseSlot(rigid, "socket", false);
    CorrugatedHose& first = AddHose("first");
    CorrugatedHose& second = AddHose("second");
    PipesController& controller = Start();
    HoseConnector& end = *second.FreeConnector();
    end.OnDisconnectedFromAnotherPipeUpdate.Raise(&end, &socket);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].hoseEnd, &end);
    EXPECT_EQ(updates[0].pipes, &controller.pipesOnLevel);
    // The cut-off joint is the socket that the end has just left.
    EXPECT_EQ(updates[0].cutOff, &socket);
    EXPECT_EQ(controller.hosesOnLevel, (std::vector<engine::scene::Ref<CorrugatedHose>>{&second, &first}));
    // The depth follows the place in the list: the front hose gets 2 and the next one 4.
    EXPECT_EQ(second.RopeController()->CurrentZPos(), 2.f);
    EXPECT_EQ(first.RopeController()->CurrentZPos(), 4.f);
}

TEST_F(PipesControllerTest, AValvePipeMovedAwayUpdatesTwiceAHundredthOfASecondLater) {
    SceneObject& valve = Segment().CreateChild("valve");
    valve.AddComponent<ValveHandler>();
    // The pipe hangs under the valve's object, so moving the valve carries it along.
    Pipe& turned = AddPipe(valve, "turned", {0.f, 0.f, 0.f}, {{0.4f, 0.f, 0.f}});
    Pipe& neighbour = AddPipe("neighbour", {1.2f, 0.f, 0.f}, {{-0.4f, 0.f, 0.f}});
    PipesController& controller = Start();
    ASSERT_EQ(controller.valvesOnLevel.size(), 1u);
    ASSERT_TRUE(Joint(neighbour).IsConnected());

    valve.GetTransform().SetPosition({0.f, 30.f, 0.f});
    // Steps of 0.004 s let the loop stop at the first frame that shows the separation, before the
    // 0.01 s delay can run out. The limit of 20 frames keeps a contact that never ends from
    // hanging the test.
    int frames = 0;
    while (Joint(neighbour).IsConnected() && frames++ < 20) Step(1, 0.004f);
    ASSERT_FALSE(Joint(neighbour).IsConnected());
    EXPECT_TRUE(updates.empty()) << "not at once";
    // Three frames of 0.004 s make 0.012 s, just past the delay.
    world.Advance(0.012, 0.004f);
    ASSERT_EQ(updates.size(), 2u) << "only the neighbour's report, naming the valve's joint, schedules";
    // One report gives two updates: the first cuts off at the valve pipe's joint, the second at
    // the joint that reported.
    EXPECT_EQ(updates[0].cutOff, &Joint(turned));
    EXPECT_EQ(updates[1].cutOff, &Joint(neighbour));
    for (const RouteUpdate& u : updates) {
        EXPECT_EQ(u.hoseEnd, nullptr);
        EXPECT_EQ(u.pipes, nullptr);
    }
}

TEST_F(PipesControllerTest, AFullFunnelUpdatesAtOnceAndAnEmptyOneDoesNot) {
    auto& funnel = AddPipe<Funnel>("funnel", {}, {{0.f, 0.f, 0.f}});
    PipesController& controller = Start();
    // The empty event goes first, so that its silence can be checked while the record is still
    // clear.
    funnel.OnFunnelEmpty.Raise();
    EXPECT_TRUE(updates.empty());
    funnel.OnFunnelFull.Raise();
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].pipes, &controller.pipesOnLevel);
}

// A pipe whose reset plugs a hose end back in, as moving things back can.
struct ReconnectingPipe : engine::content::SerializedComponent<ReconnectingPipe, Pipe> {
    // The join is raised while the controller is still inside ResetPipes, which is the moment
    // under test. Without both pointers set, this only resets and counts.
    void Reset() override {
        Pipe::Reset();
        ++resets;
        if (end && socket) end->OnConnectedToAnotherPipeUpdate.Raise(end, socket);
    }
    // Set by the test after Start; neither pointer is owned here.
    HoseConnector* end = nullptr;
    BaseConnector* socket = nullptr;
    int resets = 0;
};

TEST_F(PipesControllerTest, ResetPipesRaisesExactlyOneFullUpdateAndJoinsDuringItGiveNoFeedback) {
    auto& pipe = AddPipe<ReconnectingPipe>("pipe", {}, {});
    HoseConnector& socket = AddHoseSlot(pipe, "socket", false);
    CorrugatedHose& hose = AddHose("hose");
    PipesController& controller = Start();
    pipe.end = hose.FreeConnector();
    pipe.socket = &socket;
    // With a pouring socket, this join would normally schedule an update of its own, so a single
    // update shows that joins during the reset are held back.
    socket.SetIsPouring(true);
    int connected = 0;
    controller.OnHoseConnected.Add(engine::Owner::Global(), [&] { ++connected; });

    controller.ResetPipes();
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].pipes, &controller.pipesOnLevel);
    EXPECT_EQ(pipe.resets, 1);
    // Joins are normally answered on a later step, so a leftover update would show up here.
    Step(3);
    EXPECT_EQ(updates.size(), 1u);
    EXPECT_EQ(connected, 0);
    EXPECT_TRUE(sounds->played.empty());
    // The lock must be released after the reset, or later joins would stay without effect.
    EXPECT_FALSE(controller.isLockedForWaterRouteUpdate);
}

TEST_F(PipesControllerTest, PluggingInAHoseGivesTheConnectionFeedback) {
    Pipe& rigid = AddPipe("rigid", {}, {});
    HoseConnector& socket = AddHoseSlot(rigid, "socket", false);
    CorrugatedHose& first = AddHose("first");
    CorrugatedHose& second = AddHose("second");
    PipesController& controller = Start();
    // The controller draws this number at random. Fixing it at 3 keeps the first connection free
    // of a voice line, so the click is the only sound.
    controller.connectRand = 3;
    int connected = 0, levelEvents = 0;
    controller.OnHoseConnected.Add(engine::Owner::Global(), [&] { ++connected; });
    Vexo::Services::ServicesHub::Instance().GameEventService()->LevelEvents().OnHoseConnected.Add(
        engine::Owner::Global(), [&] { ++levelEvents; });

    Connect(*second.FreeConnector(), socket);
    EXPECT_EQ(sounds->played, std::vector<std::string>{"click_1"});
    EXPECT_EQ(vibration->played, std::vector<HapticType>{HapticType::MediumImpact});
    EXPECT_EQ(connected, 1);
    EXPECT_EQ(levelEvents, 1);
    ASSERT_EQ(host->states.size(), 1u);
    EXPECT_EQ(host->states[0].state, CharactersState::HoseConnected);
    EXPECT_EQ(host->states[0].waitTime, 2.f);
    // The host only records the state, so the test runs the completion callback itself; that
    // callback is what asks for Idle.
    host->states[0].onComplete();
    ASSERT_EQ(host->states.size(), 2u);
    EXPECT_EQ(host->states[1].state, CharactersState::Idle);
    EXPECT_EQ(host->states[1].waitTime, 2.f);
    EXPECT_EQ(controller.hosesOnLevel.front().Get(), &second);
    EXPECT_EQ(second.RopeController()->CurrentZPos(), 2.f);
    EXPECT_EQ(first.RopeController()->CurrentZPos(), 4.f);
    EXPECT_TRUE(updates.empty()) << "a dry connection";

    // A socket reporting its side gives no feedback: only movable ends do.
    sounds->played.clear();
    controller.OnHoseHoleConnected(&socket, second.FreeConnector());
    EXPECT_TRUE(sounds->played.empty());
}

TEST_F(PipesControllerTest, AVoiceLinePlaysOnTheConnectionConnectRandNames) {
    Pipe& rigid = AddPipe("rigid", {}, {});
    HoseConnector& socket = AddHoseSlot(rigid, "socket", false);
    HoseConnector& outlet = AddHoseSlot(rigid, "outlet", false);
    CorrugatedHose& hose = AddHose("hose");
    PipesController& controller = Start();
    HoseConnector& end = *hose.FreeConnector();
    // Counts the voice lines: the comparison adds 1 for each recorded sound that is not the click.
    const auto voices = [&] {
        int n = 0;
        for (const auto& key : sounds->played) n += key != "click_1";
        return n;
    };
    // Gives the first voice line among the recorded sounds; the tests check that there is exactly
    // one before relying on it.
    const auto voice = [&] {
        for (const auto& key : sounds->played)
            if (key != "click_1") return key;
        return std::string();
    };
    const auto isMale = [&](const std::string& key) {
        return std::find(controller.connectSoundsMale.begin(), controller.connectSoundsMale.end(), key) !=
               controller.connectSoundsMale.end();
    };

    for (int rand : {1, 2, 3}) {
        SCOPED_TRACE(rand);
        sounds->played.clear();
        controller.connectRand = rand;
        // Connects rand - 1 times, which must stay silent. For rand 3 the counter reaches 2 here,
        // and the next connection plays the line, sets the counter back to 0 and leaves a number
        // from 1 to 3 for the next round.
        for (int i = 1; i < rand; ++i) Connect(end, socket);
        EXPECT_EQ(voices(), 0);
        EXPECT_EQ(controller.connectCounter, rand - 1);
        Connect(end, socket);
        ASSERT_EQ(voices(), 1);
        EXPECT_TRUE(isMale(voice()));
        EXPECT_EQ(controller.connectCounter, 0);
        EXPECT_GE(controller.connectRand, 1);
        EXPECT_LE(controller.connectRand, 3);
    }

    // A female plumber has her own lines.
    Vexo::Services::ServicesHub::Instance().PlayerDataService()->Skins().SetPlumberSkin(
        Sprocklet::Upgrade::PlumberSkinType::PlumberGirl);
    sounds->played.clear();
    controller.connectRand = 1;
    Connect(end, socket);
    ASSERT_EQ(voices(), 1);
    // Searching backwards from position 0 can only match at the start, so this tests for the
    // prefix.
    EXPECT_EQ(voice().rfind("female_happy_0", 0), 0u);

    // None into a final connector, and the count still starts again.
    host->finals.Add(&outlet, {LiquidType::Water});
    sounds->played.clear();
    // With 1, the very next connection would speak, so the silence comes from the final connector
    // and not from the count.
    controller.connectRand = 1;
    Connect(end, outlet);
    EXPECT_EQ(voices(), 0);
    EXPECT_EQ(controller.connectCounter, 0);
    EXPECT_EQ(sounds->played, std::vector<std::string>{"click_1"});
}

}  // namespace PuzzleTest
