// 500 endless droplets (400 from a pool, 100 from two sources) under one container, raining onto a
// generated sand collider with a hole above a funnel; below the scene they start again at their
// source, so the load stays steady. One iteration is one frame of one fixed step: the physics, the
// droplets' own updates, the container's effect and sound checks and the funnel's trigger.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/base/Log.h"
#include "engine/core/base/Time.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "foundation/Ioc/ServiceDescriptorExtensions.h"
#include "puzzle/Host/IPuzzleHost.h"
#include "puzzle/Liquids/Funnel.h"
#include "puzzle/Liquids/FunnelParticlesHandler.h"
#include "puzzle/Liquids/LiquidContainer.h"
#include "puzzle/Liquids/LiquidParticle.h"
#include "puzzle/Liquids/LiquidPool.h"
#include "puzzle/Liquids/LiquidSource.h"
#include "puzzle/Pipes/PipeConnector.h"
#include "puzzle/Sand/MeshGenerator.h"
#include "services/Data/Pipes/LiquidData.h"
#include "services/DataHub/DataHub.h"
#include "services/Hub/ServicesHub.h"
#include "tests/support/World.h"

namespace {

using namespace Sprocklet::Pipes;
using engine::Vector3;
using engine::scene::SceneObject;
using engine::scene::Transform;

// Only what droplets and funnels ask of the level: the camera and the segment's droplet parent.
struct BenchHost : IPuzzleHost {
    // Null until the benchmark has made the camera and stored it in the field below; the host is
    // registered before that, so nothing may ask for the camera earlier.
    engine::render::Camera* GameCamera() const override { return camera; }
    Transform* GameRoot() const override { return nullptr; }
    SceneObject* LevelObject() const override { return nullptr; }
    LevelContentType LevelKind() const override { return LevelContentType::None; }
    // The one level property that isn't a neutral default: the level kind and the theme are None,
    // yet the mechanic is Sand.
    SpecialMechanicsType SpecialMechanicType() const override { return SpecialMechanicsType::Sand; }
    Vexo::Services::ThemeType CurrentLevelThemeType() const override { return Vexo::Services::ThemeType::None; }
    std::optional<engine::Matrix4x4> MvpSegmentMatrix() const override { return std::nullopt; }
    bool WasSegmentCompletedSuccessfully() const override { return false; }
    void SetCharactersState(Sprocklet::Characters::CharactersState, float, std::function<void()>) override {}
    const FinalConnectorsList* FinalConnectors() const override { return nullptr; }
    Transform* TutorialTextRoot() const override { return nullptr; }
    // Droplets hang under this transform, which is why the benchmark can count them all through
    // the container object at the end.
    Transform* LiquidContainer() override { return container; }
    void SetInitConnector(BaseConnector*) override {}
    engine::Event<>& OnSegmentComplete() override { return complete; }
    engine::render::Camera* UiCamera() const override { return nullptr; }
    Transform* ActiveScreenParent() const override { return nullptr; }
    float CanvasScaleFactor() const override { return 1.f; }

    // Plain pointers into scene objects that the benchmark creates; the host owns neither the
    // camera nor the container.
    engine::render::Camera* camera = nullptr;
    Transform* container = nullptr;
    engine::Event<> complete;
};
ENGINE_REGISTER_TYPE_INLINE(BenchHost) {
    r.Interface<IPuzzleHost>();
}

// Builds one detached droplet that serves as the blueprint for the pool and both sources. It is
// never part of the scene itself, and the renderer and trail pointers refer to its own children.
Sprocklet::Data::Blueprint DropletTemplate() {
    std::shared_ptr<SceneObject> droplet = SceneObject::CreateDetached("Droplet");
    droplet->AddComponent<engine::physics2d::Rigidbody2D>();
    droplet->AddComponent<engine::physics2d::CircleCollider2D>().SetRadius(0.12f);
    auto& particle = droplet->AddComponent<LiquidParticle>();
    // The height that sends a droplet back to its source. It lies below the sand (y = -2 and up)
    // and the funnel (y = -4), so a droplet can pass both before it starts again.
    particle.minY = -8.f;
    particle.mainRenderer = &droplet->CreateChild("main").AddComponent<engine::render::SpriteRenderer>();
    particle.volumeRenderer = &droplet->CreateChild("volume").AddComponent<engine::render::SpriteRenderer>();
    SceneObject& trail = droplet->CreateChild("trail");
    trail.AddComponent<engine::render::SpriteRenderer>();
    particle.trail = &trail.GetTransform();
    return droplet;
}

// Settings shared by the pool and the sources, which differ only in rate and radius. The blueprint
// is taken by value and moved in, so a caller can pass the same one repeatedly. The liquid must be
// one whose colours the benchmark has set.
LiquidSource::LiquidParticleSystemInfo Endless(Sprocklet::Data::Blueprint particle, float rate, float radius) {
    LiquidSource::LiquidParticleSystemInfo info;
    info.particle = std::move(particle);
    info.liquid = LiquidType::Water;
    info.colorIndex = -1;
    info.rate = rate;
    info.speed = 1.f;
    info.angleVariance = 60.f;
    info.startScale = info.endScale = 1.f;
    info.spawnRadius = radius;
    return info;
}

// Sand 12 x 3.6 units in 0.3 cells with a V dug into its top and a hole through the middle.
std::vector<std::vector<float>> SandMap(int nx, int ny) {
    // Indexed by column first, then by row from the bottom; every cell starts out full.
    std::vector<std::vector<float>> map(static_cast<size_t>(nx), std::vector<float>(static_cast<size_t>(ny), 1.f));
    for (int x = 0; x < nx; ++x)
        for (int y = 0; y < ny; ++y) {
            // Distance in columns from the middle one: with nx = 40 the middle is column 20, so
            // column 10 gives 10.
            const int fromMiddle = std::abs(x - nx / 2);
            float& v = map[static_cast<size_t>(x)][static_cast<size_t>(y)];
            // The rim gets half density. This has to come before the next line, which may clear
            // rim cells again; in the other order the hole would be closed at the bottom row.
            if (x == 0 || y == 0 || x == nx - 1 || y == ny - 1) v = 0.5f;
            // Columns 19 to 21 are emptied over the full height, a hole 0.9 units wide. The V
            // rises one row for every two columns: with ny = 12, a column 2 from the middle keeps
            // rows 0 to 5, one 10 away keeps rows 0 to 9, and from 14 away nothing is dug.
            if (fromMiddle <= 1 || y > fromMiddle / 2 + ny / 3) v = 0.f;
        }
    return map;
}

// Builds the scene under an inactive segment, activates it, generates the sand, fills the sources
// and lets the rain settle; only then does the timed loop start.
void BM_Droplets500WithSandAndFunnel(benchmark::State& state) {
    engine::testing::World world;
    engine::Log::SetConsoleEnabled(false);
    auto host = std::make_shared<BenchHost>();
    // Registered before any puzzle component exists. The pointer kept here lets the camera and
    // container be filled in later.
    Modules::Trellon::Ioc::AddSingletonService<BenchHost, IPuzzleHost>(
        Vexo::Services::ServicesHub::Instance().Container(), host);
    auto liquids = Sprocklet::Data::DataHub::Instance()->LiquidData();
    const LiquidData::LiquidColorInfo water{
        {engine::Color(0.2f, 0.4f, 1.f, 1.f), engine::Color(0.1f, 0.3f, 0.9f, 1.f)}, engine::Color::Black(), 0.2f};
    liquids->liquidColors.Set(LiquidType::Water, water);  // the shipped data may hold water already
    // Both colour tables get the same entry, so the droplets look the same whichever one is read.
    liquids->sandLiquidColors.Set(LiquidType::Water, water);

    SceneObject& cameraObject = SceneObject::Create("GameCamera");
    cameraObject.GetTransform().SetPosition({0.f, 0.f, -10.f});
    host->camera = &cameraObject.AddComponent<engine::render::Camera>();
    host->camera->SetOrthographic(true);
    // The view has to take in both sources, at x = -4 and 4 and y = 7, or the emission check
    // further down ends the run.
    host->camera->SetOrthographicSize(12.f);
    host->camera->SetAspect(1.f);

    SceneObject& segment = SceneObject::Create("Segment");
    // Components are added first and their fields assigned afterwards, so the segment stays
    // inactive until the wiring is complete.
    segment.SetActive(false);
    SceneObject& containerObject = segment.CreateChild("LiquidContainer");
    containerObject.AddComponent<LiquidContainer>();
    containerObject.CreateChild("sparkle").AddComponent<engine::render::ParticleSystem>();
    host->container = &containerObject.GetTransform();

    SceneObject& sand = segment.CreateChild("Sand");
    // Puts the hole over the funnel: column 20 times 0.3 is 6 units from the left edge at -6,
    // which is x = 0.
    sand.GetTransform().SetPosition({-6.f, -2.f, 0.f});
    auto& front = sand.AddComponent<engine::render::MeshFilter>();
    auto& collider = sand.AddComponent<engine::physics2d::PolygonCollider2D>();
    auto& walls = sand.CreateChild("walls").AddComponent<engine::render::MeshFilter>();

    SceneObject& funnelObject = segment.CreateChild("Funnel");
    funnelObject.GetTransform().SetPosition({0.f, -4.f, 0.f});
    auto& funnel = funnelObject.AddComponent<Funnel>();
    SceneObject& slot = funnelObject.CreateChild("slot");
    slot.CreateChild("joint").AddComponent<PipeConnector>();
    funnel.conections.emplace_back(&slot.GetTransform());
    SceneObject& trigger = funnelObject.CreateChild("trigger");
    // Two units wide against a hole of 0.9, so droplets falling through the hole meet it. As a
    // trigger it reports them without stopping them.
    auto& box = trigger.AddComponent<engine::physics2d::BoxCollider2D>();
    box.SetSize({2.f, 1.f});
    box.SetIsTrigger(true);
    trigger.AddComponent<FunnelParticlesHandler>();

    const auto droplet = DropletTemplate();
    SceneObject& poolObject = segment.CreateChild("Pool");
    poolObject.GetTransform().SetPosition({0.f, 6.f, 0.f});
    auto& pool = poolObject.AddComponent<LiquidPool>();
    // The rate is 0 because the pool's load is given by its particle count instead.
    pool.particleSystemInfo = Endless(droplet, 0.f, 3.f);
    pool.particlesCount = 400;
    std::vector<LiquidSource*> sources;
    for (float x : {-4.f, 4.f}) {
        SceneObject& s = segment.CreateChild("Source");
        s.GetTransform().SetPosition({x, 7.f, 0.f});
        // Turns the left source half round, so that the two face opposite ways.
        s.GetTransform().SetEulerAngles({0.f, 0.f, x < 0.f ? 180.f : 0.f});
        auto& source = s.AddComponent<LiquidSource>();
        source.particleSystemInfo = Endless(droplet, 50.f, 0.3f);
        sources.push_back(&source);
    }
    segment.SetActive(true);
    Sprocklet::Sand::MeshGenerator generator(&front, &walls, &collider, 0.4f);
    generator.GenerateMesh(SandMap(40, 12), 0.3f);

    // With the fixed step as frame time each frame holds one physics step, which keeps the
    // iterations comparable.
    const float dt = engine::Time::FixedDeltaTime();
    for (LiquidSource* s : sources) {
        s->Play();
        // A source that doesn't emit would never gain droplets, and the filling loop below would
        // not end.
        if (!s->IsEmitting()) {
            state.SkipWithError("a source is off screen");
            return;
        }
    }
    // Fills both sources one step at a time, untimed. A source is stopped once it holds 50
    // droplets and may be stopped again while the other catches up.
    while (sources[0]->particles.size() + sources[1]->particles.size() < 100) {
        world.Step(1, dt);
        for (LiquidSource* s : sources)
            if (s->particles.size() >= 50) s->Stop();
    }
    world.Step(120, dt);  // settle into a steady rain
    for (auto _ : state) world.Step(1, dt);
    // Shows whether the load was as intended: 400 from the pool and 100 from the sources should
    // give 500. Counted after the loop, so it costs no measured time.
    state.counters["droplets"] =
        static_cast<double>(containerObject.GetComponentsInChildren<LiquidParticle>(true).size());
    // A snapshot after the last frame, not an average over the run.
    state.counters["inFunnel"] = static_cast<double>(funnel.funnelParticlesHandler->particles.size());
    engine::Log::SetConsoleEnabled(true);
}
// The library chooses the number of iterations, so the load must not drift as more frames run.
BENCHMARK(BM_Droplets500WithSandAndFunnel)->Unit(benchmark::kMicrosecond);

}  // namespace
