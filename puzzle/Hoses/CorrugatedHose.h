#pragma once
// The draggable hose: a pipe with one end fixed in a socket of another pipe and one free end the
// player drags. It wires its movement handler, end tweener, rope and flow view together as it wakes;
// its route length follows the rope, it is drawn in front while dragged, and its end pulses while
// liquid runs with both ends plugged in.
#include <memory>

#include "engine/scene/Ref.h"
#include "puzzle/Hoses/ElasticRopeController.h"
#include "puzzle/Hoses/HoseConnector.h"
#include "puzzle/Pipes/Pipe.h"

namespace Sprocklet::Pipes {

class HoseMovementHandler;
class HoseTweener;

class CorrugatedHose : public engine::content::SerializedComponent<CorrugatedHose, Pipe> {
public:
    static constexpr float DragZ = -6.f;

    // Rest distance of the free end from the hose root.
    float minDragDistance = 6.f;
    float maxDragDistance = 12.f;
    // Nearest distance of the free end from the root.
    float minOffsetFromStart = 1.2f;
    engine::scene::Ref<ElasticRopeController> elasticRopeController;
    bool isLengthDynamic = true;
    float dynamicLengthMultiplier = 0.5f;

    // The route length: a share of the rope's spline when dynamic, else the pipe's own length.
    float Length() const override;
    void SetHasActiveWaterFlow(bool value) override;
    // The pipe reset, then a forced pull of the free end and its way home.
    void Reset() override;
    void OnConnectedToAnotherPipe(HoseConnector* hose, BaseConnector* other) override;
    void OnDisconnectedFromAnotherPipe(BaseConnector* joint, BaseConnector* other) override;

    // Pulse with flow through both plugged-in ends, stop when plugged in without flow, else go home.
    void CheckWaterFlowState();
    // The drag layer: the hose, its fixed end's socket and its free end at z -6 while dragged.
    void DragMode(bool isDragging);
    // The rope's per-frame callback: a loose, resting free end lies on the rope's depth layer.
    void FreeConnectorPlacement(float currentZPos);

    ElasticRopeController* RopeController() const { return elasticRopeController.Get(); }
    // The end that stays in its socket.
    HoseConnector* FixedConnector() const { return fixedConnector.Get(); }
    // The end the player drags.
    HoseConnector* FreeConnector() const { return freeConnector.Get(); }
    // Test fixtures without a wake-up name the free end themselves.
    void SetFreeConnector(HoseConnector* connector) { freeConnector = connector; }
    bool IsDragging() const { return isDragging; }
    HoseMovementHandler* MovementHandler() const { return movementHandler.Get(); }
    HoseTweener* Tweener() const { return hoseTweener.get(); }
    engine::scene::Transform* PipeConnector() const { return pipeConnector.Get(); }

    CorrugatedHose() = default;
    // Kept: Pipe's copy carries the flow state, which no registered field holds.
    CorrugatedHose(const CorrugatedHose& other);

    // For editing the distances: the connector pair again, a new tweener, and the handler set up anew.
    void OnMinDistanceChanged();

protected:
    void OnWake() override;

private:
    void MovementHandler_OnDragAttempt(bool dragging);
    void FindConnectorPair();
    void InitializeMovement();

    engine::scene::Ref<HoseMovementHandler> movementHandler;
    engine::scene::Ref<engine::scene::Transform> pipeConnector;
    std::shared_ptr<HoseTweener> hoseTweener;
    engine::scene::Ref<HoseConnector> fixedConnector;
    engine::scene::Ref<HoseConnector> freeConnector;
    bool isDragging = false;
};
ENGINE_DECLARE_TYPE(CorrugatedHose);

}  // namespace Sprocklet::Pipes
