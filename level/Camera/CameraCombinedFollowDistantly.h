#pragma once
// A camera motion that follows a moving target in a chain of steps: a 0.2 s swing into a shot, then a
// framing per further config, each blending in over an equal share of the distance the target still
// has to fly, then a rigid hold. Finish eases the camera onto a last offset from the target and then
// removes the motion.
#include <memory>
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "level/Camera/CombinedFollowSteps.h"

namespace Vexo::Services {
class ILevelService;
class ITimeService;
}  // namespace Vexo::Services

namespace Sprocklet::Cameras {

// One framing: offsets in the target's local space on top of the shot, and the finishing offset.
struct CameraFollowDistantlyConfig {
    engine::Vector3 InitialOffset;
    engine::Vector3 InitialRotationOffset;
    engine::Vector3 EndTargetOffset;
};
ENGINE_DECLARE_TYPE(CameraFollowDistantlyConfig);

class CameraMotionBase : public engine::content::SerializedComponent<CameraMotionBase> {
public:
    // Throws InvalidOperationException when a target is already set (the first one stays).
    virtual void SetTarget(engine::scene::Transform& newTarget);
    void Finish() { OnFinish(); }
    engine::scene::Transform* Target() const { return target.Get(); }

protected:
    // Throws NotImplementedException: a motion says how it finishes.
    virtual void OnFinish();

    engine::scene::Ref<engine::scene::Transform> target;
};
ENGINE_DECLARE_TYPE(CameraMotionBase);

class CameraCombinedFollowDistantly
    : public engine::content::SerializedComponent<CameraCombinedFollowDistantly, CameraMotionBase> {
public:
    static constexpr float InitialStepTime = 0.2f;
    static constexpr float FinishTime = 1.f;

    std::vector<CameraFollowDistantlyConfig> cameraConfigs;
    float flightDistance = 0.f;

    void Initialize(const engine::Matrix4x4& targetToShotCameraMatrix,
                    std::vector<CameraFollowDistantlyConfig> configs);
    void SetTarget(engine::scene::Transform& newTarget) override;
    // Hands the first step's offsets for the camera's current pose to the logging facade.
    void LogOffsets() const;

    ICombinedFollowStep* ActiveStep() const { return activeStep.get(); }
    bool IsFinished() const { return isFinished; }
    float TargetDistancePassed() const { return targetDistancePassed; }

    CameraCombinedFollowDistantly() = default;
    // Also copies the shot matrix, and drops the target.
    CameraCombinedFollowDistantly(const CameraCombinedFollowDistantly& other);

protected:
    void OnWake() override;
    void OnLateUpdate() override;
    void OnDestroy() override;
    void OnFinish() override;

private:
    LocalCombinedFollowData MakeFollowData(const engine::Matrix4x4& reference, const engine::Vector3& positionOffset,
                                           const engine::Vector3& rotationOffset) const;
    // The next step of the chain, built on the first call; null once the chain ended.
    std::shared_ptr<ICombinedFollowStep> NextStep();
    float DeltaTime() const;

    std::shared_ptr<Vexo::Services::ILevelService> levelService;
    std::shared_ptr<Vexo::Services::ITimeService> timeService;
    engine::Matrix4x4 targetToShotCameraMatrix = engine::Matrix4x4::Identity();
    // The chain: built lazily; `nextStepIndex` counts the steps handed out.
    bool isChainBuilt = false;
    int nextStepIndex = 0;
    std::vector<std::shared_ptr<LocalCombinedFollowDistanceStep>> distanceSteps;
    std::shared_ptr<ICombinedFollowStep> activeStep;
    std::shared_ptr<LocalCombinedFollowTimeStep> initialTimeStep;
    engine::Vector3 previousTargetPosition;
    float targetDistancePassed = 0.f;
    bool isFinished = false;
};
ENGINE_DECLARE_TYPE(CameraCombinedFollowDistantly);

}  // namespace Sprocklet::Cameras
