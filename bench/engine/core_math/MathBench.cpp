// The maths on the per-frame paths: transform composition, rotating points, and random draws.
#include <benchmark/benchmark.h>

#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Random.h"

using namespace engine;

static void BM_QuaternionRotateVector(benchmark::State& state) {
    const Quaternion q = Quaternion::Euler(10.f, 20.f, 30.f);
    Vector3 v(1.f, 2.f, 3.f);
    for (auto _ : state) {
        // Each result is the next input, so the rotations form a chain that cannot be moved out of
        // the loop. A rotation keeps length, so v stays near sqrt(14), about 3.74, apart from
        // rounding.
        v = q * v;
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_QuaternionRotateVector);

static void BM_EulerRoundTrip(benchmark::State& state) {
    float angle = 0.f;
    for (auto _ : state) {
        // The input moves on each pass, so the conversion is not a constant: the first pass
        // converts (0.7, 1.4, -0.7).
        angle += 0.7f;
        benchmark::DoNotOptimize(Quaternion::Euler(angle, 2.f * angle, -angle).EulerAngles());
    }
}
BENCHMARK(BM_EulerRoundTrip);

static void BM_TrsTimesInverse(benchmark::State& state) {
    const Matrix4x4 m = Matrix4x4::TRS({1.f, 2.f, 3.f}, Quaternion::Euler(10.f, 20.f, 30.f), {2.f, 2.f, 2.f});
    for (auto _ : state) benchmark::DoNotOptimize(m * m.Inverse());
}
BENCHMARK(BM_TrsTimesInverse);

static void BM_MultiplyPoint(benchmark::State& state) {
    const Matrix4x4 mvp = Matrix4x4::Perspective(60.f, 1.5f, 0.3f, 100.f) *
                          Matrix4x4::TRS({0.f, 0.f, -10.f}, Quaternion::Identity(), Vector3::One());
    Vector3 p(1.f, 2.f, 3.f);
    for (auto _ : state) {
        // The projected point feeds the next pass, and the added offset changes it again before it
        // is reused.
        p = mvp.MultiplyPoint(p) + Vector3(1.f, 2.f, 3.f);
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(BM_MultiplyPoint);

static void BM_RandomRange(benchmark::State& state) {
    // A fixed seed gives each run the same sequence of draws.
    Random::InitState(1);
    for (auto _ : state) benchmark::DoNotOptimize(Random::Range(0, 100) + Random::Range(0.f, 1.f));
}
BENCHMARK(BM_RandomRange);
