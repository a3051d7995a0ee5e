/*
 * Moves the camera after a target by running one follow step at a time. SetTarget resets the
 * chain; each late update then adds up the target's path, runs the active step, copies its pose to
 * the camera and fetches the next step when that one has finished. The chain is built on the first
 * late update after SetTarget, so the configs and the shot matrix must be in place by then.
 * OnFinish ends the following, hands the camera to tweens and schedules the component's removal.
 */
#include "level/Camera/CameraCombinedFollowDistantly.h"

#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/Time.h"
#include "engine/core/text/Format.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "services/Hub/ServicesHub.h"
#include "services/Interfaces/ILevelService.h"
#include "services/Prefs/ITimeService.h"
#include "util/Debug/CustomDebug.h"

namespace Sprocklet::Cameras {

ENGINE_REGISTER_TYPE(CameraFollowDistantlyConfig) {
    using C = CameraFollowDistantlyConfig;
    r.Name("Sprocklet.Cameras.CameraFollowDistantlyConfig");
    r.Field("InitialOffset", &C::InitialOffset).Field("InitialRotationOffset", &C::InitialRotationOffset);
    r.Field("EndTargetOffset", &C::EndTargetOffset);
}

ENGINE_REGISTER_TYPE(CameraMotionBase) {
    r.Name("Sprocklet.Cameras.CameraMotionBase").Base<engine::scene::Component>();
}

ENGINE_REGISTER_TYPE(CameraCombinedFollowDistantly) {
    using C = CameraCombinedFollowDistantly;
    r.Name("Sprocklet.Cameras.CameraCombinedFollowDistantly").Base<CameraMotionBase>();
    // These two are the registered fields; the shot matrix is not among them and comes from
    // Initialize or from the copied motion.
    r.Field("cameraConfigs", &C::cameraConfigs).Field("flightDistance", &C::flightDistance);
}

void CameraMotionBase::SetTarget(engine::scene::Transform& newTarget) {
    if (target) throw engine::InvalidOperationException("The camera motion already has a target");
    target = &newTarget;
}

void CameraMotionBase::OnFinish() {
    throw engine::NotImplementedException("The camera motion cannot finish");
}

// Copies the settings and the shot matrix. Services, steps, passed distance and the finished flag
// start at their defaults, so a copy made in mid-flight shares no step object with its source.
CameraCombinedFollowDistantly::CameraCombinedFollowDistantly(const CameraCombinedFollowDistantly& other)
    : engine::content::SerializedComponent<CameraCombinedFollowDistantly, CameraMotionBase>(other),
      cameraConfigs(other.cameraConfigs),
      flightDistance(other.flightDistance),
      targetToShotCameraMatrix(other.targetToShotCameraMatrix) {
    // A copy follows nothing until it is given its own target.
    target = nullptr;
}

void CameraCombinedFollowDistantly::OnWake() {
    levelService = Vexo::Services::ServicesHub::Instance().Find<Vexo::Services::ILevelService>();
    // The time service may be absent: DeltaTime then falls back to the engine's clock.
    timeService = Vexo::Services::ServicesHub::Instance().Find<Vexo::Services::ITimeService>();
}

void CameraCombinedFollowDistantly::OnDestroy() {
    // The removal sequence started by OnFinish carries this id and its callback captures this, so
    // it must not outlive the component.
    engine::tween::Kill(static_cast<const void*>(this));
}

void CameraCombinedFollowDistantly::Initialize(const engine::Matrix4x4& shot,
                                               std::vector<CameraFollowDistantlyConfig> configs) {
    targetToShotCameraMatrix = shot;
    cameraConfigs = std::move(configs);
}

void CameraCombinedFollowDistantly::SetTarget(engine::scene::Transform& newTarget) {
    // Runs first because it throws when a target is already set; the chain and the passed distance
    // are then still untouched.
    CameraMotionBase::SetTarget(newTarget);
    // Measuring starts at the target's present position, so the first late update adds only what
    // it moved since this call.
    previousTargetPosition = newTarget.Position();
    targetDistancePassed = 0.f;
    isChainBuilt = false;
    nextStepIndex = 0;
    distanceSteps.clear();
    activeStep = nullptr;
    initialTimeStep = nullptr;
}

// Reads the target at the time of the call, so steps have to be made after SetTarget; a new target
// needs new steps.
LocalCombinedFollowData CameraCombinedFollowDistantly::MakeFollowData(const engine::Matrix4x4& reference,
                                                                      const engine::Vector3& positionOffset,
                                                                      const engine::Vector3& rotationOffset) const {
    LocalCombinedFollowData data;
    data.targetTransform = target;
    data.cameraTransform = &GetTransform();
    data.referenceTargetToCameraMatrix = reference;
    data.positionOffset = positionOffset;
    data.rotationEulerOffset = rotationOffset;
    return data;
}

std::shared_ptr<ICombinedFollowStep> CameraCombinedFollowDistantly::NextStep() {
    if (!isChainBuilt) {
        // Set before the check for configs, so an empty list is logged once; later calls end at
        // the test for initialTimeStep.
        isChainBuilt = true;
        if (cameraConfigs.empty()) {
            engine::Log::Error("CameraCombinedFollowDistantly: no camera configs; the camera does not follow");
            return nullptr;
        }
        const CameraFollowDistantlyConfig& first = cameraConfigs.front();
        initialTimeStep = std::make_shared<LocalCombinedFollowTimeStep>(
            MakeFollowData(targetToShotCameraMatrix, first.InitialOffset, first.InitialRotationOffset),
            InitialStepTime);
        // Starts at 1 because the first config already belongs to the timed step.
        for (size_t i = 1; i < cameraConfigs.size(); ++i)
            distanceSteps.push_back(std::make_shared<LocalCombinedFollowDistanceStep>(MakeFollowData(
                targetToShotCameraMatrix, cameraConfigs[i].InitialOffset, cameraConfigs[i].InitialRotationOffset)));
    }
    if (!initialTimeStep) return nullptr;
    // With three configs there are two distance steps: index 0 gives the timed step, 1 and 2 the
    // distance steps, 3 the hold, and from 4 on the result is null.
    const int index = nextStepIndex++;
    const int distanceCount = static_cast<int>(distanceSteps.size());
    if (index == 0) return initialTimeStep;
    if (index <= distanceCount) {
        // The share is worked out when the first distance step is handed out, since the target has
        // already moved during the timed step. With a flight of 100, 10 passed and two steps, each
        // gets 45. A single config leaves no distance steps and never reaches this division.
        if (index == 1) {
            // One share per distance step of what the target still has to fly.
            const float share = (flightDistance - targetDistancePassed) / static_cast<float>(distanceCount);
            for (auto& step : distanceSteps) step->InitializeDistanceToFollow(share);
        }
        return distanceSteps[static_cast<size_t>(index - 1)];
    }
    // The hold uses the relation of target and camera at this moment with zero offsets, so it
    // keeps the framing the last step reached.
    if (index == distanceCount + 1) {
        const engine::scene::Transform* followed = target.Get();
        const engine::Matrix4x4 now =
            followed ? TargetToCameraMatrix(*followed, GetTransform()) : engine::Matrix4x4::Identity();
        return std::make_shared<LocalCombinedFollowFixStep>(
            MakeFollowData(now, engine::Vector3::Zero(), engine::Vector3::Zero()));
    }
    return nullptr;
}

float CameraCombinedFollowDistantly::DeltaTime() const {
    return timeService ? timeService->DeltaTime() : engine::Time::DeltaTime();
}

void CameraCombinedFollowDistantly::OnLateUpdate() {
    // Tested before the target, so losing the target after Finish no longer throws.
    if (isFinished) return;
    engine::scene::Transform* followed = target.Get();
    if (!followed) throw engine::InvalidOperationException("The camera follows no target");
    const engine::Vector3 position = followed->Position();
    // Sums the movement per frame, which gives the length of the path and not the straight
    // distance: 3 along one axis and then 4 along another count as 7, not 5. It is added before
    // NextStep may read it for the shares.
    targetDistancePassed += engine::Vector3::Distance(previousTargetPosition, position);
    previousTargetPosition = position;

    if (!activeStep) {
        activeStep = NextStep();
        if (activeStep) activeStep->PrepareRun();
    }
    if (!activeStep) return;
    activeStep->Update(DeltaTime());
    // The pose is written before the next step is fetched, because the hold step reads the
    // camera's transform when it is made.
    GetTransform().SetPositionAndRotation(activeStep->GetPosition(), activeStep->GetRotation());
    // The next step is prepared now but first updated in the next late update, so one step at most
    // moves the camera per frame.
    if (activeStep->IsFinished()) {
        activeStep = NextStep();
        if (activeStep) activeStep->PrepareRun();
    }
}

void CameraCombinedFollowDistantly::OnFinish() {
    // Stops the late update from overwriting the pose that the tweens below set.
    isFinished = true;
    engine::scene::Transform& camera = GetTransform();
    // The move below uses the same id, so an earlier move of this camera is dropped before a new
    // one starts.
    engine::tween::Kill(static_cast<const void*>(&camera));
    const engine::scene::Transform* followed = target.Get();
    const engine::Vector3 endOffset =
        cameraConfigs.empty() ? engine::Vector3::Zero() : cameraConfigs.back().EndTargetOffset;
    // The end pose is read once, so the camera does not follow a target that moves on during the
    // last second. Without configs it goes to the target's own position; without a target it keeps
    // its pose.
    const engine::Vector3 endPosition =
        followed ? followed->Position() + followed->TransformVector(endOffset) : camera.Position();
    const engine::Vector3 endRotation = followed ? followed->EulerAngles() : camera.EulerAngles();

    engine::tween::Sequence move = engine::tween::NewSequence(GetSceneObject().GetOwner());
    move.SetId(static_cast<const void*>(&camera)).SetUpdate(engine::tween::UpdateType::Late);
    move.Append(engine::tween::Move(camera, endPosition, FinishTime));
    move.Join(engine::tween::Rotate(camera, endRotation, FinishTime, engine::tween::RotateMode::Shortest)
                  .SetEase(engine::tween::Ease::Linear));
    // The removal has its own sequence and id, so OnDestroy can cancel it without addressing the
    // camera's move. The duration is read after both tweens were added, so the wait covers the
    // whole move.
    engine::tween::Sequence remove = engine::tween::NewSequence(GetOwner());
    remove.SetId(static_cast<const void*>(this));
    remove.AppendInterval(move.Duration());
    remove.AppendCallback([this] { engine::scene::Destroy(this); });
}

void CameraCombinedFollowDistantly::LogOffsets() const {
    // Nothing is logged until the first late update has built the chain.
    if (!initialTimeStep) return;
    const auto [position, rotation] = initialTimeStep->GetOffsets();
    ::CustomDebug::Log(
        engine::Format("Position {0} Rotation {1}", position.ToString(), rotation.EulerAngles().ToString()));
}

}  // namespace Sprocklet::Cameras
