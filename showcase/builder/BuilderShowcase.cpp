/*
 * Writes the authored progress into the player preferences, starts the services that are not yet
 * running, then builds a flow of three states and moves it to the one named by entryState. The
 * order matters: the preferences are written before the builder service starts, and the flow is
 * built only once a UI root and a builder service exist. The touch script is installed last, when
 * the builder has been entered. The service queue and the sequencer are kept as members, so they
 * outlive the first frame.
 */
#include "showcase/builder/BuilderShowcase.h"

#include "audio/Hub/AudioServicesRegistration.h"
#include "audio/Sound/SoundManager.h"
#include "builder/Flow/CustomBuilderFlowStates.h"
#include "builder/Service/BuilderServiceAccess.h"
#include "builder/Session/CustomBuilderService.h"
#include "builder/Settings/CustomBuilderSettings.h"
#include "builder/Ui/BuilderUiBindings.h"
#include "engine/core/base/Log.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputDevice.h"
#include "engine/scene/Instantiate.h"
#include "foundation/General/Services.h"
#include "foundation/Statistics/StatisticsManager.h"
#include "foundation/Storage/CustomPlayerPrefs.h"
#include "services/Hub/ServicesHub.h"
#include "showcase/ui/ShowcaseAdvertisingManager.h"
#include "ui/UiKit/Managers/UiManager.h"
#include "ui/UiKit/Money/MoneyWidget.h"

namespace Modules::UiKit::Builder {

using General::Services;
using General::HelperClasses::CustomPlayerPrefs;

ENGINE_REGISTER_TYPE(BuilderShowcase) {
    using C = BuilderShowcase;
    r.Name("Modules.UiKit.Builder.Dev.BuilderShowcase").Base<engine::scene::Component>();
    r.Field("uiRootBlueprint", &C::uiRootBlueprint)
        .Field("soundManagerBlueprint", &C::soundManagerBlueprint)
        .Field("fadeBlueprint", &C::fadeBlueprint)
        .Field("builderServiceBlueprint", &C::builderServiceBlueprint)
        .Field("entryState", &C::entryState)
        .Field("storedFlags", &C::storedFlags)
        .Field("wasBuilderShown", &C::wasBuilderShown)
        .Field("money", &C::money)
        .Field("touchScript", &C::touchScript);
}

// Both checks are needed: the sequencer is null until EnterBuilder gets past its own check, and a
// sequencer may have no current state.
std::string BuilderShowcase::CurrentState() const {
    return sequencer && sequencer->CurrentState() ? sequencer->CurrentState()->StateAlias() : "";
}

void BuilderShowcase::OnFirstFrame() {
    // Listed keys become 1, and keys not listed keep the value they already had.
    for (const std::string& unlocked : storedFlags) CustomPlayerPrefs::SetInt(unlocked, 1);
    // Written even when false, so a true left by an earlier visit does not survive.
    CustomPlayerPrefs::SetBool(std::string(CustomBuilderService::BuilderShowedPrefsKey), wasBuilderShown);
    StartServices();
    EnterBuilder();
    // With an empty script the current input device stays in place.
    if (!touchScript.empty())
        engine::input::Input::SetDevice(engine::input::ScriptedInputDevice::Parse(touchScript, "builder showcase"));
}

void BuilderShowcase::StartServices() {
    // The ad manager is registered directly, ahead of the queue, so it is already there when the
    // queued services start.
    if (!Services::AdvertisingManager())
        Services::CreateService<General::Abstraction::IAdvertisingManager, Dev::ShowcaseAdvertisingManager>(
            std::make_shared<Dev::ShowcaseAdvertisingManager>())
            .AsSingleton();
    if (fadeBlueprint) engine::scene::Instantiate(fadeBlueprint.get(), &GetTransform());
    queue = std::make_shared<General::InitializationQueue::InitializationQueue>();
    // Each service is queued only if none is running, so a scene that already has one keeps it.
    // The blueprint checks let an empty field skip its service.
    if (!Services::StatisticsManager()) queue->AddService<General::StatisticsManager>();
    if (soundManagerBlueprint && !Services::SoundManager())
        queue->AddService<Modules::Sound::SoundManager>(soundManagerBlueprint);
    if (uiRootBlueprint && !UiManager::Instance()) queue->AddService<UiManager>(uiRootBlueprint);
    if (builderServiceBlueprint && !BuilderService::Service())
        queue->AddService<CustomBuilderService>(builderServiceBlueprint);
    // Set before Apply, so that a failure during the start is logged. The handler does nothing
    // more; EnterBuilder checks for itself what it needs.
    queue->SetOnError([](const engine::ObjectPtr& service, General::ServicesInitialization::InitializationStatus) {
        engine::Log::Error("Builder showcase: a service failed to start: " + service.Type().FullName());
    });
    queue->Apply();
    auto& hub = Vexo::Services::ServicesHub::Instance();
    // The vibration service stands for the whole audio registration: if the hub already has it,
    // RegisterAudioServices is skipped.
    if (!Trellon::Ioc::GetService<Vexo::Services::IVibrationService>(hub.Container()))
        Vexo::Services::RegisterAudioServices(hub);
    BindBuilderUi();
}

void BuilderShowcase::EnterBuilder() {
    UiManager* root = UiManager::Instance();
    // An empty blueprint or a failed start ends here. The sequencer then stays null and
    // CurrentState keeps returning "".
    if (!root || !BuilderService::Service()) {
        engine::Log::Error("Builder showcase: no UI root or builder service is running; nothing is shown.");
        return;
    }
    AddBuilderScreenTemplate(*root);
    if (const auto currency = BuilderServiceAccess::Hub<Vexo::Services::ICurrencyService>("BuilderShowcase")) {
        const int now = currency->GetMoney();
        // Tops the balance up but does not lower it: with money at 500 and 200 in hand it earns
        // 300, while a balance of 800 is left alone.
        if (money > now) currency->EarnMoney(money - now, "showcase", "builder");
    }
    sequencer = std::make_unique<FlowKit::FlowSequencer>();
    const auto menu = sequencer->CreateState("menu", {}, {}, nullptr);
    // Both builder states get their own settings object over the same root, this component's
    // transform.
    const engine::Ref<engine::scene::Transform> worldRoot(&GetTransform());
    const auto unlock = sequencer->CreateState<FlowKit::CustomBuilderUnlockState>(
        "builder_unlock", {}, {}, std::make_shared<CustomBuilderSettings>(worldRoot));
    const auto freeLook = sequencer->CreateState<FlowKit::CustomBuilderFreeLookState>(
        "builder_free_look", {}, {}, std::make_shared<CustomBuilderSettings>(worldRoot));
    // Both builder states leave to the menu through the Exit type; the links are made before the
    // sequencer runs.
    unlock->GoesTo(menu, FlowKit::StateExitType::Exit);
    freeLook->GoesTo(menu, FlowKit::StateExitType::Exit);
    sequencer->SetEntryState(menu);
    sequencer->Run();
    // The flow starts in the menu and is moved on from there. The name in entryState has to match
    // one of the aliases created above.
    sequencer->SetState(entryState, false, FlowKit::StateExitType::Exit);
}

}  // namespace Modules::UiKit::Builder
