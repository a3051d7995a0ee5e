#pragma once
// The steps of a camera that follows a moving target: each blends the camera, in the target's local
// space, from where it was when the step began to a framing, by a pass ratio that grows with time
// (time step), with the target's travel (distance step) or never (fix step: a rigid hold).
#include <memory>
#include <utility>

#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace Sprocklet::Cameras {

// The camera's pose in the target's local space.
engine::Matrix4x4 TargetToCameraMatrix(const engine::scene::Transform& target, const engine::scene::Transform& camera);
// The look rotation of a matrix's forward (third) and up (second) columns.
engine::Quaternion MatrixRotation(const engine::Matrix4x4& matrix);

// One step's framing: a reference pose relative to the target and offsets on top of it.
class LocalCombinedFollowData {
public:
    engine::scene::Ref<engine::scene::Transform> targetTransform;
    engine::scene::Ref<engine::scene::Transform> cameraTransform;
    engine::Matrix4x4 referenceTargetToCameraMatrix = engine::Matrix4x4::Identity();
    engine::Vector3 positionOffset;
    engine::Vector3 rotationEulerOffset;
};

class LocalCombinedFollowEvaluator {
public:
    explicit LocalCombinedFollowEvaluator(LocalCombinedFollowData data) : followData(std::move(data)) {}

    // Captures where the camera is relative to the target now.
    void PrepareRun();
    engine::Vector3 GetPosition(float ratio) const;
    engine::Quaternion GetRotation(float ratio) const;
    // The offsets that would reproduce the camera's current pose with this step's reference.
    std::pair<engine::Vector3, engine::Quaternion> GetOffsets() const;

    const LocalCombinedFollowData& FollowData() const { return followData; }

private:
    LocalCombinedFollowData followData;
    engine::Matrix4x4 startRunTargetToCameraMatrix = engine::Matrix4x4::Identity();
};

class ICombinedFollowStep {
public:
    virtual ~ICombinedFollowStep() = default;
    virtual void PrepareRun() = 0;
    virtual void Update(float deltaTime) = 0;
    virtual engine::Vector3 GetPosition() const = 0;
    virtual engine::Quaternion GetRotation() const = 0;
    virtual bool IsFinished() const = 0;
};

class LocalCombinedFollowPassRatioStepBase : public ICombinedFollowStep {
public:
    explicit LocalCombinedFollowPassRatioStepBase(LocalCombinedFollowData data) : followEvaluator(std::move(data)) {}

    virtual float GetPassRatio() const = 0;
    void PrepareRun() override { followEvaluator.PrepareRun(); }
    engine::Vector3 GetPosition() const override { return followEvaluator.GetPosition(GetClampedPassRatio()); }
    engine::Quaternion GetRotation() const override { return followEvaluator.GetRotation(GetClampedPassRatio()); }
    bool IsFinished() const override { return GetClampedPassRatio() >= 1.f; }
    float GetClampedPassRatio() const;
    std::pair<engine::Vector3, engine::Quaternion> GetOffsets() const { return followEvaluator.GetOffsets(); }

protected:
    LocalCombinedFollowEvaluator followEvaluator;
};

class LocalCombinedFollowTimeStep : public LocalCombinedFollowPassRatioStepBase {
public:
    LocalCombinedFollowTimeStep(LocalCombinedFollowData data, float followTime)
        : LocalCombinedFollowPassRatioStepBase(std::move(data)), followTime(followTime) {}

    void Update(float deltaTime) override { timeElapsed += deltaTime; }
    // A zero follow time is reached at once.
    float GetPassRatio() const override { return followTime > 0.f ? timeElapsed / followTime : 1.f; }

private:
    float followTime;
    float timeElapsed = 0.f;
};

class LocalCombinedFollowDistanceStep : public LocalCombinedFollowPassRatioStepBase {
public:
    explicit LocalCombinedFollowDistanceStep(LocalCombinedFollowData data);

    void InitializeDistanceToFollow(float distance) { distanceToFollow = distance; }
    float DistanceToFollow() const { return distanceToFollow; }
    void PrepareRun() override;
    void Update(float deltaTime) override;
    // A share of zero or less is finished at once.
    float GetPassRatio() const override { return distanceToFollow > 0.f ? distanceElapsed / distanceToFollow : 1.f; }

private:
    engine::scene::Ref<engine::scene::Transform> targetTransform;
    float distanceToFollow = 0.f;
    engine::Vector3 previousTargetPosition;
    float distanceElapsed = 0.f;
};

class LocalCombinedFollowFixStep : public LocalCombinedFollowPassRatioStepBase {
public:
    using LocalCombinedFollowPassRatioStepBase::LocalCombinedFollowPassRatioStepBase;

    void Update(float) override {}
    float GetPassRatio() const override { return 0.f; }
};

}  // namespace Sprocklet::Cameras
