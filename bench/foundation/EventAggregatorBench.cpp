// Growth of the event aggregator: adding n subscribers, and one scope disposing of n subscriptions.
// The per-item figure should stay flat from 100 to 10k.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "foundation/Ioc/Events/EventAggregator.h"

using namespace Modules::Trellon::Ioc;

namespace AggregatorBench {
struct Ping : IEvent {};
// No benchmark here publishes a Ping, so the handler only has to satisfy the interface.
struct Listener : IEventSubscriber<Ping> {
    Task OnHandleEventAsync(const Ping&) override { return Task::CompletedTask(); }
};
ENGINE_REGISTER_TYPE_INLINE(Ping) {
    r.Interface<IEvent>();
}
}  // namespace AggregatorBench

using namespace AggregatorBench;

namespace {

// Built before the timed loops and held by the caller throughout, so neither creating nor freeing
// listeners enters the figures.
std::vector<std::shared_ptr<IEventSubscriber<Ping>>> Listeners(int64_t n) {
    std::vector<std::shared_ptr<IEventSubscriber<Ping>>> out;
    for (int64_t i = 0; i < n; ++i) out.push_back(std::make_shared<Listener>());
    return out;
}

void BM_AggregatorAddSubscribers(benchmark::State& state) {
    const auto listeners = Listeners(state.range(0));
    for (auto _ : state) {
        // A new aggregator each time, so every iteration grows from nothing to n subscribers; its
        // construction and destruction are timed as well.
        EventAggregator aggregator;
        for (const auto& l : listeners) aggregator.AddSubscriber<Ping>(l);
        benchmark::DoNotOptimize(aggregator.SubscribersCount());
    }
    // Inverted rate: time / (iterations × n), the time for one subscriber. A figure that climbs
    // with n means adding costs more than linear time.
    state.counters["per_subscriber"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AggregatorAddSubscribers)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_AggregatorScopeDispose(benchmark::State& state) {
    const auto listeners = Listeners(state.range(0));
    // Shared by all iterations, while each one makes its own scope, fills it untimed and disposes
    // of it.
    EventAggregator aggregator;
    for (auto _ : state) {
        state.PauseTiming();
        auto scope = aggregator.CreateScope();
        for (const auto& l : listeners) scope->AddSubscriber<Ping>(l);
        state.ResumeTiming();
        // The scope's own destruction, at the end of the body, also falls in the timed part.
        scope->Dispose();
    }
    state.counters["per_subscription"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AggregatorScopeDispose)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
