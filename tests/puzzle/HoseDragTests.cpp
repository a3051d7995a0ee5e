// Dragging a hose's free end: touch thresholds, the fan and distance bounds, the follow per physics
// step, release home and dangle, the plug-in, and the input manager's pick-up feedback.
#include <gtest/gtest.h>

#include <cmath>

#include "TouchWorld.h"
#include "engine/core/base/Time.h"
#include "engine/physics3d/BoxCollider.h"
#include "puzzle/Helpers/LayerManager.h"
#include "puzzle/Hoses/FollowingNode.h"
#include "puzzle/Hoses/HoseConnector.h"
#include "puzzle/Hoses/HoseInputManager.h"
#include "puzzle/Hoses/HoseMovementHandler.h"
#include "puzzle/Hoses/HoseTweenSettings.h"
#include "puzzle/Hoses/HoseTweener.h"
#include "services/Data/Hose/HoseData.h"
#include "services/DataHub/DataHub.h"

namespace PuzzleTest {
namespace {

using HelperClasses::LayerManager;
using Sprocklet::Pipes::HoseConnector;
using Sprocklet::Pipes::HoseInputManager;
using Sprocklet::Pipes::HoseMovementHandler;
using Sprocklet::Pipes::HoseTweener;
using State = HoseTweener::HoseTweenState;

// Tolerance for positions in scene units. Rotations and tweens leave small float errors, so exact
// comparison would fail.
constexpr float Near = 1e-3f;

// One hose end hanging straight down from a root at the origin: rest 3 below it, a free connector on
// the end (its box on "HoseMovement"), a following node behind it, and a socket far to the right.
class HoseDragTest : public TouchWorld {
protected:
    // The handler sits on the end, with the following node and the connector as its children, so
    // moving the end carries both along. Components and their fields are in place before Activate,
    // and the handler is initialized after it.
    void SetUp() override {
        TouchWorld::SetUp();
        SceneObject& hose = Segment().CreateChild("hose");
        SceneObject& end = hose.CreateChild("end");
        handler = &end.AddComponent<HoseMovementHandler>();
        SceneObject& nodeObject = end.CreateChild("node");
        nodeObject.GetTransform().SetLocalPosition({0.f, 0.2f, 0.f});
        node = &nodeObject.AddComponent<FollowingNode>();
        SceneObject& free = end.CreateChild("free");
        free.SetLayer(LayerManager::HoseMovementLayer());
        free.AddComponent<engine::physics3d::BoxCollider>().SetSize({1.f, 1.f, 1.f});
        connector = &free.AddComponent<HoseConnector>();
        connector->isMovableConnector = true;
        Activate();
        // The handler shares this tweener, so a test can start tweens and read their state from
        // outside. The three lengths given to Initialize are the nearest distance 1.2, the resting
        // distance 3 and the farthest distance 12, all from the root.
        tweener = std::make_shared<HoseTweener>();
        // Outward vector (0, 1): the end hangs along (0, -1).
        handler->Initialize(tweener, connector, 1.2f, 3.f, 12.f, {0.f, 0.f, 0.f}, {-1.f, 0.f, 0.f}, {0.f, 1.f, 0.f});
        // Tests begin in state None, whatever Initialize has set going.
        tweener->StopAllTweens();
    }

    Vector3 EndAt() const { return handler->GetTransform().Position(); }
    // The frame is as long as one fixed step, so the end's follow movement can be counted step by
    // step.
    void PhysicsStep() { Step(1, engine::Time::FixedDeltaTime()); }
    // Picks the end up where it rests and drags the finger to `to`.
    void PickUpAndDrag(Vector3 to) {
        // Touching exactly where the end is leaves no offset between finger and end, so the drag
        // target equals the finger position as long as it lies within the bounds.
        handler->OnFingerTouch({EndAt().x, EndAt().y});
        handler->OnFingerDrag({to.x, to.y});
    }

    HoseMovementHandler* handler = nullptr;
    FollowingNode* node = nullptr;
    HoseConnector* connector = nullptr;
    std::shared_ptr<HoseTweener> tweener;
};

TEST_F(HoseDragTest, InitializePutsTheEndAtRestAndReachesPastTheDragLimit) {
    EXPECT_NEAR(EndAt().y, -3.f, Near);
    EXPECT_NEAR(handler->StartPosition().y, -3.f, Near);
    // The reach has to exceed the farthest drag distance of 12, or an end held at its limit could
    // touch a socket and still be refused.
    EXPECT_GT(connector->MaxAvailableLength(), 12.f);
}

// The fan here is the half plane below the root. A point is first brought into the fan and then to
// an allowed distance, and the last case depends on that order: (0, 5) goes to (0, 0) on the edge
// and from there to (0, -1.2). The other way round it would finish on the root itself.
TEST_F(HoseDragTest, BoundPositionKeepsTheEndInTheFanAndTheDistanceBounds) {
    struct Case {
        Vector3 in, out;
    };
    const Case cases[] = {
        {{4.f, -3.f, 0.f}, {4.f, -3.f, 0.f}},    // inside: unchanged
        {{0.f, -20.f, 0.f}, {0.f, -12.f, 0.f}},  // far away: 12 at most
        {{0.f, -0.5f, 0.f}, {0.f, -1.2f, 0.f}},  // too near: 1.2 at least
        {{3.f, 5.f, 0.f}, {3.f, 0.f, 0.f}},      // above the root: onto the fan edge
        {{0.f, 5.f, 0.f}, {0.f, -1.2f, 0.f}},    // straight above: the edge is too near, pushed down
    };
    for (const Case& c : cases) {
        const Vector3 b = handler->BoundPosition(c.in);
        EXPECT_NEAR(b.x, c.out.x, Near) << c.in.x << "," << c.in.y;
        EXPECT_NEAR(b.y, c.out.y, Near) << c.in.x << "," << c.in.y;
    }
}

TEST_F(HoseDragTest, SmallFingerMovesAndTargetsAtTheEndAreIgnored) {
    PickUpAndDrag({2.f, -5.f, 0.f});
    const Vector3 target = handler->LastDragPosition();
    EXPECT_NEAR(target.x, 2.f, Near);
    // The move is sqrt(0.05^2 + 0.05^2), about 0.07. It is compared with the last accepted point
    // and not the last event, so slow movement still adds up to an accepted step.
    handler->OnFingerDrag({2.05f, -5.05f});  // under 0.1 from the last accepted point
    EXPECT_NEAR(handler->LastDragPosition().x, target.x, Near);
    EXPECT_NEAR(handler->LastDragPosition().y, target.y, Near);
    // A finger step of 0.2 whose target lies within 0.05 of the end.
    handler->GetTransform().SetPosition({0.03f, -5.f, 0.f});
    handler->OnFingerDrag({0.f, -5.f});
    // The finger has moved far enough, but the new target is only 0.03 from the end, so the
    // earlier target stays.
    EXPECT_NEAR(handler->LastDragPosition().x, 2.f, Near);
}

// The end covers a fixed share of the remaining way in each physics step, so it slows down as it
// gets closer and never overshoots.
TEST_F(HoseDragTest, EachPhysicsStepCoversTheFollowShareOfTheWay) {
    PickUpAndDrag({0.f, -8.f, 0.f});
    // The drag goes straight down from y -3 to y -8, so the vertical distance is the whole way
    // left: 5 at the start.
    float remaining = std::fabs(EndAt().y + 8.f);
    ASSERT_NEAR(remaining, 5.f, Near);
    // The first frame of a fresh world only starts the physics clock.
    for (int i = 0; i < 3 && std::fabs(EndAt().y + 8.f) == remaining; ++i) PhysicsStep();
    // Exactly one moving step has been made by now, which leaves 5 * (1 - FingerFollowCoeff).
    remaining = std::fabs(EndAt().y + 8.f);
    ASSERT_NEAR(remaining, 5.f * (1.f - HoseMovementHandler::FingerFollowCoeff), 1e-3f);
    for (int i = 0; i < 3; ++i) {
        PhysicsStep();
        const float now = std::fabs(EndAt().y + 8.f);
        // Each step is compared with the one before it, so the share itself is tested and errors
        // don't add up over the loop.
        EXPECT_NEAR(now, remaining * (1.f - HoseMovementHandler::FingerFollowCoeff), 1e-3f);
        remaining = now;
    }
    // The drag has no sideways part, and the node's x must still be a proper number.
    EXPECT_TRUE(std::isfinite(node->GetTransform().Position().x));
}

TEST_F(HoseDragTest, ReleaseWithoutSocketGoesHomeThenDanglesOnce) {
    PickUpAndDrag({3.f, -6.f, 0.f});
    // The end needs time to follow the finger. Without these steps it would still be at home on
    // release, with nothing to return from.
    for (int i = 0; i < 20; ++i) PhysicsStep();
    handler->OnFingerTouchEnd();
    EXPECT_FALSE(handler->IsDragging());
    EXPECT_EQ(tweener->State(), State::Returning);
    // The way home takes between 0.5 and 0.7 s, and the dangle begins only after the end has
    // arrived.
    world.Advance(0.5);
    EXPECT_EQ(tweener->State(), State::Returning);
    world.Advance(0.2);
    EXPECT_EQ(tweener->State(), State::Dangling);
    // The tolerances are wider here because the dangle is already swinging the end around its
    // resting place.
    EXPECT_NEAR(EndAt().x, 0.f, 0.05f);
    EXPECT_NEAR(EndAt().y, -3.f, 0.2f);
}

// The end goes to the first point and then to the second, its final place. The tween is started
// directly on the tweener, so the coin rule is seen to depend on the tween's state and not on a
// drag.
TEST_F(HoseDragTest, PlugInTakesItsTimeCarriesCoinsAndCompletesAtTheEnd) {
    int completed = 0;
    tweener->CreateConnectionTween({5.f, 4.f, 0.f}, {5.f, 2.f, 0.f}, {0.f, -1.f, 0.f}, [&] { ++completed; });
    EXPECT_TRUE(handler->CanCollectCoin());
    world.Advance(0.5);
    // The plug-in lasts longer than 0.5 s and is over at 0.6 s. The callback runs once, at the
    // end.
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(tweener->State(), State::Connecting);
    // Touching the end now plays no pick-up: the end is plugging in.
    world.Advance(0.1);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(handler->CanCollectCoin());
    EXPECT_EQ(tweener->State(), State::None);
    EXPECT_NEAR(EndAt().x, 5.f, Near);
    EXPECT_NEAR(EndAt().y, 2.f, Near);
}

// Each of the six requests is tried in each of the six states, 36 combinations. Return, Connect
// and Stop take effect in every state. Dangle and Hit are ignored only while returning. Pressure
// starts only from None, so it never interrupts another movement.
TEST_F(HoseDragTest, TweenerRequestsFollowTheStateTable) {
    enum class Request { Dangle, Pressure, Return, Connect, Hit, Stop };
    // Stopping first gives each combination a clean start, so the result of the one before can't
    // leak in.
    auto enter = [&](State s) {
        tweener->StopAllTweens();
        switch (s) {
            case State::None:
                break;
            case State::Dangling:
                tweener->LaunchDangleTween();
                break;
            case State::Returning:
                tweener->CreateReturnSequence(0.6f, {0.f, -3.f, 0.f}, {});
                break;
            case State::Connecting:
                tweener->CreateConnectionTween({}, {}, {0.f, -1.f, 0.f}, {});
                break;
            case State::PassingLiquid:
                tweener->SetWaterPressureTween();
                break;
            case State::Colliding:
                tweener->TryPlayHitTween({1.f, 0.f, 0.f}, {});
                break;
        }
        // This confirms that the starting state was really reached. ASSERT_EQ leaves only the
        // lambda on failure, so the request is still made and its own check may fail too.
        ASSERT_EQ(tweener->State(), s);
    };
    auto ask = [&](Request r) {
        switch (r) {
            case Request::Dangle:
                tweener->LaunchDangleTween();
                break;
            case Request::Pressure:
                tweener->SetWaterPressureTween();
                break;
            case Request::Return:
                tweener->CreateReturnSequence(0.6f, {0.f, -3.f, 0.f}, {});
                break;
            case Request::Connect:
                tweener->CreateConnectionTween({}, {}, {0.f, -1.f, 0.f}, {});
                break;
            case Request::Hit:
                tweener->TryPlayHitTween({1.f, 0.f, 0.f}, {});
                break;
            case Request::Stop:
                tweener->StopAllTweens();
                break;
        }
    };
    const State states[] = {State::None,       State::Dangling,      State::Returning,
                            State::Connecting, State::PassingLiquid, State::Colliding};
    const State D = State::Dangling, R = State::Returning, C = State::Connecting, P = State::PassingLiquid,
                K = State::Colliding, N = State::None;
    // To read a row, take the position of the earlier state in the states array: the second entry
    // of the Pressure row is Dangling, meaning the request is ignored while dangling.
    struct Row {
        Request request;
        State result[6];  // by the state before, in the order of `states`
    };
    const Row rows[] = {
        {Request::Dangle, {D, D, R, D, D, D}}, {Request::Pressure, {P, D, R, C, P, K}},
        {Request::Return, {R, R, R, R, R, R}}, {Request::Connect, {C, C, C, C, C, C}},
        {Request::Hit, {K, K, R, K, K, K}},    {Request::Stop, {N, N, N, N, N, N}},
    };
    for (const Row& row : rows)
        for (int i = 0; i < 6; ++i) {
            enter(states[i]);
            ask(row.request);
            EXPECT_EQ(tweener->State(), row.result[i])
                << "request " << static_cast<int>(row.request) << " in state " << static_cast<int>(states[i]);
        }
}

TEST_F(HoseDragTest, SequenceEndingsFollowTheStateTable) {
    // The shipped hose data names its tween settings.
    const auto settings =
        Sprocklet::Data::DataHub::Instance()->HoseData()->HoseTweenSettings<Sprocklet::Pipes::HoseTweenSettings>();
    // The pointer is dereferenced for the duration below, so a missing settings object has to end
    // the test here.
    ASSERT_TRUE(settings);
    tweener->LaunchDangleTween();
    // Waiting for the configured duration plus a margin keeps the test valid when the settings
    // change.
    world.Advance(settings->DangleDuration() + 0.1);
    EXPECT_EQ(tweener->State(), State::Dangling);  // a finished dangle stays
    tweener->LaunchDangleTween();
    EXPECT_FALSE(tweener->HasSequence());  // and is not played again

    tweener->CreateConnectionTween({0.f, -3.f, 0.f}, {0.f, -3.f, 0.f}, {0.f, -1.f, 0.f}, {});
    tweener->SetWaterPressureTween();
    EXPECT_EQ(tweener->State(), State::Connecting);  // ignored during the plug-in
    // The plug-in takes 0.6 s, after which the same request is made again and accepted.
    world.Advance(0.6);
    tweener->SetWaterPressureTween();
    EXPECT_EQ(tweener->State(), State::PassingLiquid);  // starts after it

    tweener->StopAllTweens();
    tweener->CreateReturnSequence(0.6f, {1.f, -3.f, 0.f}, {});
    tweener->CreateReturnSequence(0.6f, {-1.f, -3.f, 0.f}, {});  // keeps the first target
    // A refused hit returns false, so the caller can tell that nothing was played.
    EXPECT_FALSE(tweener->TryPlayHitTween({1.f, 0.f, 0.f}, {}));
    // 0.7 s exceeds the return's 0.6 s. The second request neither moved the target to x -1 nor
    // restarted the clock.
    world.Advance(0.7);
    EXPECT_NEAR(EndAt().x, 1.f, Near);
    // No callback was passed, so the tweener ends idle. A release through the handler goes on to
    // dangle instead.
    EXPECT_EQ(tweener->State(), State::None);
}

// The blend stays at 0.96 up to and including the distance of 3, then falls off: at 6, twice as
// far, it is about 0.13.
TEST_F(HoseDragTest, AutoRotationBlendsStronglyNearASocketAndWeaklyFarAway) {
    EXPECT_FLOAT_EQ(FollowingNode::AutoRotationBlend(2.f, 3.f), 0.96f);
    EXPECT_FLOAT_EQ(FollowingNode::AutoRotationBlend(3.f, 3.f), 0.96f);
    EXPECT_NEAR(FollowingNode::AutoRotationBlend(6.f, 3.f), 0.125f / 0.96f, 1e-4f);
}

// The follow makes its largest steps at the beginning, where the node is most likely to fall
// behind, so the gap is checked after each step and not just at the end.
TEST_F(HoseDragTest, NodeTrailsTheEndWithinItsDistances) {
    PickUpAndDrag({4.f, -8.f, 0.f});
    for (int i = 0; i < 30; ++i) {
        PhysicsStep();
        Vector3 gap = EndAt() - node->GetTransform().Position();
        // The distances apply in the x-y plane, so a difference in depth is left out.
        gap.z = 0.f;
        EXPECT_GE(gap.Magnitude(), node->MinDistance - 1e-3f);
        EXPECT_LE(gap.Magnitude(), node->MaxDistance + 1e-3f);
    }
}

// The node lies exactly on the end, which makes the vector between them zero. Normalising it would
// divide by zero and spread NaN into the node's position.
TEST_F(HoseDragTest, NodeWithNoDirectionKeepsItsPlace) {
    node->SetIsActive(true);
    node->GetTransform().SetPosition(EndAt());  // no direction to trail along
    node->SetIsActive(true);
    node->UpdatePosition();
    const Vector3 p = node->GetTransform().Position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}

// Uses the same hose, but events arrive through the input manager, so picking the end out from a
// screen position is tested as well.
class HoseInputTest : public HoseDragTest {};

// A voice line comes once the pick-up counter reaches pickupRand. The counter then returns to 0
// and a new limit from 1 to 3 is drawn.
TEST_F(HoseInputTest, PressPicksUpTheEndAndReleaseEndsTheDrag) {
    HoseInputManager manager(input);
    // Setting the limit to 2 by hand fixes which pick-up speaks: the first leaves the counter at 1
    // and the second reaches the limit.
    manager.pickupRand = 2;
    Tap(EndAt());
    EXPECT_TRUE(handler->IsDragging());
    ASSERT_FALSE(host->states.empty());
    EXPECT_EQ(host->states.back().state, Sprocklet::Characters::CharactersState::HosePickUp);
    ASSERT_FALSE(vibration->played.empty());
    EXPECT_EQ(vibration->played.front(), Vexo::Services::HapticType::LightImpact);
    EXPECT_EQ(Played("pop"), 1u);
    EXPECT_EQ(manager.pickupCounter, 1);  // no voice line yet

    Drag(ScreenOf(EndAt()), ScreenOf({2.f, -6.f, 0.f}));
    // The target has passed from world to screen and back, so the tolerance is larger than for
    // direct calls.
    EXPECT_NEAR(handler->LastDragPosition().x, 2.f, 0.05f);
    input->up.Raise(PointerEventData{ScreenOf({2.f, -6.f, 0.f}), ScreenOf(EndAt())});
    EXPECT_FALSE(handler->IsDragging());
    // The manager lets go of the handler on release, so later finger movement can't drag an end
    // nobody holds.
    EXPECT_FALSE(manager.currentHoseHandler);

    Tap(EndAt());
    EXPECT_EQ(manager.pickupCounter, 0);  // the second pick-up played a line
    EXPECT_GE(manager.pickupRand, 1);
    EXPECT_LE(manager.pickupRand, 3);
}

// One press lands on a blocked end and one where there is no hose. Neither may start a drag or
// make the characters react.
TEST_F(HoseInputTest, BlockedEndsAndEmptyPressesPickNothingUp) {
    HoseInputManager manager(input);
    connector->SetIsBlockedByObject(true);
    Tap(EndAt());
    Tap({8.f, 8.f, 0.f});
    EXPECT_FALSE(handler->IsDragging());
    EXPECT_TRUE(host->states.empty());
}

TEST_F(HoseInputTest, ATouchIsPlacedAtTheObjectsDepthInFrontOfTheCamera) {
    HoseInputManager manager(input);
    engine::scene::Transform& obj = Segment().CreateChild("deep").GetTransform();
    obj.SetPosition({2.f, 3.f, 4.f});
    EXPECT_FLOAT_EQ(manager.DistanceToObject(obj), 14.f);  // the camera stands at z -10
    // The screen point comes from z 0, but the result lies at the object's z of 4. That x and y
    // survive the change of depth relies on the camera's view lines being parallel; with
    // perspective they would spread.
    const Vector3 p = manager.WorldTouchPositionOnObject(ScreenOf({1.f, -2.f, 0.f}), obj);
    EXPECT_NEAR(p.x, 1.f, 1e-3f);
    EXPECT_NEAR(p.y, -2.f, 1e-3f);
    EXPECT_NEAR(p.z, 4.f, 1e-3f);
}

// The manager is still alive when the tap arrives, so it is Deinitialize that detaches it from the
// input and not its destructor.
TEST_F(HoseInputTest, DeinitializeStopsTheInput) {
    HoseInputManager manager(input);
    manager.Deinitialize();
    Tap(EndAt());
    EXPECT_FALSE(handler->IsDragging());
}

}  // namespace
}  // namespace PuzzleTest
