// The built-in JSON reader and writer against nlohmann::json on the same texts. Each benchmark runs
// both sides in every iteration and reports their times and the speed-up (nlohmann time / ours).
#include <benchmark/benchmark.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "foundation/Json/Json.h"

namespace BenchTypes {

// The rewards pool's saved state as the game keeps it.
struct PoolState {
    Ondrel::Dictionary<std::string, std::string> reserved;
    Ondrel::Dictionary<std::string, std::string> selected;
    std::vector<std::string> received;
    std::vector<std::string> skipped;
    Ondrel::Dictionary<std::string, int> loops;
};
ENGINE_REGISTER_TYPE(PoolState) {
    r.Name("BenchTypes.PoolState").Field("reserved", &PoolState::reserved).Field("selected", &PoolState::selected);
    r.Field("received", &PoolState::received).Field("skipped", &PoolState::skipped).Field("loops", &PoolState::loops);
}

// nlohmann's side of the same shape (its maps are ordered by key, which the comparison ignores).
struct NlohmannPoolState {
    std::map<std::string, std::string> reserved, selected;
    std::vector<std::string> received, skipped;
    std::map<std::string, int> loops;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(NlohmannPoolState, reserved, selected, received, skipped, loops)

}  // namespace BenchTypes

namespace {

using Clock = std::chrono::steady_clock;
using engine::Any;

// A mixed document of about 600 KB: records with strings (some escaped or non-ASCII), ints, floats,
// booleans, nulls, nested objects and arrays.
std::string MixedDocument() {
    std::mt19937 random(42);
    const char* words[] = {"valve", "pipe", "hose", "pin", "outlet", "water", "acid", "foam", "caf\xC3\xA9",
                           "tab\\there", "quote\\\"d", "path/to/asset.png"};
    std::string text = "{\"version\":3,\"records\":[";
    for (int i = 0; text.size() < 600 * 1024; ++i) {
        if (i) text += ',';
        text += "{\"id\":" + std::to_string(i) + ",\"name\":\"" + words[random() % 12] + "_" + std::to_string(i) +
                "\",\"ratio\":" + std::to_string((random() % 100000) / 1000.0) + ",\"isOn\":" +
                (random() % 2 ? "true" : "false") + ",\"note\":null,\"position\":{\"x\":" +
                std::to_string(static_cast<int>(random() % 2000) - 1000) + ".5,\"y\":" +
                std::to_string(random() % 500) + ".25},\"tags\":[\"" + words[random() % 12] + "\",\"" +
                words[random() % 12] + "\"],\"levels\":[" + std::to_string(random() % 10) + "," +
                std::to_string(random() % 100) + "," + std::to_string(random() % 1000) + "]}";
    }
    text += "]}";
    return text;
}

// The stored state shapes: the "guids" table and the rewards pool's saved state.
std::string GuidsDocument() {
    std::mt19937 random(7);
    std::string text = "{";
    for (int i = 0; i < 3000; ++i) {
        if (i) text += ',';
        char guid[33];
        for (int k = 0; k < 32; ++k) guid[k] = "0123456789abcdef"[random() % 16];
        guid[32] = 0;
        text += std::string("\"") + guid + "\":\"Assets/Resources/Items/item_" + std::to_string(i) + ".prefab\"";
    }
    return text + "}";
}

std::string PoolStateDocument() {
    // Appended piece by piece (a concatenated temporary trips a false -Wrestrict in GCC 12).
    std::string text = "{\"reserved\":{";
    for (int i = 0; i < 8; ++i) {
        if (i) text += ',';
        text += "\"roulette_";
        text += std::to_string(i);
        text += "\":\"skin_";
        text += std::to_string(i);
        text += '"';
    }
    text += "},\"selected\":{\"AllPlumbers\":\"plumber_plumber\",\"AllConnectors\":\"connector_default\"},\"received\":[";
    for (int i = 0; i < 60; ++i) {
        if (i) text += ',';
        text += "\"item_";
        text += std::to_string(i);
        text += '"';
    }
    text += "],\"skipped\":[\"item_3\",\"item_9\"],\"loops\":{\"chest_room\":2,\"single_chest\":0,\"power_meter_1\":4}}";
    return text;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

template <class Ours, class Theirs>
void Compare(benchmark::State& state, std::size_t bytes, Ours ours, Theirs theirs) {
    Clock::duration oursTime{}, theirsTime{};
    for (auto _ : state) {
        auto start = Clock::now();
        ours();
        auto middle = Clock::now();
        theirs();
        auto end = Clock::now();
        oursTime += middle - start;
        theirsTime += end - middle;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_us"] = Seconds(oursTime) / n * 1e6;
    state.counters["nlohmann_us"] = Seconds(theirsTime) / n * 1e6;
    state.counters["speedup"] = Seconds(theirsTime) / Seconds(oursTime);
    state.counters["ours_MBps"] = static_cast<double>(bytes) * n / Seconds(oursTime) / 1e6;
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations() * 2);
}

void BM_ParsePlain(benchmark::State& state, const std::string& text) {
    Compare(
        state, text.size(),
        [&] { benchmark::DoNotOptimize(Ondrel::Json::Deserialize(text, engine::TypeOf<Any>())); },
        [&] { benchmark::DoNotOptimize(nlohmann::json::parse(text)); });
}

void BM_WritePlain(benchmark::State& state, const std::string& text) {
    const Any ours = Ondrel::Json::Deserialize(text, engine::TypeOf<Any>());
    const nlohmann::json theirs = nlohmann::json::parse(text);
    Compare(
        state, text.size(), [&] { benchmark::DoNotOptimize(Ondrel::Json::Serialize(ours)); },
        [&] { benchmark::DoNotOptimize(theirs.dump()); });
}

// Typed reads: ours straight into the target map; theirs parsed and then converted.
void BM_ParseGuidsTable(benchmark::State& state) {
    const std::string text = GuidsDocument();
    using Table = std::map<std::string, std::string>;
    Compare(
        state, text.size(), [&] { benchmark::DoNotOptimize(Ondrel::Json::Deserialize<Table>(text)); },
        [&] { benchmark::DoNotOptimize(nlohmann::json::parse(text).get<Table>()); });
}

void BM_WriteGuidsTable(benchmark::State& state) {
    const std::string text = GuidsDocument();
    const auto table = Ondrel::Json::Deserialize<std::map<std::string, std::string>>(text);
    Compare(
        state, text.size(), [&] { benchmark::DoNotOptimize(Ondrel::Json::Serialize(table)); },
        [&] { benchmark::DoNotOptimize(nlohmann::json(table).dump()); });
}

void BM_PoolStateTyped(benchmark::State& state, bool isWrite) {
    const std::string text = PoolStateDocument();
    const auto ours = Ondrel::Json::Deserialize<BenchTypes::PoolState>(text);
    const auto theirs = nlohmann::json::parse(text).get<BenchTypes::NlohmannPoolState>();
    if (isWrite) {
        Compare(
            state, text.size(), [&] { benchmark::DoNotOptimize(Ondrel::Json::Serialize(ours)); },
            [&] { benchmark::DoNotOptimize(nlohmann::json(theirs).dump()); });
    } else {
        Compare(
            state, text.size(), [&] { benchmark::DoNotOptimize(Ondrel::Json::Deserialize<BenchTypes::PoolState>(text)); },
            [&] { benchmark::DoNotOptimize(nlohmann::json::parse(text).get<BenchTypes::NlohmannPoolState>()); });
    }
}

const std::string& Mixed() {
    static const std::string text = MixedDocument();
    return text;
}
const std::string& PoolState() {
    static const std::string text = PoolStateDocument();
    return text;
}

}  // namespace

BENCHMARK_CAPTURE(BM_ParsePlain, mixed_600k, Mixed())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WritePlain, mixed_600k, Mixed())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ParsePlain, pool_state, PoolState());
BENCHMARK_CAPTURE(BM_WritePlain, pool_state, PoolState());
BENCHMARK_CAPTURE(BM_PoolStateTyped, parse, false);
BENCHMARK_CAPTURE(BM_PoolStateTyped, write, true);
BENCHMARK(BM_ParseGuidsTable)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteGuidsTable)->Unit(benchmark::kMicrosecond);

