/*
 * Times three costs of a scene: copying a tree of 1,000 objects, stepping a frame over 10,000
 * components, and destroying many objects in one sweep. Each benchmark creates a World before it
 * touches a scene object, and the frame and destroy ones drive it through Step. Setup runs before
 * the loop or with the timer paused, so the figures hold the measured work alone.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/base/Log.h"
#include "engine/scene/Scene.h"
#include "tests/support/World.h"

using namespace engine::scene;

namespace {

struct Idle : Component {
    int value = 0;
    void OnWake() override { ++value; }
};

struct Ticking : Component {
    int ticks = 0;
    void OnUpdate() override { ++ticks; }
};

struct Linked : Component {
    Ref<Transform> target;
    void RemapReferences(Remapper& r) override { r.Remap(target); }
};

// A template of 1,000 objects: 10 branches of 99 children under a root, each with components.
std::unique_ptr<SceneObject> BuildTemplate() {
    auto root = SceneObject::CreateDetached("Template");
    for (int b = 0; b < 10; ++b) {
        auto& branch = root->CreateChild("Branch_" + std::to_string(b));
        // The first branch gets one leaf fewer, which makes the total round: 1 root + 10 branches
        // + 98 + 9 × 99 leaves = 1,000.
        for (int i = 0; i < 99 - (b == 0 ? 1 : 0); ++i) {
            auto& leaf = branch.CreateChild("Leaf_" + std::to_string(i));
            leaf.AddComponent<Idle>();
            // Points at a transform inside the same tree, the kind of reference RemapReferences
            // hands to the Remapper.
            leaf.AddComponent<Linked>().target = &branch.GetTransform();
        }
    }
    return root;
}

void InstantiateThousandObjects(benchmark::State& state) {
    engine::testing::World world;
    auto tmpl = BuildTemplate();
    for (auto _ : state) {
        SceneObject& copy = Instantiate(tmpl.get());
        benchmark::DoNotOptimize(&copy);
        // Destroying the copy is left out of the time, and keeps copies from piling up over the
        // iterations.
        state.PauseTiming();
        DestroyImmediate(&copy);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(InstantiateThousandObjects)->Unit(benchmark::kMicrosecond);

void FrameOverTenThousandComponents(benchmark::State& state) {
    engine::testing::World world;
    for (int o = 0; o < 1000; ++o) {
        auto& obj = SceneObject::Create("Obj");
        for (int c = 0; c < 10; ++c) {
            if (c == 0)
                obj.AddComponent<Ticking>();
            else
                obj.AddComponent<Idle>();
        }
    }
    world.Step();
    for (auto _ : state) world.Step();
    // 1,000 objects × 10 components; only the 1,000 Ticking ones override OnUpdate.
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(FrameOverTenThousandComponents)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// Destroying n objects in one sweep: as scene roots, or as the children of one parent.
void BM_DestroyMany(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const bool asChildren = state.range(1) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<engine::testing::World>();
        std::vector<SceneObject*> objects;
        objects.reserve(n);
        SceneObject* parent = asChildren ? &SceneObject::Create("parent") : nullptr;
        for (std::size_t i = 0; i < n; ++i)
            objects.push_back(parent ? &parent->CreateChild("o") : &SceneObject::Create("o"));
        state.ResumeTiming();
        for (SceneObject* o : objects) Destroy(o);
        // Inside the timed part, so that work Destroy leaves to the frame is counted too.
        world->Step();
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    // An inverted rate: time / (iterations × n). 2 ms for 1,000 objects shows as 2 µs.
    state.counters["per_item"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DestroyMany)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}})
    ->ArgNames({"n", "children"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
