/*
 * Measures, alters, packs and prints colours without keeping any state. Brightness, saturation and
 * hue all come from the largest and smallest of r, g and b, so alpha never affects them. A float
 * colour gets its hex text by converting to Color32 first, so both types print through one
 * formatter.
 */
#include "util/Extensions/ColorExtension.h"

#include <algorithm>

#include "engine/core/math/Mathf.h"
#include "engine/core/math/Random.h"
#include "engine/core/text/Format.h"
#include "util/Extensions/NumericExtension.h"

using engine::Mathf;

namespace {
float Max3(const engine::Color& c) {
    return std::max({c.r, c.g, c.b});
}
float Min3(const engine::Color& c) {
    return std::min({c.r, c.g, c.b});
}
}  // namespace

float ColorExtension::GetBrightness(const Color& c) {
    return (Max3(c) + Min3(c)) / 2.f;
}

float ColorExtension::GetSaturation(const Color& c) {
    const float max = Max3(c);
    const float min = Min3(c);
    // Greys leave here, which also keeps black (0 + 0) and white (2 - 1 - 1) from dividing by zero
    // below.
    if (Mathf::Approximately(max, min)) return 0.f;
    // The divisor is the widest spread possible at this brightness. Dark (0.2, 0.4, 0.2) gives 0.2
    // / 0.6 = 0.33; light (1, 0.6, 0.6) takes the other branch and gives 0.4 / 0.4 = 1.
    if ((max + min) / 2.f <= 0.5f) return (max - min) / (max + min);
    return (max - min) / (2.f - max - min);
}

float ColorExtension::GetHue(const Color& c) {
    // Past this test the channels differ, so d is not zero.
    if (Mathf::Approximately(c.r, c.g) && Mathf::Approximately(c.g, c.b)) return 0.f;
    const float max = Max3(c);
    const float d = max - Min3(c);
    float hue;
    if (Mathf::Approximately(c.r, max))
        hue = (c.g - c.b) / d;
    else if (Mathf::Approximately(c.g, max))
        hue = (c.b - c.r) / d + 2.f;
    else
        hue = (c.r - c.g) / d + 4.f;
    // Each unit is a 60 degree sector, with red at 0, green at 2 and blue at 4. Colour (1, 0, 0.5)
    // gives -0.5, then -30, and wraps to 330.
    hue *= 60.f;
    if (hue < 0.f) hue += 360.f;
    return hue;
}

ColorExtension::Color ColorExtension::RandomColor() {
    const float r = engine::Random::Value();
    const float g = engine::Random::Value();
    const float b = engine::Random::Value();
    return {r, g, b, 1.f};
}

ColorExtension::Color ColorExtension::Shift(const Color& c, float amount) {
    return {NumericExtension::Clamp(c.r + amount, 0.f, 1.f), NumericExtension::Clamp(c.g + amount, 0.f, 1.f),
            NumericExtension::Clamp(c.b + amount, 0.f, 1.f), c.a};
}

std::string ColorExtension::ToHex(const Color& c) {
    return Color32Extension::ToHex(c.ToColor32());
}

Color32Extension::Color32 Color32Extension::RandomColor() {
    // The upper bound is exclusive, so 256 is needed for 255 to turn up.
    const auto r = static_cast<std::uint8_t>(engine::Random::Range(0, 256));
    const auto g = static_cast<std::uint8_t>(engine::Random::Range(0, 256));
    const auto b = static_cast<std::uint8_t>(engine::Random::Range(0, 256));
    return {r, g, b, 255};
}

std::uint32_t Color32Extension::ToUInt(const Color32& c) {
    // Widening comes before the shift, since a byte promotes to signed int and an alpha of 128 or
    // more would reach its sign bit.
    return (static_cast<std::uint32_t>(c.a) << 24) | (static_cast<std::uint32_t>(c.r) << 16) |
           (static_cast<std::uint32_t>(c.g) << 8) | c.b;
}

Color32Extension::Color32 Color32Extension::ToColor32(std::uint32_t packed) {
    // The casts keep the low eight bits, which makes this the exact inverse of ToUInt.
    return {static_cast<std::uint8_t>(packed >> 16), static_cast<std::uint8_t>(packed >> 8),
            static_cast<std::uint8_t>(packed), static_cast<std::uint8_t>(packed >> 24)};
}

Color32Extension::Color32 Color32Extension::Shift(const Color32& c, std::uint8_t amount) {
    // The sum is an int, so 250 + 10 is capped at 255 instead of wrapping to 4.
    auto up = [amount](std::uint8_t v) { return static_cast<std::uint8_t>(std::min(255, v + amount)); };
    return {up(c.r), up(c.g), up(c.b), c.a};
}

std::string Color32Extension::ToHex(const Color32& c) {
    return engine::Format("#{0:X2}{1:X2}{2:X2}{3:X2}", c.r, c.g, c.b, c.a);
}
