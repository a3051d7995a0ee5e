#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/core/base/Lifetime.h"
#include "engine/core/meta/Event.h"

namespace {

struct Listener {
    int sum = 0;
    void OnValue(int v) { sum += v; }
};

// Raising with n member-function subscribers, the common case of game events.
void BM_EventRaise(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<Listener> listeners(static_cast<std::size_t>(n));
    engine::Event<int> evt;
    for (auto& l : listeners) evt.AddUnowned(&l, &Listener::OnValue);
    for (auto _ : state) evt.Raise(1);
    benchmark::DoNotOptimize(listeners.front().sum);
}
BENCHMARK(BM_EventRaise)->Arg(1)->Arg(10);

// The same with owned subscriptions (each checks its owner before running).
void BM_EventRaiseOwned(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<Listener> listeners(static_cast<std::size_t>(n));
    engine::LifetimeAnchor anchor;
    engine::Event<int> evt;
    for (auto& l : listeners) evt.Add(anchor.GetOwner(), engine::Delegate<void(int)>(&l, &Listener::OnValue));
    for (auto _ : state) evt.Raise(1);
    benchmark::DoNotOptimize(listeners.front().sum);
}
BENCHMARK(BM_EventRaiseOwned)->Arg(1)->Arg(10);

}  // namespace

namespace {

// Seconds per subscriber, so that rows at growing n compare directly (flat when the cost is linear).
void PerItem(benchmark::State& state, std::int64_t items) {
    state.counters["per_item"] = benchmark::Counter(
        static_cast<double>(items), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Adding n owned subscribers (each add sweeps dead ones from time to time, not every time).
void BM_EventAddOwned(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    std::vector<Listener> listeners(n);
    engine::LifetimeAnchor anchor;
    for (auto _ : state) {
        engine::Event<int> evt;
        for (auto& l : listeners) evt.Add(anchor.GetOwner(), engine::Delegate<void(int)>(&l, &Listener::OnValue));
        benchmark::DoNotOptimize(evt);
    }
    PerItem(state, state.range(0));
}
BENCHMARK(BM_EventAddOwned)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Removing n subscribers oldest first: each removal finds the last equal entry.
void BM_EventRemoveOldestFirst(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    std::vector<Listener> listeners(n);
    for (auto _ : state) {
        state.PauseTiming();
        engine::Event<int> evt;
        for (auto& l : listeners) evt.AddUnowned(&l, &Listener::OnValue);
        state.ResumeTiming();
        for (auto& l : listeners) evt.Remove(&l, &Listener::OnValue);
        benchmark::DoNotOptimize(evt);
    }
    PerItem(state, state.range(0));
}
BENCHMARK(BM_EventRemoveOldestFirst)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
