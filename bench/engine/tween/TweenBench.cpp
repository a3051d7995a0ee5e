// Per-frame cost of the tween manager: many float tweens, and transform moves in a scene world.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "engine/core/base/Clock.h"
#include "engine/core/base/FrameHooks.h"
#include "engine/core/base/Time.h"
#include "engine/scene/Runtime.h"
#include "tests/support/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace engine;
using namespace engine::tween;

void ReportPerTween(benchmark::State& state, int count) {
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_tween"] = benchmark::Counter(static_cast<double>(state.iterations()) * count * 1e-9,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void FloatTweens(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Clock::UseVirtual();
    Systems::Reset();
    Time::Loop::Reset();
    std::vector<float> values(count);
    for (int i = 0; i < count; ++i) {
        float* v = &values[i];
        To(
            Owner::Global(), [v] { return *v; }, [v](float x) { *v = x; }, 1.f, 1.f + (i % 7))
            .SetLoops(-1, LoopType::Yoyo);
    }
    auto& manager = TweenManager::Instance();
    for (auto _ : state) {
        Time::Loop::BeginFrame(1.f / 60.f);
        manager.Update(UpdateType::Normal);
        benchmark::DoNotOptimize(values.data());
    }
    ReportPerTween(state, count);
    Systems::Reset();
}
BENCHMARK(FloatTweens)->Arg(10000)->Arg(1000);

void TransformMoves(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::testing::World world;
    for (int i = 0; i < count; ++i) {
        auto& t = world.Runtime().CreateObject().GetTransform();
        LocalMove(t, Vector3(1.f, 2.f, 3.f), 1.f + (i % 5)).SetLoops(-1, LoopType::Yoyo);
    }
    auto& manager = TweenManager::Instance();
    for (auto _ : state) {
        Time::Loop::BeginFrame(1.f / 60.f);
        manager.Update(UpdateType::Normal);
    }
    ReportPerTween(state, count);
}
BENCHMARK(TransformMoves)->Arg(2000);

}  // namespace

namespace {
// Floor of the engine's speed: the same number of bare setter calls through std::function.
void BareSetterCalls(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<float> values(count);
    std::vector<std::function<void(float)>> setters;
    for (int i = 0; i < count; ++i) setters.emplace_back([v = &values[i]](float x) { *v = x; });
    float t = 0.f;
    for (auto _ : state) {
        t += 0.001f;
        for (auto& s : setters) s(t);
        benchmark::DoNotOptimize(values.data());
    }
    ReportPerTween(state, count);
}
BENCHMARK(BareSetterCalls)->Arg(10000);
}  // namespace
