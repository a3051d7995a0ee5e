// The route solver's fill walk on generated networks against a plain Dijkstra (binary heap, lazy
// deletion) over the same adjacency arrays, timed in the same run; the ratio is walk / Dijkstra.
// Also: the drain walk, a whole route update of WaterEffectController applying its plan, and the
// timers that update leaves; per pipe these should stay flat from 1k to 100k pipes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <queue>
#include <random>

#include "engine/core/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "foundation/Ioc/ServiceDescriptorExtensions.h"
#include "puzzle/Network/WaterEffectController.h"
#include "puzzle/Pipes/Pipe.h"
#include "puzzle/Route/RouteSolver.h"
#include "services/Hub/ServicesHub.h"
#include "tests/support/World.h"

using namespace Sprocklet::Pipes;

namespace {

// The liquid loop goes nowhere.
struct SilentSounds : Vexo::Services::ISoundsService {
    bool IsMusicEnabled() const override { return false; }
    void SetIsMusicEnabled(bool) override {}
    bool IsSoundEnabled() const override { return false; }
    void SetIsSoundEnabled(bool) override {}
    AudioHandle Play(const std::string&, std::function<void()>) override { return nullptr; }
    void Pause(const AudioHandle&) override {}
    void Unpause(const AudioHandle&) override {}
    void Stop(const AudioHandle&) override {}
    void PauseMusic() override {}
    void UnpauseMusic() override {}
    void MuteAll(const std::string&) override {}
    void UnmuteAll(const std::string&) override {}
};

ENGINE_REGISTER_TYPE_INLINE(SilentSounds) {
    r.Interface<Vexo::Services::ISoundsService>();
}

// A connected random network: a spanning tree plus extra joins to about three neighbours per pipe,
// lengths 1 to 3, one pipe in twenty a converter. Each pipe has one joint per join plus an open one.
struct Generated {
    RouteNetwork net;
    std::vector<std::pair<int, int>> edges;
    int source = 0;
};

Generated Generate(int pipes, unsigned seed = 7) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> length(1.f, 3.f);
    Generated g;
    g.edges.reserve(static_cast<size_t>(pipes) * 3 / 2);
    for (int i = 1; i < pipes; ++i) g.edges.emplace_back(static_cast<int>(rng() % static_cast<unsigned>(i)), i);
    const int extra = pipes / 2;
    for (int k = 0; k < extra; ++k) {
        const int a = static_cast<int>(rng() % static_cast<unsigned>(pipes));
        const int b = static_cast<int>(rng() % static_cast<unsigned>(pipes));
        if (a != b) g.edges.emplace_back(a, b);
    }
    g.net.pipes.resize(static_cast<size_t>(pipes));
    for (int i = 0; i < pipes; ++i) {
        auto& p = g.net.pipes[static_cast<size_t>(i)];
        p.length = length(rng);
        if (i == 0)
            p.liquidConverter = LiquidType::Water;
        else if (rng() % 20 == 0) {
            p.liquidConverter = LiquidType::Acid;
            p.kind = RouteNetwork::PipeKind::Converter;
        }
    }
    auto addJoint = [&](int pipe, bool connected) {
        const int j = static_cast<int>(g.net.joints.size());
        RouteNetwork::JointNode node;
        node.connected = connected;
        g.net.joints.push_back(node);
        g.net.pipes[static_cast<size_t>(pipe)].joints.push_back(j);
        return j;
    };
    for (int i = 0; i < pipes; ++i) addJoint(i, false);
    for (auto [a, b] : g.edges) {
        const int ja = addJoint(a, true), jb = addJoint(b, true);
        auto& pa = g.net.pipes[static_cast<size_t>(a)];
        auto& pb = g.net.pipes[static_cast<size_t>(b)];
        pa.nearPipes.push_back(b);
        pa.connectorsInfo.emplace_back(jb, b);
        pb.nearPipes.push_back(a);
        pb.connectorsInfo.emplace_back(ja, a);
    }
    g.net.AssignOwners();
    return g;
}

// Distance to each pipe's start, over the same arrays.
float Dijkstra(const RouteNetwork& net, int source, std::vector<float>& dist) {
    using Item = std::pair<float, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> heap;
    dist.assign(net.pipes.size(), std::numeric_limits<float>::infinity());
    dist[static_cast<size_t>(source)] = 0.f;
    heap.emplace(0.f, source);
    float sum = 0.f;
    while (!heap.empty()) {
        auto [d, u] = heap.top();
        heap.pop();
        if (d > dist[static_cast<size_t>(u)]) continue;
        sum += d;
        const auto& p = net.pipes[static_cast<size_t>(u)];
        const float far = d + p.length;
        for (int v : p.nearPipes)
            if (far < dist[static_cast<size_t>(v)]) {
                dist[static_cast<size_t>(v)] = far;
                heap.emplace(far, v);
            }
    }
    return sum;
}

// Time per pipe of the whole iteration (the unit shown with it).
void PerPipe(benchmark::State& state) {
    state.counters["per_pipe"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void FillWalkVsDijkstra(benchmark::State& state) {
    Generated g = Generate(static_cast<int>(state.range(0)));
    const auto empty = g.net.joints;
    RouteSolver solver;
    std::vector<char> pending(g.net.pipes.size(), 0);
    std::vector<float> dist;
    double walkNs = 0, dijkstraNs = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        // The network empty again, so every pipe changes liquid (not timed: Dijkstra has no state to reset).
        std::copy(empty.begin(), empty.end(), g.net.joints.begin());
        std::fill(pending.begin(), pending.end(), 0);
        auto t0 = Clock::now();
        const RoutePlan& plan = solver.GetActiveConnectors(g.net, 0, pending, 2.f);
        benchmark::DoNotOptimize(plan.pipes.data());
        auto t1 = Clock::now();
        benchmark::DoNotOptimize(Dijkstra(g.net, 0, dist));
        auto t2 = Clock::now();
        walkNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        dijkstraNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["walk_us"] = walkNs / n / 1000.0;
    state.counters["dijkstra_us"] = dijkstraNs / n / 1000.0;
    state.counters["ratio"] = walkNs / dijkstraNs;
    const double pipes = static_cast<double>(state.range(0));
    state.counters["walk_per_pipe_us"] = walkNs / n / 1000.0 / pipes;
    state.counters["dijkstra_per_pipe_us"] = dijkstraNs / n / 1000.0 / pipes;
}
// Up to 100k pipes: the plain Dijkstra's own growth per pipe is what memory alone costs a walk at random
// over a network that no longer fits the caches, the yardstick for the route update's rows below.
BENCHMARK(FillWalkVsDijkstra)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void DrainWalk(benchmark::State& state) {
    Generated g = Generate(static_cast<int>(state.range(0)));
    RouteSolver solver;
    std::vector<char> pending(g.net.pipes.size(), 0);
    solver.GetActiveConnectors(g.net, 0, pending, 2.f);
    const auto filled = g.net.joints;
    const int cut = g.net.pipes[g.net.pipes.size() / 2].joints.front();
    for (auto _ : state) {
        std::copy(filled.begin(), filled.end(), g.net.joints.begin());
        std::fill(pending.begin(), pending.end(), 0);
        benchmark::DoNotOptimize(solver.GetInActiveConnectors(g.net, cut, pending, 2.f).pipes.data());
    }
    PerPipe(state);
}
BENCHMARK(DrainWalk)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same network as scene pipes with joints under a segment root, silent sounds and no spout templates.
struct SceneNetwork {
    engine::testing::World world;
    engine::CaptureLog quiet;  // the bench has no spout templates: their lookups log
    Generated g;
    WaterEffectController* solver = nullptr;
    PipesController::PipeList list;
    std::vector<BaseConnector*> joints;
    FinalConnectorsList finals;

    explicit SceneNetwork(int pipes) : g(Generate(pipes)), joints(g.net.joints.size()) {
        Modules::Trellon::Ioc::AddSingletonService<SilentSounds, Vexo::Services::ISoundsService>(
            Vexo::Services::ServicesHub::Instance().Container(), std::make_shared<SilentSounds>());
        auto& root = engine::scene::SceneObject::Create("Segment");
        solver = &root.AddComponent<WaterEffectController>();
        for (size_t p = 0; p < g.net.pipes.size(); ++p) {
            auto& o = root.CreateChild("pipe");
            auto& pipe = o.AddComponent<Pipe>();
            pipe.pipeLength = g.net.pipes[p].length;
            pipe.liquidConverter = g.net.pipes[p].liquidConverter;
            for (int j : g.net.pipes[p].joints) {
                auto& joint = o.CreateChild("joint").AddComponent<BaseConnector>();
                joint.isConnected = g.net.joints[static_cast<size_t>(j)].connected;
                joint.connectorType = ConnectorEffectType::Pipe;
                joints[static_cast<size_t>(j)] = &joint;
                pipe.Connectors.emplace_back(&joint);
            }
            list.emplace_back(&pipe);
        }
        for (size_t p = 0; p < g.net.pipes.size(); ++p) {
            Pipe* pipe = list[p].Get();
            for (int n : g.net.pipes[p].nearPipes) pipe->NearPipes.emplace_back(list[static_cast<size_t>(n)]);
            for (auto [j, owner] : g.net.pipes[p].connectorsInfo)
                pipe->connectorsInfo.Add(joints[static_cast<size_t>(j)], list[static_cast<size_t>(owner)]);
        }
        solver->initialConnector = joints[static_cast<size_t>(g.net.pipes[0].joints.front())];
        // The open joint of one pipe in fifty is a final one; each accepts only an empty pipe, so the
        // segment is never judged and every final check runs to its end.
        for (size_t p = 1; p < g.net.pipes.size(); p += 50)
            finals.Add(joints[static_cast<size_t>(g.net.pipes[p].joints.front())], {LiquidType::None});
        solver->finalConnectors = &finals;
    }

    void Update() { solver->OnWaterRouteUpdated_UpdateWaterEffect(nullptr, &list, nullptr); }
    // Empty again, with no timers left.
    void Clear() {
        for (BaseConnector* j : joints) j->SetLiquid(LiquidType::None);
        solver->Reset();
        engine::tween::KillAll();
    }
};

// One route update per iteration: the walk and applying its plan (every final joint's check is scheduled).
// The level's first update (the final liquids handed to their pipes, the snapshot's tables sized) is
// left out: at 100k pipes there is one iteration, and it alone would be timed with that one-off work.
void RouteUpdateApplying(benchmark::State& state) {
    SceneNetwork net(static_cast<int>(state.range(0)));
    net.Update();
    net.Clear();
    for (auto _ : state) {
        net.Update();
        state.PauseTiming();
        net.Clear();
        state.ResumeTiming();
    }
    PerPipe(state);
}
BENCHMARK(RouteUpdateApplying)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The timers a route update leaves: four seconds of frames run the fills, spouts and final checks.
// A smaller network is reached sooner, so more of it spouts within the four seconds (spouts_per_pipe):
// its figure per pipe holds more work.
void RouteTimersFourSeconds(benchmark::State& state) {
    SceneNetwork net(static_cast<int>(state.range(0)));
    net.Update();
    net.Clear();
    double spouts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        net.Update();
        state.ResumeTiming();
        net.world.Advance(4.0);
        state.PauseTiming();
        spouts += static_cast<double>(net.solver->waterEffects.size());
        net.Clear();
        state.ResumeTiming();
    }
    PerPipe(state);
    state.counters["spouts_per_pipe"] =
        spouts / static_cast<double>(state.iterations()) / static_cast<double>(state.range(0));
}
BENCHMARK(RouteTimersFourSeconds)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
