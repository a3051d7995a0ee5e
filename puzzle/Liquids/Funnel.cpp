/*
 * Joins a pipe to its droplet collector: the child handler decides when the funnel is full or
 * empty, and this code turns that into changes to the host, the pipe's liquid and the water route.
 * Waking sets the handler up and subscribes to it and to the host's segment completion. Spouts
 * reach the handler through TransferWater. Completing the segment cuts all of these subscriptions.
 */
#include "puzzle/Liquids/Funnel.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "puzzle/Host/PuzzleHost.h"
#include "puzzle/Liquids/LiquidSource.h"
#include "puzzle/Network/WaterEffectController.h"
#include "puzzle/Views/BaseFlowViewHandler.h"
#include "services/Hub/ServicesHub.h"

namespace Sprocklet::Pipes {

// One flag shared by every funnel: once it is set, each handler stops both taking droplets in and
// handing them on.
bool Funnel::isFinalFunnelActive = false;

// A copy keeps the authored switch; the joint and handler are found again when the copy wakes.
Funnel::Funnel(const Funnel& other) : SerializedComponent(other), isFinal(other.isFinal) {}

void Funnel::OnWake() {
    Pipe::OnWake();
    // A pipe without connectors leaves this null, and OnEmpty then stops before touching the
    // route.
    initConnector = Connectors.empty() ? nullptr : Connectors.front();
    funnelParticlesHandler = GetComponentInChildren<FunnelParticlesHandler>();
    if (auto* handler = funnelParticlesHandler.Get()) {
        handler->Setup();
        handler->OnFull.Add(GetOwner(), engine::Delegate<void(LiquidType)>(this, &Funnel::OnFull));
        handler->OnEmpty.Add(GetOwner(), engine::Delegate<void()>(this, &Funnel::OnEmpty));
    }
    if (auto host = PuzzleHost::Get())
        host->OnSegmentComplete().Add(GetOwner(), engine::Delegate<void()>(this, &Funnel::OnSegmentComplete));
    isFinalFunnelActive = false;
}

// Null sources are dropped and the rest get their converter liquid before the handler can send
// them a droplet, since AddOutputs may hand one on at once. The group is passed on even if it ends
// up empty; it then takes a turn without receiving anything.
void Funnel::TransferWater(const std::vector<LiquidSource*>& outputs, LiquidType converterType) {
    FunnelParticlesHandler::Outputs group;
    for (LiquidSource* source : outputs) {
        if (!source) continue;
        source->SetConverterLiquid(converterType);
        group.emplace_back(source);
    }
    if (auto* handler = funnelParticlesHandler.Get()) handler->AddOutputs(std::move(group));
}

// The converter, the initial connector and the final flag are all set before OnFunnelFull is
// raised, so its listeners see the finished state.
void Funnel::OnFull(LiquidType liquid) {
    SetLiquidConverter(liquid);
    if (auto host = PuzzleHost::Get()) host->SetInitConnector(initConnector.Get());
    if (isFinal) isFinalFunnelActive = true;
    if (auto vibration = Vexo::Services::ServicesHub::Instance().VibrationService())
        vibration->PlayVibration(Vexo::Services::HapticType::LightImpact);
    OnFunnelFull.Raise();
}

void Funnel::OnEmpty() {
    if (auto host = PuzzleHost::Get()) host->SetInitConnector(initConnector.Get());
    OnFunnelEmpty.Raise();
    if (auto vibration = Vexo::Services::ServicesHub::Instance().VibrationService())
        vibration->PlayVibration(Vexo::Services::HapticType::LightImpact);
    BaseConnector* joint = initConnector.Get();
    // A joint that is still connected keeps its route; only an unconnected one has its water
    // effect removed and its pipe released.
    if (!joint || joint->IsConnected()) return;
    auto* solver = GetComponentInParent<WaterEffectController>();
    if (solver) solver->TryRemoveWaterEffect(joint, 0.f);
    // The second argument is the time water takes to run through the pipe: length 3 at speed 6
    // gives 0.5. Without a solver or a positive speed it is 0, which also avoids dividing by zero.
    if (BaseFlowViewHandler* view = PipeView())
        view->ReleasePipe(joint, solver && solver->waterSpeed > 0.f ? Length() / solver->waterSpeed : 0.f);
}

void Funnel::OnSegmentComplete() {
    if (auto host = PuzzleHost::Get())
        host->SetCharactersState(Sprocklet::Characters::CharactersState::SuccessfulFinish, 2.f, nullptr);
    Unsubscribe();
}

// Each Remove names the same object and method as the Add in OnWake, so the two lists must change
// together.
void Funnel::Unsubscribe() {
    if (auto host = PuzzleHost::Get()) host->OnSegmentComplete().Remove(this, &Funnel::OnSegmentComplete);
    if (auto* handler = funnelParticlesHandler.Get()) {
        handler->OnFull.Remove(this, &Funnel::OnFull);
        handler->OnEmpty.Remove(this, &Funnel::OnEmpty);
    }
}

ENGINE_REGISTER_TYPE(Funnel) {
    r.Name("Sprocklet.Pipes.Funnel").Base<Pipe>();
    r.Field("isFinal", &Funnel::isFinal);
}

}  // namespace Sprocklet::Pipes
