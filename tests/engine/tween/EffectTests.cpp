// Effects and rotate modes: where they pass and where they land.
#include <gtest/gtest.h>

#include "engine/core/math/Random.h"
#include "engine/tween/Effects.h"
#include "tests/engine/tween/TweenFixture.h"

namespace engine::tween::testing {
namespace {

class EffectTest : public TweenTest {
protected:
    Vector3 pos = Vector3(1, 2, 3);
    Quaternion rot = Quaternion::Identity();
    auto PosGet() {
        return [this] { return pos; };
    }
    auto PosSet() {
        return [this](Vector3 v) { pos = v; };
    }
    static void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
        EXPECT_NEAR(a.x, b.x, eps);
        EXPECT_NEAR(a.y, b.y, eps);
        EXPECT_NEAR(a.z, b.z, eps);
    }
};

TEST_F(EffectTest, PunchSwingsTowardsThePunchAndRests) {
    Punch(Owner::Global(), PosGet(), PosSet(), Vector3(0, 1, 0), 1.f, 2, 0.f);
    Frame(0.25f);  // first half-wave at its peak, faded by 0.75
    ExpectNear(pos, Vector3(1, 2.75f, 3));
    Frame(0.25f);
    Frame(0.25f);  // the swing past the start is cut by elasticity 0
    ExpectNear(pos, Vector3(1, 2, 3));
    Frame(0.25f);
    ExpectNear(pos, Vector3(1, 2, 3));
}

TEST_F(EffectTest, ShakeStaysWithinStrengthAndEndsOnTheStart) {
    Random::InitState(7);
    const Vector3 start = pos;
    Shake(Owner::Global(), PosGet(), PosSet(), 1.f, Vector3(0.5f, 0.5f, 0.f), 20, 90.f, false, true);
    bool moved = false;
    for (int i = 0; i < 9; ++i) {
        Frame(0.1f);
        const Vector3 d = pos - start;
        moved = moved || d.SqrMagnitude() > 1e-6f;
        EXPECT_LE(std::abs(d.x), 0.5f + 1e-5f);
        EXPECT_LE(std::abs(d.y), 0.5f + 1e-5f);
        EXPECT_EQ(d.z, 0.f);
    }
    EXPECT_TRUE(moved);
    Frames(2);
    ExpectNear(pos, start);
}

TEST_F(EffectTest, ShakeWithSnappingLandsOnWholeUnits) {
    Random::InitState(3);
    float x = 0.f;
    Shake(
        Owner::Global(), [&] { return x; }, [&](float v) { x = v; }, 1.f, 3.f, 10, 90.f, true, false);
    for (int i = 0; i < 5; ++i) {
        Frame(0.13f);
        EXPECT_EQ(x, std::round(x));
    }
}

TEST_F(EffectTest, JumpHopsAndLands) {
    pos = Vector3::Zero();
    Jump(Owner::Global(), PosGet(), PosSet(), Vector3(4, 0, 0), 2.f, 2, 1.f).SetEase(Ease::Linear);
    Frame(0.25f);  // top of the first hop
    ExpectNear(pos, Vector3(1, 2, 0));
    Frame(0.25f);  // between hops
    ExpectNear(pos, Vector3(2, 0, 0));
    Frames(3, 0.25f);
    ExpectNear(pos, Vector3(4, 0, 0));
}

// The z angle after the whole rotation from z = 350 (and, half-way, where it passes).
TEST_F(EffectTest, RotateModesTable) {
    struct Row {
        RotateMode mode;
        float endZ, halfZ, endQZ;  // halfway z in [0, 360); the final rotation's z
    };
    const Row rows[] = {
        {RotateMode::Shortest, 10.f, 0.f, 10.f},
        {RotateMode::Beyond360, 10.f, 180.f, 10.f},     // back round through 180
        {RotateMode::Beyond360, 1070.f, 350.f, 350.f},  // two more full turns: 1070 is 350
        {RotateMode::LocalAxisAdd, 20.f, 0.f, 10.f},
        {RotateMode::WorldAxisAdd, -20.f, 340.f, 330.f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.endZ);
        rot = Quaternion::Euler(0, 0, 350);
        Rotate(
            Owner::Global(), [&] { return rot; }, [&](Quaternion q) { rot = q; }, Vector3(0, 0, row.endZ), 1.f,
            row.mode)
            .SetEase(Ease::Linear);
        Frames(2, 0.25f);
        EXPECT_NEAR(rot.EulerAngles().z, row.halfZ, 1e-2);
        Frames(3, 0.25f);
        EXPECT_NEAR(Quaternion::Angle(rot, Quaternion::Euler(0, 0, row.endQZ)), 0.f, 1e-2);
    }
}

TEST_F(EffectTest, BlendableMovesAddUp) {
    pos = Vector3::Zero();
    BlendableBy(Owner::Global(), PosGet(), PosSet(), Vector3(1, 0, 0), 1.f).SetEase(Ease::Linear);
    BlendableBy(Owner::Global(), PosGet(), PosSet(), Vector3(0, 2, 0), 0.5f).SetEase(Ease::Linear);
    Frame(0.25f);
    ExpectNear(pos, Vector3(0.25f, 1, 0));
    pos.z = 5.f;  // moved by someone else meanwhile: kept
    Frames(3, 0.25f);
    ExpectNear(pos, Vector3(1, 2, 5));
}

}  // namespace
}  // namespace engine::tween::testing
