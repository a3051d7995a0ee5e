// Re-meshing the sand after a cut: the front mesh, the side walls and the collider paths of a map
// with a 0.5 border and a round hole dug through the middle.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "puzzle/Sand/MeshGenerator.h"
#include "tests/support/World.h"

namespace {

// Cells hold 1 for solid sand, 0.5 on the outer ring and 0 in the hole. For 19 by 13 the centre is
// (9.5, 6.5) and the radius 13 / 4 = 3.25: cell (7, 5) gives 6.25 + 2.25 = 8.5, under 10.5625, so
// it is dug; cell (6, 6) gives 12.5 and stays 1.
std::vector<std::vector<float>> DugMap(int nx, int ny) {
    std::vector<std::vector<float>> map(static_cast<std::size_t>(nx),
                                        std::vector<float>(static_cast<std::size_t>(ny), 1.f));
    const float cx = static_cast<float>(nx) / 2.f, cy = static_cast<float>(ny) / 2.f;
    const float radius = static_cast<float>(std::min(nx, ny)) / 4.f;
    for (int x = 0; x < nx; ++x) {
        for (int y = 0; y < ny; ++y) {
            float& value = map[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
            if (x == 0 || y == 0 || x == nx - 1 || y == ny - 1) value = 0.5f;
            const float dx = static_cast<float>(x) - cx, dy = static_cast<float>(y) - cy;
            if (dx * dx + dy * dy < radius * radius) value = 0.f;
        }
    }
    return map;
}

// One generator serves the whole run, so after the first pass each iteration rebuilds over the
// meshes and paths of the one before, as a cut does.
void BM_GenerateMesh(benchmark::State& state) {
    engine::testing::World world;
    auto& sand = engine::scene::SceneObject::Create("sand");
    auto& front = sand.AddComponent<engine::render::MeshFilter>();
    auto& collider = sand.AddComponent<engine::physics2d::PolygonCollider2D>();
    auto& walls = sand.CreateChild("walls").AddComponent<engine::render::MeshFilter>();
    Sprocklet::Sand::MeshGenerator generator(&front, &walls, &collider, 0.4f);
    // Built before the loop, so that filling the map is not part of the measured time.
    const auto map = DugMap(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        generator.GenerateMesh(map, 0.25f);
        benchmark::DoNotOptimize(generator.vertices.data());
    }
}
BENCHMARK(BM_GenerateMesh)->Args({19, 13})->Args({100, 100})->Unit(benchmark::kMicrosecond);

}  // namespace
