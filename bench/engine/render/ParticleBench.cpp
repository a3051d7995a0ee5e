/*
 * Times 5,000 particles in two ways: stepping one particle system directly with a fixed
 * population, and running whole world frames in which births replace deaths. Both report the final
 * particle count, which shows whether the intended load was held.
 */
#include <benchmark/benchmark.h>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "tests/support/World.h"

namespace {

using namespace engine;
using namespace engine::render;

// 5,000 live particles under gravity, with colour and size over lifetime, one simulated frame each.
void BM_Particles5000Step(benchmark::State& state) {
    testing::World world;
    auto& ps = scene::SceneObject::Create("Fx").AddComponent<ParticleSystem>();
    ps.SetRandomSeed(3);
    ps.Emission().enabled = false;
    ps.Main().maxParticles = 10000;
    // With a lifetime of a million seconds and emission off, the single Emit call sets the
    // population for the whole run.
    ps.Main().startLifetime = 1e6f;
    ps.Main().gravityModifier = 1.f;
    ps.Main().simulationSpace = ParticleSystemSimulationSpace::World;
    ps.Shape().shapeType = ParticleSystemShapeType::Sphere;
    ps.ColorOverLifetime().enabled = true;
    ps.SizeOverLifetime().enabled = true;
    ps.Emit(5000);
    for (auto _ : state) {
        ps.Step(1.f / 60.f);
        benchmark::DoNotOptimize(ps.ParticleCount());
    }
    state.counters["particles"] = ps.ParticleCount();
}
BENCHMARK(BM_Particles5000Step)->Unit(benchmark::kMicrosecond);

// The same through whole frames of the loop, emitting and dying at a steady 5,000 alive.
void BM_Particles5000Frame(benchmark::State& state) {
    testing::World world;
    auto& ps = scene::SceneObject::Create("Fx").AddComponent<ParticleSystem>();
    ps.SetRandomSeed(4);
    ps.Main().maxParticles = 10000;
    ps.Main().startLifetime = 1.f;
    ps.Emission().rateOverTime = 5000.f;
    ps.Play();
    // At 5000 births a second and a one-second life, the count levels off near 5000. The 61 frames
    // cover just over one second, so deaths have begun before timing starts.
    world.Step(61, 1.f / 60.f);
    for (auto _ : state) world.Step(1, 1.f / 60.f);
    state.counters["particles"] = ps.ParticleCount();
}
BENCHMARK(BM_Particles5000Frame)->Unit(benchmark::kMicrosecond);

}  // namespace
