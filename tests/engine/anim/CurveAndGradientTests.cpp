// Animation curves (Hermite segments, wrap modes, key editing) and gradients (blend, fixed, key limits).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Gradient.h"
#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"

namespace engine::anim {
namespace {

TEST(AnimationCurve, EvaluationRows) {
    const float inf = std::numeric_limits<float>::infinity();
    // Keys (0,0) slope 0 and (2,4) slope 0: a smoothstep scaled by 4 over 2 s.
    const AnimationCurve smooth = AnimationCurve::EaseInOut(0.f, 0.f, 2.f, 4.f);
    // The slope is (5 - 1) / (3 - 1) = 2, so time 2.5 lies 1.5 past the first key and gives 1 +
    // 1.5 * 2 = 4.
    const AnimationCurve line = AnimationCurve::Linear(1.f, 1.f, 3.f, 5.f);
    // A middle key with slopes that make a Hermite segment differ from a line.
    const AnimationCurve bent({Keyframe(0, 0, 0, 2), Keyframe(1, 1, -1, 0)});
    // An infinite outgoing slope turns the segment into a step: the left key's value holds right
    // up to the next key, so 0.99 still gives 1 and 1.0 gives 3.
    const AnimationCurve stepped({Keyframe(0, 1, 0, inf), Keyframe(1, 3, 0, 0)});
    struct Row {
        const AnimationCurve* curve;
        float time, expected;
    };
    // With no wrap mode set, times outside the keys take the nearest end value. The smooth curve
    // gives 0 at -1 and 4 at 9. At 0.5 it is a quarter of the way along: 3 * 0.0625 - 2 * 0.015625
    // = 0.15625, times 4.
    const Row rows[] = {
        {&smooth, 0.f, 0.f},
        {&smooth, 0.5f, 4.f * 0.15625f},
        {&smooth, 1.f, 2.f},
        {&smooth, 2.f, 4.f},
        {&smooth, -1.f, 0.f},
        {&smooth, 9.f, 4.f},
        {&line, 2.f, 3.f},
        {&line, 2.5f, 4.f},
        // h00 v0 + h10 m0 + h01 v1 + h11 m1 at s = 0.5: 0 + 0.125*2 + 0.5*1 + (-0.125)(-1)
        {&bent, 0.5f, 0.875f},
        {&stepped, 0.99f, 1.f},
        {&stepped, 1.f, 3.f},
    };
    for (const auto& row : rows) EXPECT_NEAR(row.curve->Evaluate(row.time), row.expected, 1e-5) << "t=" << row.time;
    // A curve without keys evaluates to zero, and one with a single key gives that key's value at
    // every time, even before the key.
    EXPECT_EQ(AnimationCurve().Evaluate(3.f), 0.f);
    EXPECT_EQ(AnimationCurve({Keyframe(5, 7)}).Evaluate(-3.f), 7.f);
    EXPECT_EQ(AnimationCurve::Constant(0, 1, 2.5f).Evaluate(0.3f), 2.5f);
}

TEST(AnimationCurve, WrapModesBeforeAndAfter) {
    // Value equals time on this line, so each result below is the wrapped time itself.
    AnimationCurve c = AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
    c.SetPostWrapMode(WrapMode::Loop);
    c.SetPreWrapMode(WrapMode::PingPong);
    EXPECT_NEAR(c.Evaluate(1.25f), 0.25f, 1e-5);
    EXPECT_NEAR(c.Evaluate(3.75f), 0.75f, 1e-5);
    EXPECT_NEAR(c.Evaluate(-0.25f), 0.25f, 1e-5);  // mirrored
    // Ping-pong repeats every 2 s: 1.25 before the start folds back to 2 - 1.25 = 0.75. A loop
    // would give the same number here, which is why -0.25 is checked too.
    EXPECT_NEAR(c.Evaluate(-1.25f), 0.75f, 1e-5);
    c.SetPostWrapMode(WrapMode::PingPong);
    EXPECT_NEAR(c.Evaluate(1.25f), 0.75f, 1e-5);
    c.SetPreWrapMode(WrapMode::Clamp);
    EXPECT_EQ(c.Evaluate(-5.f), 0.f);
}

TEST(AnimationCurve, AddMoveRemoveKeepKeysSorted) {
    AnimationCurve c;
    // AddKey returns the index where the key lands in time order, not the order of adding, so the
    // second key also gets 0.
    EXPECT_EQ(c.AddKey(2.f, 20.f), 0);
    EXPECT_EQ(c.AddKey(0.f, 0.f), 0);
    EXPECT_EQ(c.AddKey(1.f, 10.f), 1);
    EXPECT_EQ(c.AddKey(1.f, 99.f), -1);  // a key at that time exists
    EXPECT_EQ(c.Length(), 3);
    // Moving a key can change its index. The key at time 0 goes to time 3, the others shift down,
    // and the times are now 1, 2 and 3.
    EXPECT_EQ(c.MoveKey(0, Keyframe(3.f, 30.f)), 2);
    // A move onto another key's time is refused with -1 and must leave the key where it was, which
    // the next check reads back.
    EXPECT_EQ(c.MoveKey(0, Keyframe(2.f, 0.f)), -1);
    EXPECT_EQ(c[0].time, 1.f);
    c.RemoveKey(0);
    EXPECT_EQ(c.Keys(), (std::vector<Keyframe>{Keyframe(2.f, 20.f), Keyframe(3.f, 30.f)}));
    EXPECT_THROW(c.RemoveKey(5), ArgumentOutOfRangeException);
    EXPECT_THROW(c[-1], ArgumentOutOfRangeException);
    // Built from unsorted keys.
    const AnimationCurve unsorted({Keyframe(1, 1), Keyframe(0, 0), Keyframe(1, 5)});
    // When two given keys share a time, the one listed first survives: value 1 stays and value 5
    // is dropped.
    EXPECT_EQ(unsorted.Length(), 2);
    EXPECT_EQ(unsorted[1].value, 1.f);
}

void ExpectColor(const Color& c, const Color& e) {
    EXPECT_NEAR(c.r, e.r, 1e-5);
    EXPECT_NEAR(c.g, e.g, 1e-5);
    EXPECT_NEAR(c.b, e.b, 1e-5);
    EXPECT_NEAR(c.a, e.a, 1e-5);
}

TEST(Gradient, BlendAndFixedRows) {
    Gradient g;
    ExpectColor(g.Evaluate(0.4f), Color::White());
    // Colour and alpha keys have separate times. Alpha is simply 1 - t here, while colour is
    // constant before 0.2, the time of its first key.
    g.SetKeys({{Color::Red(), 0.2f}, {Color::Blue(), 0.6f}, {Color::Green(), 1.f}}, {{1.f, 0.f}, {0.f, 1.f}});
    struct Row {
        GradientMode mode;
        float time;
        Color expected;
    };
    // Blend at 0.4 is halfway from red at 0.2 to blue at 0.6, with alpha 1 - 0.4. Fixed takes the
    // first key at or after the time: 0.6 is still blue, 0.61 is already green, and alpha at 0.1
    // comes from the key at 1.
    const Row rows[] = {
        {GradientMode::Blend, 0.f, {1, 0, 0, 1}},           {GradientMode::Blend, 0.4f, {0.5f, 0, 0.5f, 0.6f}},
        {GradientMode::Blend, 0.8f, {0, 0.5f, 0.5f, 0.2f}}, {GradientMode::Blend, 2.f, {0, 1, 0, 0}},
        {GradientMode::Fixed, 0.1f, {1, 0, 0, 0}},          {GradientMode::Fixed, 0.3f, {0, 0, 1, 0}},
        {GradientMode::Fixed, 0.6f, {0, 0, 1, 0}},          {GradientMode::Fixed, 0.61f, {0, 1, 0, 0}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.time);
        g.SetMode(row.mode);
        ExpectColor(g.Evaluate(row.time), row.expected);
    }
}

TEST(Gradient, BadKeysAreLoggedAndTrimmed) {
    CaptureLog log;
    std::vector<GradientColorKey> colours;
    // Ten keys in falling time order, two more than are kept. Trimming before sorting would keep
    // 0.9 down to 0.2 and leave 0.2 in front.
    for (int i = 9; i >= 0; --i) colours.push_back({Color(i / 10.f, 0, 0, 1), i / 10.f});
    Gradient g;
    g.SetKeys(colours, {});
    EXPECT_EQ(g.ColorKeys().size(), 8u);
    EXPECT_EQ(g.ColorKeys().front().time, 0.f);  // sorted before trimming
    EXPECT_EQ(g.AlphaKeys().size(), 1u);
    EXPECT_EQ(g.Evaluate(0.5f).a, 1.f);
    EXPECT_EQ(log->Count(LogLevel::Error), 1u);
    // NaN fails every ordered comparison, so a key search needs a defined outcome for it. The
    // expected red of 0 matches the first key.
    EXPECT_EQ(g.Evaluate(std::nanf("")).r, 0.f);
}

}  // namespace
}  // namespace engine::anim
