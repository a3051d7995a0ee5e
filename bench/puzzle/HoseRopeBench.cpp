// The hose rope's share of a hose frame: one physics step and one frame update of three ropes
// (8 nodes, 40 spline points, two side colliders, the shader arrays), with a dragged free end.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/Scene.h"
#include "puzzle/Hoses/ElasticRopeController.h"
#include "puzzle/Hoses/TubeMesh.h"
#include "tests/support/World.h"

namespace {

using engine::Vector3;
using engine::scene::SceneObject;
using Sprocklet::Pipes::ElasticRopeController;

// Adds one rope from (0, y) to (8, y - 3). The object under the parent owns the component; the
// caller only gets a reference.
ElasticRopeController& AddRope(SceneObject& parent, float y) {
    SceneObject& object = parent.CreateChild("hose");
    // Kept inactive until the end points and the material are assigned, as the rope needs them
    // once it runs.
    object.SetActive(false);
    // Makes an end point with a direction handle one unit below it and returns both transforms.
    auto end = [&](const char* name, Vector3 at) {
        SceneObject& point = object.CreateChild(name);
        point.GetTransform().SetPosition(at);
        SceneObject& handle = point.CreateChild("direction");
        handle.GetTransform().SetLocalPosition({0.f, -1.f, 0.f});
        return std::pair{&point.GetTransform(), &handle.GetTransform()};
    };
    auto [first, firstDirection] = end("first", {0.f, y, 0.f});
    auto [last, lastDirection] = end("last", {8.f, y - 3.f, 0.f});
    auto& rope = object.AddComponent<ElasticRopeController>();
    rope.FirstPoint = first;
    rope.FirstDirection = firstDirection;
    rope.LastPoint = last;
    rope.LastDirection = lastDirection;
    rope.material = std::make_shared<engine::render::Material>("Hose");
    object.SetActive(true);
    return rope;
}

// The ropes start at y = 0, 6 and 12. The world is never stepped, so the time holds the ropes' own
// work and not the 2D physics.
void BM_ThreeRopesStepAndFrame(benchmark::State& state) {
    engine::testing::World world;
    SceneObject& root = SceneObject::Create("Segment");
    std::vector<ElasticRopeController*> ropes;
    for (int i = 0; i < 3; ++i) ropes.push_back(&AddRope(root, 6.f * static_cast<float>(i)));
    int frame = 0;
    for (auto _ : state) {
        // One full swing takes about 126 iterations (2 pi / 0.05).
        const float wave = std::sin(static_cast<float>(++frame) * 0.05f);
        for (ElasticRopeController* rope : ropes) {
            // Moves the free end between (7, -4) and (9, -2) from the fixed end, before the step,
            // so that the rope never comes to rest.
            rope->LastPoint->SetPosition(rope->FirstPoint->Position() + Vector3(8.f + wave, -3.f + wave, 0.f));
            rope->UpdateSelf();
            // Comes after the step, so the spline follows the nodes' new positions.
            rope->UpdateSpline();
        }
        benchmark::DoNotOptimize(ropes.back()->SplinePoints().data());
    }
}
BENCHMARK(BM_ThreeRopesStepAndFrame);

// The returned mesh is a temporary that goes away within the iteration, so releasing it is timed
// as well.
void BM_TubeMesh150(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Sprocklet::Pipes::TubeMesh::CreateMesh(150, 0.7f, 0.5f));
}
BENCHMARK(BM_TubeMesh150);

}  // namespace
