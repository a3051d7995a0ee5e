// GetComponent on an object whose wanted component is last of several, and a miss: the lookups the
// UI's pointer walk and canvas checks make every frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/scene/Scene.h"
#include "tests/support/World.h"

using namespace engine::scene;

namespace {

struct LookA : Component {};
struct LookB : Component {};
struct LookC : Component {};
struct LookWanted : Component {};
struct LookMissing : Component {};

// An object with its transform and four components, the wanted one last.
SceneObject& FiveComponents() {
    SceneObject& o = SceneObject::Create("o");
    o.AddComponent<LookA>();
    o.AddComponent<LookB>();
    o.AddComponent<LookC>();
    o.AddComponent<LookWanted>();
    return o;
}

void BM_GetComponentLastOfFive(benchmark::State& state) {
    engine::testing::World world;
    SceneObject& o = FiveComponents();
    for (auto _ : state) {
        benchmark::DoNotOptimize(o.GetComponent<LookWanted>());
        benchmark::DoNotOptimize(o.GetComponent<LookMissing>());
    }
}
BENCHMARK(BM_GetComponentLastOfFive);

// The same two lookups as a dynamic_cast tried on each component in turn: the baseline.
template <class T>
T* WalkCasting(const std::vector<Component*>& components) {
    for (Component* c : components)
        if (T* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
}

void BM_GetComponentLastOfFiveByCasting(benchmark::State& state) {
    engine::testing::World world;
    SceneObject& o = FiveComponents();
    const std::vector<Component*> components = o.Components();
    for (auto _ : state) {
        benchmark::DoNotOptimize(WalkCasting<LookWanted>(components));
        benchmark::DoNotOptimize(WalkCasting<LookMissing>(components));
    }
}
BENCHMARK(BM_GetComponentLastOfFiveByCasting);

}  // namespace
