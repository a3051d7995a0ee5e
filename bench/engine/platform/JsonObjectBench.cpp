// The platform JSON: key lookup in an object of n members (per lookup, should stay flat), parsing
// a large array of objects and a wide object (should grow with the text, not faster).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/content/SerializedDictionary.h"
#include "engine/platform/json/JsonValue.h"

using engine::platform::JsonValue;

namespace {

// Builds keys numbered from 0 with their index as value, and a comma before each member but the
// first: n = 2 gives {"key0":0,"key1":1}, and n = 0 gives {}.
std::string WideObject(int64_t n) {
    std::string text = "{";
    for (int64_t i = 0; i < n; ++i) text += (i ? ",\"key" : "\"key") + std::to_string(i) + "\":" + std::to_string(i);
    return text + "}";
}

// About `bytes` of [{"id":..,"name":"..","tags":[..]},...].
std::string ArrayOfObjects(size_t bytes) {
    std::string text = "[";
    // The size is tested before each append, so the text ends on a whole element and may run
    // slightly past the requested bytes.
    for (int i = 0; text.size() < bytes; ++i)
        text += (i ? ",{\"id\":" : "{\"id\":") + std::to_string(i) + ",\"name\":\"item" + std::to_string(i) +
                "\",\"tags\":[1,2,3],\"on\":true}";
    return text + "]";
}

void BM_JsonObjectLookup(benchmark::State& state) {
    const int64_t n = state.range(0);
    const JsonValue doc = JsonValue::Parse(WideObject(n));
    std::vector<std::string> keys;
    // 7919 is a prime that does not divide the sizes used, so each key appears exactly once in
    // scattered order: n = 100 gives key0, key19, key38 and so on. A size that is a multiple of
    // 7919 would yield only key0.
    for (int64_t i = 0; i < n; ++i) keys.push_back("key" + std::to_string((i * 7919) % n));
    // One iteration looks up all n keys, which is why the counter below divides by n. The keys are
    // built beforehand, so string formatting is not timed.
    for (auto _ : state)
        for (const auto& k : keys) benchmark::DoNotOptimize(doc.Find(k));
    state.counters["per_lookup"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_JsonObjectLookup)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_JsonParseArrayOfObjects(benchmark::State& state) {
    // The argument is in mebibytes: 4 << 20 asks for 4194304 bytes.
    const std::string text = ArrayOfObjects(static_cast<size_t>(state.range(0)) << 20);
    for (auto _ : state) benchmark::DoNotOptimize(JsonValue::Parse(text));
    // The real text length is used, not the requested one, so the throughput includes the
    // overshoot of the last element.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_JsonParseArrayOfObjects)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_JsonParseWideObject(benchmark::State& state) {
    const std::string text = WideObject(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(JsonValue::Parse(text));
    state.counters["per_member"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_JsonParseWideObject)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

// A serializable dictionary of n keys, each removed in insertion order.
void BM_SerializedDictionaryRemoveInOrder(benchmark::State& state) {
    const int64_t n = state.range(0);
    for (auto _ : state) {
        // Each pass empties the dictionary, so it has to be refilled, and pausing keeps that
        // refill out of the removal time.
        state.PauseTiming();
        engine::content::SerializedDictionary<int, int> d;
        for (int i = 0; i < n; ++i) d.Set(i, i);
        state.ResumeTiming();
        for (int i = 0; i < n; ++i) d.Remove(i);
        benchmark::DoNotOptimize(d.Count());
    }
    state.counters["per_key"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SerializedDictionaryRemoveInOrder)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
