/*
 * Builds small scenes for the backend tests and judges the frames drawn from them. The makers
 * create objects in the current scene, so a test sets up its ScreenWorld first, then cameras,
 * sprites and UI, then a backend, and lastly draws and reads pixels. The frame size and the
 * camera's orthographic size together fix the scale that the tests' pixel coordinates rest on.
 * Frames are checked at single pixels or by counting the pixels that differ from another picture.
 */
#pragma once
// Fixtures of the drawing backend's tests: solid textures, a camera, sprites, overlay canvases and
// UI objects, an off-screen backend, and the comparison with a golden image.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/backend/RenderBackend.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/ScreenWorld.h"

namespace engine::render::backend {

namespace fs = std::filesystem;
using scene::SceneObject;

constexpr int kW = 160, kH = 240;

inline std::shared_ptr<Texture2D> Solid(const Color& c, int w = 2, int h = 2) {
    auto t = std::make_shared<Texture2D>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->SetPixel(x, y, c);
    // A caller that changes the pixels or the filter later has to call Apply again, as the texture
    // tests do.
    t->SetFilter(FilterMode::Point);
    t->Apply();
    return t;
}

inline Camera& MakeCamera(const Color& background, float depth = 0.f) {
    auto& cam = SceneObject::Create("Camera").AddComponent<Camera>();
    cam.SetOrthographic(true);
    // Half the visible height: 10 units over 240 pixels is 24 pixels a unit, and x = 0, y = 0
    // falls on pixel (80, 120). Changing this or the frame size shifts the sampled coordinates in
    // the tests.
    cam.SetOrthographicSize(5.f);
    cam.SetClearFlags(CameraClearFlags::SolidColor);
    cam.SetBackgroundColor(background);
    cam.SetDepth(depth);
    cam.GetTransform().SetPosition({0, 0, -10});
    return cam;
}

inline SpriteRenderer& MakeSprite(std::shared_ptr<Texture2D> tex, const Vector3& at, float scale, int order = 0) {
    auto& o = SceneObject::Create("Sprite");
    o.GetTransform().SetPosition(at);
    // At scale 1 a sprite shows 100 texels a unit, so a 2-texel texture at scale 100 is 2 units,
    // or 48 pixels, wide.
    o.GetTransform().SetLocalScale({scale, scale, 1});
    auto& r = o.AddComponent<SpriteRenderer>();
    r.SetSprite(Sprite::Create(std::move(tex)));
    r.SetSortingOrder(order);
    return r;
}

inline ui::RectTransform& MakeUi(ui::RectTransform* parent, const std::string& name) {
    SceneObject& o = parent ? parent->GetSceneObject().CreateChild(name) : SceneObject::Create(name);
    auto& rt = o.UseTransform<ui::RectTransform>();
    rt.SetAnchoredPosition({0, 0});  // the replaced transform's pose would otherwise stay
    return rt;
}

inline ui::Canvas& MakeOverlay() {
    auto& rt = MakeUi(nullptr, "Canvas");
    return rt.GetSceneObject().AddComponent<ui::Canvas>();
}

// Pixel (x from the left, y from the top) of a frame.
inline Color32 At(const RgbaImage& image, int x, int y) {
    return image.At(x, y);
}

// Alpha is not compared.
inline void ExpectColor(Color32 got, Color32 want, int tolerance, const std::string& where) {
    EXPECT_NEAR(got.r, want.r, tolerance) << where;
    EXPECT_NEAR(got.g, want.g, tolerance) << where;
    EXPECT_NEAR(got.b, want.b, tolerance) << where;
}

inline std::unique_ptr<RenderBackend> Offscreen(int w = kW, int h = kH) {
    std::string error;
    auto b = RenderBackend::CreateOffscreen(w, h, &error);
    // A fatal assertion cannot be used in a function that returns a value, so a failure here still
    // returns null and callers assert on the result.
    EXPECT_TRUE(b) << error;
    return b;
}

// Pixels with a channel more than 8 apart.
inline size_t DifferingPixels(const RgbaImage& a, const RgbaImage& b) {
    constexpr int tolerance = 8;
    size_t off = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const Color32 p = a.At(x, y), q = b.At(x, y);
            // A pixel counts once however many of its channels are off, and alpha is ignored. The
            // loops take their bounds from the first image, so the second must be at least as
            // large.
            if (std::abs(p.r - q.r) > tolerance || std::abs(p.g - q.g) > tolerance || std::abs(p.b - q.b) > tolerance)
                ++off;
        }
    return off;
}

// Per pixel: each channel within a tolerance; text edges may differ between font builds, so a few
// pixels may be off.
inline void CompareWithGolden(const RgbaImage& frame, const std::string& name) {
    const fs::path path = fs::path(GAME_SOURCE_DIR) / "tests/engine/render/backend/golden" / (name + ".png");
    // Setting the variable to any value rewrites the golden image instead of comparing. The skip
    // and the assertions return from this function, not from the test that called it.
    if (std::getenv("GAME_UPDATE_GOLDEN")) {
        ASSERT_TRUE(frame.SavePng(path.string()));
        GTEST_SKIP() << "wrote " << path;
    }
    const auto golden = RgbaImage::LoadPng(path.string());
    ASSERT_TRUE(golden) << "missing golden image " << path << " (GAME_UPDATE_GOLDEN=1 writes it)";
    ASSERT_EQ(golden->width, frame.width);
    ASSERT_EQ(golden->height, frame.height);
    const size_t off = DifferingPixels(frame, *golden);
    // For a 160 by 240 frame, 38400 / 200 = 192 pixels may differ.
    const size_t allowed = static_cast<size_t>(frame.width) * frame.height / 200;  // 0.5%
    if (off > allowed) frame.SavePng((fs::temp_directory_path() / (name + "_actual.png")).string());
    EXPECT_LE(off, allowed) << off << " pixels differ; the frame is in " << fs::temp_directory_path();
}

}  // namespace engine::render::backend
