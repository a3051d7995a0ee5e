#include "showcase/ui/GameFlow/GameFlowShowcase.h"

#include "audio/Sound/SoundManager.h"
#include "engine/core/base/Log.h"
#include "foundation/General/Services.h"
#include "foundation/Ioc/ServiceDescriptorExtensions.h"
#include "foundation/Statistics/StatisticsManager.h"
#include "services/Hub/ServicesHub.h"
#include "showcase/ui/GameFlow/ShowcaseFlowParts.h"
#include "showcase/ui/GameFlow/ShowcaseLevelServices.h"
#include "showcase/ui/ShowcaseAdvertisingManager.h"
#include "ui/GameFlow/GameFlowStart.h"
#include "ui/UiKit/Managers/UiManager.h"

namespace Modules::UiKit::Dev {

ENGINE_REGISTER_TYPE(GameFlowShowcase) {
    r.Name("Modules.UiKit.Dev.GameFlowShowcase").Base<engine::scene::Component>();
    r.Field("uiRootBlueprint", &GameFlowShowcase::uiRootBlueprint)
        .Field("soundManagerBlueprint", &GameFlowShowcase::soundManagerBlueprint)
        .Field("progressMapData", &GameFlowShowcase::progressMapData);
}

void GameFlowShowcase::OnFirstFrame() {
    StartServices();
    if (!UiManager::Instance()) {
        engine::Log::Error("Flow showcase: no UI root is running; the flow is not started.");
        return;
    }
    RegisterLevelStandIns();
    // The parts ask for the sequencer through this function because it is assigned only after
    // Start() returns. The reference yields null once the component is gone.
    auto parts = std::make_shared<ShowcaseFlowParts>([self = engine::Ref<GameFlowShowcase>(this)] {
        return self ? static_cast<FlowKit::ISequencer*>(self->Flow()) : nullptr;
    });
    // Set before the next line, which moves `parts` away and leaves it empty.
    parts->progressMapData = progressMapData;
    GameFlowStart::Register(std::make_shared<ShowcaseGameRoot>(), std::move(parts));
    sequencer = GameFlowStart::Start(nullptr);
}

void GameFlowShowcase::StartServices() {
    using General::InitializationQueue::InitializationQueue;
    if (!General::Services::AdvertisingManager())
        General::Services::CreateService<General::Abstraction::IAdvertisingManager, ShowcaseAdvertisingManager>(
            std::make_shared<ShowcaseAdvertisingManager>())
            .AsSingleton();
    queue = std::make_shared<InitializationQueue>();
    if (!General::Services::StatisticsManager()) queue->AddService<General::StatisticsManager>();
    // Sound and the UI root need their blueprint as well as an empty place, so a scene may leave
    // either one unassigned.
    if (soundManagerBlueprint && !General::Services::SoundManager())
        queue->AddService<Sound::SoundManager>(soundManagerBlueprint);
    if (uiRootBlueprint && !UiManager::Instance()) queue->AddService<UiManager>(uiRootBlueprint);
    // In place before Apply() so that no failure during the start goes unreported; the handler
    // logs and does not stop the flow itself.
    queue->SetOnError([](const engine::ObjectPtr& service, General::ServicesInitialization::InitializationStatus) {
        engine::Log::Error("Flow showcase: a service failed to start: " + service.Type().FullName());
    });
    queue->Apply();
}

// Must run before the flow starts, since a state may ask the container for the level service as
// soon as it is entered.
void GameFlowShowcase::RegisterLevelStandIns() {
    auto& container = Vexo::Services::ServicesHub::Instance().Container();
    if (!Trellon::Ioc::GetService<Vexo::Services::ILevelService>(container))
        Trellon::Ioc::AddSingletonService<ShowcaseLevelService, Vexo::Services::ILevelService>(
            container, std::make_shared<ShowcaseLevelService>());
    if (!Trellon::Ioc::GetService<Sprocklet::Input::IInputService>(container))
        Trellon::Ioc::AddSingletonService<ShowcaseInputService, Sprocklet::Input::IInputService>(
            container, std::make_shared<ShowcaseInputService>());
}

}  // namespace Modules::UiKit::Dev
