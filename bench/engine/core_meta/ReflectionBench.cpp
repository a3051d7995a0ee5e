#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/meta/TypeRegistry.h"

namespace BenchTypes {

struct PoolState {
    int reserved = 0;
    int selected = 0;
    std::string received;
};

ENGINE_REGISTER_TYPE_INLINE(PoolState) {
    r.Name("BenchTypes.PoolState").Field("reserved", &PoolState::reserved).Field("selected", &PoolState::selected);
    r.Field("received", &PoolState::received);
}

}  // namespace BenchTypes

namespace {

using BenchTypes::PoolState;

// Reading an int field through the registry, the JSON writer's inner loop.
void BM_FieldGetInt(benchmark::State& state) {
    const engine::FieldInfo* field = engine::TypeOf<PoolState>().Info().FindField("selected");
    PoolState s;
    for (auto _ : state) {
        engine::Any v = field->Get(&s);
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_FieldGetInt);

// Writing an int field, the JSON reader's inner loop.
void BM_FieldSetInt(benchmark::State& state) {
    const engine::FieldInfo* field = engine::TypeOf<PoolState>().Info().FindField("selected");
    PoolState s;
    const engine::Any value(42);
    for (auto _ : state) {
        field->Set(&s, value);
        benchmark::DoNotOptimize(s.selected);
    }
}
BENCHMARK(BM_FieldSetInt);

// Finding the field by name and writing a string, as a reader does per member.
void BM_FieldFindAndSetString(benchmark::State& state) {
    const engine::TypeInfo& info = engine::TypeOf<PoolState>().Info();
    PoolState s;
    const engine::Any value(std::string("1_1_1"));
    for (auto _ : state) {
        info.FindField("received")->Set(&s, value);
        benchmark::DoNotOptimize(s.received);
    }
}
BENCHMARK(BM_FieldFindAndSetString);

}  // namespace
