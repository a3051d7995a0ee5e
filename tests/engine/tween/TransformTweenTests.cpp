// Transform shortcuts in a scene world: poses reached, the transform as target, and tweens that
// die with their object (run under ASan to catch a step on a freed transform).
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/base/Time.h"
#include "engine/scene/Runtime.h"
#include "engine/tween/TransformTweens.h"
#include "tests/support/World.h"

namespace engine::tween {
namespace {

// Drives transform tweens through whole frames of a scene world and checks the poses they leave.
// The first tests step past the tweens' durations and compare the result, with a parent in play so
// that world and local coordinates differ. Spinner then starts tweens from inside its own update
// to pin down where the tween phase falls within a frame, and the last test destroys an object
// under running tweens and uses their handles afterwards.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(TransformTweens, ShortcutsReachTheirPoses) {
    engine::testing::World world;
    auto& parent = world.Runtime().CreateObject("parent").GetTransform();
    auto& t = world.Runtime().CreateObject("child").GetTransform();
    t.SetParent(&parent, false);
    parent.SetPosition(Vector3(10, 0, 0));
    // A world position: with the parent at x = 10 it comes out as local (1, 2, 3).
    Move(t, Vector3(11, 2, 3), 0.5f);
    ScaleY(t, 3.f, 0.5f);
    LocalRotate(t, Vector3(0, 0, 90), 0.5f);
    EXPECT_TRUE(IsTweening(&t));
    world.Step(40, 0.025f);
    ExpectNear(t.LocalPosition(), Vector3(1, 2, 3));
    ExpectNear(t.LocalScale(), Vector3(1, 3, 1));
    EXPECT_NEAR(t.LocalEulerAngles().z, 90.f, 1e-3);
    EXPECT_FALSE(IsTweening(&t));

    LocalMoveY(t, 5.f, 0.2f);
    // Runs together with the local y move on the same position. Each writes its own axis, so both
    // arrive and z stays 3; the parent has no y offset, so local y 5 is also world y 5.
    MoveX(t, 20.f, 0.2f);
    // A punch returns to where it began, so the scale is (1, 3, 1) again afterwards.
    PunchScale(t, Vector3(1, 1, 1), 0.2f);
    world.Step(20, 0.025f);
    ExpectNear(t.Position(), Vector3(20, 5, 3));
    ExpectNear(t.LocalScale(), Vector3(1, 3, 1));
    Scale(t, 2.f, 0.1f);
    // No frame has run since Scale was called, yet completing it still applies the end value. The
    // count of 1 shows the earlier tweens are gone.
    EXPECT_EQ(tween::Kill(&t, true), 1);
    ExpectNear(t.LocalScale(), Vector3(2, 2, 2));
}

TEST(TransformTweens, BlendableMovesSum) {
    engine::testing::World world;
    auto& t = world.Runtime().CreateObject().GetTransform();
    BlendableMoveBy(t, Vector3(1, 0, 0), 0.5f);
    BlendableMoveBy(t, Vector3(0, 1, 0), 0.25f);
    world.Step(30, 0.025f);
    ExpectNear(t.Position(), Vector3(1, 1, 0));
}

struct Spinner : scene::Cloneable<Spinner> {
    // Must be set before frame 2, when the delayed call writes through it.
    std::vector<int64_t>* frames = nullptr;
    float seen = -1.f;
    void OnUpdate() override {
        if (Time::FrameCount() != 2) return;
        // Made during OnUpdate of frame 2: advances in frame 2's tween phase.
        LocalMoveY(GetTransform(), 1.f, 1.f).SetEase(Ease::Linear);
        DelayedCall(
            GetOwner(), 0.f, [this] { frames->push_back(Time::FrameCount()); }, true);
    }
    // Runs after the tween phase, so it already sees the step made by the tween that OnUpdate
    // started.
    void OnLateUpdate() override {
        if (Time::FrameCount() == 2) seen = GetTransform().LocalPosition().y;
    }
};

TEST(TransformTweens, MadeInOnUpdateAdvanceThatFrame) {
    engine::testing::World world;
    std::vector<int64_t> frames;
    auto& s = world.Runtime().CreateObject().AddComponent<Spinner>();
    s.frames = &frames;
    world.Step(3, 0.1f);
    // One 0.1 s frame at one unit per second; a tween that waited for the next frame would leave
    // 0.
    EXPECT_NEAR(s.seen, 0.1f, 1e-5);
    EXPECT_EQ(frames, (std::vector<int64_t>{2}));
}

TEST(TransformTweens, DestroyedObjectDropsItsTweensSilently) {
    engine::testing::World world;
    auto& object = world.Runtime().CreateObject("segment");
    auto& t = object.GetTransform();
    int calls = 0;
    auto move = Move(t, Vector3(5, 0, 0), 1.f).OnComplete([&] { ++calls; }).OnKill([&] { ++calls; });
    // Loops without end, so only the loss of its owner can make it inactive.
    auto shake = ShakeRotation(t, 1.f, Vector3(0, 0, 30)).SetLoops(-1);
    auto seq = NewSequence(t.GetOwner());
    seq.Append(Jump(t, Vector3(1, 1, 1), 1.f, 2, 0.5f)).AppendCallback([&] { ++calls; });
    DelayedCall(
        object.GetOwner(), 0.5f, [&] { ++calls; }, false);
    // 0.1 s in total, before any of the callbacks is due.
    world.Step(5, 0.02f);
    world.Runtime().DestroyImmediate(&object);
    // Another 1.2 s, longer than the finite tweens and the delay, so a surviving one would have
    // fired its callback. From here on the object and t refer to freed memory and must not be
    // used.
    world.Step(60, 0.02f);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(shake.IsActive());
    EXPECT_FALSE(seq.IsActive());
    // Handles outlive their tweens; calling them now does nothing and triggers no callback.
    seq.Complete();
    move.Restart();
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace engine::tween
