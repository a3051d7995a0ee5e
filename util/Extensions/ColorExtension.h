#pragma once
// Copies of colours with channels replaced or shifted, brightness / hue / saturation, random
// colours, packing into 32 bits and the "#RRGGBBAA" text.
#include <cstdint>
#include <string>

#include "engine/core/math/Color.h"

struct ColorExtension {
    using Color = engine::Color;

    static Color Set(const Color&, float r, float g, float b, float a) { return {r, g, b, a}; }
    static Color SetR(Color c, float v) { return c.r = v, c; }
    static Color SetG(Color c, float v) { return c.g = v, c; }
    static Color SetB(Color c, float v) { return c.b = v, c; }
    static Color SetA(Color c, float v) { return c.a = v, c; }

    // (max + min) / 2 of r, g, b.
    static float GetBrightness(const Color& c);
    static float GetSaturation(const Color& c);
    // Degrees in [0, 360); 0 for a grey.
    static float GetHue(const Color& c);
    // r, g, b from the engine's float draw, alpha 1.
    static Color RandomColor();
    // r, g, b plus the amount, clamped to [0, 1]; alpha kept.
    static Color Shift(const Color& c, float amount);
    static std::string ToHex(const Color& c);
};

struct Color32Extension {
    using Color32 = engine::Color32;

    // r, g, b from the engine's integer draw in [0, 256), alpha 255.
    static Color32 RandomColor();
    static Color32 Set(const Color32&, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
        return {r, g, b, a};
    }
    static Color32 SetR(Color32 c, std::uint8_t v) { return c.r = v, c; }
    static Color32 SetG(Color32 c, std::uint8_t v) { return c.g = v, c; }
    static Color32 SetB(Color32 c, std::uint8_t v) { return c.b = v, c; }
    static Color32 SetA(Color32 c, std::uint8_t v) { return c.a = v, c; }

    // a in bits 24-31, r 16-23, g 8-15, b 0-7.
    static std::uint32_t ToUInt(const Color32& c);
    static std::int32_t ToInt(const Color32& c) { return static_cast<std::int32_t>(ToUInt(c)); }
    static Color32 ToColor32(std::uint32_t packed);

    static float GetBrightness(const Color32& c) { return ColorExtension::GetBrightness(c); }
    static float GetHue(const Color32& c) { return ColorExtension::GetHue(c); }
    static float GetSaturation(const Color32& c) { return ColorExtension::GetSaturation(c); }
    // r, g, b plus the amount, capped at 255; alpha kept.
    static Color32 Shift(const Color32& c, std::uint8_t amount);
    // "#" and eight upper-case hex digits RRGGBBAA.
    static std::string ToHex(const Color32& c);
};
