/*
 * Moves the free end of a hose with the finger and settles it after the release. Finger calls
 * compute a bounded target, and the physics step moves the transform part of the way there, then
 * updates the following node and the tension. On release the connector is asked to plug in; if it
 * refuses, a return tween brings the end home, tries once more and otherwise starts the dangle.
 * Connector and collision events drive the same tweener, so Initialize, which wires them together,
 * must run before the first touch.
 */
#include "puzzle/Hoses/HoseMovementHandler.h"

#include <cmath>
#include <limits>

#include "engine/core/base/Log.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/math/Quaternion.h"
#include "engine/scene/SceneObject.h"
#include "puzzle/Helpers/Vector3Util.h"
#include "puzzle/Hoses/ElasticRopeController.h"
#include "puzzle/Hoses/FollowingNode.h"
#include "puzzle/Hoses/HoseSoundHandler.h"
#include "puzzle/Hoses/HoseTensionController.h"
#include "puzzle/Hoses/HoseToHoseCollisionHandler.h"
#include "puzzle/Hoses/HoseTweener.h"
#include "services/DataHub/DataHub.h"
#include "services/Hub/ServicesHub.h"

namespace Sprocklet::Pipes {

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;
using Sprocklet::Data::HoseMovementType;

namespace {
constexpr const char* PopSound = "pop";
void LightHaptic() {
    if (auto vibration = Vexo::Services::ServicesHub::Instance().VibrationService())
        vibration->PlayVibration(Vexo::Services::HapticType::LightImpact);
}
}  // namespace

ENGINE_REGISTER_TYPE(HoseMovementHandler) {
    r.Name("Sprocklet.Pipes.HoseMovementHandler").Base<engine::scene::Component>();
    // These two are registered fields; the drag distances and directions arrive through Initialize
    // instead.
    r.Field("returnTime", &HoseMovementHandler::returnTime).Field("boundAngle", &HoseMovementHandler::boundAngle);
}

void HoseMovementHandler::Initialize(std::shared_ptr<HoseTweener> hoseTweener, HoseConnector* hoseConnector,
                                     float minDragDistance, float startOffset, float maxDragDistance,
                                     const Vector3& hoseStartRoot, const Vector3& hoseStartUp,
                                     const Vector3& hoseStartRight) {
    minMaxDragDistance = {minDragDistance, maxDragDistance};
    hoseStartRootPosition = hoseStartRoot;
    hoseUpVector = {hoseStartUp.x, hoseStartUp.y};
    hoseRightVector = {hoseStartRight.x, hoseStartRight.y};
    // Needs the root and right vector set above, and must precede the rest: it places the
    // transform that `reach` is measured from and finds the node handed to the tweener.
    SetStartPosition(startOffset);

    auto hub = Sprocklet::Data::DataHub::Instance();
    std::shared_ptr<Sprocklet::Data::HoseData> data = hub ? hub->HoseData() : nullptr;
    if (data) {
        fingerOffset = data->FingerOffset();
        offsetBeforeConnect = data->OffsetBeforeConnect();
        movementType = data->MovementType();
        hoseMovementOffset = data->HoseMovementOffset();
    } else {
        engine::Log::Error("HoseMovementHandler: no hose data; the end follows the finger without offsets");
    }

    // A second set-up (the hose's distances edited) replaces the first one's subscriptions.
    if (HoseConnector* previous = connector.Get()) {
        previous->OnConnectionAttempt.Remove(this, &HoseMovementHandler::Connector_OnConnectionAttempt);
        previous->OnConnectionReturn.Remove(this, &HoseMovementHandler::Connector_OnConnectionReturn);
        previous->OnNearestConnectorChanged.Remove(this, &HoseMovementHandler::Connector_OnNearestConnectorChanged);
    }
    // Done before the lookup further down, which may find a different collision handler and would
    // leave this one subscribed.
    if (HoseToHoseCollisionHandler* hits = hoseToHoseHandler.Get())
        hits->OnCollisionWithAnotherHose.Remove(this,
                                                &HoseMovementHandler::HoseToHoseHandler_OnCollisionWithAnotherHose);
    connector = hoseConnector;
    if (hoseConnector) {
        const engine::Owner owner = GetOwner();
        hoseConnector->OnConnectionAttempt.Add(owner, decltype(hoseConnector->OnConnectionAttempt)::Handler(
                                                          this, &HoseMovementHandler::Connector_OnConnectionAttempt));
        hoseConnector->OnConnectionReturn.Add(owner, decltype(hoseConnector->OnConnectionReturn)::Handler(
                                                         this, &HoseMovementHandler::Connector_OnConnectionReturn));
        hoseConnector->OnNearestConnectorChanged.Add(
            owner, decltype(hoseConnector->OnNearestConnectorChanged)::Handler(
                       this, &HoseMovementHandler::Connector_OnNearestConnectorChanged));
        const float reach = (hoseConnector->GetTransform().Position() - GetTransform().Position()).Magnitude();
        // The allowance grows with the gap between this object and its connector: a reach of 0.5
        // and a drag limit of 6 give 0.5 * 5 + 6 + 1 = 9.5.
        hoseConnector->SetMaxAvailableLength(reach * 5.f + maxDragDistance + 1.f);
        hoseConnector->SetStartTransformPosition(hoseStartRoot);
    }

    hoseToHoseHandler = GetComponentInChildren<HoseToHoseCollisionHandler>(true);
    if (HoseToHoseCollisionHandler* hits = hoseToHoseHandler.Get())
        hits->OnCollisionWithAnotherHose.Add(
            GetOwner(), decltype(hits->OnCollisionWithAnotherHose)::Handler(
                            this, &HoseMovementHandler::HoseToHoseHandler_OnCollisionWithAnotherHose));

    tweener = std::move(hoseTweener);
    if (tweener) {
        tweener->Initialize(this, node.Get(),
                            data ? data->HoseTweenSettings<HoseTweenSettings>() : std::shared_ptr<HoseTweenSettings>());
        // A blocked end stays still; an end without a connector dangles.
        if (!hoseConnector || !hoseConnector->IsBlockedByObject()) tweener->LaunchDangleTween();
    }

    hoseSoundHandler = GetComponentInChildren<HoseSoundHandler>(true);
    // Rebuilt on each set-up so that it works with the new drag limit.
    tensionController = std::make_unique<HoseTensionController>(
        hoseSoundHandler.Get(), GetComponentInParent<ElasticRopeController>(true), maxDragDistance);
}

// Places the end against the right vector and records that spot as the home of the return tween.
// With the root at (0, 0), right (1, 0) and an offset of 4, the end goes to (-4, 0). The node's
// last argument grows with the offset: 3 gives 0, 4 gives 0.5 and 5 gives 1.
void HoseMovementHandler::SetStartPosition(float startOffset) {
    const Vector3 right(hoseRightVector, 0.f);
    GetTransform().SetPosition(hoseStartRootPosition - right * startOffset);
    startPosition = GetTransform().Position();
    node = GetComponentInChildren<FollowingNode>(true);
    if (FollowingNode* n = node.Get())
        n->Initialize(-right, -right, hoseStartRootPosition, Mathf::InverseLerp(3.f, 5.f, startOffset));
}

bool HoseMovementHandler::IsMaskedForInteraction() const {
    const HoseConnector* c = connector.Get();
    return c && c->IsBlockedByObject();
}

// Without a connector the two getters give the zero vector, which looks like a real position, and
// the two setters do nothing.
Vector3 HoseMovementHandler::HoseConnectorPosition() const {
    return connector ? connector->GetTransform().Position() : Vector3{};
}
void HoseMovementHandler::SetHoseConnectorPosition(const Vector3& value) {
    if (connector) connector->GetTransform().SetPosition(value);
}
Vector3 HoseMovementHandler::HoseConnectorLocalPosition() const {
    return connector ? connector->GetTransform().LocalPosition() : Vector3{};
}
void HoseMovementHandler::SetHoseConnectorLocalPosition(const Vector3& value) {
    if (connector) connector->GetTransform().SetLocalPosition(value);
}

void HoseMovementHandler::OnFingerTouch(const Vector2& touchPosition) {
    HoseConnector* c = connector.Get();
    // Asked before anything else changes: if the connector refuses, there is no sound, no tween is
    // stopped and no drag begins.
    if (!c || !c->TryDisconnect(false)) return;
    if (auto sounds = Vexo::Services::ServicesHub::Instance().Sounds()) sounds->Play(PopSound);
    LightHaptic();
    lastTouchDirection.reset();
    // Off by the outward vector so the first drag step always moves.
    lastTouchPosition = Vector3(touchPosition + hoseRightVector, 0.f);
    // Starting the target at the current position keeps the physics step from pulling the end to
    // an old target if the first drag step is rejected.
    lastDragPosition = GetTransform().Position();
    // A running tween would compete with the drag for the transform.
    if (tweener) tweener->StopAllTweens();
    // Must be set before TryDrag, which stores no target while this is false.
    isDragging = true;
    c->SetIsMoving(true);
    TryDrag(touchPosition);
    if (HoseSoundHandler* sound = hoseSoundHandler.Get()) sound->OnFingerTouch(touchPosition);
    if (FollowingNode* n = node.Get(); n && !n->IsActive()) n->SetIsActive(true);
}

void HoseMovementHandler::OnFingerDrag(const Vector2& point) {
    if (!isDragging) return;
    OnDragAttempt.Raise(true);
    TryDrag(point);
    if (HoseSoundHandler* sound = hoseSoundHandler.Get()) sound->OnFingerDrag(point);
}

// Turns a finger point into the target for the physics step. A step must pass two tests: the
// finger has moved far enough since the last accepted point, and the target is far enough from the
// end's present place. The touch point and direction are stored after both pass, so small finger
// moves add up instead of getting lost.
void HoseMovementHandler::TryDrag(const Vector2& position) {
    const Vector3 p(position, GetTransform().Position().z);
    OnDragAttempt.Raise(true);
    if (Vector3::Distance(lastTouchPosition, p) < TouchThreshold) return;
    Vector3 dir = (p - lastTouchPosition).Normalized();
    // Turns a tenth of the way to the new direction, so a finger that swings by 90 degrees swings
    // the offset by 9 and the end does not jump. The first step has no earlier direction and takes
    // the raw one.
    if (lastTouchDirection) dir = Vector3::Slerp(*lastTouchDirection, dir, 0.1f);
    Vector3 t = p;
    switch (movementType) {
        case HoseMovementType::None:
            break;
        case HoseMovementType::MovementDirection:
            t = p + dir * fingerOffset;
            break;
        case HoseMovementType::FixedLocalOffset:
            // The offset is measured on the hose's own axes, with y counted against its up vector:
            // right (1, 0), up (0, 1) and an offset of (0.5, 1) shift the target by (0.5, -1).
            t = p + Vector3(hoseRightVector * hoseMovementOffset.x - hoseUpVector * hoseMovementOffset.y, 0.f);
            break;
        case HoseMovementType::WorldOffset:
            // From this start angle upwards the offset is dropped and the target stays on the
            // finger. Without a tweener the offset applies.
            if (!tweener || tweener->CachedStartAngle() < 180.f - HoseTweener::HalfAngle)
                t = p + Vector3(hoseMovementOffset.x, hoseMovementOffset.y, 0.f);
            break;
    }
    if (!isDragging) return;
    if (Vector3::Distance(t, GetTransform().Position()) <= TargetThreshold) return;
    lastTouchDirection = dir;
    lastTouchPosition = p;
    // The bounds are taken around the hose's root, so the point is made relative to it here and
    // shifted back on the next line.
    const Vector3 b = BoundPosition({t.x - hoseStartRootPosition.x, t.y - hoseStartRootPosition.y, 0.f});
    lastDragPosition = {hoseStartRootPosition.x + b.x, hoseStartRootPosition.y + b.y, lastDragPosition.z};
}

// Keeps a root-relative point inside a wide sector and between the two drag distances. The sector
// opens around `d`, the direction from the root to the resting end, and reaches 90 degrees plus
// `boundAngle` to either side; with a `boundAngle` of 30 that is 120 degrees each way.
Vector3 HoseMovementHandler::BoundPosition(Vector3 position) const {
    const Vector3 d(-hoseRightVector, 0.f);
    const Vector3 a = engine::Quaternion::Euler(0.f, 0.f, boundAngle) * d;
    const Vector3 b = engine::Quaternion::Euler(0.f, 0.f, -boundAngle) * d;
    const float da = Vector3::Dot(a, position);
    const float db = Vector3::Dot(b, position);
    const float min = minMaxDragDistance.x;
    // Negative against both turned axes means more than 90 degrees from each, which is outside the
    // sector. One non-negative product is enough to leave the direction alone.
    if (da < 0.f && db < 0.f) {
        const Vector3 e = da > db ? a : b;
        // The axis with the larger product is the nearer one, and the line at right angles to it
        // is the sector's edge. Projecting onto that line slides the point along the edge instead
        // of stopping it.
        const Vector3 n = Vector3::Cross(e, Vector3::Back());
        position = Vector3::Project(position, n);
        const float length = position.Magnitude();
        // Projection can bring the point too close to the root, so it is pushed outwards along
        // `d`: a length of 3 with a minimum of 5 adds 4. That gives exactly 5 when the edge is at
        // right angles to `d`; for other angles the clamp below settles the length.
        if (length < min) position -= Vector3(hoseRightVector, 0.f) * std::sqrt(min * min - length * length);
    }
    return Utils::Vector3Util::ClampMagnitude(position, min, minMaxDragDistance.y);
}

void HoseMovementHandler::OnPhysicsStep() {
    if (!isDragging) return;
    engine::scene::Transform& t = GetTransform();
    Vector3 q = t.Position();
    q.z = 0.f;
    // The limit is the smallest positive float, so the step is skipped just when the distance is
    // exactly zero.
    if (Vector3::Distance(q, lastDragPosition) < std::numeric_limits<float>::denorm_min()) return;
    const Vector3 position = t.Position();
    const Vector3 target(lastDragPosition.x, lastDragPosition.y, position.z);
    // Covers a fixed share of the remaining way per step, so the end slows as it nears the target:
    // a share of 0.25 over 8 units moves 2, then 1.5. The clamp rules out overshooting.
    t.SetPosition(position + (target - position) * Mathf::Clamp01(FingerFollowCoeff));
    Vector3 local = t.LocalPosition();
    local.z = 0.f;
    t.SetLocalPosition(local);
    if (FollowingNode* n = node.Get()) n->UpdatePosition();
    if (tensionController) {
        // Depth is left out so that the tension depends on the stretch in the drag plane alone.
        Vector3 span = t.Position() - hoseStartRootPosition;
        span.z = 0.f;
        tensionController->UpdateHoseLength(span.Magnitude());
    }
}

void HoseMovementHandler::OnFingerTouchEnd() {
    if (isDragging) {
        HoseConnector* c = connector.Get();
        // The drag flag is still set here, so a SetConnectedTweenState call made during TryConnect
        // returns early and does not disturb the tween.
        if (!c || !c->TryConnect()) CreateReturnSequence();
        if (HoseSoundHandler* sound = hoseSoundHandler.Get()) sound->OnFingerTouchEnd();
        isDragging = false;
        if (FollowingNode* n = node.Get()) n->SetIsActive(false);
        if (c) c->SetIsMoving(false);
        if (tensionController) tensionController->SetIsHoseMaxTensionReached(false);
    }
    // Raised outside the branch, so listeners hear false on a release even when no drag was
    // running.
    OnDragAttempt.Raise(isDragging);
}

void HoseMovementHandler::Connector_OnConnectionAttempt(HoseConnector* socket, HoseConnector::Completion complete) {
    HoseConnector* c = connector.Get();
    if (!socket || !c || !tweener) return;
    const float l = (c->GetTransform().Position() - GetTransform().Position()).Magnitude();
    const float h = c->ConnectorHeight();
    const Vector3 u = socket->GetTransform().Up();
    // Leaves room along the socket's up axis: 0.5 from this object to its connector and a
    // connector height of 0.4 give (0.5 + 0.4) * 2 = 1.8. With an `offsetBeforeConnect` of 0.3 the
    // approach point lies at 2.1. The end is turned to face against that axis.
    const Vector3 targetPosition = socket->GetTransform().Position() + u * (l + h) * 2.f;
    const Vector3 targetPositionOffset = targetPosition + u * offsetBeforeConnect;
    tweener->CreateConnectionTween(targetPositionOffset, targetPosition, -u, [complete = std::move(complete)] {
        if (complete) complete();
    });
}

void HoseMovementHandler::Connector_OnConnectionReturn() {
    CreateReturnSequence();
}

void HoseMovementHandler::Connector_OnNearestConnectorChanged(engine::scene::Transform* target) {
    if (FollowingNode* n = node.Get()) n->SetTargetConnector(target);
}

void HoseMovementHandler::HoseToHoseHandler_OnCollisionWithAnotherHose(Vector3 direction,
                                                                       std::function<void()> tweenStart) {
    if (!tweener) return;
    engine::scene::Ref<HoseMovementHandler> self = this;
    // The tweener may refuse the hit; then the connector is not sent back and `tweenStart` is not
    // called. An accepted hit leads into the return tween when it finishes.
    const bool hit = tweener->TryPlayHitTween(direction, [self] {
        if (HoseMovementHandler* h = self.Get()) h->CreateReturnSequence();
    });
    if (!hit) return;
    if (HoseConnector* c = connector.Get()) c->Return();
    if (tweenStart) tweenStart();
}

void HoseMovementHandler::CreateReturnSequence() {
    if (!tweener) return;
    engine::scene::Ref<HoseMovementHandler> self = this;
    tweener->CreateReturnSequence(returnTime, startPosition, [self] {
        HoseMovementHandler* h = self.Get();
        if (!h) return;
        HoseConnector* c = h->connector.Get();
        // The connector is looked up and tested again at the end of the tween, because its state
        // may have changed on the way. A blocked end just rests; otherwise the dangle starts if
        // plugging in fails.
        if (c && c->IsBlockedByObject()) return;
        if ((!c || !c->TryConnect()) && h->tweener) h->tweener->LaunchDangleTween();
    });
}

void HoseMovementHandler::SetConnectedTweenState(bool hasWaterFlow) {
    HoseConnector* c = connector.Get();
    // A change of water must not take the end away from the finger, nor move one that is blocked
    // or locked.
    if (!tweener || (c && c->IsBlockedByObject()) || isDragging || (c && c->IsLockedForDisconnection())) return;
    // Flowing water wins over the rest; a dry connected end is held still, and a dry loose one
    // goes home.
    if (hasWaterFlow) {
        tweener->SetWaterPressureTween();
    } else if (c && c->IsConnected()) {
        tweener->StopAllTweens();
    } else {
        CreateReturnSequence();
    }
}

void HoseMovementHandler::Reset() {
    HoseConnector* c = connector.Get();
    // Passes true, where a touch passes false and accepts a refusal; here the result is ignored
    // and the end goes home regardless.
    if (c) c->TryDisconnect(true);
    CreateReturnSequence();
    // Written last so that the full time stands whatever the disconnect did to it.
    if (c) c->timeLeftForDisconnect = c->timeForDisconnect;
}

void HoseMovementHandler::OnDestroy() {
    // Gives up this handler's share of the tweener; calls that check for it then start no further
    // tweens.
    tweener.reset();
    tensionController.reset();
}

}  // namespace Sprocklet::Pipes
