// The "guids" table is read on the main thread before the first scene, by the game's JSON reader
// straight into the string-to-string table. The platform JSON tree (an ordered object, linear per
// member) is the baseline.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "engine/platform/files/Files.h"
#include "engine/platform/json/JsonValue.h"
#include "foundation/Json/Json.h"
#include "util/Assets/GUIDMapper.h"

using Modules::General::HelperClasses::GUIDMapper;

namespace {

std::string MakeTable(int entries) {
    std::mt19937_64 random(5);
    std::string text = "{";
    char guid[33];
    for (int i = 0; i < entries; ++i) {
        std::snprintf(guid, sizeof guid, "%016llx%016llx", static_cast<unsigned long long>(random()),
                      static_cast<unsigned long long>(random()));
        if (i) text += ",\n";
        text += "\"" + std::string(guid) + "\":\"Assets/Game/Resources/Folder" + std::to_string(i % 97) + "/Asset_" +
                std::to_string(i) + ".prefab\"";
    }
    text += "}";
    return text;
}

const std::string& Table50k() {
    static const std::string text = MakeTable(50000);
    return text;
}

}  // namespace

static void BM_GuidsTable50kRead(benchmark::State& state) {
    const std::string& text = Table50k();
    for (auto _ : state) {
        auto table = Ondrel::Json::ReadGuidTable(text);
        benchmark::DoNotOptimize(table.size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_GuidsTable50kRead)->Unit(benchmark::kMillisecond);

// The whole start-up read: the file from the streaming-assets folder into the run's table.
static void BM_GuidsTable50kParseFromFile(benchmark::State& state) {
    namespace fs = std::filesystem;
    const std::string folder = (fs::temp_directory_path() / "bench_guids_table").string();
    engine::platform::Files::WriteAllText(folder + "/guids", Table50k());
    const std::string previous = engine::platform::Files::StreamingAssetsPath();
    engine::platform::Files::SetStreamingAssetsPath(folder);
    GUIDMapper::SetTableReader(&Ondrel::Json::ReadGuidTable);
    for (auto _ : state) {
        GUIDMapper::Reset();
        GUIDMapper::Parse();
        benchmark::DoNotOptimize(GUIDMapper::Count());
    }
    if (GUIDMapper::Count() != 50000) state.SkipWithError("the table did not read whole");
    engine::platform::Files::SetStreamingAssetsPath(previous);
    GUIDMapper::Reset();
    fs::remove_all(folder);
}
BENCHMARK(BM_GuidsTable50kParseFromFile)->Unit(benchmark::kMillisecond);

// The baseline: the same text through the platform JSON tree.
static void BM_GuidsTable50kPlatformJsonTree(benchmark::State& state) {
    const std::string& text = Table50k();
    for (auto _ : state) {
        auto root = engine::platform::JsonValue::Parse(text);
        benchmark::DoNotOptimize(root.Size());
    }
}
BENCHMARK(BM_GuidsTable50kPlatformJsonTree)->Unit(benchmark::kMillisecond)->Iterations(1);
