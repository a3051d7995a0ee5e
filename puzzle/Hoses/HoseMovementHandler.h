#pragma once
// The drag of one hose's free end: pulls it out of its socket on pick-up, moves it towards the finger
// on every physics step inside a fan below the hose root, and on release plugs it in or sends it home
// through its tweener.
#include <memory>
#include <optional>

#include "engine/content/SerializedComponent.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/meta/Event.h"
#include "engine/scene/Ref.h"
#include "puzzle/Hoses/HoseConnector.h"
#include "puzzle/Hoses/HoseTensionController.h"
#include "puzzle/Hoses/HoseTweener.h"
#include "services/Data/Hose/HoseData.h"

namespace Sprocklet::Pipes {

class HoseSoundHandler;
class HoseToHoseCollisionHandler;

class HoseMovementHandler : public engine::content::SerializedComponent<HoseMovementHandler> {
public:
    static constexpr float FingerFollowCoeff = 0.22f;
    static constexpr float TouchThreshold = 0.1f;
    static constexpr float TargetThreshold = 0.05f;

    // True on every drag step, the final state on release.
    engine::Event<bool> OnDragAttempt;
    float returnTime = 0.6f;
    float boundAngle = 0.f;

    void Initialize(std::shared_ptr<HoseTweener> hoseTweener, HoseConnector* hoseConnector, float minDragDistance,
                    float startOffset, float maxDragDistance, const engine::Vector3& hoseStartRoot,
                    const engine::Vector3& hoseStartUp, const engine::Vector3& hoseStartRight);
    void SetStartPosition(float startOffset);

    void OnFingerTouch(const engine::Vector2& touchPosition);
    // A drag step with the finger's world point.
    void OnFingerDrag(const engine::Vector2& point);
    void OnFingerTouchEnd();
    void Reset();
    void SetConnectedTweenState(bool hasWaterFlow);

    // `position` relative to the hose root: kept inside the fan and the distance bounds.
    engine::Vector3 BoundPosition(engine::Vector3 position) const;

    HoseConnector* Connector() const { return connector.Get(); }
    HoseTweener* Tweener() const { return tweener.get(); }
    FollowingNode* Node() const { return node.Get(); }
    HoseTensionController* TensionController() const { return tensionController.get(); }
    bool IsDragging() const { return isDragging; }
    bool CanCollectCoin() const { return canCollectCoin; }
    void SetCanCollectCoin(bool value) { canCollectCoin = value; }
    bool IsMaskedForInteraction() const;
    engine::Vector3 StartPosition() const { return startPosition; }
    engine::Vector3 LastDragPosition() const { return lastDragPosition; }
    engine::Vector3 HoseConnectorPosition() const;
    void SetHoseConnectorPosition(const engine::Vector3& value);
    engine::Vector3 HoseConnectorLocalPosition() const;
    void SetHoseConnectorLocalPosition(const engine::Vector3& value);

    HoseMovementHandler() = default;
    HoseMovementHandler(const HoseMovementHandler&) = delete;  // cloned from its registered fields

protected:
    void OnPhysicsStep() override;
    void OnDestroy() override;

private:
    void TryDrag(const engine::Vector2& position);
    void CreateReturnSequence();
    void Connector_OnConnectionAttempt(HoseConnector* socket, HoseConnector::Completion complete);
    void Connector_OnConnectionReturn();
    void Connector_OnNearestConnectorChanged(engine::scene::Transform* target);
    void HoseToHoseHandler_OnCollisionWithAnotherHose(engine::Vector3 direction, std::function<void()> tweenStart);

    engine::scene::Ref<HoseConnector> connector;
    engine::scene::Ref<HoseToHoseCollisionHandler> hoseToHoseHandler;
    std::shared_ptr<HoseTweener> tweener;
    engine::scene::Ref<HoseSoundHandler> hoseSoundHandler;
    std::unique_ptr<HoseTensionController> tensionController;
    engine::Vector3 startPosition;
    engine::Vector3 hoseStartRootPosition;
    engine::scene::Ref<FollowingNode> node;
    bool isDragging = false;
    engine::Vector2 minMaxDragDistance{1.2f, 12.f};
    engine::Vector2 hoseUpVector;
    engine::Vector2 hoseRightVector;
    engine::Vector3 lastTouchPosition;
    std::optional<engine::Vector3> lastTouchDirection;
    engine::Vector3 lastDragPosition;
    Sprocklet::Data::HoseMovementType movementType = Sprocklet::Data::HoseMovementType::None;
    float fingerOffset = 0.f;
    float offsetBeforeConnect = 4.f;
    engine::Vector2 hoseMovementOffset;
    bool canCollectCoin = false;
};
ENGINE_DECLARE_TYPE(HoseMovementHandler);

}  // namespace Sprocklet::Pipes
