// The drawing backend, off-screen (the engine's rasteriser, SDL's software renderer, and OpenGL where it
// is asked for and a context opens): a golden image of a small scene, sorting, fills, render textures, placeholders for
// missing assets and screen-size changes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "BackendTestSupport.h"
#include "engine/core/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/backend/RenderBackend.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/FontLibrary.h"
#include "tests/support/ScreenWorld.h"

namespace engine::render::backend {
namespace {

std::shared_ptr<Material> PipeMaterial(float cutOff) {
    // The shader is registered by name with no properties; the backend draws it by a rule for that
    // name. Along u the tube shows _CoreColor up to _CutOff and _BorderColor after it.
    auto m = std::make_shared<Material>(Shader::Register("Pipes/Liquid", {}));
    m->SetColor("_BorderColor", Color(0.5f, 0.5f, 0.5f, 1.f));
    m->SetColor("_CoreColor", Color(0.f, 0.f, 1.f, 1.f));
    m->SetFloat("_CutOff", cutOff);
    return m;
}

// A quad mesh with u running along x.
MeshRenderer& MakeTube(const std::shared_ptr<Material>& material, const Vector3& at, float length, float width) {
    auto mesh = std::make_shared<Mesh>();
    const float hl = length / 2, hw = width / 2;
    mesh->SetVertices({{-hl, -hw, 0}, {-hl, hw, 0}, {hl, hw, 0}, {hl, -hw, 0}});
    mesh->SetUv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    // Clockwise as the camera sees it from negative z: bottom left, top left, top right, then the
    // other half of the quad.
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    auto& o = SceneObject::Create("Tube");
    o.GetTransform().SetPosition(at);
    o.AddComponent<MeshFilter>().SetSharedMesh(mesh);
    auto& r = o.AddComponent<MeshRenderer>();
    // A null material leaves the renderer without one, which the missing-asset test relies on.
    if (material) r.SetSharedMaterial(material);
    return r;
}

// The small scene of the golden image: a sprite, a filled tube, a line, particles, and a label over
// an image under a canvas group at half alpha.
void BuildSmallScene() {
    MakeCamera(Color(0.15f, 0.15f, 0.2f, 1.f));
    auto checker = std::make_shared<Texture2D>(2, 2);
    checker->SetPixel(0, 0, Color(1, 0, 0, 1));
    checker->SetPixel(1, 0, Color(0, 1, 0, 1));
    checker->SetPixel(0, 1, Color(0, 0, 1, 1));
    checker->SetPixel(1, 1, Color(1, 1, 1, 1));
    checker->SetFilter(FilterMode::Point);
    checker->Apply();
    // Two texels at scale 75 make 1.5 units, or 36 pixels, so each texel covers 18 pixels. Row 0
    // is the bottom one: blue and white are on top, red and green below.
    MakeSprite(checker, {-1.5f, 3.2f, 0}, 75.f);

    MakeTube(PipeMaterial(0.6f), {0, 1.0f, 0}, 5.f, 0.8f);

    auto& lineObject = SceneObject::Create("Line");
    auto& line = lineObject.AddComponent<LineRenderer>();
    const std::vector<Vector3> points{{-3, -0.5f, 0}, {0, -1.2f, 0}, {3, -0.3f, 0}};
    line.SetPositions(points);
    line.SetStartWidth(0.25f);
    line.SetEndWidth(0.1f);
    line.SetStartColor(Color(1, 1, 0, 1));
    line.SetEndColor(Color(1, 0.5f, 0, 1));

    auto& psObject = SceneObject::Create("Particles");
    psObject.GetTransform().SetPosition({0, -2.2f, 0});
    auto& ps = psObject.AddComponent<ParticleSystem>();
    // The system plays as soon as it is added. Stopping and clearing it leaves just the five
    // particles placed below, so the picture does not depend on random emission.
    ps.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    std::vector<Particle> particles;
    for (int i = 0; i < 5; ++i) {
        Particle p;
        // Positions are relative to the system's object at y = -2.2. They run from x = -2 to 2,
        // the odd ones raised by 0.4, with size and rotation growing so that both show in the
        // picture.
        p.position = Vector3(-2.f + i, (i % 2) * 0.4f, 0);
        p.startLifetime = p.remainingLifetime = 100.f;
        p.startSize = 0.3f + 0.1f * i;
        p.startColor = Color(1.f, 0.6f, 0.1f, 1.f);
        p.rotation = 15.f * i;
        particles.push_back(p);
    }
    ps.SetParticles(particles);

    auto& canvas = MakeOverlay();
    auto& root = *canvas.GetSceneObject().GetComponent<ui::RectTransform>();
    auto& group = MakeUi(&root, "Group");
    // Anchors on opposite corners with a zero size delta stretch the group over its parent, so its
    // alpha covers the panel and caption without changing their layout.
    group.SetAnchorMin({0, 0});
    group.SetAnchorMax({1, 1});
    group.SetSizeDelta({0, 0});
    group.GetSceneObject().AddComponent<ui::CanvasGroup>().SetAlpha(0.5f);
    auto& panel = MakeUi(&group, "Panel");
    panel.SetAnchorMin({0.5f, 0});
    panel.SetAnchorMax({0.5f, 0});
    // Anchor and pivot at the bottom centre: the panel lies 10 pixels above the lower edge and
    // spans columns 10 to 150 and rows 190 to 230 from the top.
    panel.SetPivot({0.5f, 0});
    panel.SetAnchoredPosition({0, 10});
    panel.SetSizeDelta({140, 40});
    panel.GetSceneObject().AddComponent<ui::Image>().SetColor(Color(1, 1, 1, 1));
    auto& caption = MakeUi(&panel, "Caption");
    caption.SetAnchorMin({0, 0});
    caption.SetAnchorMax({1, 1});
    caption.SetSizeDelta({0, 0});
    auto& label = caption.GetSceneObject().AddComponent<ui::Label>();
    label.SetText("Pipes 42");
    label.SetFontSize(22);
    label.SetAlignment(TextAnchor::MiddleCenter);
    label.SetColor(Color(0, 0, 0, 1));
}

// The OpenGL path is taken only when asked for by name; these tests ask for it while they run.
struct AskForOpenGl {
    AskForOpenGl() { setenv("GAME_OFFSCREEN_RENDERER", "opengl", 1); }
    ~AskForOpenGl() { unsetenv("GAME_OFFSCREEN_RENDERER"); }
};

enum class Kind { Raster, OpenGl, Software };

std::unique_ptr<RenderBackend> Make(Kind kind, std::string* error) {
    switch (kind) {
        case Kind::Raster:
            return RenderBackend::CreateOffscreen(kW, kH, error);
        case Kind::OpenGl: {
            // Lives until the return expression has been evaluated, so the variable is set while
            // the backend is created and unset before the caller goes on.
            const AskForOpenGl openGl;
            return RenderBackend::CreateOffscreen(kW, kH, error);
        }
        case Kind::Software:
            // Leaves the switch for the return below, which also gives the function a value on
            // every path.
            break;
    }
    return RenderBackend::CreateSoftwareOffscreen(kW, kH, error);
}

// Mesa's software rasteriser keeps allocations to the end of the process that the leak checker
// reports, so the OpenGL path is checked in the plain build only.
#if defined(__SANITIZE_ADDRESS__)
#define SKIP_OPENGL_UNDER_SANITIZERS() GTEST_SKIP() << "the OpenGL path is checked without sanitizers"
#else
// An expression that does nothing, so the semicolon after the macro still ends a valid statement.
// The other form returns from the test, so the macro belongs directly in a test body.
#define SKIP_OPENGL_UNDER_SANITIZERS() (void)0
#endif

// Every off-screen renderer draws the golden picture: the engine's rasteriser (the default), OpenGL
// and SDL's software renderer.
TEST(RenderBackend, SmallSceneMatchesItsGoldenImage) {
    // Stands before the loop, so under the sanitizer the rasteriser and software passes are
    // skipped along with OpenGL.
    SKIP_OPENGL_UNDER_SANITIZERS();
    for (const Kind kind : {Kind::Raster, Kind::OpenGl, Kind::Software}) {
        SCOPED_TRACE(kind == Kind::Raster ? "rasteriser" : kind == Kind::OpenGl ? "OpenGL" : "software renderer");
        testing::ScreenWorld world(kW, kH);
        BuildSmallScene();
        std::string error;
        auto backend = Make(kind, &error);
        ASSERT_TRUE(backend) << error;
        // The names of the rasteriser and the software renderer are checked, but not OpenGL's:
        // that request falls back to the rasteriser where no context opens, and the picture must
        // match either way.
        if (kind == Kind::Raster) {
            EXPECT_EQ(backend->RendererName(), "raster");
        }
        if (kind == Kind::Software) {
            EXPECT_EQ(backend->RendererName(), "software");
        }
        backend->DrawFrame();
        const RgbaImage frame = backend->ReadPixels();
        ASSERT_EQ(frame.width, kW);
        CompareWithGolden(frame, "small_scene");
        // A second frame and readback give the same picture (nothing is left half drawn).
        backend->DrawFrame();
        // Compared byte for byte, unlike the golden image, because the same renderer draws the
        // same scene twice.
        EXPECT_EQ(backend->ReadPixels().rgba, frame.rgba);
    }
}

// The rasteriser draws in bands shared among its threads: the picture is the same whatever their
// number, frame after frame.
TEST(RenderBackend, TheRasterisersPictureDoesNotDependOnItsThreads) {
    testing::ScreenWorld world(kW, kH);
    BuildSmallScene();
    std::vector<uint8_t> first;
    for (const int threads : {1, 3, 7}) {
        SCOPED_TRACE(threads);
        auto backend = RenderBackend::CreateRasterOffscreen(kW, kH, threads);
        ASSERT_TRUE(backend);
        backend->DrawFrame();
        const RgbaImage frame = backend->ReadPixels();
        // The single-threaded frame becomes the reference, and the runs with 3 and 7 threads must
        // equal it byte for byte. In the first pass the frame is compared with itself.
        if (first.empty()) first = frame.rgba;
        EXPECT_EQ(frame.rgba, first);
    }
}

// The OpenGL path draws small textures from shared atlases: many smoothly filtered textures side by
// side keep their own pixels to their edges, a texture whose pixels change shows the new ones, one
// too large for an atlas and coordinates past the texture's edge (clamped) draw as the software
// renderer draws them.
TEST(RenderBackend, ManyTexturesDrawAsTheSoftwareRendererDrawsThem) {
    SKIP_OPENGL_UNDER_SANITIZERS();
    const AskForOpenGl openGl;
    testing::ScreenWorld world(kW, kH);
    MakeCamera(Color(0, 0, 0, 1));
    std::vector<std::shared_ptr<Texture2D>> textures;
    for (int i = 0; i < 12; ++i) {
        // Red takes 0, 0.5 or 1 by column, while green and blue switch by row, so the twelve
        // colours all differ and a neighbour's pixels would stand out.
        auto t = Solid(Color((i % 3) / 2.f, (i / 3 % 2) * 1.f, (i / 6) * 1.f, 1.f), 8, 8);
        // Smooth filtering samples around the texel's edge, which is where a neighbour in a shared
        // atlas could bleed in. Solid had set point filtering, so the texture is applied again.
        t->SetFilter(FilterMode::Bilinear);
        t->Apply();
        textures.push_back(t);
        // 2 units a side (48 pixels), touching: a neighbour's colour would show along the edges.
        MakeSprite(t, {-2.f + (i % 3) * 2.f, 4.f - (i / 3) * 2.f, 0}, 25.f);
    }
    auto wide = Solid(Color(1, 1, 0, 1), 600, 4);
    // 600 texels at scale 5 are 30 units, far wider than the view, and 4 texels are 0.2 units,
    // about 5 pixels high around row 223.
    MakeSprite(wide, {0, -4.3f, 0}, 5.f);
    auto& canvas = MakeOverlay();
    auto& rt = MakeUi(canvas.GetSceneObject().GetComponent<ui::RectTransform>(), "Clamped");
    rt.SetSizeDelta({60, 20});
    auto halves = std::make_shared<Texture2D>(2, 1);
    halves->SetPixel(0, 0, Color(1, 0, 1, 1));
    halves->SetPixel(1, 0, Color(0, 1, 1, 1));
    halves->SetFilter(FilterMode::Point);
    halves->Apply();
    auto& raw = rt.GetSceneObject().AddComponent<ui::RawImage>();
    raw.SetTexture(halves);
    // A width of 2 maps the left half of the 60-pixel image to the texture and the right half past
    // its edge. Clamped, that is 15 magenta pixels and then cyan to the end; repeating would bring
    // magenta back.
    raw.SetUvRect(Rect(0, 0, 2, 1));

    std::string error;
    // The variable set at the top of the test sends this one to OpenGL if a context opens. The
    // other two ask for their renderer directly.
    auto fast = RenderBackend::CreateOffscreen(kW, kH, &error);
    auto software = RenderBackend::CreateSoftwareOffscreen(kW, kH, &error);
    auto raster = RenderBackend::CreateRasterOffscreen(kW, kH, 0, &error);
    ASSERT_TRUE(fast && software && raster) << error;
    // The software renderer is the reference for both others, with up to 38400 / 200 = 192
    // differing pixels allowed. The frame returned is the one from the first backend, for the
    // single-pixel checks.
    auto compare = [&](const std::string& when) {
        fast->DrawFrame();
        software->DrawFrame();
        raster->DrawFrame();
        const RgbaImage a = fast->ReadPixels(), b = software->ReadPixels(), c = raster->ReadPixels();
        EXPECT_LE(DifferingPixels(a, b), static_cast<size_t>(kW * kH / 200)) << when;
        EXPECT_LE(DifferingPixels(c, b), static_cast<size_t>(kW * kH / 200)) << when << " (rasteriser)";
        return a;
    };
    const RgbaImage first = compare("first frame");
    // Columns are 48 pixels wide and meet at x = 56 and x = 104. Pixel 104 is the first of sprite
    // 2 (red 1), and 102 lies just inside sprite 1 (red 0.5, so 128).
    ExpectColor(first.At(104, 24), Color32(255, 0, 0, 255), 2, "sprite 2's left edge is its own red");
    ExpectColor(first.At(102, 24), Color32(128, 0, 0, 255), 2, "and sprite 1's right edge its own");
    ExpectColor(first.At(80, 223), Color32(255, 255, 0, 255), 2, "the texture too large for an atlas");
    // The texture has already been drawn by all three backends, so the new pixels show only if
    // they replace what was kept from the first frame. Sprite 4 is in the second column and second
    // row, centred on (80, 72).
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) textures[4]->SetPixel(x, y, Color(1, 1, 1, 1));
    textures[4]->Apply();
    const RgbaImage second = compare("after a texture changed");
    ExpectColor(second.At(80, 72), Color32(255, 255, 255, 255), 2, "the changed texture's new pixels");
}

// Where no OpenGL context opens (no EGL implementation here), the off-screen target is the engine's rasteriser,
// said in one info line however many targets are made. Run in a fresh process, since the line is
// said once per run and video may already be up in this one.
TEST(RenderBackendDeathTest, WithoutOpenGlOffscreenFallsBackToTheRasteriserWithOneInfoLine) {
    SKIP_OPENGL_UNDER_SANITIZERS();
    // This style runs the test binary again for the child process instead of carrying on from a
    // plain fork, so nothing the parent has started is already up there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Runs in the child and ends it with std::exit, since EXPECT_EXIT judges the exit code and
    // what was written to stderr.
    auto run = [] {
        setenv("GAME_OFFSCREEN_RENDERER", "opengl", 1);
        // Pointing the EGL vendor lookup at paths that do not exist leaves no implementation to
        // load, so the OpenGL request fails even on a machine that has one.
        setenv("__EGL_VENDOR_LIBRARY_FILENAMES", "/nonexistent/egl_vendor.json", 1);
        setenv("__EGL_VENDOR_LIBRARY_DIRS", "/nonexistent", 1);
        // Set up before the first backend, so the info line is caught when the fallback happens.
        CaptureLog log;
        testing::ScreenWorld world(kW, kH);
        MakeCamera(Color(1, 0, 0, 1));
        int good = 0;
        for (int i = 0; i < 2; ++i) {
            auto backend = RenderBackend::CreateOffscreen(kW, kH);
            // A missing backend or another renderer does not count as good, so the total stays
            // below 2 and the child exits with 1.
            if (!backend || backend->RendererName() != "raster") continue;
            backend->DrawFrame();
            good += backend->ReadPixels().At(kW / 2, kH / 2).r == 255 ? 1 : 0;
        }
        const auto infos = log->Messages(LogLevel::Info);
        const bool oneLine = infos.size() == 1 && infos[0].find("engine's rasteriser") != std::string::npos;
        // The parent matches this line against the expected text. It also shows the two counts
        // when the test fails.
        std::fprintf(stderr, "drawn=%d lines=%zu\n", good, infos.size());
        std::exit(good == 2 && oneLine ? 0 : 1);
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "drawn=2 lines=1");
}

TEST(RenderBackend, SmallSceneShowsEachPartWhereItBelongs) {
    testing::ScreenWorld world(kW, kH);
    BuildSmallScene();
    auto backend = Offscreen();
    ASSERT_TRUE(backend);
    backend->DrawFrame();
    const RgbaImage f = backend->ReadPixels();
    // 24 pixels per unit; the world origin is at (80, 120).
    ExpectColor(At(f, 35, 34), Color32(0, 0, 255, 255), 2, "sprite: texel (0, 1) is blue, top left");
    // The sprite is centred near (44, 43) and its texels are 18 pixels wide, so this sample and
    // the one before it lie 9 pixels from the centre, in the middle of their texels.
    ExpectColor(At(f, 53, 52), Color32(0, 255, 0, 255), 2, "sprite: texel (1, 0) is green, bottom right");
    // The tube is 5 units long and runs from column 20 to 140, so 60% of it ends at column 92.
    // Columns 30 and 120 lie well to either side.
    ExpectColor(At(f, 80 - 50, 120 - 24), Color32(0, 0, 255, 255), 2, "the tube is full up to 60%");
    ExpectColor(At(f, 80 + 40, 120 - 24), Color32(128, 128, 128, 255), 2, "and empty after it");
    // Green halfway between 1 and 0.5 is 0.75, or 191. The middle point lies at about half the
    // line's length, and the wide tolerance covers the rest.
    ExpectColor(At(f, 80, 120 + 29), Color32(255, 191, 0, 255), 40, "the line, half way from yellow to orange");
    // The first particle, at x = -2 and y = -2.2: 48 pixels left of the origin and 53 below it.
    // Its orange has high red and little blue.
    const Color32 particle = At(f, 80 - 48, 120 + 53);
    EXPECT_GT(particle.r, 200);
    EXPECT_LT(particle.b, 100);
    // The panel at half alpha over the background, the label darker over it.
    const Color32 panel = At(f, 80 - 65, kH - 12);
    // White at half alpha over the background's red of 0.15 * 255 = 38 gives about 146. Column 15
    // is inside the panel but left of the text.
    EXPECT_NEAR(panel.r, (255 + 38) / 2, 4);
    int darkest = 255;
    // Where the glyphs fall depends on the font, so the row through the middle of the caption is
    // searched for its darkest pixel instead of sampling a fixed one.
    for (int x = 20; x < 140; ++x) darkest = std::min<int>(darkest, At(f, x, kH - 30).r);
    // Black glyphs at half alpha over the half-alpha panel: (255 + 38) / 4.
    EXPECT_NEAR(darkest, 73, 8) << "the label's glyphs, faded with their group";
}

// A sprite turned by quarter turns shows its texels turned, never mirrored: the clockwise order of its
// four colours stays a rotation of the unturned order.
TEST(RenderBackend, QuarterTurnedSpritesTurnTheirTexture) {
    // Draws the sprite at one angle in a world of its own and returns its four colours clockwise
    // from the top left. An empty result means no backend; the size checks below stop the test
    // before it is indexed.
    auto quadrants = [](float angle) {
        testing::ScreenWorld world(kW, kH);
        MakeCamera(Color(0, 0, 0, 1));
        auto checker = std::make_shared<Texture2D>(2, 2);
        checker->SetPixel(0, 0, Color(1, 0, 0, 1));
        checker->SetPixel(1, 0, Color(0, 1, 0, 1));
        checker->SetPixel(0, 1, Color(0, 0, 1, 1));
        checker->SetPixel(1, 1, Color(1, 1, 1, 1));
        checker->SetFilter(FilterMode::Point);
        checker->Apply();
        MakeSprite(checker, {0, 0, 0}, 200.f).GetTransform().SetEulerAngles({0, 0, angle});  // 4 units wide
        auto backend = Offscreen();
        EXPECT_TRUE(backend);
        if (!backend) return std::vector<uint32_t>{};
        backend->DrawFrame();
        const RgbaImage f = backend->ReadPixels();
        std::vector<uint32_t> clockwise;  // top left, top right, bottom right, bottom left
        // The sprite is 96 pixels wide, so an offset of 24 lands in the middle of each 48-pixel
        // quadrant.
        for (auto [dx, dy] : {std::pair{-24, -24}, {24, -24}, {24, 24}, {-24, 24}}) {
            const Color32 c = At(f, 80 + dx, 120 + dy);
            // Packs a colour into three bits: red 4, green 2, blue 1, white 7. Upright, the
            // clockwise order is 1, 7, 2, 4.
            clockwise.push_back((c.r > 128 ? 4u : 0u) | (c.g > 128 ? 2u : 0u) | (c.b > 128 ? 1u : 0u));
        }
        return clockwise;
    };
    const std::vector<uint32_t> upright = quadrants(0.f);
    ASSERT_EQ(upright.size(), 4u);
    for (const float angle : {90.f, 180.f, 270.f, -90.f}) {
        const std::vector<uint32_t> turned = quadrants(angle);
        ASSERT_EQ(turned.size(), 4u);
        bool isRotation = false;
        // Starts at 1, so a sprite that did not turn fails. A mirrored one fails too: 7, 1, 4, 2
        // is no rotation of 1, 7, 2, 4, because the four codes differ.
        for (size_t shift = 1; shift < 4; ++shift) {
            bool same = true;
            for (size_t i = 0; i < 4; ++i) same = same && turned[i] == upright[(i + shift) % 4];
            isRotation = isRotation || same;
        }
        EXPECT_TRUE(isRotation) << "turned by " << angle;
    }
}

TEST(RenderBackend, SortsByOrderInLayerThenCameraDepth) {
    testing::ScreenWorld world(kW, kH);
    Camera& main = MakeCamera(Color(0, 0, 0, 1));
    // Hides layer 8 from the first camera, so the green sprite added later can reach the picture
    // through the second camera alone.
    main.SetCullingMask(~(1 << 8));
    // Red is created first but has the higher order, so its place on top comes from the order and
    // not from the order of creation. Swapping the two values below must turn the result round.
    auto& red = MakeSprite(Solid(Color(1, 0, 0, 1)), {0, 0, 0}, 100.f, 1);
    auto& blue = MakeSprite(Solid(Color(0, 0, 1, 1)), {0, 0, 0}, 100.f, 0);
    auto backend = Offscreen();
    ASSERT_TRUE(backend);
    backend->DrawFrame();
    ExpectColor(backend->ReadPixels().At(kW / 2, kH / 2), Color32(255, 0, 0, 255), 1, "higher order on top");
    red.SetSortingOrder(0);
    blue.SetSortingOrder(1);
    backend->DrawFrame();
    ExpectColor(backend->ReadPixels().At(kW / 2, kH / 2), Color32(0, 0, 255, 255), 1, "swapped");
    // A camera of higher depth that sees only layer 8 draws over, whatever the orders.
    Camera& overlay = MakeCamera(Color(0, 0, 0, 1), 1.f);
    // Clearing depth alone keeps the first camera's colours; a solid colour would paint over them.
    overlay.SetClearFlags(CameraClearFlags::Depth);
    overlay.SetCullingMask(1 << 8);
    auto& green = MakeSprite(Solid(Color(0, 1, 0, 1)), {0, 0, 0}, 50.f, -100);
    green.GetSceneObject().SetLayer(8);
    backend->DrawFrame();
    const RgbaImage f = backend->ReadPixels();
    ExpectColor(f.At(kW / 2, kH / 2), Color32(0, 255, 0, 255), 1, "deeper camera over");
    // Green is 1 unit wide and reaches 12 pixels from the centre, blue reaches 24. A sample 18
    // pixels up therefore falls on blue, outside green.
    ExpectColor(f.At(kW / 2, kH / 2 - 18), Color32(0, 0, 255, 255), 1, "the first camera's picture stays around it");
}

TEST(RenderBackend, FillRulesCutTubesAndImages) {
    struct Case {
        float cutOff;
        int x;  // pixel column along the tube
        Color32 want;
    };
    // The tube spans the full 160 columns, so column x lies at about u = x / 160. Column 80 is
    // past a cut-off of 0.25 (column 40) and before one of 0.75 (column 120). The last two cases
    // check that 0 fills nothing near the start and 1 fills up to the end.
    const Case cases[] = {{0.25f, 80, Color32(128, 128, 128, 255)},
                          {0.75f, 80, Color32(0, 0, 255, 255)},
                          {0.f, 5, Color32(128, 128, 128, 255)},
                          {1.f, 155, Color32(0, 0, 255, 255)}};
    for (const Case& c : cases) {
        testing::ScreenWorld world(kW, kH);
        MakeCamera(Color(0, 0, 0, 1));
        MakeTube(PipeMaterial(c.cutOff), {0, 0, 0}, 160.f / 24.f, 1.f);
        auto backend = Offscreen();
        ASSERT_TRUE(backend);
        backend->DrawFrame();
        ExpectColor(backend->ReadPixels().At(c.x, kH / 2), c.want, 2, "cut-off " + std::to_string(c.cutOff));
    }
    // Images: horizontal and radial fill amounts.
    testing::ScreenWorld world(kW, kH);
    auto& canvas = MakeOverlay();
    auto& root = *canvas.GetSceneObject().GetComponent<ui::RectTransform>();
    auto& left = MakeUi(&root, "Bar");
    left.SetAnchorMin({0, 0.5f});
    left.SetAnchorMax({1, 1});
    left.SetSizeDelta({0, 0});
    auto& bar = left.GetSceneObject().AddComponent<ui::Image>();
    bar.SetType(ui::Image::Type::Filled);
    bar.SetFillMethod(ui::Image::FillMethod::Horizontal);
    bar.SetFillAmount(0.5f);
    auto& dial = MakeUi(&root, "Dial");
    dial.SetAnchorMin({0, 0});
    dial.SetAnchorMax({1, 0.5f});
    dial.SetSizeDelta({0, 0});
    auto& radial = dial.GetSceneObject().AddComponent<ui::Image>();
    radial.SetType(ui::Image::Type::Filled);
    radial.SetFillMethod(ui::Image::FillMethod::Radial360);
    radial.SetFillOrigin(2);  // top
    radial.SetFillAmount(0.25f);
    auto backend = Offscreen();
    ASSERT_TRUE(backend);
    backend->DrawFrame();
    const RgbaImage f = backend->ReadPixels();
    EXPECT_EQ(f.At(40, 60).r, 255) << "bar: left half filled";
    EXPECT_EQ(f.At(120, 60).r, 0) << "bar: right half empty";
    // The dial is centred on (80, 180). A quarter clockwise from the top covers its upper right,
    // which holds (120, 150); the upper left and lower right samples stay empty.
    EXPECT_EQ(f.At(120, 150).r, 255) << "dial: a quarter clockwise from the top";
    EXPECT_EQ(f.At(40, 150).r, 0);
    EXPECT_EQ(f.At(120, 220).r, 0);
}

TEST(RenderBackend, HoseTubesBendAlongTheirPointsUpToTheirCountAndFillAlongV) {
    testing::ScreenWorld world(kW, kH);
    MakeCamera(Color(0, 0, 0, 1));
    auto hose = std::make_shared<Material>(Shader::Register("Hoses/Liquid", {}));
    hose->SetColor("_Color1", Color(1, 0, 0, 1));
    hose->SetColor("_WaterColor", Color(0, 0, 1, 1));
    // Up the left side, across the top; the fourth point lies past the count.
    hose->SetVectorArray("_Positions", {{-2, -3, 0, 0}, {-2, 3, 0, 0}, {2, 3, 0, 0}, {2, -3, 0, 0}});
    // Takes in the first three points: pixels (32, 192), (32, 48) and (128, 48). The fourth would
    // add a leg down column 128.
    hose->SetInt("_StepsCount", 3);
    // The liquid fills the second half of the tube: the top.
    hose->SetFloat("_WaterStart", 0.5f);
    // Past the end of v at 1, so the liquid reaches right to the end of the tube.
    hose->SetFloat("_WaterEnd", 1.06f);
    auto mesh = std::make_shared<Mesh>();
    // A flat strip of three vertex pairs along x, at v = 0, 0.5 and 1. The drawn shape comes from
    // _Positions; the mesh supplies the strip's triangles and its u and v.
    mesh->SetVertices({{0, -0.5f, 0}, {0, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {1, 0.5f, 0}, {1, -0.5f, 0}});
    // As the hose's tube mesh: u around the tube, v along it.
    mesh->SetUv({{0, 0}, {1, 0}, {1, 0.5f}, {0, 0.5f}, {1, 1}, {0, 1}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3, 3, 2, 4, 3, 4, 5});
    auto& o = SceneObject::Create("Hose");
    o.AddComponent<MeshFilter>().SetSharedMesh(mesh);
    o.AddComponent<MeshRenderer>().SetSharedMaterial(hose);
    auto backend = Offscreen();
    ASSERT_TRUE(backend);
    backend->DrawFrame();
    const RgbaImage f = backend->ReadPixels();
    // 24 pixels a unit, the origin at (80, 120).
    ExpectColor(f.At(32, 120), Color32(255, 0, 0, 255), 2, "the left leg: empty, the hose's colour");
    ExpectColor(f.At(80, 48), Color32(0, 0, 255, 255), 2, "the top: the liquid");
    EXPECT_EQ(f.At(128, 120).r + f.At(128, 120).b, 0) << "past the count";
    // The strip's own vertices cover x from 0 to 1, which is columns 80 to 104 around row 120. Any
    // colour here would mean that the mesh was drawn without being bent.
    EXPECT_EQ(f.At(92, 120).r + f.At(92, 120).b, 0) << "not where the unbent mesh lies";

    // Wound the other way the strip is a tube's far side, hidden by its near side: not drawn.
    mesh->SetTriangles({0, 2, 1, 0, 3, 2, 3, 4, 2, 3, 5, 4});
    backend->DrawFrame();
    const RgbaImage back = backend->ReadPixels();
    EXPECT_EQ(back.At(32, 120).r + back.At(32, 120).b, 0) << "the far side";
    EXPECT_EQ(back.At(80, 48).r + back.At(80, 48).b, 0) << "the far side";
}

TEST(RenderBackend, RenderTextureCameraIsShownOnARawImage) {
    testing::ScreenWorld world(kW, kH);
    MakeCamera(Color(0, 0, 0, 1));
    // The lower depth draws this camera before the main one, so its texture is ready when the
    // canvas shows it. With a culling mask of 0 it sees no objects and leaves its red background
    // alone.
    Camera& offscreen = MakeCamera(Color(1, 0, 0, 1), -5.f);
    auto target = std::make_shared<RenderTexture>(32, 32);
    target->Create();
    offscreen.SetTargetTexture(target);
    offscreen.SetCullingMask(0);
    auto& canvas = MakeOverlay();
    auto& rt = MakeUi(canvas.GetSceneObject().GetComponent<ui::RectTransform>(), "Preview");
    rt.SetSizeDelta({60, 60});
    rt.GetSceneObject().AddComponent<ui::RawImage>().SetTexture(target);
    auto backend = Offscreen();
    ASSERT_TRUE(backend);
    backend->DrawFrame();
    const RgbaImage f = backend->ReadPixels();
    // The image covers 60 by 60 pixels around the centre, so (5, 5) lies outside it and must keep
    // the main camera's black: the red clear went to the texture, not to the screen.
    ExpectColor(f.At(kW / 2, kH / 2), Color32(255, 0, 0, 255), 1, "the render texture's picture");
    ExpectColor(f.At(5, 5), Color32(0, 0, 0, 255), 1, "the main camera's background");
}

TEST(RenderBackend, MissingAssetsDrawMagentaAndLogOnce) {
    testing::ScreenWorld world(kW, kH);
    // Starts before anything is drawn, so that messages from the first frame are counted.
    CaptureLog log;
    MakeCamera(Color(0, 0, 0, 1));
    MakeTube(nullptr, {0, 2, 0}, 2.f, 2.f);  // no material
    // No drawing rule exists for this name. That is a milder case than a missing asset: the mesh
    // is drawn in its _Color, with a warning instead of a placeholder.
    auto unknown = std::make_shared<Material>(Shader::Register("Tests/NoRule", {}));
    unknown->SetColor("_Color", Color(0, 1, 0, 1));
    MakeTube(unknown, {0, -2, 0}, 2.f, 2.f);
    ui::FontLibrary::SetFontFile("Tests/Broken", "/nonexistent/broken.ttf");
    auto& canvas = MakeOverlay();
    auto& rt = MakeUi(canvas.GetSceneObject().GetComponent<ui::RectTransform>(), "Caption");
    rt.SetAnchorMin({0, 0});
    rt.SetAnchorMax({1, 0});
    rt.SetPivot({0.5f, 0});
    rt.SetSizeDelta({0, 20});
    auto& label = rt.GetSceneObject().AddComponent<ui::Label>();
    label.SetFontName("Tests/Broken");
    label.SetText("lost");
    auto backend = Offscreen();
    ASSERT_TRUE(backend);
    // Two frames, because a message repeated on each frame would double the counts below.
    for (int frame = 0; frame < 2; ++frame) backend->DrawFrame();
    const RgbaImage f = backend->ReadPixels();
    ExpectColor(f.At(kW / 2, kH / 2 - 48), Color32(255, 0, 255, 255), 1, "mesh without a material");
    ExpectColor(f.At(kW / 2, kH / 2 + 48), Color32(0, 255, 0, 255), 1, "unknown shader: plain unlit colour");
    ExpectColor(f.At(kW / 2, kH - 5), Color32(255, 0, 255, 255), 1, "label whose font does not open");
    // The mesh without a material and the font that does not open. The unknown shader is not among
    // them.
    EXPECT_EQ(backend->MissingAssets().size(), 2u);
    EXPECT_EQ(log->Count(LogLevel::Error) - 0, log->Messages(LogLevel::Error).size());
    size_t placeholders = 0, ruleWarnings = 0;
    // Adds 1 for each message that contains the text, as a true comparison converts to 1.
    for (const auto& m : log->Messages(LogLevel::Error)) placeholders += m.find("magenta") != std::string::npos;
    for (const auto& m : log->Messages(LogLevel::Warning)) ruleWarnings += m.find("Tests/NoRule") != std::string::npos;
    EXPECT_EQ(placeholders, 2u) << "once per asset over two frames";
    EXPECT_EQ(ruleWarnings, 1u);
}

TEST(RenderBackend, ScreenFollowsTheTargetSoCameraAndCanvasFitTheNextFrame) {
    // The world starts at a size unlike the backend's, so the checks pass only if drawing a frame
    // has passed the target's 200 by 100 on to Screen, the camera and the canvas.
    testing::ScreenWorld world(540, 960);
    Camera& cam = MakeCamera(Color(0, 0, 0, 1));
    auto& canvas = MakeOverlay();
    auto backend = Offscreen(200, 100);
    ASSERT_TRUE(backend);
    backend->DrawFrame();
    EXPECT_EQ(Screen::Width(), 200);
    EXPECT_EQ(Screen::Height(), 100);
    // 200 / 100. At the world's starting size it would be 540 / 960, about 0.56.
    EXPECT_FLOAT_EQ(cam.Aspect(), 2.f);
    const Rect r = canvas.GetSceneObject().GetComponent<ui::RectTransform>()->GetRect();
    EXPECT_FLOAT_EQ(r.width, 200.f);
    EXPECT_FLOAT_EQ(r.height, 100.f);
}

TEST(RgbaImage, PngRoundTripAndUnwritablePath) {
    RgbaImage image(3, 2);
    // The 3 by 2 image has 24 bytes, so the largest value is 23 * 11 = 253 and no two bytes are
    // equal. A swapped channel, row or column, or an altered alpha, would show in the comparison.
    for (size_t i = 0; i < image.rgba.size(); ++i) image.rgba[i] = static_cast<uint8_t>(i * 11);
    // The process id keeps test runs going on at the same time from sharing a file.
    const fs::path path = fs::temp_directory_path() / ("backend_roundtrip_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(image.SavePng(path.string()));
    const auto back = RgbaImage::LoadPng(path.string());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->rgba, image.rgba);
    fs::remove(path);
    std::string error;
    // A failed save returns false and fills in the error text. A failed load returns an empty
    // result, and the error argument may be left out.
    EXPECT_FALSE(image.SavePng("/nonexistent/dir/x.png", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(RgbaImage::LoadPng("/nonexistent/dir/x.png"));
}

}  // namespace
}  // namespace engine::render::backend
