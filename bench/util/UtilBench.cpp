// The kit's helpers that run per frame: cubic Bezier sampling (the hose rope) and random picks.
#include <benchmark/benchmark.h>

#include <vector>

#include "util/Curves/Bezier.h"
#include "util/Extensions/ArrayExtension.h"

using Modules::General::HelperClasses::Bezier;

static void BM_CubicCurve64(benchmark::State& state) {
    const engine::Vector3 s{0, 0, 0}, e{10, 0, 0}, p1{2, 5, 0}, p2{8, -5, 1};
    for (auto _ : state) benchmark::DoNotOptimize(Bezier::GetCubicCurve(s, e, p1, p2, 64));
}
BENCHMARK(BM_CubicCurve64);

static void BM_ShuffleAndPick100(benchmark::State& state) {
    std::vector<int> list(100);
    for (int i = 0; i < 100; ++i) list[static_cast<size_t>(i)] = i;
    for (auto _ : state) {
        ArrayExtension::Shuffle(list);
        benchmark::DoNotOptimize(ArrayExtension::RandomObject(list));
    }
}
BENCHMARK(BM_ShuffleAndPick100);
