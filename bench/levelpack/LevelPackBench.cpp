// Frame times of the level pack at 1080 x 1920, drawn off-screen: each kind's first level played by its
// solution script. The levels run once as tests of the play harness (it is a test fixture); each
// kind's mean and worst frame are then reported as one benchmark with manual time.
#include <benchmark/benchmark.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "tests/app/LevelPackWorld.h"

namespace {

std::map<std::string, std::vector<double>>& Frames() {
    static std::map<std::string, std::vector<double>> frames;
    return frames;
}

struct KindLevel {
    const char* kind;
    const char* level;
};

const std::vector<KindLevel>& Kinds() {
    static const std::vector<KindLevel> kinds{
        {"Bathroom", "Bathroom_01"}, {"BathroomHose", "Bathroom_07"},
        {"Fire", "Fire_01"},         {"BBQ", "BBQ_01"},
        {"Gas", "Gas_01"},           {"Pig", "Pig_01"},
        {"Lab", "Lab_01"},           {"Thief", "Thief_01"},
        {"Dungeon", "Dungeon_01"},   {"Sand", "Sand_01"},
        {"Mud", "Mud_01"},
    };
    return kinds;
}

class LevelPackFrames : public LevelPack::LevelPackWorld, public ::testing::WithParamInterface<KindLevel> {};

TEST_P(LevelPackFrames, Play) {
    UseScreen(1080, 1920);
    StartPackLevel(GetParam().level);
    ASSERT_TRUE(Play(GetParam().level));
    Frames()[GetParam().kind] = FrameTimes();
}

INSTANTIATE_TEST_SUITE_P(Pack, LevelPackFrames, ::testing::ValuesIn(Kinds()),
                         [](const auto& info) { return std::string(info.param.kind); });

// The reported time is the mean frame; the counters add the worst one against the 60 fps budget.
void ReportKind(benchmark::State& state, const std::vector<double>& frames) {
    const double sum = std::accumulate(frames.begin(), frames.end(), 0.0);
    const double mean = frames.empty() ? 0.0 : sum / static_cast<double>(frames.size());
    for (auto _ : state) state.SetIterationTime(mean / 1000.0);
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["mean_ms"] = mean;
    const auto worst = std::max_element(frames.begin(), frames.end());
    state.counters["worst_ms"] = frames.empty() ? 0.0 : *worst;
    // Which frame it was (0: the first drawn, which uploads the level's textures).
    state.counters["worst_at"] = frames.empty() ? 0.0 : static_cast<double>(worst - frames.begin());
    state.counters["budget_ms"] = 1000.0 / 60.0;
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    benchmark::Initialize(&argc, argv);
    const int failed = RUN_ALL_TESTS();
    for (const auto& [kind, frames] : Frames())
        benchmark::RegisterBenchmark(("LevelPack/" + kind).c_str(),
                                     [frames = frames](benchmark::State& state) { ReportKind(state, frames); })
            ->UseManualTime()
            ->Iterations(1);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return failed;
}
