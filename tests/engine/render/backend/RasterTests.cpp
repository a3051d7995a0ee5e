// The engine's rasteriser beside SDL's software renderer, call for call (blend modes, modulation,
// scaled copies, triangles with colour and texture, viewport, clip rect, render targets), and
// triangles sharing edges covering each pixel exactly once.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "engine/render/backend/DrawDevice.h"
#include "engine/render/backend/SoftDevice.h"
#include "engine/render/backend/SoftRaster.h"

namespace engine::render::backend {
namespace {

// Checks SoftDevice in two ways: against SDL's software renderer, and against rules that need no
// reference picture. Each entry of kCases is a drawing routine written for DrawDevice, so the same
// calls run on both devices; Read then fetches both frames and Differing counts the pixels that
// disagree. The same count compares the vector loops with the scalar ones, where no difference is
// allowed. The last two tests draw with red 1 in additive mode, which turns the red channel into a
// count of draws on each pixel.
constexpr int kW = 96, kH = 80;

// SDL's software renderer on a surface, as a device.
struct SdlSoftware {
    // Must stay declared before device: members are initialised in this order, and the renderer is
    // created on this surface. RGBA32 puts the bytes in memory as red, green, blue, alpha, the
    // order the tests index by.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    std::unique_ptr<SdlDevice> device = std::make_unique<SdlDevice>(SDL_CreateSoftwareRenderer(surface));
    ~SdlSoftware() {
        // The device has to go while its surface still exists. Left to ordinary member
        // destruction, it would go after this body, when the surface is already freed.
        device.reset();
        SDL_FreeSurface(surface);
    }
};

std::vector<uint8_t> Read(DrawDevice& d) {
    // The target goes back first because SDL restores the frame's own viewport on that change;
    // clearing the viewport earlier would not reset the one in force for the read. Callers find
    // both reset afterwards.
    d.SetTarget(nullptr);
    d.SetViewport(nullptr);
    std::vector<uint8_t> px(static_cast<size_t>(kW) * kH * 4);
    EXPECT_TRUE(d.ReadPixels(nullptr, px.data(), kW * 4));
    return px;
}

// Colours and alphas that change from texel to texel.
DeviceTexture* Pattern(DrawDevice& d, int w, int h, SDL_BlendMode blend, SDL_ScaleMode scale) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            // Red and green ramp from 0 to 255 across and down; the max keeps a texture one texel
            // wide or high from dividing by zero.
            p[0] = static_cast<uint8_t>(x * 255 / std::max(1, w - 1));
            p[1] = static_cast<uint8_t>(y * 255 / std::max(1, h - 1));
            p[2] = static_cast<uint8_t>((x + y) % 2 * 255);
            // Alpha stays within 96..255. Texel (5, 2) gets 96 + (185 + 22) % 160 = 143.
            p[3] = static_cast<uint8_t>(96 + (x * 37 + y * 11) % 160);
        }
    DeviceTexture* t = d.CreateTexture(w, h, SDL_TEXTUREACCESS_STATIC);
    d.UpdateTexture(t, px.data(), w * 4);
    d.SetTextureBlendMode(t, blend);
    d.SetTextureScaleMode(t, scale);
    return t;
}

void Background(DrawDevice& d) {
    // Alpha 200 rather than 255, so that what each blend mode does to the target's alpha also
    // shows in the comparison.
    d.SetDrawColor(40, 80, 120, 200);
    d.Clear();
}

SDL_Vertex V(float x, float y, SDL_Color c, float u = 0, float v = 0) {
    return SDL_Vertex{{x, y}, c, {u, v}};
}

const SDL_BlendMode kModes[] = {SDL_BLENDMODE_NONE, SDL_BLENDMODE_BLEND, SDL_BLENDMODE_ADD, SDL_BLENDMODE_MOD};

// One scene to be drawn alike on any device. The routine must set up all the state it relies on
// and take nothing from another case, as each runs on newly made devices.
struct Case {
    const char* name;
    std::function<void(DrawDevice&)> draw;
};

const Case kCases[] = {
    {"fills in each blend mode, whole and cut corners",
     [](DrawDevice& d) {
         Background(d);
         int i = 0;
         for (SDL_BlendMode mode : kModes) {
             d.SetDrawBlendMode(mode);
             d.SetDrawColor(220, 120, 40, 140);
             // One column for each blend mode: the last starts at 4 + 3 * 22 = 70 and ends at 88,
             // inside the 96-pixel frame. The second fill below has fractional edges, so both
             // devices must also round alike.
             const SDL_Rect r{4 + i * 22, 4, 18, 30};
             d.FillRect(&r);
             d.FillRectF(SDL_FRect{4.7f + i * 22, 40.3f, 17.6f, 30.9f});
             ++i;
         }
     }},
    {"copies scaled up, down and one to one, nearest, with colour and alpha modulation",
     [](DrawDevice& d) {
         Background(d);
         int i = 0;
         for (SDL_BlendMode mode : kModes) {
             DeviceTexture* t = Pattern(d, 8, 6, mode, SDL_ScaleModeNearest);
             d.SetTextureMod(t, 200, 255, 128, 180);
             // One row for each blend mode, 19 pixels apart. The 23x17 copy of 8x6 texels has no
             // whole scale factor, so texels take uneven numbers of pixels and any difference in
             // rounding shows.
             const int y = i++ * 19;
             const SDL_Rect big{2, 2 + y, 23, 17}, same{50, 2 + y, 8, 6}, small{62, 2 + y, 5, 4};
             d.Copy(t, nullptr, &big);
             d.Copy(t, nullptr, &same);
             const SDL_Rect part{2, 1, 5, 4};
             d.Copy(t, &part, &small);
             d.DestroyTexture(t);
         }
     }},
    {"copies scaled smoothly",
     [](DrawDevice& d) {
         Background(d);
         DeviceTexture* t = Pattern(d, 6, 5, SDL_BLENDMODE_BLEND, SDL_ScaleModeLinear);
         const SDL_Rect big{3, 3, 60, 50}, small{66, 3, 4, 3};
         d.Copy(t, nullptr, &big);
         d.Copy(t, nullptr, &small);
         d.DestroyTexture(t);
     }},
    {"flipped and quarter-turned copies",
     [](DrawDevice& d) {
         Background(d);
         DeviceTexture* t = Pattern(d, 6, 4, SDL_BLENDMODE_BLEND, SDL_ScaleModeNearest);
         d.CopyEx(t, nullptr, SDL_FRect{2, 2, 30, 20}, 0.0, SDL_FLIP_HORIZONTAL);
         d.CopyEx(t, nullptr, SDL_FRect{40, 2, 30, 20}, 0.0, SDL_FLIP_VERTICAL);
         // The 6x4 texture is scaled by a whole 6 to 36x24, and the quarter turn makes that 24
         // wide and 36 tall.
         d.CopyEx(t, nullptr, SDL_FRect{20, 40, 36, 24}, 90.0, SDL_FLIP_NONE);
         d.DestroyTexture(t);
     }},
    {"triangles of one colour and of colours along their corners, in each blend mode",
     [](DrawDevice& d) {
         Background(d);
         int i = 0;
         for (SDL_BlendMode mode : kModes) {
             d.SetDrawBlendMode(mode);
             const float x = 3.f + i * 23.f;
             const SDL_Vertex flat[3] = {V(x, 3, {250, 200, 20, 150}), V(x + 20.5f, 9.2f, {250, 200, 20, 150}),
                                         V(x + 4.2f, 36.7f, {250, 200, 20, 150})};
             const SDL_Vertex shaded[3] = {V(x, 42, {255, 0, 0, 255}), V(x + 19.6f, 44.1f, {0, 255, 0, 128}),
                                           V(x + 8.3f, 77.8f, {0, 0, 255, 30})};
             d.Geometry(nullptr, flat, 3, nullptr, 0);
             d.Geometry(nullptr, shaded, 3, nullptr, 0);
             ++i;
         }
     }},
    {"textured triangles: a quad as a fan round its centre, with colour",
     [](DrawDevice& d) {
         Background(d);
         DeviceTexture* t = Pattern(d, 8, 8, SDL_BLENDMODE_BLEND, SDL_ScaleModeNearest);
         const SDL_Color w{255, 255, 255, 255}, c{255, 180, 90, 200};
         // Texture coordinates run from 0 to 1 over the whole texture. The fifth vertex is the
         // average of the four corners, (36.5, 40), and every triangle in the index list starts
         // from it, so neighbours share an edge from the centre outwards.
         const SDL_Vertex v[5] = {V(10, 6, w, 0, 0), V(70, 14, c, 1, 0), V(62, 74, w, 1, 1), V(4, 66, c, 0, 1),
                                  V(36.5f, 40, w, 0.5f, 0.5f)};
         const int fan[12] = {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0};
         d.Geometry(t, v, 5, fan, 12);
         d.DestroyTexture(t);
     }},
    {"viewport and clip rect",
     [](DrawDevice& d) {
         Background(d);
         // The clip rect counts from the viewport's corner, so it covers pixels 15..45 across and
         // 10..46 down. The triangle's corners lie outside it, which leaves the cutting to the
         // device.
         const SDL_Rect view{10, 6, 60, 50}, clip{5, 4, 30, 36};
         d.SetViewport(&view);
         d.SetClipRect(&clip);
         d.SetDrawBlendMode(SDL_BLENDMODE_BLEND);
         d.SetDrawColor(255, 255, 0, 160);
         d.FillRect(nullptr);
         const SDL_Vertex tri[3] = {V(-5, -5, {255, 0, 255, 255}), V(80, 10, {255, 0, 255, 255}),
                                    V(20, 90, {255, 0, 255, 255})};
         d.Geometry(nullptr, tri, 3, nullptr, 0);
         d.SetClipRect(nullptr);
         d.SetDrawColor(0, 255, 0, 255);
         // With the clip rect gone only the viewport cuts: this square would cover 60..80 by
         // 46..66, but the viewport ends at 70 and 56, leaving 10x10 pixels.
         const SDL_Rect corner{50, 40, 20, 20};
         d.FillRect(&corner);
     }},
    {"a render target drawn into, then laid over the frame",
     [](DrawDevice& d) {
         Background(d);
         DeviceTexture* target = d.CreateTexture(40, 30, SDL_TEXTUREACCESS_TARGET);
         d.SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
         // A failed ASSERT returns from this lambda only; the calling test goes on and still
         // compares the frames.
         ASSERT_TRUE(d.SetTarget(target));
         // The target starts from clear black, so the parts the triangle misses let the background
         // through when it is laid over the frame.
         d.SetDrawColor(0, 0, 0, 0);
         d.Clear();
         d.SetDrawBlendMode(SDL_BLENDMODE_BLEND);
         const SDL_Vertex tri[3] = {V(2, 2, {255, 0, 0, 200}), V(38, 6, {0, 255, 0, 255}), V(10, 28, {0, 0, 255, 90})};
         d.Geometry(nullptr, tri, 3, nullptr, 0);
         d.SetTarget(nullptr);
         // Once at its own size, then doubled across and shrunk to 24 of 30 rows, so the target is
         // also read as a scaled source.
         const SDL_Rect at{20, 20, 40, 30}, scaled{5, 52, 80, 24};
         d.Copy(target, nullptr, &at);
         d.Copy(target, nullptr, &scaled);
         d.DestroyTexture(target);
     }},
};

// Pixels where a channel differs by more than `by`.
int Differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int by) {
    int n = 0;
    for (size_t i = 0; i < a.size(); i += 4) {
        bool off = false;
        // The bytes are promoted to int before subtracting, so a negative difference is kept and
        // abs sees its true size. A pixel counts once however many of its channels are off; `by` 0
        // asks for equal bytes. Both vectors must have the same length.
        for (int k = 0; k < 4; ++k) off = off || std::abs(a[i + k] - b[i + k]) > by;
        n += off ? 1 : 0;
    }
    return n;
}

TEST(Rasteriser, DrawsAsSdlsSoftwareRendererCallForCall) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SdlSoftware sdl;
        ASSERT_TRUE(sdl.device->Renderer());
        // New devices for each case, so no blend mode, clip rect or viewport carries over from the
        // one before.
        SoftDevice ours(kW, kH, 3);
        c.draw(*sdl.device);
        c.draw(ours);
        const std::vector<uint8_t> want = Read(*sdl.device), got = Read(ours);
        // Most pixels within rounding; a few along triangle edges may fall to the other side.
        EXPECT_LE(Differing(got, want, 8), kW * kH / 100);
        // Of 7680 pixels, 307 may be off by more than 2 in some channel, but only 76 by more than
        // 8.
        EXPECT_LE(Differing(got, want, 2), kW * kH / 25);
    }
}

// Random texels and targets, alpha often clear or opaque: smooth copies (scaled both ways, odd widths,
// every blend mode, with and without modulation), blended fills and triangles draw the same bits through the
// vector loops and the scalar ones.
TEST(Rasteriser, VectorLoopsDrawAsTheScalarOnes) {
    auto draw = [](bool vector) {
        // The switch isn't tied to a device, so it is set before this run's device is made. The
        // scalar run comes first, which leaves the vector loops on when the test ends.
        UseVectorLoops(vector);
        SoftDevice d(kW, kH, 2);
        // The same fixed seed in both runs gives the same bytes in the same order, so the loops
        // are the only thing that changes.
        std::mt19937 random(11);
        auto byte = [&] {
            // One value in six is forced to 0 and one in six to 255, the ends of the range where
            // blending may take a short cut or round differently.
            const uint32_t v = random() % 6;
            return static_cast<uint8_t>(v == 0 ? 0 : v == 1 ? 255 : random() % 256);
        };
        std::vector<uint8_t> px(static_cast<size_t>(kW) * kH * 4);
        for (uint8_t& b : px) b = byte();
        DeviceTexture* under = d.CreateTexture(kW, kH, SDL_TEXTUREACCESS_STATIC);
        d.UpdateTexture(under, px.data(), kW * 4);
        d.Copy(under, nullptr, nullptr);
        std::vector<uint8_t> texels(13 * 9 * 4);
        for (uint8_t& b : texels) b = byte();
        DeviceTexture* t = d.CreateTexture(13, 9, SDL_TEXTUREACCESS_STATIC);
        d.UpdateTexture(t, texels.data(), 13 * 4);
        d.SetTextureScaleMode(t, SDL_ScaleModeLinear);
        int i = 0;
        for (SDL_BlendMode mode : kModes)
            for (bool modulated : {false, true}) {
                d.SetTextureBlendMode(t, mode);
                d.SetTextureMod(t, modulated ? 200 : 255, modulated ? 90 : 255, 255, modulated ? 170 : 255);
                // Widths 59 and 7 are odd, so any loop that takes pixels in even groups has some
                // left over. From the sixth copy on, the big rect also runs past the bottom: 2 + 5
                // * 9 + 37 = 84, beyond row 80.
                const SDL_Rect big{1 + i * 3, 2 + i * 9, 59, 37}, small{70, 1 + i * 9, 7, 5}, part{2, 1, 9, 7};
                d.Copy(t, nullptr, &big);
                d.Copy(t, &part, &small);
                ++i;
            }
        d.SetDrawBlendMode(SDL_BLENDMODE_BLEND);
        d.SetDrawColor(200, 30, 120, 77);
        const SDL_Rect fill{3, 5, 61, 70};
        d.FillRect(&fill);
        const SDL_Color c{30, 220, 90, 140};
        const SDL_Vertex tri[3] = {V(2.4f, 60.f, c), V(93.f, 41.7f, c), V(50.2f, 79.f, c)};
        d.Geometry(nullptr, tri, 3, nullptr, 0);
        d.SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        d.SetTextureMod(t, 255, 255, 255, 255);
        const SDL_Color w{255, 255, 255, 255}, tint{250, 160, 70, 190};
        for (SDL_Color c : {w, tint}) {
            const SDL_Vertex quad[3] = {V(1.5f, 3.f, c, 0, 0), V(90.f, 12.2f, c, 1, 0.1f), V(30.f, 77.f, c, 0.3f, 1)};
            d.Geometry(t, quad, 3, nullptr, 0);
        }
        std::vector<uint8_t> drawn = Read(d);
        d.DestroyTexture(t);
        d.DestroyTexture(under);
        return drawn;
    };
    const std::vector<uint8_t> scalar = draw(false), vector = draw(true);
    EXPECT_EQ(Differing(vector, scalar, 0), 0);
}

// Count of draws on each pixel: a mesh of triangles (both windings, corners off the pixel grid)
// covering the whole frame adds one to every pixel, once.
std::vector<uint8_t> DrawMesh(DrawDevice& d) {
    d.SetDrawColor(0, 0, 0, 255);
    d.Clear();
    // Adding a colour of red 1 at full alpha raises red by exactly one per draw, starting from the
    // black just cleared.
    d.SetDrawBlendMode(SDL_BLENDMODE_ADD);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> jitter(-2.4f, 2.4f);
    constexpr int kCells = 9;
    std::vector<SDL_Vertex> points;
    for (int j = 0; j <= kCells; ++j)
        for (int i = 0; i <= kCells; ++i) {
            // Points on the border keep their exact place on it, so the mesh reaches the frame's
            // edges. The others move by at most 2.4 pixels, less than half a cell (about 10.7 by
            // 8.9), so neighbours keep their order along each axis.
            const bool edgeX = i == 0 || i == kCells, edgeY = j == 0 || j == kCells;
            const float x = static_cast<float>(i * kW) / kCells + (edgeX ? 0.f : jitter(random));
            const float y = static_cast<float>(j * kH) / kCells + (edgeY ? 0.f : jitter(random));
            points.push_back(V(x, y, {1, 0, 0, 255}));
        }
    // Cells split along either diagonal, wound either way.
    std::vector<int> pairs;
    for (int j = 0; j < kCells; ++j)
        for (int i = 0; i < kCells; ++i) {
            // Corners of a cell in a grid with 10 points a row: a and b above, c and e below. For
            // i = 2, j = 1 they are 12, 13, 22 and 23. Both ways of splitting give the cell's two
            // triangles opposite windings.
            const int a = j * (kCells + 1) + i, b = a + 1, c = a + kCells + 1, e = c + 1;
            if ((i + j) % 2)
                pairs.insert(pairs.end(), {a, b, e, a, c, e});
            else
                pairs.insert(pairs.end(), {a, b, c, c, e, b});
        }
    d.Geometry(nullptr, points.data(), static_cast<int>(points.size()), pairs.data(), static_cast<int>(pairs.size()));
    return Read(d);
}

TEST(Rasteriser, TrianglesSharingEdgesLeaveNoHoleAndNoOverlap) {
    SoftDevice ours(kW, kH, 3);
    const std::vector<uint8_t> px = DrawMesh(ours);
    int holes = 0, twice = 0;
    for (size_t i = 0; i < px.size(); i += 4) {
        holes += px[i] == 0 ? 1 : 0;
        twice += px[i] > 1 ? 1 : 0;
    }
    EXPECT_EQ(holes, 0);
    EXPECT_EQ(twice, 0);
}

// Random triangles one at a time (small, long slivers across every band, corners far off the target,
// both windings, viewport offsets) against a direct test of each pixel centre: every centre strictly
// inside is drawn, every one strictly outside is not (on an edge the fill rule decides).
TEST(Rasteriser, TrianglesCoverThePixelCentresInsideThem) {
    SoftDevice d(kW, kH, 3);
    std::mt19937 random(3);
    std::uniform_real_distribution<float> near(-20.f, 110.f), far(-3000.f, 3000.f);
    int wrong = 0;
    for (int i = 0; i < 300; ++i) {
        // The offsets reach at most 8 and 6, so the 86x72 viewport always fits inside the 96x80
        // frame.
        const SDL_Rect view{static_cast<int>(random() % 9), static_cast<int>(random() % 7), kW - 10, kH - 8};
        SDL_Vertex v[3];
        for (SDL_Vertex& corner : v) corner = V(near(random), near(random), {1, 0, 0, 255});
        // Every fifth triangle gets a corner far outside the frame, and every seventh a long,
        // nearly level edge; multiples of 35 get both.
        if (i % 5 == 0) v[2].position = {far(random), far(random)};
        if (i % 7 == 0) v[1].position = {v[0].position.x + 90.f, v[0].position.y + 2.5f};
        // The whole frame is cleared before the viewport goes on, so no red from the previous
        // triangle is counted.
        d.SetViewport(nullptr);
        d.SetDrawColor(0, 0, 0, 255);
        d.Clear();
        d.SetViewport(&view);
        d.SetDrawBlendMode(SDL_BLENDMODE_ADD);
        d.Geometry(nullptr, v, 3, nullptr, 0);
        const std::vector<uint8_t> px = Read(d);
        // Corners cut to whole pixels, as drawn; centres at +0.5.
        double x[3], y[3];
        for (int k = 0; k < 3; ++k) {
            // trunc cuts towards zero, so -0.7 becomes 0 and not -1. The cut comes before the
            // viewport's offset is added, since the corners are given relative to the viewport.
            x[k] = std::trunc(v[k].position.x) + view.x;
            y[k] = std::trunc(v[k].position.y) + view.y;
        }
        // Twice the signed area. Its sign tells the winding and is used below to turn the edge
        // tests, so that inside is positive either way.
        const double area = (x[1] - x[0]) * (y[2] - y[0]) - (y[1] - y[0]) * (x[2] - x[0]);
        for (int py = 0; py < kH; ++py)
            for (int pxl = 0; pxl < kW; ++pxl) {
                const bool inView = pxl >= view.x && py >= view.y && pxl < view.x + view.w && py < view.y + view.h;
                if (!inView) continue;  // nothing is drawn there
                const double cx = pxl + 0.5, cy = py + 0.5;
                bool in = true, out = false;
                for (int k = 0; k < 3; ++k) {
                    const int a = (k + 1) % 3, b = (k + 2) % 3;
                    // Side of the centre against the edge opposite corner k. With corners (0, 0),
                    // (10, 0), (0, 10) and centre (2.5, 2.5), the edge for k = 0 gives -25 + 75 =
                    // 50, inside. Whole corners and half centres make this exact, so 0 really
                    // means on the edge and no tolerance is needed.
                    const double e = ((x[b] - x[a]) * (cy - y[a]) - (y[b] - y[a]) * (cx - x[a])) * (area > 0 ? 1 : -1);
                    in = in && e > 0;
                    out = out || e < 0;
                }
                // Exactly 1: a pixel drawn twice holds 2, counts as not drawn and so fails if it
                // lies inside.
                const bool drawn = px[(static_cast<size_t>(py) * kW + pxl) * 4] == 1;
                if (area != 0 && ((in && !drawn) || (out && drawn))) ++wrong;
                // Cutting the corners can flatten a thin triangle to a line or a point; it must
                // then draw nothing.
                if (area == 0 && drawn) ++wrong;
            }
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace engine::render::backend
