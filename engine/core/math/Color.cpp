/*
 * Converts colours between float channels, bytes and hue/saturation/value, and blends and prints
 * them. Both Lerp functions clamp t and hand over to their unclamped versions. The HSV pair relies
 * on Mathf::Repeat to wrap hue.
 */
#include "engine/core/math/Color.h"

#include <cmath>
#include <ostream>

#include "engine/core/math/Mathf.h"
#include "engine/core/math/VectorDetail.h"

namespace engine {

namespace {

std::uint8_t ToByte(float channel) {
    // NaN would pass through Clamp01 and has no defined byte conversion, so it becomes 0 first. A
    // channel of 0.5 gives 127.5 and rounds to 128.
    return static_cast<std::uint8_t>(Mathf::Round(Mathf::Clamp01(std::isnan(channel) ? 0.f : channel) * 255.f));
}

std::uint8_t LerpByte(std::uint8_t a, std::uint8_t b, float t) {
    // An unclamped t can leave the byte range: 100 to 200 at t = 2 gives 300, stored as 255.
    return static_cast<std::uint8_t>(Mathf::Clamp(Mathf::Round(a + (b - a) * t), 0.f, 255.f));
}

}  // namespace

Color32::Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

Color32 Color32::LerpUnclamped(const Color32& x, const Color32& y, float t) {
    return {LerpByte(x.r, y.r, t), LerpByte(x.g, y.g, t), LerpByte(x.b, y.b, t), LerpByte(x.a, y.a, t)};
}

Color32 Color32::Lerp(const Color32& x, const Color32& y, float t) {
    return LerpUnclamped(x, y, Mathf::Clamp01(t));
}

std::string Color32::ToString() const {
    return "RGBA(" + std::to_string(r) + ", " + std::to_string(g) + ", " + std::to_string(b) + ", " +
           std::to_string(a) + ")";
}

Color Color::Lerp(const Color& x, const Color& y, float t) {
    return LerpUnclamped(x, y, Mathf::Clamp01(t));
}

void Color::RGBToHSV(const Color& rgb, float& h, float& s, float& v) {
    const float max = rgb.MaxColorComponent();
    const float min = Mathf::Min(rgb.r, Mathf::Min(rgb.g, rgb.b));
    const float delta = max - min;
    v = max;
    s = max > 0.f ? delta / max : 0.f;
    // Greys have no hue; returning 0 here also avoids dividing by a zero delta.
    if (delta <= 0.f) {
        h = 0.f;
        return;
    }
    float sixths;
    if (max == rgb.r)
        sixths = (rgb.g - rgb.b) / delta;
    else if (max == rgb.g)
        sixths = (rgb.b - rgb.r) / delta + 2.f;
    else
        sixths = (rgb.r - rgb.g) / delta + 4.f;
    // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.5 sixths, which wraps to about
    // 0.917.
    h = Mathf::Repeat(sixths / 6.f, 1.f);
    // Rounding in Repeat can yield exactly 1, the same hue as 0.
    if (h >= 1.f) h = 0.f;
}

Color Color::HSVToRGB(float h, float s, float v) {
    if (s <= 0.f) return {v, v, v, 1.f};
    const float scaled = Mathf::Repeat(h, 1.f) * 6.f;
    // Repeat may return its full length, making scaled 6; the clamp keeps that in the last sector.
    const int sector = Mathf::Clamp(Mathf::FloorToInt(scaled), 0, 5);
    const float f = scaled - static_cast<float>(sector);
    // Within a sector p is the lowest channel, q falls from v to p and t rises from p to v. Hue
    // 0.25 with s = v = 1 gives sector 1, f = 0.5 and the colour (0.5, 1, 0).
    const float p = v * (1.f - s);
    const float q = v * (1.f - s * f);
    const float t = v * (1.f - s * (1.f - f));
    switch (sector) {
        case 0:
            return {v, t, p, 1.f};
        case 1:
            return {q, v, p, 1.f};
        case 2:
            return {p, v, t, 1.f};
        case 3:
            return {p, q, v, 1.f};
        case 4:
            return {t, p, v, 1.f};
        default:
            return {v, p, q, 1.f};
    }
}

std::string Color::ToString() const {
    return "RGBA" + detail::FormatComponents({r, g, b, a}, 3);
}

std::ostream& operator<<(std::ostream& os, const Color& c) {
    return os << c.ToString();
}

std::ostream& operator<<(std::ostream& os, const Color32& c) {
    return os << c.ToString();
}

}  // namespace engine
