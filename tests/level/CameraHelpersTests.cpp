// The legacy camera helpers: the follow camera's chain of steps and its finishing move, the shakes
// container above the game camera, the depth-texture switch, stored poses and the framing distance.
#include <gtest/gtest.h>

#include <cmath>

#include "LevelWorld.h"
#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"
#include "level/Camera/CamDepth.h"
#include "level/Camera/CameraAnchorInfo.h"
#include "level/Camera/CameraCombinedFollowDistantly.h"
#include "level/Camera/CameraExtension.h"
#include "level/Camera/CameraShakesContainer.h"
#include "level/Camera/CameraUtils.h"

namespace LevelTest {
namespace {

using namespace Sprocklet::Cameras;
using engine::scene::Transform;

// Two such frames make up the 0.2 s swing, so the frame counts and expected positions below depend
// on this value.
constexpr float Dt = 0.1f;

void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// Drives the follow camera one frame at a time behind a target that the test moves by hand. The
// member named camera hides the fixture camera of LevelWorld and starts out empty, so a test must
// assign it before calling CameraAt.
class FollowCameraTest : public LevelWorld {
protected:
    void SetUp() override {
        LevelWorld::SetUp();
        target = &SceneObject::Create("Rocket").GetTransform();
        SceneObject& cameraObject = SceneObject::Create("FollowCamera");
        // Well off the shot on each axis, so that the swing has a visible way to go.
        cameraObject.GetTransform().SetPosition({5.f, 5.f, -20.f});
        follow = &cameraObject.AddComponent<CameraCombinedFollowDistantly>();
    }
    // The shot: 10 behind the target; each config adds its own offset.
    void Start(std::vector<CameraFollowDistantlyConfig> configs, float flightDistance = 0.f) {
        follow->flightDistance = flightDistance;
        // The matrix is the camera's place in the target's frame. With a config offset of (0, 2,
        // 0) the shot lies at (0, 2, -10) from the target.
        follow->Initialize(engine::Matrix4x4::Translate({0.f, 0.f, -10.f}), std::move(configs));
        follow->SetTarget(*target);
    }
    // The target flies `by` before each frame.
    void Fly(int frames, Vector3 by) {
        for (int i = 0; i < frames; ++i) {
            target->SetPosition(target->Position() + by);
            Step(1, Dt);
        }
    }
    Vector3 CameraAt() const { return camera.Get()->Position(); }

    engine::scene::Transform* target = nullptr;
    CameraCombinedFollowDistantly* follow = nullptr;
    // Refers to the transform and not to the motion component, so the camera can still be examined
    // after the finishing move has removed the component that follow points to.
    engine::scene::Ref<engine::scene::Transform> camera;
};

TEST_F(FollowCameraTest, OneConfigSwingsIntoTheShotThenHoldsRigidly) {
    camera = &follow->GetTransform();
    Start({{{0.f, 2.f, 0.f}, {}, {}}});
    Fly(1, {});
    // From (5, 5, -20) towards (0, 2, -10), one 0.1 s frame covers half the way on each axis.
    ExpectNear(CameraAt(), {2.5f, 3.5f, -15.f});  // halfway through the 0.2 s swing
    Fly(1, {});
    ExpectNear(CameraAt(), {0.f, 2.f, -10.f});
    EXPECT_NE(dynamic_cast<LocalCombinedFollowFixStep*>(follow->ActiveStep()), nullptr);
    // Held: the camera keeps its place relative to the target as it moves and turns.
    target->SetRotation(engine::Quaternion::Euler(0.f, 90.f, 0.f));
    Fly(3, {4.f, 0.f, 0.f});
    // The expected place goes through the target's own transform, so the offset has to turn with
    // the target as well as travel with it. Adding a fixed world offset would fail after the 90
    // degree turn.
    ExpectNear(CameraAt(), target->TransformPoint({0.f, 2.f, -10.f}));
    const Vector3 forward = follow->GetTransform().Forward();
    ExpectNear(forward, target->Forward());
}

// The first config serves the swing and the other two get a distance step each. Of the 30 units of
// flight, the swing uses 2 x 3 = 6, and the remaining 24 are split into 12 and 12. At 3 units a
// frame, each step therefore lasts four moving frames.
TEST_F(FollowCameraTest, DistanceStepsShareWhatIsLeftOfTheFlightAfterTheSwing) {
    camera = &follow->GetTransform();
    Start({{}, {{0.f, 3.f, 0.f}, {}, {}}, {{0.f, 6.f, 0.f}, {}, {}}}, 30.f);
    Fly(2, {3.f, 0.f, 0.f});  // 6 units during the swing
    auto* first = dynamic_cast<LocalCombinedFollowDistanceStep*>(follow->ActiveStep());
    // Stops the test if the active step is of another type, since the lines below dereference the
    // cast's result.
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->DistanceToFollow(), 12.f);
    Fly(2, {3.f, 0.f, 0.f});
    // Two frames have covered 6 of this step's 12 units.
    EXPECT_NEAR(first->GetClampedPassRatio(), 0.5f, 1e-4f);
    Fly(1, {});  // a target that stands still freezes the blend
    EXPECT_NEAR(first->GetClampedPassRatio(), 0.5f, 1e-4f);
    Fly(2, {3.f, 0.f, 0.f});
    ExpectNear(CameraAt(), target->Position() + Vector3{0.f, 3.f, -10.f});
    // The frame that completes the first step also hands over to the next one: no extra frame is
    // needed before the second step is active.
    auto* second = dynamic_cast<LocalCombinedFollowDistanceStep*>(follow->ActiveStep());
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_FLOAT_EQ(second->DistanceToFollow(), 12.f);
    Fly(4, {3.f, 0.f, 0.f});
    ExpectNear(CameraAt(), target->Position() + Vector3{0.f, 6.f, -10.f});
    EXPECT_NE(dynamic_cast<LocalCombinedFollowFixStep*>(follow->ActiveStep()), nullptr);
    // 6 + 12 + 12 units; the frame in which the target stood still added nothing.
    EXPECT_FLOAT_EQ(follow->TargetDistancePassed(), 30.f);
}

// A swing may use up the whole flight or more, which leaves a share of zero or below for the
// distance steps. Passed distance over share would then be 0/0 for a target at rest, and a
// position blended with that would not be a number, hence the isfinite check.
TEST_F(FollowCameraTest, AShareOfZeroOrLessIsFinishedAtOnce) {
    for (float share : {0.f, -5.f}) {
        SCOPED_TRACE(share);
        LocalCombinedFollowData data;
        data.targetTransform = target;
        data.cameraTransform = &follow->GetTransform();
        LocalCombinedFollowDistanceStep step(data);
        // The step is driven by hand here, without the follow component: first the share, then
        // PrepareRun, then one Update, which must be enough to finish it.
        step.InitializeDistanceToFollow(share);
        step.PrepareRun();
        step.Update(Dt);
        EXPECT_TRUE(step.IsFinished());
        EXPECT_TRUE(std::isfinite(step.GetPosition().x));
    }
}

TEST_F(FollowCameraTest, ASecondTargetIsRefusedAndTheFirstKept) {
    Start({{}});
    Transform& other = SceneObject::Create("Other").GetTransform();
    EXPECT_THROW(follow->SetTarget(other), engine::InvalidOperationException);
    EXPECT_EQ(follow->Target(), target);
    // The base motion has no finishing move of its own. A motion that is to be finished has to
    // supply one.
    auto& bare = SceneObject::Create("Bare").AddComponent<CameraMotionBase>();
    EXPECT_THROW(bare.Finish(), engine::NotImplementedException);
}

TEST_F(FollowCameraTest, FollowingWithoutATargetIsAnErrorEachFrame) {
    // Captures before the frame runs, so that the error raised during the update is counted.
    // Neither Initialize nor SetTarget has been called on this camera, and it must stay where it
    // was placed.
    engine::CaptureLog log;
    Step(1, Dt);
    EXPECT_GE(log->Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(follow->GetTransform().Position(), (Vector3{5.f, 5.f, -20.f}));
}

// The move ends at the third vector of the last config, (0, 0, -4), and not at the (0, 1, 0) of
// the one before. The target is at x 6 when Finish is called, and a roll about z leaves that
// offset unchanged, so the camera must come to rest at (6, 0, -4).
TEST_F(FollowCameraTest, FinishEasesOntoTheEndOffsetThenRemovesTheMotion) {
    camera = &follow->GetTransform();
    Start({{}, {{}, {}, {0.f, 1.f, 0.f}}, {{}, {}, {0.f, 0.f, -4.f}}}, 30.f);
    Fly(2, {3.f, 0.f, 0.f});
    target->SetRotation(engine::Quaternion::Euler(0.f, 0.f, 30.f));
    follow->Finish();
    // Worked out before the target flies on, because the destination is fixed at the moment of
    // Finish. The five units flown afterwards must not shift it.
    const Vector3 end = target->Position() + target->TransformVector({0.f, 0.f, -4.f});
    Fly(5, {1.f, 0.f, 0.f});  // the steps no longer move the camera
    // The motion reports itself finished while its component is still attached. Removal comes
    // later, so follow may be used here but not after the next frames.
    EXPECT_TRUE(follow->IsFinished());
    EXPECT_NE(camera->GetComponent<CameraCombinedFollowDistantly>(), nullptr);
    Fly(6, {});
    EXPECT_EQ(camera->GetComponent<CameraCombinedFollowDistantly>(), nullptr);
    ExpectNear(CameraAt(), end, 1e-2f);
    EXPECT_NEAR(camera->EulerAngles().z, 30.f, 0.1f);
}

// ---- shakes, depth, anchors, framing ----

class CameraShakesTest : public LevelWorld {};

// The extra node lets a shake move the camera around a local zero while the rig above moves
// freely. The node takes over the camera's world position, (0, 0, -10), which leaves the camera at
// local zero. Moving the rig by 5 on x then carries both to x 5.
TEST_F(CameraShakesTest, ShakesRootSitsBetweenTheRigAndTheCamera) {
    Transform& rig = SceneObject::Create("Rig").GetTransform();
    rig.SetPosition({1.f, 2.f, 0.f});
    camera->GetTransform().SetParent(&rig, true);
    CameraShakesContainer& container = CameraExtension::GetOrAddShakesContainer(*camera);
    // Asking again must return the existing container, or each call would put another node above
    // the camera.
    EXPECT_EQ(&CameraExtension::GetOrAddShakesContainer(*camera), &container);
    Transform& shakes = container.ShakesRoot();
    EXPECT_EQ(shakes.GetSceneObject().Name(), "Shakes_root");
    EXPECT_EQ(shakes.Parent(), &rig);
    EXPECT_EQ(camera->GetTransform().Parent(), &shakes);
    ExpectNear(shakes.Position(), {0.f, 0.f, -10.f});
    ExpectNear(camera->GetTransform().LocalPosition(), {});
    rig.SetPosition({6.f, 2.f, 0.f});
    ExpectNear(camera->GetTransform().Position(), {5.f, 0.f, -10.f});

    SceneObject& parked = SceneObject::Create("Parked");
    // Switched off before the container is added, so that the component starts its life on an
    // inactive object. Its root is then refused with an exception.
    parked.SetActive(false);
    auto& asleep = parked.AddComponent<CameraShakesContainer>();
    EXPECT_THROW(asleep.ShakesRoot(), engine::InvalidOperationException);
}

TEST_F(CameraShakesTest, EndlessShakeRunsUntilEndedAndStopAllZeroesTheCamera) {
    CameraShakesContainer& container = CameraExtension::GetOrAddShakesContainer(*camera);
    Transform& cameraNode = camera->GetTransform();
    cameraNode.SetLocalPosition({0.3f, 0.f, 0.f});
    container.EndInfiniteShake();  // nothing runs: nothing changes
    ExpectNear(cameraNode.LocalPosition(), {0.3f, 0.f, 0.f});
    container.StopAll();
    // StopAll clears the local offset even when no shake is running, unlike EndInfiniteShake
    // above.
    ExpectNear(cameraNode.LocalPosition(), {});

    container.BeginInfiniteShake(0.5f, {1.f, 1.f, 0.f}, 10, 90.f);
    container.BeginInfiniteShake(0.5f, {1.f, 1.f, 0.f}, 10, 90.f);  // replaces the first
    engine::Time::SetTimeScale(0.f);                                // it runs on unscaled time
    float moved = 0.f;
    for (int i = 0; i < 60; ++i) {
        Step();
        // Takes the largest offset over all the frames, since a single frame may catch the shake
        // close to its centre.
        moved = std::max(moved, cameraNode.LocalPosition().Magnitude());
    }
    engine::Time::SetTimeScale(1.f);
    EXPECT_GT(moved, 0.05f);
    EXPECT_TRUE(container.IsShaking());
    // One call has to end it although two shakes were begun. Had the first one survived the
    // second, the container would still be shaking, or the five frames below would move the
    // camera.
    container.EndInfiniteShake();
    EXPECT_FALSE(container.IsShaking());
    ExpectNear(cameraNode.LocalPosition(), {});
    Step(5);
    ExpectNear(cameraNode.LocalPosition(), {});
}

TEST_F(CameraShakesTest, DepthAnchorsAndFramingDistance) {
    auto& game = camera->GetSceneObject().AddComponent<CamDepth>();
    auto& kit = second->GetSceneObject().AddComponent<Modules::UiKit::CamDepth>();
    // Adding the component changes nothing yet; the mode is switched during the next frame.
    EXPECT_EQ(camera->DepthTexture(), engine::render::DepthTextureMode::None);
    Step();
    EXPECT_EQ(camera->DepthTexture(), engine::render::DepthTextureMode::Depth);
    EXPECT_EQ(second->DepthTexture(), engine::render::DepthTextureMode::Depth);
    (void)game;
    (void)kit;
    engine::CaptureLog log;
    SceneObject::Create("NoCamera").AddComponent<CamDepth>();
    Step();
    EXPECT_GE(log->Count(engine::LogLevel::Error), 1u);

    Transform& from = SceneObject::Create("From").GetTransform();
    from.SetPositionAndRotation({1.f, 2.f, 3.f}, engine::Quaternion::Euler(10.f, 20.f, 30.f));
    const CameraAnchorInfo anchor = CameraAnchorInfo::CreateWithTransform(from);
    Transform& to = SceneObject::Create("To").GetTransform();
    anchor.ApplyToTransform(to);
    ExpectNear(to.Position(), from.Position());
    // Compares by angle, because a quaternion and its negative stand for the same rotation and
    // would differ by component.
    EXPECT_NEAR(engine::Quaternion::Angle(to.Rotation(), from.Rotation()), 0.f, 1e-2f);

    engine::render::Camera& perspective = SceneObject::Create("Perspective").AddComponent<engine::render::Camera>();
    perspective.SetOrthographic(false);
    perspective.SetFieldOfView(60.f);
    perspective.SetAspect(1.f);
    // Half the width of 2 over the tangent of half the 60 degree angle: 1 / tan 30 = 1.7320508.
    // With an aspect of 1 the horizontal and vertical angles are the same.
    EXPECT_NEAR(Utils::GetDistanceToIncludeBoundsWidth(perspective, 2.f), 1.7320508f, 1e-4f);
}

}  // namespace
}  // namespace LevelTest
