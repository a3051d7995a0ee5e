/*
 * Wires up a pipe network and turns its events into route updates. Initialize collects the parts
 * below this object and subscribes to joints, valves, pins and funnels; the handlers then raise
 * OnWaterRouteUpdated, at once or through a delayed call. A lock flag silences the joint handlers
 * while ResetPipes resets the pipes. The order of hosesOnLevel is also the depth order, so each
 * change to it is followed by UpdateHosesZPos. ReleaseInput undoes the static subscriptions and
 * shuts down the input managers.
 */
#include "puzzle/Network/PipesController.h"

#include <algorithm>

#include "engine/core/math/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "puzzle/Hoses/CorrugatedHose.h"
#include "puzzle/Hoses/HoseConnector.h"
#include "puzzle/Hoses/HoseInputManager.h"
#include "puzzle/Host/PuzzleHost.h"
#include "puzzle/Liquids/Funnel.h"
#include "puzzle/Network/WaterEffectController.h"
#include "puzzle/Pins/PinHandler.h"
#include "puzzle/Pins/PinInputManager.h"
#include "puzzle/Valves/ValveHandler.h"
#include "puzzle/Valves/ValveInputManager.h"
#include "services/Hub/ServicesHub.h"
#include "services/Player/Skins.h"

namespace Sprocklet::Pipes {

using Sprocklet::Characters::CharactersState;
using Vexo::Services::HapticType;
using Vexo::Services::ServicesHub;

namespace {

using ConnectHandler = engine::Event<HoseConnector*, BaseConnector*>::Handler;
using DisconnectHandler = engine::Event<BaseConnector*, BaseConnector*>::Handler;

int DrawConnectRand() {
    // The upper bound is exclusive, so this draws 1, 2 or 3.
    return engine::Random::Range(1, 4);
}

}  // namespace

// Defaulted here rather than in the header because the unique_ptr members need the complete
// manager types, which the header only forward-declares.
PipesController::PipesController() = default;
PipesController::~PipesController() = default;

void PipesController::Initialize() {
    vibration = ServicesHub::Instance().VibrationService();

    hoseInputManager = std::make_unique<HoseInputManager>();
    valveInputManager = std::make_unique<ValveInputManager>();
    pinInputManager = std::make_unique<PinInputManager>();

    // These two events are static, shared by all valves and pins, so they are removed explicitly
    // in ReleaseInput; the flag records that there is something to remove.
    ValveHandler::OnPipeRotated().Add(GetOwner(), engine::Event<>::Handler(this, &PipesController::UpdateRoute));
    PinHandler::OnPinOpened().Add(GetOwner(), engine::Event<>::Handler(this, &PipesController::UpdateRoute));
    isSubscribedToStatics = true;

    const engine::scene::SceneObject& root = GetSceneObject();
    pipesOnLevel.clear();
    hosesOnLevel.clear();
    valvesOnLevel.clear();
    for (Pipe* pipe : root.GetComponentsInChildren<Pipe>()) pipesOnLevel.emplace_back(pipe);
    for (CorrugatedHose* hose : root.GetComponentsInChildren<CorrugatedHose>()) hosesOnLevel.emplace_back(hose);
    for (ValveHandler* valve : root.GetComponentsInChildren<ValveHandler>()) valvesOnLevel.emplace_back(valve);

    // Gives the hoses their first depths, in the order in which they were found.
    UpdateHosesZPos();

    for (const auto& ref : pipesOnLevel) {
        Pipe* pipe = ref.Get();
        if (!pipe) continue;
        // A joint's initialization may report joins to its own pipe; copy the list it walks.
        const auto joints = pipe->Connectors;
        for (const auto& joint : joints) {
            if (!joint) continue;
            joint->Initialize();
            // The joint is tested again because its reference may have become empty during
            // Initialize.
            if (joint && joint->IsConnected()) pipesRoute.push_back(joint);
        }
        // The pipe's events are subscribed only after its joints and hose connectors are set up,
        // so joins it reports during that setup trigger no sound or vibration from here. The
        // delayed full update below covers them.
        pipe->SpawnHoseConnectors(true);
        pipe->OnConnectedToAnotherPipeEvent.Add(GetOwner(),
                                                ConnectHandler(this, &PipesController::OnHoseHoleConnected));
        pipe->OnDisconnectedFromAnotherPipeEvent.Add(GetOwner(),
                                                     DisconnectHandler(this, &PipesController::OnHoseHoleDisconnected));
        if (auto* funnel = dynamic_cast<Funnel*>(pipe)) {
            funnel->OnFunnelFull.Add(GetOwner(), engine::Event<>::Handler(this, &PipesController::OnFunnelFull));
            funnel->OnFunnelEmpty.Add(GetOwner(), engine::Event<>::Handler(this, &PipesController::OnFunnelEmpty));
        }
    }

    // The first update is delayed, so a subscriber added in the meantime still gets the full pipe
    // list.
    engine::tween::DelayedCall(
        GetOwner(), 0.1f,
        [this] {
            RaiseRouteUpdated(nullptr, &pipesOnLevel, nullptr);
            if (vibration) vibration->PlayVibration(HapticType::LightImpact);
        },
        true);

    connectRand = DrawConnectRand();
}

// The lock covers only the pipes, whose resets may report many joins and separations. It is read
// by the two joint handlers and not by UpdateRoute, and it is released before the valves are
// reset. The closing update passes the full list.
void PipesController::ResetPipes() {
    isLockedForWaterRouteUpdate = true;
    for (const auto& pipe : pipesOnLevel)
        if (pipe) pipe->Reset();
    isLockedForWaterRouteUpdate = false;
    for (const auto& valve : valvesOnLevel)
        if (valve) valve->Reset();
    RaiseRouteUpdated(nullptr, &pipesOnLevel, nullptr);
}

// Takes no arguments so that it fits the valve and pin events; the null list tells subscribers to
// keep theirs.
void PipesController::UpdateRoute() {
    RaiseRouteUpdated(nullptr, nullptr, nullptr);
}

// Feedback and route are decided separately: feedback needs a movable hose end, while a new route
// is requested only if at least one of the joined ends is pouring. Joining two dry ends raises no
// update.
void PipesController::OnHoseHoleConnected(HoseConnector* connectedHose, BaseConnector* hose) {
    if (isLockedForWaterRouteUpdate) return;
    if (connectedHose && connectedHose->IsMovableConnector()) PlayConnectionFeedback(*connectedHose, hose);

    if ((connectedHose && connectedHose->IsPouring()) || (hose && hose->IsPouring())) {
        // The hose end may be gone when the delayed call runs; the Ref then yields null, which
        // subscribers must accept anyway.
        const Ref<HoseConnector> hoseEnd(connectedHose);
        engine::tween::DelayedCall(
            GetOwner(), 0.f, [this, hoseEnd] { RaiseRouteUpdated(hoseEnd.Get(), &pipesOnLevel, nullptr); }, true);
    }
}

void PipesController::PlayConnectionFeedback(HoseConnector& connectedHose, BaseConnector* hose) {
    ServicesHub& hub = ServicesHub::Instance();
    const std::shared_ptr<IPuzzleHost> host = PuzzleHost::Get();
    if (host) {
        // The callback holds the host weakly, so a pending animation does not keep it alive.
        const std::weak_ptr<IPuzzleHost> weakHost = host;
        host->SetCharactersState(CharactersState::HoseConnected, 2.f, [weakHost] {
            if (auto h = weakHost.lock()) h->SetCharactersState(CharactersState::Idle, 2.f, {});
        });
    }

    ++connectCounter;
    // With connectRand at 2, the first connection only counts and the second reaches the limit,
    // after which the counter restarts with a new draw.
    if (connectCounter >= connectRand) {
        const FinalConnectorsList* finals = host ? host->FinalConnectors() : nullptr;
        // A connection to a final connector plays no voice line, but still restarts the counter.
        if (!finals || !finals->ContainsKey(Ref<BaseConnector>(hose))) {
            const auto& lines =
                hub.PlayerDataService()->Skins().IsCurrentSkinFemale() ? connectSoundsFemale : connectSoundsMale;
            if (!lines.empty())
                hub.Sounds()->Play(
                    lines[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(lines.size())))]);
        }
        connectCounter = 0;
        connectRand = DrawConnectRand();
    }

    hub.Sounds()->Play("click_1");
    if (vibration) vibration->PlayVibration(HapticType::MediumImpact);
    hub.GameEventService()->LevelEvents().ConnectHose();
    ProcceedHoseConnection(connectedHose.GetSceneObject().GetComponentInParent<CorrugatedHose>(true));
    OnHoseConnected.Raise();
}

// Handles two cases: a movable hose end being pulled out, and a joint that sits under a valve
// coming apart. Other separations raise no update here.
void PipesController::OnHoseHoleDisconnected(BaseConnector* disconnectedHose, BaseConnector* hose) {
    if (isLockedForWaterRouteUpdate) return;
    auto* hoseEnd = dynamic_cast<HoseConnector*>(disconnectedHose);
    if (hoseEnd && hoseEnd->IsMovableConnector()) {
        ProcceedHoseConnection(hoseEnd->GetSceneObject().GetComponentInParent<CorrugatedHose>(true));
        // Raised at once, with the pulled end as the hose end and the joint it left as the
        // cut-off.
        RaiseRouteUpdated(disconnectedHose, &pipesOnLevel, hose);
        return;
    }
    // Both sides of the separated pair are reported as cut off, one update each. They are held as
    // Refs because either may be gone when the delayed call runs.
    if (hose && hose->GetSceneObject().GetComponentInParent<ValveHandler>(true)) {
        const Ref<BaseConnector> left(hose);
        const Ref<BaseConnector> reporter(disconnectedHose);
        engine::tween::DelayedCall(
            GetOwner(), 0.01f,
            [this, left, reporter] {
                RaiseRouteUpdated(nullptr, nullptr, left.Get());
                RaiseRouteUpdated(nullptr, nullptr, reporter.Get());
            },
            true);
    }
}

// Moves the hose to the front and keeps the order of the rest: with A, B, C in the list, C gives
// C, A, B. Erasing first prevents a duplicate, and a hose not yet listed is simply added.
void PipesController::ProcceedHoseConnection(CorrugatedHose* hose) {
    if (!hose) return;
    const Ref<CorrugatedHose> ref(hose);
    if (auto it = std::find(hosesOnLevel.begin(), hosesOnLevel.end(), ref); it != hosesOnLevel.end())
        hosesOnLevel.erase(it);
    hosesOnLevel.insert(hosesOnLevel.begin(), ref);
    UpdateHosesZPos();
}

// Renumbers the whole list, since an insertion at the front shifts the other indices. An entry
// whose hose is gone is skipped but still uses up its index.
void PipesController::UpdateHosesZPos() {
    for (size_t i = 0; i < hosesOnLevel.size(); ++i)
        if (CorrugatedHose* hose = hosesOnLevel[i].Get())
            if (ElasticRopeController* rope = hose->RopeController()) rope->UpdateZPos(static_cast<int>(i));
}

void PipesController::OnFunnelFull() {
    RaiseRouteUpdated(nullptr, &pipesOnLevel, nullptr);
}

// Looks for the effect controller on this same object and raises no route update itself.
void PipesController::OnFunnelEmpty() {
    if (auto* solver = GetComponent<WaterEffectController>()) solver->TurnInitLiquidOff();
}

void PipesController::RaiseRouteUpdated(BaseConnector* hoseEnd, const PipeList* pipes, BaseConnector* cutOff) {
    OnWaterRouteUpdated.Raise(hoseEnd, pipes, cutOff);
}

// Can run more than once: the hose and valve managers are tested and then released, and the flag
// guards the static events. The pin manager is only told to stop; its object is freed with the
// controller.
void PipesController::ReleaseInput() {
    if (hoseInputManager) hoseInputManager->Deinitialize();
    hoseInputManager.reset();
    if (valveInputManager) valveInputManager->Deinitialize();
    valveInputManager.reset();
    if (pinInputManager) pinInputManager->StopReceivingEvents();
    if (isSubscribedToStatics) {
        // Removal names the same object and method as the handler added in Initialize, so the two
        // must be changed together.
        ValveHandler::OnPipeRotated().Remove(this, &PipesController::UpdateRoute);
        PinHandler::OnPinOpened().Remove(this, &PipesController::UpdateRoute);
        isSubscribedToStatics = false;
    }
}

void PipesController::OnDestroy() {
    ReleaseInput();
}

// Only the voice line names are registered; a clone gets its network from its own Initialize.
ENGINE_REGISTER_TYPE(PipesController) {
    r.Name("Sprocklet.Pipes.PipesController").Base<engine::scene::Component>();
    r.Field("connectSoundsMale", &PipesController::connectSoundsMale)
        .Field("connectSoundsFemale", &PipesController::connectSoundsFemale);
}

}  // namespace Sprocklet::Pipes
