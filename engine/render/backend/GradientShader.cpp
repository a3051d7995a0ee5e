/*
 * Computes the background gradient on the CPU, either for one point or as a whole picture. Read
 * copies the material's properties and keywords into a plain Inputs value, and At turns a point
 * into a position t and then into a colour. Evaluate reads the material on each call, while Fill
 * reads it once and reuses the result for all its pixels, so it suits larger areas.
 */
#include "engine/render/backend/GradientShader.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"

namespace engine::render::backend::GradientShader {

namespace {

enum class Kind { Horizontal, Vertical, RadialFit, RadialWidth, RadialHeight };

struct Inputs {
    std::vector<Color> colors;
    std::vector<float> times;
    int size = 0;
    Kind kind = Kind::Horizontal;
    float widthByHeight = 1.f, heightByWidth = 1.f;
    float originX = 0.5f, originY = 0.5f;
    bool invert = false;
};

Inputs Read(const Material& m) {
    Inputs in;
    in.colors = m.GetColorArray("_GradientColors");
    in.times = m.GetFloatArray("_GradientTimes");
    // The count is held to the shorter array, so At can index both: a stated size of 6 with 4
    // times gives 4 keys.
    in.size =
        std::clamp(m.GetInt("_GradientColorsSize"), 0, static_cast<int>(std::min(in.colors.size(), in.times.size())));
    // The first enabled keyword in this order wins; with none of them the gradient stays
    // horizontal.
    if (m.IsKeywordEnabled("VERTICAL_GRADIENT"))
        in.kind = Kind::Vertical;
    else if (m.IsKeywordEnabled("RADIAL_FIT_GRADIENT"))
        in.kind = Kind::RadialFit;
    else if (m.IsKeywordEnabled("RADIAL_ASPECT_WIDTH_GRADIENT"))
        in.kind = Kind::RadialWidth;
    else if (m.IsKeywordEnabled("RADIAL_ASPECT_HEIGHT_GRADIENT"))
        in.kind = Kind::RadialHeight;
    in.widthByHeight = m.GetFloat("_ScreenRatioWidthDividedByHeight");
    in.heightByWidth = m.GetFloat("_ScreenRatioHeightDividedByWidth");
    const Vector4 origin = m.GetVector("_GradientOrigin");
    in.originX = origin.x;
    in.originY = origin.y;
    in.invert = m.GetFloat("_InvertDirection") >= 0.5f;
    return in;
}

Color At(const Inputs& in, float u, float v) {
    if (in.size == 0) return Color::White();
    float t = 0.f;
    const float dx = u - in.originX, dy = v - in.originY;
    switch (in.kind) {
        case Kind::Horizontal:
            t = u;
            break;
        case Kind::Vertical:
            t = v;
            break;
        case Kind::RadialFit:
            // From a centred origin a corner is sqrt(0.5) = 0.7071 away, and times sqrt(2) that
            // gives 1.
            t = std::sqrt(dx * dx + dy * dy) * std::sqrt(2.f);
            break;
        case Kind::RadialWidth:
            // Scaling dy by height over width measures both axes in screen widths, which keeps the
            // rings round. On a 16:9 screen the middle of the top edge gives 2 x 0.5 x 0.5625 =
            // 0.5625.
            t = 2.f * std::sqrt(dx * dx + (dy * in.heightByWidth) * (dy * in.heightByWidth));
            break;
        case Kind::RadialHeight:
            t = 2.f * std::sqrt((dx * in.widthByHeight) * (dx * in.widthByHeight) + dy * dy);
            break;
    }
    t = std::clamp(t, 0.f, 1.f);
    // Inverting after the clamp keeps t within 0 to 1.
    if (in.invert) t = 1.f - t;
    if (t <= in.times[0]) return in.colors[0];
    for (int i = 1; i < in.size; ++i) {
        // Relies on times in ascending order: the first key not below t ends the segment, and t is
        // already past the key before it.
        if (t > in.times[i]) continue;
        const float span = in.times[i] - in.times[i - 1];
        // With keys at 0.2 and 0.6, t = 0.3 gives k = 0.25. Keys closer than 1e-6 take the later
        // colour instead of dividing by almost nothing.
        const float k = span > 1e-6f ? (t - in.times[i - 1]) / span : 1.f;
        return Color::Lerp(in.colors[i - 1], in.colors[i], k);
    }
    return in.colors[in.size - 1];
}

}  // namespace

Color Evaluate(const Material& material, float u, float v) {
    return At(Read(material), u, v);
}

std::vector<uint8_t> Fill(const Material& material, int width, int height) {
    const Inputs in = Read(material);
    std::vector<uint8_t> rgba(static_cast<size_t>(std::max(0, width)) * std::max(0, height) * 4);
    auto byte = [](float c) { return static_cast<uint8_t>(std::lround(std::clamp(c, 0.f, 1.f) * 255.f)); };
    size_t i = 0;
    for (int row = 0; row < height; ++row) {
        // Samples at pixel centres and turns v round for top-first rows: with height 4, row 0 gets
        // v = 0.875 and row 3 gets 0.125.
        const float v = 1.f - (static_cast<float>(row) + 0.5f) / static_cast<float>(height);
        for (int col = 0; col < width; ++col) {
            const Color c = At(in, (static_cast<float>(col) + 0.5f) / static_cast<float>(width), v);
            rgba[i++] = byte(c.r);
            rgba[i++] = byte(c.g);
            rgba[i++] = byte(c.b);
            rgba[i++] = byte(c.a);
        }
    }
    return rgba;
}

}  // namespace engine::render::backend::GradientShader
