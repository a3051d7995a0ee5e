/*
 * Puts three singletons into the hub's container, each under the interface its callers ask for.
 * LevelService goes through a factory because it needs the player data from the provider;
 * InputService and LevelPuzzleHost are made with their default constructors.
 */
#include "level/Host/LevelServices.h"

#include "foundation/Ioc/ServiceDescriptorExtensions.h"
#include "level/Host/LevelPuzzleHost.h"
#include "level/Input/InputService.h"
#include "level/Service/LevelService.h"
#include "services/Hub/ServicesHub.h"

namespace Sprocklet::Game {

namespace Ioc = Modules::Trellon::Ioc;

namespace {

std::shared_ptr<Vexo::Services::LevelService> MakeLevelService(Ioc::IServiceProvider& provider) {
    return std::make_shared<Vexo::Services::LevelService>(
        Ioc::GetService<Vexo::Services::IPlayerDataService>(provider));
}

}  // namespace

void LevelServices::Register(Vexo::Services::ServicesHub& hub) {
    auto& container = hub.Container();
    // The level service stands for all three: they are registered together, so finding it means a
    // repeated call has nothing to add.
    if (container.ContainsImplementation(engine::TypeOf<Vexo::Services::LevelService>())) return;
    Ioc::AddSingletonService<Vexo::Services::LevelService, Vexo::Services::ILevelService>(
        container, Ioc::TypedFactory<Vexo::Services::LevelService>(&MakeLevelService));
    Ioc::AddSingletonService<Sprocklet::Input::InputService, Sprocklet::Input::IInputService>(container);
    Ioc::AddSingletonService<LevelPuzzleHost, Sprocklet::Pipes::IPuzzleHost>(container);
}

}  // namespace Sprocklet::Game
