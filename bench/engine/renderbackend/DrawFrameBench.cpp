#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/backend/RenderBackend.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/ScreenWorld.h"

namespace {

using namespace engine;
using namespace engine::render;
using scene::SceneObject;

ui::RectTransform& MakeUi(ui::RectTransform* parent, const std::string& name) {
    SceneObject& o = parent ? parent->GetSceneObject().CreateChild(name) : SceneObject::Create(name);
    auto& rt = o.UseTransform<ui::RectTransform>();
    rt.SetAnchoredPosition({0, 0});
    return rt;
}

// A tube of `segments` rings of 8 around a wavy path, u along its length.
std::shared_ptr<Mesh> Tube(int segments, float y) {
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    for (int s = 0; s <= segments; ++s) {
        const float t = static_cast<float>(s) / segments;
        const Vector3 centre(-4.f + 8.f * t, y + 0.5f * std::sin(t * 6.f), 0.f);
        for (int k = 0; k < 8; ++k) {
            const float a = k * 3.14159265f / 4.f;
            vertices.push_back(centre + Vector3(0.f, 0.3f * std::cos(a), 0.3f * std::sin(a)));
            uv.emplace_back(t, k / 8.f);
        }
    }
    for (int s = 0; s < segments; ++s)
        for (int k = 0; k < 8; ++k) {
            const int a = s * 8 + k, b = s * 8 + (k + 1) % 8, c = a + 8, d = b + 8;
            triangles.insert(triangles.end(), {a, c, b, b, c, d});
        }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(vertices);
    mesh->SetUv(uv);
    mesh->SetTriangles(triangles);
    return mesh;
}

// One phone-sized frame: 200 sprites, 3 tubes of 40 segments filling with liquid, 500 particles,
// and a UI of 150 images and 30 labels. Arguments: width (height 16:9 of it), droplet size in
// hundredths of a unit, and 1 for the software renderer (0: the off-screen renderer the game uses).
// 0: the engine's rasteriser, 1: SDL's software renderer, 2: OpenGL on an off-screen context.
std::unique_ptr<backend::RenderBackend> Open(int renderer, int width, int height) {
    if (renderer == 1) return backend::RenderBackend::CreateSoftwareOffscreen(width, height);
    if (renderer == 0) return backend::RenderBackend::CreateRasterOffscreen(width, height);
    setenv("GAME_OFFSCREEN_RENDERER", "opengl", 1);
    auto b = backend::RenderBackend::CreateOffscreen(width, height);
    unsetenv("GAME_OFFSCREEN_RENDERER");
    return b;
}

void BM_DrawFramePhoneScene(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = width * 16 / 9;
    render::testing::ScreenWorld world(width, height);
    auto& cam = SceneObject::Create("Camera").AddComponent<Camera>();
    cam.SetOrthographic(true);
    cam.SetOrthographicSize(8.f);
    cam.SetClearFlags(CameraClearFlags::SolidColor);
    cam.GetTransform().SetPosition({0, 0, -10});

    auto texture = std::make_shared<Texture2D>(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) texture->SetPixel(x, y, Color(x / 64.f, y / 64.f, 0.5f, 1.f));
    texture->Apply();
    auto sprite = Sprite::Create(texture);
    for (int i = 0; i < 200; ++i) {
        auto& o = SceneObject::Create("Sprite");
        o.GetTransform().SetPosition({-4.f + (i % 20) * 0.4f, -7.f + (i / 20) * 1.4f, 0.f});
        auto& r = o.AddComponent<SpriteRenderer>();
        r.SetSprite(sprite);
        r.SetSortingOrder(i % 5);
    }
    auto pipe = std::make_shared<Material>(Shader::Register("Pipes/Liquid", {}));
    pipe->SetColor("_BorderColor", Color(0.5f, 0.5f, 0.5f, 1.f));
    pipe->SetColor("_CoreColor", Color(0.f, 0.4f, 1.f, 1.f));
    pipe->SetFloat("_CutOff", 0.6f);
    for (int i = 0; i < 3; ++i) {
        auto& o = SceneObject::Create("Tube");
        o.AddComponent<MeshFilter>().SetSharedMesh(Tube(40, -3.f + 3.f * i));
        o.AddComponent<MeshRenderer>().SetSharedMaterial(pipe);
    }
    auto& ps = SceneObject::Create("Particles").AddComponent<ParticleSystem>();
    ps.Emission().enabled = false;
    ps.Main().maxParticles = 1000;
    ps.Main().startLifetime = 1e6f;
    ps.Main().startSpeed = 0.f;
    // Droplet size in world units (the camera shows 16 units over 1920 pixels).
    ps.Main().startSize = static_cast<float>(state.range(1)) / 100.f;
    ps.Shape().shapeType = ParticleSystemShapeType::Sphere;
    ps.Shape().radius = 4.f;
    ps.SetRandomSeed(5);
    ps.Emit(500);

    auto& canvasRt = MakeUi(nullptr, "Canvas");
    canvasRt.GetSceneObject().AddComponent<ui::Canvas>();
    for (int i = 0; i < 150; ++i) {
        auto& rt = MakeUi(&canvasRt, "Graphic");
        rt.SetAnchorMin({0, 0});
        rt.SetAnchorMax({0, 0});
        rt.SetAnchoredPosition({40.f + (i % 10) * 105.f, 60.f + (i / 10) * 120.f});
        rt.SetSizeDelta({90, 90});
        auto& image = rt.GetSceneObject().AddComponent<ui::Image>();
        if (i % 2) image.SetSprite(sprite);
        image.SetColor(Color(1, 1, 1, 0.8f));
    }
    for (int i = 0; i < 30; ++i) {
        auto& rt = MakeUi(&canvasRt, "Label");
        rt.SetAnchorMin({0, 0});
        rt.SetAnchorMax({0, 0});
        rt.SetAnchoredPosition({200.f + (i % 3) * 340.f, 100.f + (i / 3) * 180.f});
        rt.SetSizeDelta({320, 60});
        auto& label = rt.GetSceneObject().AddComponent<ui::Label>();
        label.SetText("Level " + std::to_string(i + 1) + " coins");
        label.SetFontSize(36);
    }

    auto backend = Open(static_cast<int>(state.range(2)), width, height);
    if (!backend) {
        state.SkipWithError("no off-screen renderer");
        return;
    }
    state.SetLabel(backend->RendererName());
    backend->DrawFrame();  // textures and text uploaded once, as in a running game
    // A frame's time includes waiting for its pixels (DrawFrame returns once they are drawn).
    for (auto _ : state) {
        backend->DrawFrame();
        benchmark::ClobberMemory();
    }
    state.counters["particles"] = ps.ParticleCount();
}
// Particles of 0.25 units (droplets) and of 1 unit (puffs: mostly fill cost), at 540x960 and 1080x1920,
// with the engine's rasteriser (0), SDL's software renderer (1) and OpenGL (2).
BENCHMARK(BM_DrawFramePhoneScene)
    ->ArgNames({"width", "droplet", "renderer"})
    ->ArgsProduct({{540, 1080}, {25, 100}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

// A screenshot's readback of a 540x960 frame.
void BM_ReadPixels(benchmark::State& state) {
    render::testing::ScreenWorld world(540, 960);
    auto& cam = SceneObject::Create("Camera").AddComponent<Camera>();
    cam.SetClearFlags(CameraClearFlags::SolidColor);
    auto backend = Open(static_cast<int>(state.range(0)), 540, 960);
    if (!backend) {
        state.SkipWithError("no off-screen renderer");
        return;
    }
    state.SetLabel(backend->RendererName());
    backend->DrawFrame();
    for (auto _ : state) benchmark::DoNotOptimize(backend->ReadPixels());
}
BENCHMARK(BM_ReadPixels)->ArgName("renderer")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
