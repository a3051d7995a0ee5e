#include "puzzle/Network/WaterEffectController.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <typeinfo>

#include "engine/core/base/Log.h"
#include "engine/core/base/Prefetch.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "foundation/Abstraction/SoundContracts.h"
#include "foundation/General/Services.h"
#include "puzzle/Host/PuzzleHost.h"
#include "puzzle/Liquids/Funnel.h"
#include "puzzle/Liquids/LiquidSource.h"
#include "puzzle/Pipes/ConverterPipe.h"
#include "puzzle/Pipes/Pipe.h"
#include "puzzle/Pipes/PipeConnector.h"
#include "puzzle/Pipes/Pump.h"
#include "puzzle/Views/BaseFlowViewHandler.h"
#include "services/Assets/IAssetServices.h"
#include "services/Assets/VFXAssetService.h"
#include "services/Data/Levels/LevelsData.h"
#include "services/Data/Pipes/PipesData.h"
#include "services/DataHub/DataHub.h"
#include "services/Hub/ServicesHub.h"
#include "util/Debug/CustomDebug.h"

namespace Sprocklet::Pipes {

using engine::scene::SceneObject;
using engine::scene::Transform;
using PipeAction = RoutePlan::PipeAction;
using SpoutAction = RoutePlan::SpoutAction;
using RouteHandler = engine::Event<BaseConnector*, const PipesController::PipeList*, BaseConnector*>::Handler;

namespace {

template <class T>
bool Contains(const std::vector<T>& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The key of an object in the handle tables; null for a Ref that never pointed anywhere.
template <class T>
const void* HandleOf(const engine::scene::Ref<T>& ref) {
    return ref.HandleBlock().get();
}

// A Ref's target by its handle; `add` indexes a target met for the first time. -1 when it is gone. No one
// can destroy an object while the snapshot is taken, so a Ref found once stays live.
template <class T, class Add>
int IndexByHandle(PointerIndex& byHandle, const engine::scene::Ref<T>& ref, Add&& add) {
    const void* handle = HandleOf(ref);
    if (!handle) return -1;
    if (const int index = byHandle.Find(handle); index >= 0) return index;
    T* target = ref.Get();
    if (!target) return -1;
    const int index = add(target);
    byHandle.Insert(handle, index);
    return index;
}

}  // namespace

void WaterEffectController::Initialize(PipesController* controller, BaseConnector* startConnector,
                                       const FinalConnectorsList* finals, bool allRequire, bool roomless) {
    if (controller) {
        pipesController = controller;
        Subscribe(controller);
    }
    if (startConnector) initialConnector = startConnector;
    finalConnectors = finals;
    isRoomlessLevel = roomless;
    isAllConnectorsRequire = allRequire;
    auto hub = Sprocklet::Data::DataHub::Instance();
    if (auto levels = hub->Levels()) isPlumberFailEnabled = levels->IsPlumberFailEnabled();
    if (auto data = hub->PipesData()) {
        // A speed of 0 or less would put every arrival at infinity.
        if (data->WaterSpeed() > 0.f)
            waterSpeed = data->WaterSpeed();
        else
            engine::Log::Error("PipesData: waterSpeed " + std::to_string(data->WaterSpeed()) +
                               " is not positive; keeping " + std::to_string(waterSpeed));
    }
}

void WaterEffectController::Subscribe(PipesController* controller) {
    Unsubscribe();
    controller->OnWaterRouteUpdated.Add(
        GetOwner(), RouteHandler(this, &WaterEffectController::OnWaterRouteUpdated_UpdateWaterEffect));
    subscribedTo = controller;
}

void WaterEffectController::Unsubscribe() {
    if (PipesController* c = subscribedTo.Get())
        c->OnWaterRouteUpdated.Remove(
            RouteHandler(this, &WaterEffectController::OnWaterRouteUpdated_UpdateWaterEffect));
    subscribedTo = nullptr;
}

void WaterEffectController::OnDisable() {
    TryStopLiquidSound();
    Unsubscribe();
    delayedCall.Kill();
}

// ---- route update -------------------------------------------------------------------------------

void WaterEffectController::OnWaterRouteUpdated_UpdateWaterEffect(BaseConnector* hose,
                                                                  const PipesController::PipeList* pipeList,
                                                                  BaseConnector* disconnected) {
    // Most updates hand over the list already held: comparing handles reads no pipe, copying touches each.
    if (pipeList && pipes != *pipeList) pipes = *pipeList;
    cachedConnectors.clear();
    if (!initialConnector) return;
    if (!werePipesInitializedWithLiquids) InitPipes();

    // Held across the update: a hose end or cut joint could otherwise go while the walks run.
    Ref<BaseConnector> hoseRef(hose), cutRef(disconnected);
    GetActiveConnectors();
    // Only open joints count as reached: a joined cut joint drains, whatever the fill walk gave it.
    auto reached = [this](BaseConnector* joint) { return Contains(cachedConnectors, Ref<BaseConnector>(joint)); };
    if (BaseConnector* cut = cutRef.Get()) {
        if (!reached(cut) && cut->Liquid() != LiquidType::None)
            GetInActiveConnectors(cut);
        else if (BaseConnector* h = hoseRef.Get(); h && !reached(h) && cut->Liquid() != LiquidType::None)
            GetInActiveConnectors(h);
    }
    if (BaseConnector* h = hoseRef.Get(); h && h->IsConnected() && h->IsPouring()) TryRemoveWater(h);
    TryPlayLiquidSound();
}

void WaterEffectController::TurnInitLiquidOff() {
    OnWaterRouteUpdated_UpdateWaterEffect(nullptr, nullptr, initialConnector.Get());
}

void WaterEffectController::InitPipes() {
    // Once per controller, at the first route update, with the pipes known by then.
    if (finalConnectors && finalConnectors->begin() != finalConnectors->end()) {
        // Each joint's first holder (its place in the list) in one pass over the list, rather than a
        // scan of it per final joint.
        PointerIndex holder;
        holder.Clear(pipes.size() * 4);
        for (size_t i = 0; i < pipes.size(); ++i)
            if (Pipe* pipe = pipes[i].Get())
                for (const auto& c : pipe->Connectors)
                    if (c) holder.Insert(c.Get(), static_cast<int>(i));
        for (const auto& [joint, liquids] : *finalConnectors) {
            const int place = holder.Find(joint.Get());
            if (place < 0)
                CustomDebug::LogError("Pipe not found!");
            else
                pipes[static_cast<size_t>(place)]->InitializeWithFinalLiquids(liquids);
        }
    }
    werePipesInitializedWithLiquids = true;
}

Pipe* WaterEffectController::GetPipeByConnector(const BaseConnector* joint) const {
    Pipe* found = nullptr;
    if (!joint) {
    } else if (!isSnapshotTaken) {
        found = ScanPipes(joint, 0);
    } else if (const int index = jointIndex.Find(HandleOf(Ref<BaseConnector>(const_cast<BaseConnector*>(joint))));
               index >= 0) {
        const int owner = network.joints[static_cast<size_t>(index)].owner;
        if (owner >= 0 && static_cast<size_t>(owner) < listPlace.size()) {
            // The holder may have gone since: the scan then goes on past it, as a scan of the list would.
            const size_t place = listPlace[static_cast<size_t>(owner)];
            found = place < pipes.size() ? pipes[place].Get() : nullptr;
            if (!found || std::none_of(found->Connectors.begin(), found->Connectors.end(),
                                       [joint](const Ref<BaseConnector>& c) { return c.Get() == joint; }))
                found = ScanPipes(joint, place + 1);
        }
    }
    if (!found) CustomDebug::LogError("Pipe not found!");
    return found;
}

Pipe* WaterEffectController::ScanPipes(const BaseConnector* joint, size_t from) const {
    for (size_t i = from; i < pipes.size(); ++i)
        if (Pipe* pipe = pipes[i].Get())
            for (const auto& c : pipe->Connectors)
                if (c.Get() == joint) return pipe;
    return nullptr;
}

int WaterEffectController::JointIndex(BaseConnector* joint) {
    return joint ? JointIndex(Ref<BaseConnector>(joint)) : -1;
}

int WaterEffectController::JointIndex(const Ref<BaseConnector>& joint) {
    // Keyed by handle: a joint met again (listed by both its pipes) is found without reading its handle,
    // which on large networks is a cache miss per Ref.
    return IndexByHandle(jointIndex, joint, [this](BaseConnector* target) {
        jointAt.push_back(target);
        RouteNetwork::JointNode node;
        node.liquid = target->Liquid();
        node.connected = target->IsConnected();
        node.effectEnabled = target->IsEffectEnabled();
        network.joints.push_back(node);
        return static_cast<int>(jointAt.size()) - 1;
    });
}

int WaterEffectController::PipeIndex(Pipe* pipe) {
    if (!pipe) return -1;
    auto [index, added] = pipeIndex.Insert(pipe, static_cast<int>(pipeAt.size()));
    if (added) {
        pipeAt.push_back(pipe);
        if (network.pipes.size() < pipeAt.size()) network.pipes.emplace_back();
    }
    return index;
}

int WaterEffectController::PipeIndex(const Ref<Pipe>& pipe) {
    // By handle first, as for joints; the pointer table stays for the pending fills, keyed by pointer.
    return IndexByHandle(pipeHandleIndex, pipe, [this](Pipe* target) { return PipeIndex(target); });
}

namespace {

// Large networks are read out of memory, one scattered object after another: the snapshot asks for the
// pipes a few places ahead in stages (the pipe, then its lists, then the joints' handles and slots), so
// the reads overlap instead of waiting one by one. Only live pipes of the snapshot are read.
void PrefetchHandle(const engine::scene::Object* object) {
    __builtin_prefetch(object->HandleBlock().get());
}

using engine::PrefetchBytes;

// The lines of a joint an Apply reads: the object and component header (vtable, handle, scene object)
// and the joint's state, not the rest of it.
void PrefetchJoint(const BaseConnector* joint) {
    PrefetchBytes(joint, sizeof(engine::scene::Component));
    __builtin_prefetch(&joint->liquidType);
}

// The pipe's own fields the snapshot reads: its type and length, and where its three lists are.
void PrefetchPipe(const Pipe* pipe) {
    __builtin_prefetch(pipe);
    __builtin_prefetch(&pipe->pipeLength);
    __builtin_prefetch(&pipe->connectorsInfo);
    __builtin_prefetch(&pipe->Connectors);
    __builtin_prefetch(&pipe->NearPipes);
}

// The joins are a linked list: one more of its nodes per stage, each read once the last one is there.
void PrefetchJoin(const Pipe* pipe, int n) {
    auto it = pipe->connectorsInfo.begin();
    for (int i = 0; i < n && it != pipe->connectorsInfo.end(); ++i) ++it;
    if (it != pipe->connectorsInfo.end()) __builtin_prefetch(&*it);
}

}  // namespace

void WaterEffectController::SettleLateJoins() {
    bool gone = false;
    for (size_t k = 0; k < lateJoins.size(); ++k) {
        if (k + 8 < lateJoins.size()) jointIndex.Prefetch(lateJoins[k + 8].handle);
        const LateJoin& late = lateJoins[k];
        const int j = JointIndex(*late.joint);
        network.pipes[late.pipe].connectorsInfo[late.place].first = j;
        gone = gone || j < 0;
    }
    // A joint gone since the join leaves no entry, in join order as if it had been skipped in the pass.
    // The late joins come in pipe order: each pipe's list is swept once.
    if (gone)
        for (size_t k = 0; k < lateJoins.size(); ++k)
            if (k == 0 || lateJoins[k].pipe != lateJoins[k - 1].pipe)
                network.pipes[lateJoins[k].pipe].connectorsInfo.EraseIf(
                    [](const auto& info) { return info.first < 0; });
    lateJoins.clear();
}

void WaterEffectController::ReadNode(size_t p) {
    Pipe* pipe = pipeAt[p];
    RouteNetwork::PipeNode& node = network.pipes[p];
    node.joints.clear();
    node.nearPipes.clear();
    node.connectorsInfo.clear();
    node.length = pipe->Length();
    node.liquidConverter = pipe->LiquidConverter();
    // Most pipes are plain ones: their exact type settles it without walking the class tree.
    node.kind = typeid(*pipe) == typeid(Pipe)        ? RouteNetwork::PipeKind::Plain
                : dynamic_cast<ConverterPipe*>(pipe) ? RouteNetwork::PipeKind::Converter
                : dynamic_cast<Pump*>(pipe)          ? RouteNetwork::PipeKind::Pump
                                                     : RouteNetwork::PipeKind::Plain;
}

void WaterEffectController::ReadJoin(size_t p, const Ref<BaseConnector>& joint, const Ref<Pipe>& owner,
                                     std::span<const std::pair<const void*, int>> near) {
    // Both must be live before either is indexed. The owner is mostly one of the neighbours just
    // indexed: found among them, it costs no lookup in the table.
    const void* ownerHandle = HandleOf(owner);
    const auto seen =
        std::find_if(near.begin(), near.end(), [ownerHandle](const auto& n) { return n.first == ownerHandle; });
    int j = jointIndex.Find(HandleOf(joint));
    int o = seen != near.end() && seen->second >= 0 ? seen->second : pipeHandleIndex.Find(ownerHandle);
    if (j < 0 && o >= 0 && HandleOf(joint)) {
        // A joint no pipe read so far holds (one of a pipe still to come, which indexes it from its own
        // list): settled after the pass instead of reading the scattered joint and its handle now.
        lateJoins.push_back(LateJoin{p, network.pipes[p].connectorsInfo.size(), HandleOf(joint), &joint});
        network.pipes[p].connectorsInfo.emplace_back(-1, o);
        return;
    }
    if ((j < 0 && !joint) || (o < 0 && !owner)) return;
    if (j < 0) j = JointIndex(joint);
    // A pipe new to the snapshot appends a node, which may move the others: p's is looked up afterwards.
    if (o < 0) o = PipeIndex(owner);
    network.pipes[p].connectorsInfo.emplace_back(j, o);
}

void WaterEffectController::ReadPipe(size_t p) {
    ReadNode(p);
    Pipe* pipe = pipeAt[p];
    for (const auto& j : pipe->Connectors)
        if (const int index = JointIndex(j); index >= 0) network.pipes[p].joints.push_back(index);
    nearHandles.clear();
    for (const auto& n : pipe->NearPipes) {
        const int index = PipeIndex(n);
        if (index >= 0) network.pipes[p].nearPipes.push_back(index);
        nearHandles.emplace_back(HandleOf(n), index);
    }
    for (const auto& [joint, owner] : pipe->connectorsInfo) ReadJoin(p, joint, owner, nearHandles);
}

void WaterEffectController::ReadListedPipes(size_t listed) {
    // Large networks are read out of memory, one scattered object after another. Read pipe by pipe, each
    // step waits on the last; read kind by kind (the pipes, then all their joints, all their neighbours,
    // all their joins), each pass is a flat list whose entries ahead are asked for at a fixed distance,
    // so the reads overlap.
    ownJointRefs.clear();
    nearRefs.clear();
    joinRefs.clear();
    listFrom.clear();
    for (size_t p = 0; p < listed; ++p) {
        if (p + 32 < listed) PrefetchPipe(pipeAt[p + 32]);
        // The joins' list nodes, one more per stage.
        for (int n = 0; n < 3; ++n)
            if (p + 24 - 8 * n < listed) PrefetchJoin(pipeAt[p + 24 - 8 * n], n);
        ReadNode(p);
        const Pipe* pipe = pipeAt[p];
        listFrom.push_back(ListFrom{ownJointRefs.size(), nearRefs.size(), joinRefs.size()});
        for (const auto& j : pipe->Connectors) ownJointRefs.push_back(&j);
        for (const auto& n : pipe->NearPipes) nearRefs.push_back(&n);
        for (const auto& join : pipe->connectorsInfo) joinRefs.push_back(&join);
    }
    listFrom.push_back(ListFrom{ownJointRefs.size(), nearRefs.size(), joinRefs.size()});

    // The pipes' own joints: the Ref, then its handle, its slot in the table and the joint's state.
    const size_t joints = ownJointRefs.size();
    for (size_t p = 0; p < listed; ++p)
        for (size_t k = listFrom[p].joints; k < listFrom[p + 1].joints; ++k) {
            if (k + 64 < joints) __builtin_prefetch(ownJointRefs[k + 64]);
            if (k + 32 < joints) {
                const Ref<BaseConnector>& ahead = *ownJointRefs[k + 32];
                __builtin_prefetch(HandleOf(ahead));
                jointIndex.Prefetch(HandleOf(ahead));
                // The joint's state lies past its first line.
                PrefetchBytes(ahead.Unchecked(), sizeof(BaseConnector));
            }
            if (const int index = JointIndex(*ownJointRefs[k]); index >= 0) network.pipes[p].joints.push_back(index);
        }

    // The neighbours, by their handles' slots; a neighbour outside the list is appended.
    const size_t nears = nearRefs.size();
    nearSeen.resize(nears);
    for (size_t p = 0; p < listed; ++p)
        for (size_t k = listFrom[p].nears; k < listFrom[p + 1].nears; ++k) {
            if (k + 64 < nears) __builtin_prefetch(nearRefs[k + 64]);
            if (k + 32 < nears) pipeHandleIndex.Prefetch(HandleOf(*nearRefs[k + 32]));
            const Ref<Pipe>& n = *nearRefs[k];
            const int index = PipeIndex(n);
            if (index >= 0) network.pipes[p].nearPipes.push_back(index);
            nearSeen[k] = {HandleOf(n), index};
        }

    // The joins: every listed pipe's joints are indexed by now, so a late one is a joint of no listed pipe.
    const size_t joins = joinRefs.size();
    for (size_t p = 0; p < listed; ++p) {
        const std::span<const std::pair<const void*, int>> near(nearSeen.data() + listFrom[p].nears,
                                                                listFrom[p + 1].nears - listFrom[p].nears);
        for (size_t k = listFrom[p].joins; k < listFrom[p + 1].joins; ++k) {
            if (k + 64 < joins) __builtin_prefetch(joinRefs[k + 64]);
            if (k + 32 < joins) jointIndex.Prefetch(HandleOf(joinRefs[k + 32]->first));
            ReadJoin(p, joinRefs[k]->first, joinRefs[k]->second, near);
        }
    }
}

void WaterEffectController::Snapshot() {
    // The pipe nodes of the last snapshot stay allocated: their lists are refilled in place.
    // The index tables keep their room too: sized by the last snapshot, they are refilled without allocating.
    const size_t lastPipes = pipeAt.size(), lastJoints = jointAt.size();
    network.joints.clear();
    finalBits.clear();
    pipeAt.clear();
    jointAt.clear();
    pipeIndex.Clear(std::max(pipes.size(), lastPipes));
    jointIndex.Clear(lastJoints);
    pipeHandleIndex.Clear(std::max(pipes.size(), lastPipes));
    listPlace.clear();
    for (size_t i = 0; i < pipes.size(); ++i) {
        // The handles' slots of both tables ahead: hashing the stored pointer reads nothing.
        if (i + 8 < pipes.size()) {
            __builtin_prefetch(HandleOf(pipes[i + 8]));
            pipeHandleIndex.Prefetch(HandleOf(pipes[i + 8]));
            pipeIndex.Prefetch(pipes[i + 8].Unchecked());
        }
        if (PipeIndex(pipes[i]) == static_cast<int>(listPlace.size())) listPlace.push_back(i);
    }
    const size_t listed = pipeAt.size();
    isSnapshotTaken = true;
    ++snapshotCount;
    ReadListedPipes(listed);
    // Neighbours outside the list are walked too (they are appended), but own no joints.
    for (size_t p = listed; p < pipeAt.size(); ++p) ReadPipe(p);
    SettleLateJoins();
    network.pipes.resize(pipeAt.size());
    for (auto& j : network.joints) j.owner = -1;
    for (size_t p = 0; p < listed; ++p)
        for (int j : network.pipes[p].joints)
            if (network.joints[static_cast<size_t>(j)].owner < 0)
                network.joints[static_cast<size_t>(j)].owner = static_cast<int>(p);
    // A pipe is pending while it has an entry, active or not. Entries of pipes outside the snapshot
    // are not looked at.
    // One entry per scheduled pipe; the fill's inserts then never grow the table. Its slots are read in
    // a row: only the index lookups are scattered, and asked for ahead.
    pipeTweens.Reserve(pipeAt.size());
    pending.assign(pipeAt.size(), 0);
    if (!pipeTweens.Empty())
        for (size_t s = 0, slots = pipeTweens.SlotCount(); s < slots; ++s) {
            if (s + 16 < slots) pipeIndex.Prefetch(pipeTweens.KeyAt(s + 16));
            if (const int p = pipeIndex.Find(pipeTweens.KeyAt(s)); p >= 0) pending[static_cast<size_t>(p)] = 1;
        }
    if (finalConnectors)
        for (const auto& [joint, liquids] : *finalConnectors)
            if (const int j = jointIndex.Find(HandleOf(joint)); j >= 0) {
                const auto bit = static_cast<size_t>(j);
                if (finalBits.size() <= bit / 64) finalBits.resize(bit / 64 + 1, 0);
                finalBits[bit / 64] |= std::uint64_t{1} << (bit % 64);
            }
}

void WaterEffectController::GetActiveConnectors() {
    Snapshot();
    BaseConnector* start = initialConnector.Get();
    const int startJoint = JointIndex(start);
    if (startJoint < 0 || network.joints[static_cast<size_t>(startJoint)].owner < 0)
        CustomDebug::LogError("Pipe not found!");
    pending.resize(pipeAt.size(), 0);
    const RoutePlan& plan = solver.GetActiveConnectors(network, startJoint, pending, waterSpeed);
    Apply(plan);
}

void WaterEffectController::GetInActiveConnectors(BaseConnector* joint) {
    // The fill walk's snapshot holds the liquids it set; only the start joint may be new to it.
    const int start = JointIndex(joint);
    if (start < 0 || network.joints[static_cast<size_t>(start)].owner < 0) CustomDebug::LogError("Pipe not found!");
    disconnectedConnector = joint;
    const RoutePlan& plan = solver.GetInActiveConnectors(network, start, pending, waterSpeed);
    if (plan.startPipe >= 0) {
        auto host = PuzzleHost::Get();
        const bool sand = host && host->SpecialMechanicType() == SpecialMechanicsType::Sand;
        Pipe* startPipe = pipeAt[static_cast<size_t>(plan.startPipe)];
        for (size_t i = 0; i < startPipe->Connectors.size(); ++i) {
            BaseConnector* j = startPipe->Connectors[i].Get();
            if (!j) continue;
            if (sand) ForgetActiveLiquid(j->Liquid());
            j->SetLiquid(LiquidType::None);
        }
    }
    Apply(plan);
}

void WaterEffectController::Apply(const RoutePlan& plan) {
    const bool drain = plan.drain;
    // The plan's delayed calls share a batch wherever nothing else is started between them.
    const RouteTimers::Scope batch(timers);
    const size_t pipeSteps = plan.pipes.size(), jointSteps = plan.joints.size();
    // A spout at a joint joined meanwhile runs a whole route update of its own, which walks the network
    // afresh and applies its own plan: this plan and its index tables are then stale, and stop here.
    const unsigned snapshot = snapshotCount;
    // The plan runs in walk order, which is no order in memory. Its objects are gathered first, in a
    // loop of independent reads that overlap; the steps then read them in a row.
    stepPipes.resize(pipeSteps);
    stepEntries.resize(pipeSteps);
    for (size_t i = 0; i < pipeSteps; ++i) {
        if (i + 32 < pipeSteps) {
            const RoutePlan::PipeStep& far = plan.pipes[i + 32];
            __builtin_prefetch(&pipeAt[static_cast<size_t>(far.pipe)]);
            if (far.entryJoint >= 0) __builtin_prefetch(&jointAt[static_cast<size_t>(far.entryJoint)]);
        }
        const RoutePlan::PipeStep& step = plan.pipes[i];
        stepPipes[i] = pipeAt[static_cast<size_t>(step.pipe)];
        stepEntries[i] = step.entryJoint < 0 ? nullptr : jointAt[static_cast<size_t>(step.entryJoint)];
    }
    stepJoints.resize(jointSteps);
    for (size_t k = 0; k < jointSteps; ++k) {
        if (k + 32 < jointSteps) __builtin_prefetch(&jointAt[static_cast<size_t>(plan.joints[k + 32].joint)]);
        stepJoints[k] = jointAt[static_cast<size_t>(plan.joints[k].joint)];
    }
    for (size_t i = 0; i < pipeSteps; ++i) {
        const RoutePlan::PipeStep& step = plan.pipes[i];
        // Ask ahead for the pipes and their joints (the object, then its handle once the object is there),
        // as the snapshot does.
        if (i + 8 < pipeSteps) {
            const Pipe* ahead = stepPipes[i + 8];
            __builtin_prefetch(ahead);
            pipeTweens.Prefetch(ahead);
            if (const BaseConnector* aheadEntry = stepEntries[i + 8]) __builtin_prefetch(aheadEntry);
        }
        if (i + 4 < pipeSteps) {
            PrefetchHandle(stepPipes[i + 4]);
            if (const BaseConnector* nextEntry = stepEntries[i + 4]) PrefetchHandle(nextEntry);
        }
        const size_t k0 = step.firstJoint;
        for (size_t k = k0 + 12; k < std::min(k0 + step.jointCount + 12, jointSteps); ++k) PrefetchJoint(stepJoints[k]);
        for (size_t k = k0 + 6; k < std::min(k0 + step.jointCount + 6, jointSteps); ++k) {
            const RoutePlan::JointStep& js = plan.joints[k];
            const BaseConnector* ahead = stepJoints[k];
            // Only a joint that gets a call (or is listed as reached) is held by a Ref.
            if (js.spout != SpoutAction::RemoveNow || IsFinalJoint(js.joint)) PrefetchHandle(ahead);
            // A joined joint's spout is looked up by its transform, read from the joint's scene object.
            if (MayHaveSpout(ahead)) PrefetchBytes(&ahead->GetSceneObject(), sizeof(SceneObject));
        }
        Pipe* cur = stepPipes[i];
        BaseConnector* entry = stepEntries[i];
        auto stopPending = [&](bool drop) {
            if (RouteTimers::Timer* timer = pipeTweens.Find(cur)) {
                timer->Kill();
                if (drop) pipeTweens.Erase(cur);
            }
        };
        switch (step.action) {
            case PipeAction::None:
                break;
            case PipeAction::CallOff:
                stopPending(step.removeEntry);
                break;
            case PipeAction::RunNow:
                TryCreatePipeWaterEffect(entry, cur, step.liquid, drain);
                break;
            case PipeAction::Schedule: {
                // The pending entry is overwritten: one lookup, and no new hash node for a rescheduled pipe.
                auto [slot, added] = pipeTweens.TryEmplace(cur);
                if (step.stopPending && !added) slot->Kill();
                *slot =
                    timers.Add(TimerOwner(), RouteTimers::Call{Ref<BaseConnector>(entry), Ref<Pipe>(cur), step.delay,
                                                               RouteTimers::Kind::Fill, step.liquid, drain, false});
                break;
            }
        }
        if (snapshotCount != snapshot) return;
        for (size_t k = step.firstJoint; k < step.firstJoint + step.jointCount; ++k) {
            const RoutePlan::JointStep& js = plan.joints[k];
            BaseConnector* joint = stepJoints[k];
            joint->SetLiquid(js.liquid);
            switch (js.spout) {
                case SpoutAction::RemoveNow:
                    TryRemoveWater(joint);
                    break;
                case SpoutAction::RemoveLater:
                    TryRemoveWaterEffect(joint, js.delay);
                    break;
                case SpoutAction::CreateNow:
                case SpoutAction::CreateAfterPending:
                case SpoutAction::CreateLater:
                    TryCreateWaterEffect(joint, cur, js.delay);
                    if (snapshotCount != snapshot) return;
                    cachedConnectors.emplace_back(joint);
                    break;
            }
            CheckFinalConnector(joint, IsFinalJoint(js.joint), js.liquid, js.delay);
        }
    }
    if (drain && plan.dropStartEntryAtEnd) {
        Pipe* owner = pipeAt[static_cast<size_t>(plan.startPipe)];
        pipeTweens.Erase(owner);
    }
}

void WaterEffectController::TryCreatePipeWaterEffect(BaseConnector* entry, Pipe* pipe, LiquidType liquid,
                                                     bool toRemove) {
    // The views may start tweens of their own: later route calls come after them.
    timers.Close();
    if (BaseFlowViewHandler* view = pipe->PipeView()) {
        const float duration = pipe->Length() / waterSpeed;
        if (toRemove)
            view->ReleasePipe(entry, duration);
        else
            view->FillPipe(entry, liquid, duration);
    }
    if (auto* pump = dynamic_cast<Pump*>(pipe))
        pump->SetWaterFlowActivity(!toRemove, liquid);
    else
        pipe->SetHasActiveWaterFlow(!toRemove);
    pipeTweens.Erase(pipe);
}

// ---- spouts -------------------------------------------------------------------------------------

void WaterEffectController::TryCreateWaterEffect(BaseConnector* joint, Pipe* pipe, float delay) {
    if (!RouteSolver::ApproximatelyZero(delay)) {
        timers.Schedule(TimerOwner(), RouteTimers::Call{Ref<BaseConnector>(joint), nullptr, delay,
                                                        RouteTimers::Kind::Spout, LiquidType::None, false, true});
        return;
    }
    Ref<BaseConnector> j(joint);
    RouteTimers::Timer* pendingFill = pipeTweens.Find(pipe);
    if (!pendingFill || !pendingFill->IsActive()) {
        TryCreateWater(joint);
        return;
    }
    // The spout waits for the pipe's fill plus its crossing time. The call keeps one completion
    // action, so the last joint attached is the one that spouts.
    Ref<Pipe> p(pipe);
    pendingFill->OnComplete([this, p, j] {
        Pipe* owner = p.Get();
        if (!owner) return;
        engine::tween::DelayedCall(
            GetOwner(), owner->Length() / waterSpeed,
            [this, j] {
                if (BaseConnector* c = j.Get()) TryCreateWater(c);
            },
            true);
    });
}

void WaterEffectController::TryCreateWater(BaseConnector* joint) {
    // A spout (or the route update a joined joint asks for) may start tweens of its own.
    timers.Close();
    if (!joint->IsEffectEnabled()) return;
    if (joint->IsConnected()) {
        OnWaterRouteUpdated_UpdateWaterEffect(nullptr, nullptr, nullptr);
        return;
    }
    Transform* key = &joint->GetTransform();
    if (auto it = waterEffects.find(key); it != waterEffects.end()) {
        auto recorded = connectorsLiquidsTypes.find(key);
        if (recorded == connectorsLiquidsTypes.end() || recorded->second == joint->Liquid()) return;
        // A spout of another liquid: its liquid leaves the sound bookkeeping with it.
        ForgetActiveLiquid(recorded->second);
        DestroyConnectorEffect(it->second.effect.Get());
        waterEffects.erase(it);
        spoutObjects.Erase(&joint->GetSceneObject());
        connectorsLiquidsTypes.erase(recorded);
    }
    if (joint->Liquid() == LiquidType::None) return;
    CreateWaterEffect(joint);
    connectorsLiquidsTypes[key] = joint->Liquid();
    joint->SetIsPouring(true);
    if (!Contains(activeLiquidTypes, joint->Liquid())) activeLiquidTypes.push_back(joint->Liquid());
    TryPlayLiquidSound();
}

void WaterEffectController::CreateWaterEffect(BaseConnector* joint) {
    Pipe* pipe = GetPipeByConnector(joint);
    auto host = PuzzleHost::Get();
    if (host && host->LevelKind() == LevelContentType::BBQ && finalConnectors &&
        finalConnectors->ContainsKey(Ref<BaseConnector>(joint)))
        return;
    Transform* slot = nullptr;
    if (pipe) {
        Ref<Transform> t;
        if (pipe->ConnectorsTransform.TryGetValue(Ref<BaseConnector>(joint), t)) slot = t.Get();
    }
    auto assets = Vexo::Services::ServicesHub::Instance().AssetServices();
    Sprocklet::Data::Blueprint blueprint =
        assets ? assets->VFXService().LoadWaterEffect(joint->Liquid(), joint->ConnectorType()) : nullptr;
    // A spout is recorded even without an object, so its removal and the sound bookkeeping still run.
    Spout spout{Ref<Transform>(&joint->GetTransform()), nullptr};
    if (blueprint) {
        SceneObject& instance = engine::scene::Instantiate(blueprint.get(), slot ? slot : &joint->GetTransform());
        spout.effect = &instance;
        StartLiquidSources(instance, joint, pipe);
        if (auto* particles = instance.GetComponentInChildren<engine::render::ParticleSystem>()) particles->Play(false);
    }
    waterEffects[&joint->GetTransform()] = spout;
    spoutObjects.TryEmplace(&joint->GetSceneObject());
}

void WaterEffectController::StartLiquidSources(SceneObject& instance, BaseConnector* joint, Pipe* pipe) {
    const std::vector<LiquidSource*> sources = instance.GetComponentsInChildren<LiquidSource>();
    if (sources.empty()) return;
    // A pipe spout of the route from a collecting funnel pours that funnel's droplets.
    BaseConnector* start = initialConnector.Get();
    Funnel* funnel = start ? start->GetComponentInParent<Funnel>() : nullptr;
    if (funnel && !funnel->IsFinal() && joint->ConnectorType() == ConnectorEffectType::Pipe) {
        funnel->TransferWater(sources, pipe ? pipe->LiquidConverter() : LiquidType::None);
        return;
    }
    for (LiquidSource* source : sources) source->Play();
}

void WaterEffectController::TryRemoveWaterEffect(BaseConnector* joint, float delay) {
    if (!joint) return;
    if (RouteSolver::ApproximatelyZero(delay)) {
        TryRemoveWater(joint);
        return;
    }
    timers.Schedule(TimerOwner(), RouteTimers::Call{Ref<BaseConnector>(joint), nullptr, delay,
                                                    RouteTimers::Kind::RemoveSpout, LiquidType::None, false, true});
}

bool WaterEffectController::MayHaveSpout(const BaseConnector* joint) const {
    if (waterEffects.empty()) return false;
    // The filter holds one object per spout while the two agree in size; otherwise (a transform replaced
    // or an address reused under a spout) the map alone answers.
    return spoutObjects.Size() != waterEffects.size() || spoutObjects.Contains(&joint->GetSceneObject());
}

void WaterEffectController::TryRemoveWater(BaseConnector* joint) {
    // Every joined joint a walk reaches asks; most have no spout, found without reading their transform.
    if (!MayHaveSpout(joint)) return;
    Transform* key = &joint->GetTransform();
    auto it = waterEffects.find(key);
    if (it == waterEffects.end()) return;
    timers.Close();
    TryStopLiquidSound();
    SceneObject* instance = it->second.effect.Get();
    waterEffects.erase(it);
    spoutObjects.Erase(&joint->GetSceneObject());
    // The liquid the spout was made for: the joint may already hold another one (or None after a drain).
    if (auto recorded = connectorsLiquidsTypes.find(key); recorded != connectorsLiquidsTypes.end()) {
        ForgetActiveLiquid(recorded->second);
        connectorsLiquidsTypes.erase(recorded);
    }
    joint->SetIsPouring(false);
    DestroyConnectorEffect(instance);
    TryPlayLiquidSound();
}

void WaterEffectController::DestroyConnectorEffect(SceneObject* instance) {
    if (!instance) return;
    for (LiquidSource* source : instance->GetComponentsInChildren<LiquidSource>()) source->Stop();
    if (auto* particles = instance->GetComponentInChildren<engine::render::ParticleSystem>()) particles->Stop(true);
    engine::scene::Destroy(instance, delayBeforeDestroy);
}

void WaterEffectController::ForgetActiveLiquid(LiquidType liquid) {
    if (auto it = std::find(activeLiquidTypes.begin(), activeLiquidTypes.end(), liquid); it != activeLiquidTypes.end())
        activeLiquidTypes.erase(it);
}

// ---- sound --------------------------------------------------------------------------------------

const char* WaterEffectController::LiquidSoundKey(LiquidType liquid) {
    switch (liquid) {
        case LiquidType::Acid:
            return "acid_liquid";
        case LiquidType::Fire:
            return "fire_liquid";
        case LiquidType::Foam:
            return "foam_liquid";
        case LiquidType::Petrol:
            return "petrol_liquid";
        case LiquidType::Waste:
            return "waste_liquid";
        case LiquidType::Money:
            return "money_liquid";
        default:
            return "water";
    }
}

void WaterEffectController::TryPlayLiquidSound() {
    if (waterSoundWrapper || isFinalPipeCompleted || activeLiquidTypes.empty()) return;
    if (auto sounds = Vexo::Services::ServicesHub::Instance().Sounds())
        waterSoundWrapper = sounds->Play(LiquidSoundKey(activeLiquidTypes.back()));
}

void WaterEffectController::TryStopLiquidSound() {
    if (!waterSoundWrapper) return;
    if (auto manager = Modules::General::Services::SoundManager()) manager->Stop(waterSoundWrapper);
    waterSoundWrapper = nullptr;
}

// ---- final checks -------------------------------------------------------------------------------

void WaterEffectController::CheckFinalConnector(BaseConnector* joint, bool isFinal, LiquidType liquid, float delay) {
    // Only a final joint can finish the segment, so only it gets a timer: one per reached joint kept
    // thousands of no-op calls alive across a large network. The handle still moves on, as it did when
    // every joint had a check.
    if (!isFinal) {
        delayedCall = RouteTimers::Timer();
        return;
    }
    delayedCall = timers.Add(TimerOwner(), RouteTimers::Call{Ref<BaseConnector>(joint), nullptr, delay,
                                                             RouteTimers::Kind::FinalCheck, liquid, false, true});
}

void WaterEffectController::RunTimer(const RouteTimers::Call& call) {
    if (call.kind == RouteTimers::Kind::Fill) {
        if (Pipe* pipe = call.pipe.Get()) TryCreatePipeWaterEffect(call.joint.Get(), pipe, call.liquid, call.drain);
        return;
    }
    BaseConnector* joint = call.joint.Get();
    if (!joint) return;
    switch (call.kind) {
        case RouteTimers::Kind::Spout:
            TryCreateWater(joint);
            break;
        case RouteTimers::Kind::RemoveSpout:
            TryRemoveWater(joint);
            break;
        case RouteTimers::Kind::FinalCheck:
            RunFinalCheck(joint, call.liquid);
            break;
        case RouteTimers::Kind::Fill:
            break;
    }
}

void WaterEffectController::RunFinalCheck(BaseConnector* joint, LiquidType liquid) {
    // Judged once until the next reset, also after a failing finish: the other final joints of the same
    // arrival would report the failure again.
    if (isSegmentJudged) return;
    auto host = PuzzleHost::Get();
    if ((host && host->WasSegmentCompletedSuccessfully()) || liquid == LiquidType::None) return;
    if (joint->Liquid() != liquid) return;
    if (Pipe* pipe = GetPipeByConnector(joint); pipe && pipeTweens.Contains(pipe)) return;
    std::vector<LiquidType> accepted;
    if (!finalConnectors || !finalConnectors->TryGetValue(Ref<BaseConnector>(joint), accepted)) return;
    if (isAllConnectorsRequire) {
        if (Contains(accepted, liquid) && !CheckIsAllConnectorsConnected()) return;
        PipesController* controller = pipesController.Get();
        SceneObject* root = controller ? &controller->GetSceneObject() : &GetSceneObject();
        if (auto* shower = root->GetComponentInChildren<ShowerConnector>()) {
            shower->SetLiquid(liquid);
            CreateWaterEffect(shower);
            shower->SetIsPouring(true);
        }
        FinishSegment(joint);
        return;
    }
    if (Contains(accepted, LiquidType::None) && !isPlumberFailEnabled) return;
    FinishSegment(joint);
}

bool WaterEffectController::CheckIsAllConnectorsConnected() const {
    if (!finalConnectors) return false;
    for (const auto& [joint, accepted] : *finalConnectors) {
        const BaseConnector* k = joint.Get();
        if (!k || !Contains(accepted, k->Liquid())) return false;
    }
    return true;
}

void WaterEffectController::FinishSegment(BaseConnector* joint) {
    isFinalPipeCompleted = true;
    isSegmentJudged = true;
    TryStopLiquidSound();
    OnFinalPipeConnected.Raise(joint);
}

// ---- reset --------------------------------------------------------------------------------------

void WaterEffectController::Reset() {
    std::vector<BaseConnector*> joints;
    for (const auto& [key, spout] : waterEffects)
        if (Transform* t = spout.key.Get())
            if (auto* joint = t->GetSceneObject().GetComponentInParent<BaseConnector>(true)) joints.push_back(joint);
    for (BaseConnector* joint : joints) TryRemoveWater(joint);
    // Stale spouts whose joints are gone.
    for (auto& [key, spout] : waterEffects) DestroyConnectorEffect(spout.effect.Get());
    waterEffects.clear();
    spoutObjects.Clear();
    connectorsLiquidsTypes.clear();
    // Only the spouts go: the fills that the network's reset has just scheduled refill the replay.
    // The replay is judged again; isFinalPipeCompleted stays and keeps the loop sound off.
    isSegmentJudged = false;
}

ENGINE_REGISTER_TYPE(WaterEffectController) {
    r.Name("Sprocklet.Pipes.WaterEffectController").Base<engine::scene::Component>();
    r.Field("delayBeforeDestroy", &WaterEffectController::delayBeforeDestroy);
    r.Field("waterSpeed", &WaterEffectController::waterSpeed);
}

}  // namespace Sprocklet::Pipes
