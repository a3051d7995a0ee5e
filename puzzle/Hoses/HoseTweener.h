#pragma once
// The one tween sequence that moves a hose's free end while it is not dragged: the dangle at rest, the
// pressure pulse while liquid passes, the glide home, the plug-in and the recoil after a hit. The state
// decides which requests are refused. Sequences die with the end's handler; a kill never completes.
#include <functional>
#include <memory>

#include "engine/core/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tweens.h"
#include "puzzle/Hoses/FollowingNode.h"
#include "puzzle/Hoses/HoseTweenSettings.h"

namespace Sprocklet::Pipes {

class HoseMovementHandler;

class HoseTweener {
public:
    enum class HoseTweenState {
        None = 0,
        Dangling = 1,
        Returning = 2,
        Connecting = 3,
        PassingLiquid = 4,
        Colliding = 5
    };
    using Action = std::function<void()>;

    static constexpr float HalfAngle = 5.f;
    static constexpr float ConnectionDuration = 0.25f;
    static constexpr float ConnectionPause = 0.1f;
    static constexpr float ConnectionInDuration = 0.2f;

    HoseTweener() = default;
    HoseTweener(const HoseTweener&) = delete;
    HoseTweener& operator=(const HoseTweener&) = delete;
    ~HoseTweener();

    // Missing settings fall back to the defaults of the settings class (logged).
    void Initialize(HoseMovementHandler* handler, FollowingNode* node, std::shared_ptr<HoseTweenSettings> settings);
    void LaunchDangleTween();
    void SetWaterPressureTween();
    void StopAllTweens();
    void CreateReturnSequence(float duration, const engine::Vector3& targetPosition, Action onComplete);
    void CreateConnectionTween(const engine::Vector3& targetPositionOffset, const engine::Vector3& targetPosition,
                               const engine::Vector3& nodeDirection, Action completeAction);
    bool TryPlayHitTween(const engine::Vector3& hitDirection, Action onCompleteAction);

    float CachedStartAngle() const { return startAngle; }
    HoseTweenState State() const { return currentTweenState; }
    bool HasSequence() const { return movementSequence.IsActive(); }

private:
    // Kills the running sequence and starts an empty one bound to the handler (false: no handler).
    bool NewSequence();
    bool IsVertical() const { return startAngle <= HalfAngle || startAngle >= 180.f - HalfAngle; }

    engine::scene::Ref<HoseMovementHandler> handler;
    engine::scene::Ref<FollowingNode> node;
    std::shared_ptr<HoseTweenSettings> hoseTweenSettings;
    float startAngle = 0.f;
    engine::tween::Sequence movementSequence;
    HoseTweenState currentTweenState = HoseTweenState::None;
};

}  // namespace Sprocklet::Pipes
