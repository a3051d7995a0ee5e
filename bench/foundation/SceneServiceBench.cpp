/*
 * Measures GetService for an interface bound to a component that lives in a scene, with the
 * container set up once before the loop.
 */
#include <benchmark/benchmark.h>

#include "engine/scene/Scene.h"
#include "foundation/Ioc/RunaFluentDescriptor.h"
#include "foundation/Ioc/ServiceContainer.h"
#include "foundation/Ioc/ServiceProviderExtension.h"
#include "tests/support/World.h"

using namespace Modules::Trellon::Ioc;

namespace SceneServiceBench {
struct IPlayer {
    virtual ~IPlayer() = default;
};
struct Player : engine::scene::Component, IPlayer {};
// Declares IPlayer as an interface of Player, the one BindTo names below.
ENGINE_REGISTER_TYPE_INLINE(Player) {
    r.Base<engine::scene::Component>().Interface<IPlayer>();
}
}  // namespace SceneServiceBench

using namespace SceneServiceBench;

namespace {
// A live component registered as the service: each lookup also asks whether it still lives.
void ResolveSceneService(benchmark::State& state) {
    // Declared before the container and so destroyed after it: the registered instance belongs to
    // a scene object that must be there for each lookup.
    engine::testing::World world;
    Player& player = engine::scene::SceneObject::Create("Player").AddComponent<Player>();
    ServiceContainer container;
    RunaFluentDescriptorExtensions::CreateRunaService<Player>(container)
        .SetImplementationInstance(player)
        .SetUseInstance()
        .BindTo<IPlayer>()
        .AsSingleton();
    for (auto _ : state) benchmark::DoNotOptimize(GetService<IPlayer>(container));
}
}  // namespace

BENCHMARK(ResolveSceneService)->Name("ResolveLiveSceneService");
