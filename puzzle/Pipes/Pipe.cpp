/*
 * Keeps a pipe's joints, neighbours and liquid icon up to date. On waking it skins the hose ends,
 * collects the joint of each active slot, subscribes to that joint's events and initializes the
 * flow view. Those events maintain NearPipes and connectorsInfo, which GetNearConnector reads, and
 * may be passed on through the pipe's own events. The liquid is stored on the joints, and the
 * first joint speaks for the whole pipe.
 */
#include "puzzle/Pipes/Pipe.h"

#include <algorithm>

#include "engine/core/base/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "puzzle/Hoses/CorrugatedHose.h"
#include "puzzle/Hoses/HoseConnector.h"
#include "puzzle/Hoses/HoseConnectorTweener.h"
#include "puzzle/Views/BaseFlowViewHandler.h"
#include "services/Assets/IAssetServices.h"
#include "services/Data/Pipes/LiquidData.h"
#include "services/DataHub/DataHub.h"
#include "services/Hub/ServicesHub.h"
#include "services/Player/Skins.h"

namespace Sprocklet::Pipes {

using engine::scene::SceneObject;
using engine::scene::Transform;
using Sprocklet::Upgrade::ConnectorType;

namespace {

// The skin object of a hose end: the object above its first mesh renderer. Null when that object is
// the hose end itself or above it (a template without a skin object): removing it would remove the joint.
SceneObject* SkinObjectOf(HoseConnector& hose) {
    auto* renderer = hose.GetSceneObject().GetComponentInChildren<engine::render::MeshRenderer>();
    if (!renderer) return nullptr;
    Transform* parent = renderer->GetTransform().Parent();
    if (!parent) return nullptr;
    // The walk starts above the candidate, so only an object strictly below the hose end passes.
    // For hose > skin > mesh it returns skin; for hose > mesh the candidate is the hose itself,
    // the walk never meets it, and the result is null.
    for (SceneObject* o = parent->GetSceneObject().Parent(); o; o = o->Parent())
        if (o == &hose.GetSceneObject()) return &parent->GetSceneObject();
    engine::Log::Warning("Hose connector '" + hose.GetSceneObject().Name() +
                         "': its mesh has no skin object of its own; the skin is added beside it");
    return nullptr;
}

// An empty blueprint adds nothing. Otherwise the hose is pointed at the new instance, so that it
// no longer refers to the mesh of a removed skin.
void PutSkin(HoseConnector& hose, const Sprocklet::Data::Blueprint& skin) {
    if (!skin) return;
    SceneObject& instance = engine::scene::Instantiate(skin.get(), &hose.GetTransform());
    hose.SetMeshTransform(&instance.GetTransform(), instance.GetComponentInChildren<HoseConnectorTweener>());
}

}  // namespace

// Joint lists, neighbour records and the view are left out: OnWake collects the copy's own joints
// and view, and connection events fill in its neighbours.
Pipe::Pipe(const Pipe& other)
    : SerializedComponent(other),
      pipeLength(other.pipeLength),
      liquidConverter(other.liquidConverter),
      conections(other.conections),
      hasActiveWaterFlow(other.hasActiveWaterFlow),
      finalLiquids(other.finalLiquids) {}

Pipe::LiquidType Pipe::LiquidInPipe() const {
    if (Connectors.empty() || !Connectors.front()) return LiquidType::None;
    return Connectors.front()->Liquid();
}

void Pipe::OnWake() {
    // Skins are swapped before the searches below, so those run on the final hierarchy.
    SpawnHoseConnectors(false);
    for (const auto& slot : conections) {
        Transform* t = slot.Get();
        // A slot that is inactive at this moment contributes no joint, and its joins and
        // separations do not reach this pipe.
        if (!t || !t->GetSceneObject().ActiveInHierarchy()) continue;
        SceneObject& slotObject = t->GetSceneObject();
        if (auto* joint = slotObject.GetComponentInChildren<BaseConnector>()) {
            Connectors.emplace_back(joint);
            if (!ConnectorsTransform.ContainsKey(joint)) ConnectorsTransform.Add(joint, Ref<Transform>(t));
            joint->OnConnectedToAnotherPipeUpdate.Add(
                GetOwner(),
                engine::Event<HoseConnector*, BaseConnector*>::Handler(this, &Pipe::OnConnectedToAnotherPipe));
            joint->OnDisconnectedFromAnotherPipeUpdate.Add(
                GetOwner(),
                engine::Event<BaseConnector*, BaseConnector*>::Handler(this, &Pipe::OnDisconnectedFromAnotherPipe));
        }
        if (auto* hose = slotObject.GetComponentInChildren<HoseConnector>()) HoseConnectors.emplace_back(hose);
    }
    if (auto* view = GetSceneObject().GetComponentInChildren<BaseFlowViewHandler>()) {
        pipeView = view;
        view->Initialize();
    }
}

// Has two modes. With false, unconnected hose ends get the player's chosen skin, in its movable or
// static form; with true, connected ones get the default static skin. Hose ends outside the chosen
// mode keep what they have.
void Pipe::SpawnHoseConnectors(bool lockedCheck) {
    // Collected up front, so the lookup is finished before skins are destroyed and added, and a
    // pipe without hose ends returns before asking for connector data.
    std::vector<HoseConnector*> hoses;
    for (const auto& slot : conections)
        if (Transform* t = slot.Get())
            if (auto* hose = t->GetSceneObject().GetComponentInChildren<HoseConnector>()) hoses.push_back(hose);
    if (hoses.empty()) return;

    auto data = Sprocklet::Data::DataHub::Instance()->Connectors();
    for (HoseConnector* hose : hoses) {
        if (!lockedCheck) {
            if (hose->IsConnected()) continue;
            if (hose->GetSceneObject().ActiveInHierarchy())
                if (SceneObject* old = SkinObjectOf(*hose)) engine::scene::DestroyImmediate(old);
            if (hose->IsConnected()) continue;
            const ConnectorType skin = Vexo::Services::ServicesHub::Instance().PlayerDataService()->Skins().Connector();
            PutSkin(*hose, hose->IsMovableConnector() ? data->GetMovableBlueprintByType(skin)
                                                      : data->GetStaticBlueprintByType(skin));
        } else {
            if (!hose->IsConnected()) continue;
            // Removed immediately rather than deferred, so the old mesh is gone from the hierarchy
            // before the new skin goes in.
            if (SceneObject* old = SkinObjectOf(*hose)) engine::scene::DestroyImmediate(old);
            PutSkin(*hose, data->GetStaticBlueprintByType(ConnectorType::Default));
        }
    }
}

// Empties the joints and resets the view before switching the flow off. The last call is virtual,
// so subclasses run their own reaction, such as ConverterPipe draining its tank.
void Pipe::Reset() {
    for (const auto& joint : Connectors)
        if (joint) joint->SetLiquid(LiquidType::None);
    if (auto* view = pipeView.Get()) view->CustomReset();
    SetHasActiveWaterFlow(false);
}

void Pipe::SetLiquidVisuial() {
    auto assets = Vexo::Services::ServicesHub::Instance().AssetServices();
    // Read from the first joint, so the joints need their liquid before this is called; with None
    // the old icon is only removed.
    Sprocklet::Data::Blueprint icon =
        LiquidInPipe() == LiquidType::None ? nullptr : assets->VFXService().LoadLiquidIcon(LiquidInPipe());
    RemoveLiquidVisual();
    if (!icon) return;
    SceneObject& instance =
        engine::scene::Instantiate(icon.get(), GetTransform().Position() + engine::Vector3(0, 0, -5),
                                   engine::Quaternion::Identity(), &GetTransform());
    liquidIcon = &instance;
}

void Pipe::RemoveLiquidVisual() {
    if (SceneObject* icon = liquidIcon.Get()) engine::scene::Destroy(icon);
    liquidIcon = nullptr;
}

void Pipe::OnConnectedToAnotherPipe(HoseConnector* hose, BaseConnector* other) {
    if (Pipe* neighbour = other ? other->GetSceneObject().GetComponentInParent<Pipe>(true) : nullptr) {
        // One entry per joined joint, not per pipe: a neighbour touching with two joints is listed
        // twice. connectorsInfo is keyed by the other pipe's joint, so there each joint appears
        // once.
        NearPipes.emplace_back(neighbour);
        if (!connectorsInfo.ContainsKey(other)) connectorsInfo.Add(other, Ref<Pipe>(neighbour));
    }
    // A join reported by a hose end is passed on only if this pipe is a CorrugatedHose; rigid
    // joins always are. The records above are updated in both cases.
    if (hose == nullptr || dynamic_cast<CorrugatedHose*>(this)) OnConnectedToAnotherPipeEvent.Raise(hose, other);
}

void Pipe::OnDisconnectedFromAnotherPipe(BaseConnector* joint, BaseConnector* other) {
    if (Pipe* neighbour = other ? other->GetSceneObject().GetComponentInParent<Pipe>(true) : nullptr) {
        // Erases a single entry, matching the one added per join: after one of two joints
        // separates, [A, A] becomes [A] and A still counts as a neighbour.
        if (auto it = std::find(NearPipes.begin(), NearPipes.end(), Ref<Pipe>(neighbour)); it != NearPipes.end())
            NearPipes.erase(it);
        connectorsInfo.Remove(other);
    }
    OnDisconnectedFromAnotherPipeEvent.Raise(joint, other);
}

// Returns the neighbour's joint, not this pipe's own; for the own one, ask the neighbour with this
// pipe as argument. If several joints touch, the first in the map's order is returned. Null means
// the pipe is not joined here.
BaseConnector* Pipe::GetNearConnector(const Pipe* pipe) const {
    if (!pipe) return nullptr;
    for (const auto& [joint, owner] : connectorsInfo)
        if (owner.Get() == pipe) return joint.Get();
    return nullptr;
}

// The flow state and finalLiquids are not registered, so only the copy constructor carries them to
// a copy.
ENGINE_REGISTER_TYPE(Pipe) {
    r.Name("Sprocklet.Pipes.Pipe").Base<engine::scene::Component>();
    r.Field("pipeLength", &Pipe::pipeLength)
        .Field("liquidConverter", &Pipe::liquidConverter)
        .Field("conections", &Pipe::conections);
}

}  // namespace Sprocklet::Pipes
