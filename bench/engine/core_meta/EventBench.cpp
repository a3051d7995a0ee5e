#include <benchmark/benchmark.h>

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
