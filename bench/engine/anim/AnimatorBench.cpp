// Per-frame cost of the animation phase: animators looping a three-curve clip on a child, with a
// parameter-driven transition checked every frame, and legacy players doing the same.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Scene.h"
#include "tests/support/World.h"

namespace {

using namespace engine;
using namespace engine::anim;

// The three curves run over one second from time 0 to 1, and looping keeps them moving for as long
// as the benchmark steps. Their path, Body, has to match the child name created in both
// benchmarks.
std::shared_ptr<AnimationClip> Bounce() {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Bounce";
    clip->wrapMode = AnimationWrapMode::Loop;
    clip->SetCurve("Body", "position.y", AnimationCurve::EaseInOut(0, 0, 1, 2));
    clip->SetCurve("Body", "rotation.z", AnimationCurve::Linear(0, 0, 1, 360));
    clip->SetCurve("Body", "scale.x", AnimationCurve::EaseInOut(0, 1, 1, 1.5f));
    return clip;
}

void ReportPerItem(benchmark::State& state, int count) {
    state.SetItemsProcessed(state.iterations() * count);
    // A rate divides the value by elapsed seconds, and the inversion turns it into time per item.
    // For 1,000 iterations of 500 items in 0.05 s: 0.0005 / 0.05 = 0.01, inverted to 100 ns.
    state.counters["ns_per_item"] = benchmark::Counter(static_cast<double>(state.iterations()) * count * 1e-9,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void Animators(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    testing::World world;
    auto controller = std::make_shared<RuntimeAnimatorController>();
    controller->parameters = {{"stop", AnimatorControllerParameterType::Bool}};
    AnimatorState idle, stopped;
    idle.name = "Idle";
    idle.clip = Bounce();
    // Nothing here sets stop, so the condition is tested without the benchmark asking for the
    // change to Stopped.
    idle.transitions.push_back({"Stopped", {{AnimatorConditionMode::If, "stop"}}});
    stopped.name = "Stopped";
    controller->states = {idle, stopped};
    for (int i = 0; i < count; ++i) {
        auto& o = scene::SceneObject::Create("Character");
        o.CreateChild("Body");
        o.AddComponent<Animator>().SetController(controller);
    }
    // One step before the timed loop keeps first-frame work out of the result.
    world.Step();
    for (auto _ : state) world.Step();
    ReportPerItem(state, count);
}
BENCHMARK(Animators)->Arg(500);

void LegacyPlayers(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    testing::World world;
    // The players share this one clip, so building its curves is not repeated per object.
    const auto clip = Bounce();
    for (int i = 0; i < count; ++i) {
        auto& o = scene::SceneObject::Create("Prop");
        o.CreateChild("Body");
        auto& player = o.AddComponent<Animation>();
        player.SetClip(clip);
        player.Play();
    }
    world.Step();
    for (auto _ : state) world.Step();
    ReportPerItem(state, count);
}
BENCHMARK(LegacyPlayers)->Arg(500);

}  // namespace
