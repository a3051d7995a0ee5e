/*
 * Tests float colours against their byte form, their arithmetic and the HSV conversion. Conversion
 * to bytes clamps, scales by 255 and rounds halves to even, and the byte Lerp is held to the same
 * rounding. Expected values are mostly compared exactly; the HSV trip gets a tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/math/Color.h"

using engine::Color;
using engine::Color32;

TEST(Color, ConvertsBothWaysWithClampingAndRounding) {
    struct Row {
        Color in;
        Color32 expected;
    };
    const Row rows[] = {
        {Color::White(), {255, 255, 255, 255}},
        {Color::Clear(), {0, 0, 0, 0}},
        {{0.5f, 2.f, -1.f, 1.f}, {128, 255, 0, 255}},  // 127.5 rounds to even: 128
        {{0.498039216f, 0.2f, 0.f, 0.f}, {127, 51, 0, 0}},
        {{NAN, 0.f, 0.f, 1.f}, {0, 0, 0, 255}},
    };
    for (const Row& r : rows) EXPECT_EQ(Color32(r.in), r.expected) << r.in;
    // Bytes survive the round trip.
    for (int v = 0; v <= 255; v += 17) {
        // Steps of 17 run from 0 to 255 and include both ends, with alpha running the opposite
        // way.
        const Color32 c(static_cast<std::uint8_t>(v), 0, 255, static_cast<std::uint8_t>(255 - v));
        EXPECT_EQ(Color(c).ToColor32(), c);
    }
    // 51 / 255 is 0.2, so the byte colour maps onto the float colour exactly.
    EXPECT_EQ(Color(Color32(255, 0, 51, 255)), Color(1.f, 0.f, 0.2f, 1.f));
}

TEST(Color, ArithmeticCoversAlpha) {
    EXPECT_EQ(Color(0.5f, 0.25f, 0.f, 0.5f) * 2.f, Color(1.f, 0.5f, 0.f, 1.f));
    EXPECT_EQ(Color(0.5f, 0.5f, 1.f, 1.f) * Color(0.5f, 1.f, 0.f, 0.5f), Color(0.25f, 0.5f, 0.f, 0.5f));
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1.f));
    // The factor 3 is clamped to 1, which gives the end colour and no overshoot.
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::Clear(), 3.f), Color::Clear());
    // 255 * 0.5 = 127.5 goes to the even 128, while 100 and 10 halve exactly.
    EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {255, 100, 10, 255}, 0.5f), Color32(128, 50, 5, 128));
    EXPECT_EQ(Color(1.f, 0.5f, 0.f).ToString(), "RGBA(1.000, 0.500, 0.000, 1.000)");
}

TEST(Color, HsvRoundTrip) {
    const Color rows[] = {Color::Red(), Color::Green(), Color::Blue(), {0.2f, 0.6f, 0.4f, 1.f}, Color::Gray()};
    for (const Color& c : rows) {
        float h = 0.f, s = 0.f, v = 0.f;
        Color::RGBToHSV(c, h, s, v);
        EXPECT_GE(h, 0.f);
        // Hue is half-open: red has to come out as 0, not 1.
        EXPECT_LT(h, 1.f);
        // Gray has no hue of its own, so the test compares the rebuilt colour and not the hue.
        const Color back = Color::HSVToRGB(h, s, v);
        EXPECT_NEAR(back.r, c.r, 1e-5f);
        EXPECT_NEAR(back.g, c.g, 1e-5f);
        EXPECT_NEAR(back.b, c.b, 1e-5f);
    }
}
