// Per-frame cost of the tween manager: many float tweens, and transform moves in a scene world.
#include <benchmark/benchmark.h>

#include <ctime>
#include <functional>
#include <vector>

#include "engine/core/base/Clock.h"
#include "engine/core/base/FrameHooks.h"
#include "engine/core/base/Time.h"
#include "engine/scene/Runtime.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "tests/support/World.h"

namespace {

using namespace engine;
using namespace engine::tween;

// CPU time of the timed loop per item, in ns. Timed here: a rate counter would print as seconds.
class PerTween {
public:
    explicit PerTween(benchmark::State& state) : state_(state), start_(std::clock()) {}
    void Report(int count) const {
        const double items = static_cast<double>(state_.iterations()) * count;
        const double ns = static_cast<double>(std::clock() - start_) * 1e9 / CLOCKS_PER_SEC;
        state_.SetItemsProcessed(static_cast<int64_t>(items));
        state_.counters["ns_per_tween"] = items > 0 ? ns / items : 0.0;
    }

private:
    benchmark::State& state_;
    std::clock_t start_;
};

void FreshWorld() {
    Clock::UseVirtual();
    Systems::Reset();
    Time::Loop::Reset();
}

// Endless float tweens of varied lengths, one per value, in a fresh world.
void StartFloatTweens(std::vector<float>& values) {
    FreshWorld();
    for (size_t i = 0; i < values.size(); ++i) {
        float* v = &values[i];
        To(
            Owner::Global(), [v] { return *v; }, [v](float x) { *v = x; }, 1.f, 1.f + (i % 7))
            .SetLoops(-1, LoopType::Yoyo);
    }
}

void FloatTweens(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<float> values(count);
    StartFloatTweens(values);
    auto& manager = TweenManager::Instance();
    const PerTween timer(state);
    for (auto _ : state) {
        Time::Loop::BeginFrame(1.f / 60.f);
        manager.Update(UpdateType::Normal);
        benchmark::DoNotOptimize(values.data());
    }
    timer.Report(count);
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
    const PerTween timer(state);
    for (auto _ : state) {
        Time::Loop::BeginFrame(1.f / 60.f);
        manager.Update(UpdateType::Normal);
    }
    timer.Report(count);
}
BENCHMARK(TransformMoves)->Arg(2000);

}  // namespace

namespace {
// Growth with the number of live tweens: each row's per-item figure should stay flat from 1k to 100k.
constexpr int FramesPerRun = 10;

// n live tweens stepped for a fixed number of frames, a tenth of them ending (and leaving the
// middle of the list) and as many starting every frame.
void TweensLiveStepped(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<float> values(count);
    StartFloatTweens(values);
    auto& manager = TweenManager::Instance();
    int fired = 0;
    const PerTween timer(state);
    for (auto _ : state) {
        for (int f = 0; f < FramesPerRun; ++f) {
            for (int i = 0; i < count / 10; ++i)
                DelayedCall(
                    Owner::Global(), 0.f, [&fired] { ++fired; }, false);
            Time::Loop::BeginFrame(1.f / 60.f);
            manager.Update(UpdateType::Normal);
        }
        benchmark::DoNotOptimize(values.data());
    }
    benchmark::DoNotOptimize(fired);
    timer.Report(count * FramesPerRun);
    Systems::Reset();
}
BENCHMARK(TweensLiveStepped)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// n tweens started, then killed one by one (by handle, by target or by id), then one frame.
void TweensStartedKilled(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const int way = static_cast<int>(state.range(1));
    FreshWorld();
    std::vector<float> values(count);
    std::vector<Tween> handles(count);
    auto& manager = TweenManager::Instance();
    const PerTween timer(state);
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            float* v = &values[i];
            handles[i] = To(
                             Owner::Global(), [v] { return *v; }, [v](float x) { *v = x; }, 1.f, 1.f)
                             .SetTarget(v)
                             .SetId(i);
        }
        // Every other one first, then the rest: kills land in the middle of the list.
        for (int pass = 0; pass < 2; ++pass)
            for (int i = pass; i < count; i += 2) {
                if (way == 0) handles[i].Kill();
                if (way == 1) manager.Kill(&values[i]);
                if (way == 2) manager.Kill(i);
            }
        Time::Loop::BeginFrame(1.f / 60.f);
        manager.Update(UpdateType::Normal);
    }
    timer.Report(count);
    Systems::Reset();
}
BENCHMARK(TweensStartedKilled)
    ->ArgNames({"n", "by"})
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

namespace {
// Floor of the engine's speed: the same number of bare setter calls through std::function.
void BareSetterCalls(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<float> values(count);
    std::vector<std::function<void(float)>> setters;
    for (int i = 0; i < count; ++i) setters.emplace_back([v = &values[i]](float x) { *v = x; });
    float t = 0.f;
    const PerTween timer(state);
    for (auto _ : state) {
        t += 0.001f;
        for (auto& s : setters) s(t);
        benchmark::DoNotOptimize(values.data());
    }
    timer.Report(count);
}
BENCHMARK(BareSetterCalls)->Arg(10000);
}  // namespace
