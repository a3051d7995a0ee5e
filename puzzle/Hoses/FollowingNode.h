#pragma once
// The anchor of a hose rope's last stretch, a child of the end's handler object. While the end is
// dragged it trails the end at a clamped distance and turns its right axis towards it; with automatic
// rotation it swings towards a facing free socket.
#include <optional>

#include "engine/content/SerializedComponent.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tweens.h"

class FollowingNode : public engine::content::SerializedComponent<FollowingNode> {
public:
    static constexpr float AutoRotationSpeed = 0.96f;
    static constexpr float BoundAngle = 10.f;

    float MinDistance = 0.1f;
    float MaxDistance = 0.3f;

    void Initialize(const engine::Vector3& topClampVector, const engine::Vector3& bottomClampVector,
                    const engine::Vector3& ropeRootPosition, float positionFactor);
    // Every physics step of a drag, after the end moved.
    void UpdatePosition();
    engine::tween::Sequence CreateReturnTween(float duration);
    engine::tween::Sequence CreateDirectionFacingSequence(const engine::Vector3& direction, float duration);

    bool IsActive() const { return isActive; }
    void SetIsActive(bool value);
    engine::scene::Transform* TargetConnector() const { return targetConnector.Get(); }
    void SetTargetConnector(engine::scene::Transform* value) { targetConnector = value; }

    // The direction unchanged: the node keeps no bounds of its own (the movement handler bounds the end).
    engine::Vector3 BoundPosition(const engine::Vector3& direction, float angle) const {
        static_cast<void>(angle);
        return direction;
    }

    // The blend towards a socket `distance` away with rotation radius `radius`.
    static float AutoRotationBlend(float distance, float radius);

private:
    bool CanApplyNormalBounding(const engine::Vector3& parentPosition) const;
    std::optional<engine::Vector3> CalculateResultNodePosition(engine::Vector3& v, const engine::Vector3& parent);
    std::optional<engine::Vector3> CalculateAvailablePosition(const engine::Vector3& v, const engine::Vector3& parent,
                                                              const engine::Vector3& posToCompare,
                                                              bool shouldCheckDistance) const;
    void TurnTowards(const engine::Vector3& target, float minAngle);

    engine::Vector3 cachedPosition;
    engine::Vector3 ropeStartPosition;
    engine::Vector3 startLocalPosition;
    engine::Quaternion startLocalRotation = engine::Quaternion::Identity();
    std::optional<engine::Vector3> prevParentPosition;
    engine::Vector3 lastDirectionVector;
    bool isActive = false;
    engine::scene::Ref<engine::scene::Transform> targetConnector;
};
ENGINE_DECLARE_TYPE(FollowingNode);
