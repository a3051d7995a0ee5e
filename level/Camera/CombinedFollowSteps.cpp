/*
 * Computes camera poses in a target's local space and turns them back into world space, so the
 * framing travels and turns with the target. PrepareRun stores the starting pose, and the
 * evaluator then blends from it to the reference pose plus offsets by the step's ratio. It has to
 * run before the first pose is read, or the blend starts from the identity matrix.
 */
#include "level/Camera/CombinedFollowSteps.h"

#include <algorithm>

namespace Sprocklet::Cameras {

namespace {

engine::Vector3 Column(const engine::Matrix4x4& m, int index) {
    const engine::Vector4 c = m.GetColumn(index);
    return {c.x, c.y, c.z};
}

engine::Quaternion Nlerp(const engine::Quaternion& a, const engine::Quaternion& b, float t) {
    return engine::Quaternion::Lerp(a, b, std::clamp(t, 0.f, 1.f));
}

}  // namespace

engine::Matrix4x4 TargetToCameraMatrix(const engine::scene::Transform& target, const engine::scene::Transform& camera) {
    return target.LocalToWorldMatrix().Inverse() * camera.LocalToWorldMatrix();
}

engine::Quaternion MatrixRotation(const engine::Matrix4x4& matrix) {
    return engine::Quaternion::LookRotation(Column(matrix, 2), Column(matrix, 1));
}

// If either transform is missing, the earlier starting pose is kept.
void LocalCombinedFollowEvaluator::PrepareRun() {
    const auto* target = followData.targetTransform.Get();
    const auto* camera = followData.cameraTransform.Get();
    if (target && camera) startRunTargetToCameraMatrix = TargetToCameraMatrix(*target, *camera);
}

// The blend is done in local space and converted last, using the target's present pose. At ratio 0
// the camera therefore still rides along with the target. With no target the local point is
// returned unconverted.
engine::Vector3 LocalCombinedFollowEvaluator::GetPosition(float ratio) const {
    const auto* target = followData.targetTransform.Get();
    const engine::Vector3 from = startRunTargetToCameraMatrix.GetPosition();
    const engine::Vector3 to = followData.referenceTargetToCameraMatrix.GetPosition() + followData.positionOffset;
    const engine::Vector3 local = engine::Vector3::Lerp(from, to, std::clamp(ratio, 0.f, 1.f));
    return target ? target->TransformPoint(local) : local;
}

engine::Quaternion LocalCombinedFollowEvaluator::GetRotation(float ratio) const {
    const auto* target = followData.targetTransform.Get();
    const engine::Quaternion from = MatrixRotation(startRunTargetToCameraMatrix);
    // The Euler offset multiplies from the left; GetOffsets relies on the same order.
    const engine::Quaternion to = engine::Quaternion::Euler(followData.rotationEulerOffset) *
                                  MatrixRotation(followData.referenceTargetToCameraMatrix);
    const engine::Quaternion local = Nlerp(from, to, ratio);
    return target ? target->Rotation() * local : local;
}

// Inverts the framing at ratio 1: the returned rotation times the reference rotation gives the
// camera's current local rotation. Zero and identity are returned when a transform is missing.
std::pair<engine::Vector3, engine::Quaternion> LocalCombinedFollowEvaluator::GetOffsets() const {
    const auto* target = followData.targetTransform.Get();
    const auto* camera = followData.cameraTransform.Get();
    if (!target || !camera) return {engine::Vector3::Zero(), engine::Quaternion::Identity()};
    const engine::Matrix4x4& reference = followData.referenceTargetToCameraMatrix;
    const engine::Vector3 position = target->InverseTransformPoint(camera->Position()) - reference.GetPosition();
    const engine::Quaternion rotation = (engine::Quaternion::Inverse(target->Rotation()) * camera->Rotation()) *
                                        engine::Quaternion::Inverse(MatrixRotation(reference));
    return {position, rotation};
}

float LocalCombinedFollowPassRatioStepBase::GetClampedPassRatio() const {
    return std::clamp(GetPassRatio(), 0.f, 1.f);
}

// The base receives a copy of data, not a moved value, because targetTransform is still read from
// it afterwards.
LocalCombinedFollowDistanceStep::LocalCombinedFollowDistanceStep(LocalCombinedFollowData data)
    : LocalCombinedFollowPassRatioStepBase(data), targetTransform(data.targetTransform) {}

void LocalCombinedFollowDistanceStep::PrepareRun() {
    LocalCombinedFollowPassRatioStepBase::PrepareRun();
    // Seeds the travel measurement; otherwise the first Update would count the gap from an
    // outdated position.
    if (const auto* target = targetTransform.Get()) previousTargetPosition = target->Position();
}

// Adds up path length, not net displacement, so moving back and forth also advances the step. With
// 4 to follow, moves of 1 and 2 give a ratio of 0.75.
void LocalCombinedFollowDistanceStep::Update(float) {
    const auto* target = targetTransform.Get();
    if (!target) return;
    const engine::Vector3 position = target->Position();
    distanceElapsed += engine::Vector3::Distance(previousTargetPosition, position);
    previousTargetPosition = position;
}

}  // namespace Sprocklet::Cameras
