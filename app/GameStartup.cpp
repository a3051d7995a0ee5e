/*
 * Binds what the game needs before its main scene loads, from audio and level services to the
 * consent gate and the flow factory. The lookups before registration leave services that are
 * already bound in place.
 */
#include "app/GameStartup.h"

#include "app/GameLevelUi.h"
#include "app/RunTrace.h"
#include "app/UserConsentGate.h"
#include "audio/Hub/AudioServicesRegistration.h"
#include "audio/Services/SoundsServiceImpl.h"
#include "builder/Ui/BuilderUiBindings.h"
#include "foundation/General/Services.h"
#include "level/Host/LevelServices.h"
#include "level/Startup/StartupBindings.h"
#include "meta/Roulette/RouletteAvailability.h"
#include "screens/Flow/GameFlowGraphParts.h"
#include "services/Hub/ServicesHub.h"

namespace app {

std::shared_ptr<IFlowGraphParts> MakeGameFlowParts() {
    return std::make_shared<GameFlowGraphParts>();
}

std::shared_ptr<GameFlowFactory> BindGameStartup(RunTrace* trace) {
    auto& hub = Vexo::Services::ServicesHub::Instance();
    // The sound implementation stands for the whole audio set: if it is in the container, none of
    // the set is registered again.
    if (!hub.Container().ContainsImplementation(engine::TypeOf<Vexo::Services::SoundsServiceImpl>()))
        Vexo::Services::RegisterAudioServices(hub);
    Sprocklet::Game::LevelServices::Register(hub);
    using Modules::General::Services;
    if (!Services::GetService<Modules::UiKit::FlowKit::IRouletteAvailability>())
        Services::CreateServiceSingleton<Modules::UiKit::FlowKit::IRouletteAvailability,
                                         Modules::UiKit::RouletteAvailability>(
            std::make_shared<Modules::UiKit::RouletteAvailability>());
    Modules::UiKit::Builder::BindBuilderUi();
    if (!Services::GetService<Sprocklet::Game::ILevelUi>())
        Services::CreateServiceSingleton<Sprocklet::Game::ILevelUi, GameLevelUi>(std::make_shared<GameLevelUi>());

    // Level events are attached right away, while the flow can only be attached once the factory
    // has started it.
    if (trace) trace->AttachLevelEvents();
    auto factory =
        std::make_shared<GameFlowFactory>(&MakeGameFlowParts, [trace](Modules::UiKit::FlowKit::FlowSequencer& flow) {
            // The trace is captured as a plain pointer, so it must outlive the factory returned
            // here.
            if (trace) trace->AttachFlow(flow);
        });
    Sprocklet::Game::StartupBindings::SetConsentGate(std::make_shared<UserConsentGate>());
    Sprocklet::Game::StartupBindings::SetFlowFactory(factory);
    return factory;
}

}  // namespace app
