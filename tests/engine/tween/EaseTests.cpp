// Every named ease against its textbook formula (written here in its usual closed form).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "engine/anim/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace engine::tween {
namespace {

// Holds a second, independent set of ease curves in double precision and compares Evaluate with
// it. The References table pairs an ease with a plain function; one test samples both at fixed
// points, and another walks the same table to send names through EaseName and ParseEase. The last
// test covers what the table can't express: the extra float arguments and curves supplied through
// EaseSpec. An ease without a row in the table gets neither the formula check nor the name check.
constexpr double Pi = std::numbers::pi;

// Four parabolas with the same steepness, switching at x = 0.364, 0.727 and 0.909. The added
// constants lift each later arc so that it meets its neighbour at 1: at x = 1/2.75 the first gives
// 1 and the second 0.25 + 0.75.
double BounceOut(double x) {
    const double n1 = 7.5625, d1 = 2.75;
    if (x < 1 / d1) return n1 * x * x;
    if (x < 2 / d1) return n1 * (x - 1.5 / d1) * (x - 1.5 / d1) + 0.75;
    if (x < 2.5 / d1) return n1 * (x - 2.25 / d1) * (x - 2.25 / d1) + 0.9375;
    // Ends exactly on the target: at x = 1 this is 0.015625 + 0.984375 = 1.
    return n1 * (x - 2.625 / d1) * (x - 2.625 / d1) + 0.984375;
}

struct Reference {
    Ease ease;
    std::function<double(double)> f;
};

// c3 = c1 + 1 makes the back curve finish at c3 - c1 = 1. The elastic constants are angular steps,
// c4 being 120 degrees and c5 80 degrees.
const double c1 = 1.70158, c2 = c1 * 1.525, c3 = c1 + 1, c4 = 2 * Pi / 3, c5 = 2 * Pi / 4.5;

const Reference References[] = {
    {Ease::Linear, [](double x) { return x; }},
    {Ease::InSine, [](double x) { return 1 - std::cos(x * Pi / 2); }},
    {Ease::OutSine, [](double x) { return std::sin(x * Pi / 2); }},
    {Ease::InOutSine, [](double x) { return -(std::cos(Pi * x) - 1) / 2; }},
    {Ease::InQuad, [](double x) { return x * x; }},
    {Ease::OutQuad, [](double x) { return 1 - (1 - x) * (1 - x); }},
    {Ease::InOutQuad, [](double x) { return x < 0.5 ? 2 * x * x : 1 - std::pow(-2 * x + 2, 2) / 2; }},
    {Ease::InCubic, [](double x) { return x * x * x; }},
    {Ease::OutCubic, [](double x) { return 1 - std::pow(1 - x, 3); }},
    {Ease::InOutCubic, [](double x) { return x < 0.5 ? 4 * x * x * x : 1 - std::pow(-2 * x + 2, 3) / 2; }},
    {Ease::InQuart, [](double x) { return std::pow(x, 4); }},
    {Ease::OutQuart, [](double x) { return 1 - std::pow(1 - x, 4); }},
    {Ease::InOutQuart, [](double x) { return x < 0.5 ? 8 * std::pow(x, 4) : 1 - std::pow(-2 * x + 2, 4) / 2; }},
    {Ease::InQuint, [](double x) { return std::pow(x, 5); }},
    {Ease::OutQuint, [](double x) { return 1 - std::pow(1 - x, 5); }},
    {Ease::InOutQuint, [](double x) { return x < 0.5 ? 16 * std::pow(x, 5) : 1 - std::pow(-2 * x + 2, 5) / 2; }},
    {Ease::InExpo, [](double x) { return x == 0 ? 0 : std::pow(2, 10 * x - 10); }},
    {Ease::OutExpo, [](double x) { return x == 1 ? 1 : 1 - std::pow(2, -10 * x); }},
    {Ease::InOutExpo,
     [](double x) {
         // The ends need their own case: at x = 0 the formula below gives 2^-10 / 2, about 0.0005,
         // which is well outside the test's tolerance of 2e-5.
         if (x == 0 || x == 1) return x;
         return x < 0.5 ? std::pow(2, 20 * x - 10) / 2 : (2 - std::pow(2, -20 * x + 10)) / 2;
     }},
    {Ease::InCirc, [](double x) { return 1 - std::sqrt(1 - x * x); }},
    {Ease::OutCirc, [](double x) { return std::sqrt(1 - std::pow(x - 1, 2)); }},
    {Ease::InOutCirc,
     [](double x) {
         return x < 0.5 ? (1 - std::sqrt(1 - std::pow(2 * x, 2))) / 2
                        : (std::sqrt(1 - std::pow(-2 * x + 2, 2)) + 1) / 2;
     }},
    {Ease::InElastic,
     [](double x) {
         if (x == 0 || x == 1) return x;
         return -std::pow(2, 10 * x - 10) * std::sin((x * 10 - 10.75) * c4);
     }},
    {Ease::OutElastic,
     [](double x) {
         // Without this, x = 1 would give about 1.0005, because the decaying sine has not quite
         // died out there.
         if (x == 0 || x == 1) return x;
         return std::pow(2, -10 * x) * std::sin((x * 10 - 0.75) * c4) + 1;
     }},
    {Ease::InOutElastic,
     [](double x) {
         if (x == 0 || x == 1) return x;
         // The halves meet at 0.5: the second gives sin(-90 degrees) / 2 + 1 = 0.5.
         return x < 0.5 ? -(std::pow(2, 20 * x - 10) * std::sin((20 * x - 11.125) * c5)) / 2
                        : (std::pow(2, -20 * x + 10) * std::sin((20 * x - 11.125) * c5)) / 2 + 1;
     }},
    {Ease::InBack, [](double x) { return c3 * x * x * x - c1 * x * x; }},
    {Ease::OutBack, [](double x) { return 1 + c3 * std::pow(x - 1, 3) + c1 * std::pow(x - 1, 2); }},
    {Ease::InOutBack,
     [](double x) {
         return x < 0.5 ? (std::pow(2 * x, 2) * ((c2 + 1) * 2 * x - c2)) / 2
                        : (std::pow(2 * x - 2, 2) * ((c2 + 1) * (x * 2 - 2) + c2) + 2) / 2;
     }},
    {Ease::InBounce, [](double x) { return 1 - BounceOut(1 - x); }},
    {Ease::OutBounce, [](double x) { return BounceOut(x); }},
    {Ease::InOutBounce,
     [](double x) { return x < 0.5 ? (1 - BounceOut(1 - 2 * x)) / 2 : (1 + BounceOut(2 * x - 1)) / 2; }},
    // Three linear strokes: up, down, up.
    {Ease::Flash,
     [](double x) {
         const double u = std::fmod(x * 3, 1.0);
         if (x >= 1) return 1.0;
         // Even strokes rise and odd ones fall. For x = 0.6 the product is 1.8, so stroke 1 is 0.8
         // through and the result is 0.2.
         return static_cast<int>(x * 3) % 2 == 0 ? u : 1 - u;
     }},
};

TEST(Ease, EveryEaseMatchesItsFormula) {
    // 0 and 1 hit the special cases at the ends, 0.5 the seam of the in-out curves, and for
    // OutBounce the points land on each of the four arcs (0.9 is still on the third).
    const double points[] = {0, 0.1, 0.25, 0.3, 0.5, 0.6, 0.75, 0.9, 1};
    for (const auto& ref : References)
        for (double x : points)
            EXPECT_NEAR(Evaluate(ref.ease, static_cast<float>(x)), ref.f(x), 2e-5) << EaseName(ref.ease) << " at " << x;
}

TEST(Ease, DefaultIsOutQuadAndNamesRoundTrip) {
    // Unset borrows the curve and the name of OutQuad, so its own name parses back to OutQuad and
    // not to Unset.
    EXPECT_FLOAT_EQ(Evaluate(Ease::Unset, 0.3f), Evaluate(Ease::OutQuad, 0.3f));
    EXPECT_STREQ(EaseName(Ease::Unset), "out-quad");
    for (const auto& ref : References) EXPECT_EQ(ParseEase(EaseName(ref.ease)), ref.ease);
    // An unknown name gives Unset, which a caller can't tell from a deliberate default.
    EXPECT_EQ(ParseEase("nope"), Ease::Unset);
}

TEST(Ease, ParametersAndCurves) {
    // A larger overshoot dips further below 0.
    EXPECT_LT(Evaluate(Ease::InBack, 0.3f, 3.f), Evaluate(Ease::InBack, 0.3f));
    // Flash with five strokes is back at 0 after two fifths.
    EXPECT_NEAR(Evaluate(Ease::Flash, 0.4f, 5.f), 0.f, 1e-6);
    // An even number of strokes finishes on the way down, so the value at the end is 0 and not 1.
    EXPECT_FLOAT_EQ(Evaluate(Ease::Flash, 1.f, 2.f), 0.f);
    EaseSpec spec;
    spec.ease = Ease::Custom;
    // The curve climbs to 2, so 0.25 gives 0.5; a curve ending at 1 would look the same as the
    // linear fallback checked below.
    spec.curve = std::make_shared<anim::AnimationCurve>(anim::AnimationCurve::Linear(0, 0, 1, 2));
    EXPECT_FLOAT_EQ(Evaluate(spec, 0.25f), 0.5f);
    spec.curve = nullptr;  // a missing curve is linear
    EXPECT_FLOAT_EQ(Evaluate(spec, 0.25f), 0.25f);
}

}  // namespace
}  // namespace engine::tween
