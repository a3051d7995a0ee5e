#pragma once
// The route solver of one segment, on the segment template's root. After every route update of the
// pipes controller it walks the network from the source in order of distance (RouteSolver), gives
// every reached joint its liquid, starts each pipe's fill after distance / waterSpeed (scaled time),
// shows spouts at open joints when the liquid reaches them and checks whether liquid at a joint
// finishes the segment (unscaled time). Every timed call is bound to this component's owner.
#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "engine/core/meta/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "puzzle/Host/IPuzzleHost.h"
#include "puzzle/Network/PipesController.h"
#include "puzzle/Network/RouteTimers.h"
#include "puzzle/Pipes/BaseConnector.h"
#include "puzzle/Route/PointerIndex.h"
#include "puzzle/Route/RouteSolver.h"
#include "services/Interfaces/ISoundsService.h"

namespace Sprocklet::Pipes {

class Pipe;

class WaterEffectController : public engine::content::SerializedComponent<WaterEffectController> {
public:
    template <class T>
    using Ref = engine::scene::Ref<T>;
    using LiquidType = BaseConnector::LiquidType;
    using PipeInfo = RouteSolver::PipeInfo;

    // A spout at a joint, keyed by the joint's transform.
    struct Spout {
        Ref<engine::scene::Transform> key;
        Ref<engine::scene::SceneObject> effect;
    };

    // Raised once liquid has reached a final connector and the segment is judged.
    engine::Event<BaseConnector*> OnFinalPipeConnected;
    Ref<PipesController> pipesController;
    // The joint every fill walk starts from; the level runtime may replace it at any time.
    Ref<BaseConnector> initialConnector;
    std::map<engine::scene::Transform*, Spout> waterEffects;
    std::map<engine::scene::Transform*, LiquidType> connectorsLiquidsTypes;
    // Liquids recorded as spouting, each once, in order of addition; the last one picks the loop.
    std::vector<LiquidType> activeLiquidTypes;
    Vexo::Services::ISoundsService::AudioHandle waterSoundWrapper;
    std::vector<Ref<Pipe>> pipes;
    std::vector<Ref<BaseConnector>> cachedConnectors;
    // The segment's own map, which outlives the solver.
    const FinalConnectorsList* finalConnectors = nullptr;
    // The pending fill or release of a pipe, by the pipe's address (an entry may outlive its pipe).
    PointerTable<RouteTimers::Timer> pipeTweens;
    Ref<BaseConnector> disconnectedConnector;
    float delayBeforeDestroy = 3.f;
    float waterSpeed = 2.f;
    bool isFinalPipeCompleted = false;
    bool isPlumberFailEnabled = false;
    bool isAllConnectorsRequire = false;
    bool isRoomlessLevel = false;
    // The last final check scheduled.
    RouteTimers::Timer delayedCall;
    bool werePipesInitializedWithLiquids = false;

    // Takes the segment's network: the controller (when given), the start connector (when given), the
    // final connectors and the two switches; the speed and the plumber-fail switch come from the data.
    virtual void Initialize(PipesController* controller, BaseConnector* startConnector,
                            const FinalConnectorsList* finals, bool allRequire, bool roomless);
    // The route update: (hose end, the network or null to keep it, the cut-off joint).
    void OnWaterRouteUpdated_UpdateWaterEffect(BaseConnector* hose, const PipesController::PipeList* pipeList,
                                               BaseConnector* disconnected);
    // Drains from the first connector (a funnel became empty).
    virtual void TurnInitLiquidOff();
    // Removes the joint's spout now (delay 0) or after `delay` unscaled seconds.
    void TryRemoveWaterEffect(BaseConnector* joint, float delay);
    // Removes every spout at once; pending fills, the finish and the handed-over liquids stay. The
    // segment can be judged again afterwards.
    virtual void Reset();
    virtual void TryStopLiquidSound();
    // The first pipe of `pipes` holding the joint; null (logged) when none does. Answered from the
    // route update's snapshot of `pipes` (where the list changes); a scan of the list before the first.
    Pipe* GetPipeByConnector(const BaseConnector* joint) const;
    // The loop played for a liquid.
    static const char* LiquidSoundKey(LiquidType liquid);

    WaterEffectController() = default;
    WaterEffectController(const WaterEffectController&) = delete;  // cloned from its registered fields

protected:
    void OnDisable() override;

private:
    // The scene's network as the solver sees it; index tables map back.
    void Snapshot();
    Pipe* ScanPipes(const BaseConnector* joint, size_t from) const;
    int JointIndex(BaseConnector* joint);
    int PipeIndex(Pipe* pipe);
    // The same for a Ref's target (-1 when it is gone), found by its handle once indexed: an object met
    // again in one snapshot (a neighbour, a joint listed by both its pipes) costs no read of its handle.
    int JointIndex(const Ref<BaseConnector>& joint);
    int PipeIndex(const Ref<Pipe>& pipe);
    void InitPipes();
    void GetActiveConnectors();
    void GetInActiveConnectors(BaseConnector* joint);
    void Apply(const RoutePlan& plan);
    void TryCreatePipeWaterEffect(BaseConnector* entry, Pipe* pipe, LiquidType liquid, bool toRemove);
    void TryCreateWaterEffect(BaseConnector* joint, Pipe* pipe, float delay);
    void TryCreateWater(BaseConnector* joint);
    void CreateWaterEffect(BaseConnector* joint);
    // Starts the spout's droplet sources, or hands them to the collecting funnel the route starts from.
    void StartLiquidSources(engine::scene::SceneObject& instance, BaseConnector* joint, Pipe* pipe);
    void TryRemoveWater(BaseConnector* joint);
    // False only when the joint surely has no spout: asked before its transform (a miss per joint) is read.
    bool MayHaveSpout(const BaseConnector* joint) const;
    void DestroyConnectorEffect(engine::scene::SceneObject* instance);
    void TryPlayLiquidSound();
    void CheckFinalConnector(BaseConnector* joint, bool isFinal, LiquidType liquid, float delay);
    void RunFinalCheck(BaseConnector* joint, LiquidType liquid);
    bool CheckIsAllConnectorsConnected() const;
    void FinishSegment(BaseConnector* joint);
    void ForgetActiveLiquid(LiquidType liquid);
    void Subscribe(PipesController* controller);
    void Unsubscribe();

    // A fired route timer.
    void RunTimer(const RouteTimers::Call& call);

    RouteTimers timers{[this](const RouteTimers::Call& call) { RunTimer(call); }};
    // The timers' owner (this component's), copied once: each copy is two atomic updates of a count,
    // which a large route update would pay per call.
    const engine::Owner& TimerOwner() {
        if (timerOwner.IsNone()) timerOwner = GetOwner();
        return timerOwner;
    }
    engine::Owner timerOwner;
    // The scene objects of the joints with a spout in `waterEffects`, which stays the authority: a filter
    // that a joined joint reached by a walk passes without reading its transform.
    PointerTable<bool> spoutObjects;
    // Per snapshot joint, a bit: it is one of the final connectors (read once per snapshot, not per reached
    // joint). An Apply reads it in walk order: a few cache lines where a byte per joint would be a miss each.
    std::vector<std::uint64_t> finalBits;
    bool IsFinalJoint(int joint) const {
        const auto j = static_cast<size_t>(joint);
        return j / 64 < finalBits.size() && (finalBits[j / 64] >> (j % 64) & 1) != 0;
    }
    RouteSolver solver;
    RouteNetwork network;
    RouteNetwork::Table<Pipe*> pipeAt;
    RouteNetwork::Table<BaseConnector*> jointAt;
    // An Apply's objects in plan order: each step's pipe and entry joint, each joint step's joint. A
    // nested route update refills them, and the outer Apply stops.
    RouteNetwork::Table<Pipe*> stepPipes;
    RouteNetwork::Table<BaseConnector*> stepEntries;
    RouteNetwork::Table<BaseConnector*> stepJoints;
    // Pipes by pointer and by their Refs' handle; joints by handle only.
    PointerIndex pipeIndex;
    PointerIndex pipeHandleIndex;
    PointerIndex jointIndex;
    // A join whose joint was not indexed yet when its pipe was read: (pipe, place in its connectorsInfo).
    struct LateJoin {
        size_t pipe = 0;
        size_t place = 0;
        const void* handle = nullptr;
        const Ref<BaseConnector>* joint = nullptr;
    };
    RouteNetwork::Table<LateJoin> lateJoins;
    // The pipe being read: its neighbours' handles and indices.
    std::vector<std::pair<const void*, int>> nearHandles;
    void SettleLateJoins();
    // The node of pipe p: its fields, its lists emptied.
    void ReadNode(size_t p);
    // One join of pipe p; `near` holds p's neighbours read so far (handle, index or -1).
    void ReadJoin(size_t p, const Ref<BaseConnector>& joint, const Ref<Pipe>& owner,
                  std::span<const std::pair<const void*, int>> near);
    // One pipe whole, for the few met outside the list.
    void ReadPipe(size_t p);
    // The listed pipes [0, listed), kind by kind.
    void ReadListedPipes(size_t listed);
    // The listed pipes' Refs gathered by kind, with each pipe's first place in each list.
    struct ListFrom {
        size_t joints = 0, nears = 0, joins = 0;
    };
    RouteNetwork::Table<const Ref<BaseConnector>*> ownJointRefs;
    RouteNetwork::Table<const Ref<Pipe>*> nearRefs;
    RouteNetwork::Table<const std::pair<Ref<BaseConnector>, Ref<Pipe>>*> joinRefs;
    RouteNetwork::Table<ListFrom> listFrom;
    // Per gathered neighbour: its handle and index (-1: gone).
    RouteNetwork::Table<std::pair<const void*, int>> nearSeen;
    std::vector<char> pending;
    // Each listed snapshot pipe's first place in `pipes`; empty before the first snapshot.
    RouteNetwork::Table<size_t> listPlace;
    bool isSnapshotTaken = false;
    // Snapshots taken so far: an Apply sees a nested route update by the count moving.
    unsigned snapshotCount = 0;
    Ref<PipesController> subscribedTo;
    // A finish was raised since the last Reset; later final checks do nothing.
    bool isSegmentJudged = false;
};
ENGINE_DECLARE_TYPE(WaterEffectController);

}  // namespace Sprocklet::Pipes
