// 3D rigid bodies: n spheres settling on a floor, one fixed step per iteration. The per-body cost
// should stay flat as n grows (the engine's own per-step work must not be bodies x colliders).
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/base/Time.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/Physics.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/testing/World.h"

using namespace engine;
using engine::scene::SceneObject;

namespace {

void BM_Spheres3DFixedStep(benchmark::State& state) {
    testing::World world;
    const int n = static_cast<int>(state.range(0));
    // One layer on a square grid whatever n, so each body meets the same contacts and only the
    // engine's own work could make the per-body figure grow.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    const float extent = 1.1f * static_cast<float>(side);
    SceneObject& floor = SceneObject::Create("floor");
    floor.GetTransform().SetPosition({0.f, -1.f, 0.f});
    floor.AddComponent<physics3d::BoxCollider>().SetSize({extent + 4.f, 1.f, extent + 4.f});
    for (int i = 0; i < n; ++i) {
        SceneObject& o = SceneObject::Create("ball");
        o.GetTransform().SetPosition({-0.5f * extent + 1.1f * static_cast<float>(i % side), 0.5f,
                                      -0.5f * extent + 1.1f * static_cast<float>(i / side)});
        o.AddComponent<physics3d::SphereCollider>().SetRadius(0.5f);
        o.AddComponent<physics3d::Rigidbody>();
    }
    for (int i = 0; i < 30; ++i) physics3d::Physics::Simulate(Time::FixedDeltaTime());
    for (auto _ : state) physics3d::Physics::Simulate(Time::FixedDeltaTime());
    state.counters["per_body"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Spheres3DFixedStep)->Arg(100)->Arg(400)->Arg(800)->Unit(benchmark::kMicrosecond);

}  // namespace
