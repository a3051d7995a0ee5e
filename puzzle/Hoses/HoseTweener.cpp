/*
 * Builds the tweens of a hose end, one sequence at a time, and refuses or replaces requests
 * according to the current state. Initialize must come first, since it supplies the handler, the
 * node and the settings that the other methods read. A request that is accepted kills the running
 * sequence, fills a new one and then sets its state; completion callbacks reset that state, except
 * after a dangle. Objects used inside callbacks are held by references and checked on each use,
 * because they can go away while a tween runs.
 */
#include "puzzle/Hoses/HoseTweener.h"

#include "engine/core/base/Log.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "puzzle/Hoses/HoseConnector.h"
#include "puzzle/Hoses/HoseMovementHandler.h"

namespace Sprocklet::Pipes {

namespace tw = engine::tween;
using engine::Vector3;

namespace {
// Hands the same tween back so the call can sit inside Append or Join. An empty curve is skipped,
// which keeps the tween's default ease.
template <class T>
T& Eased(T& tween, const engine::anim::AnimationCurve& curve) {
    if (curve.Length() > 0) tween.SetEase(curve);
    return tween;
}
}  // namespace

// The completion callbacks capture this, so the sequence must not outlive the tweener.
HoseTweener::~HoseTweener() {
    movementSequence.Kill();
}

void HoseTweener::Initialize(HoseMovementHandler* owner, FollowingNode* followingNode,
                             std::shared_ptr<HoseTweenSettings> settings) {
    handler = owner;
    node = followingNode;
    if (!settings) {
        engine::Log::Error("HoseTweener: the hose data has no tween settings; the defaults are used");
        settings = std::make_shared<HoseTweenSettings>();
    }
    hoseTweenSettings = std::move(settings);
    // The angle runs from the node to the end, measured against world up: 0 is straight up, 90
    // sideways, 180 straight down. LaunchDangleTween uses it to choose the swing direction. If the
    // two points coincide or one is missing, it stays 0 and counts as vertical.
    startAngle = 0.f;
    if (owner && followingNode) {
        const Vector3 d = owner->GetTransform().Position() - followingNode->GetTransform().Position();
        if (d.Magnitude() > 1e-6f) startAngle = Vector3::Angle(d.Normalized(), Vector3::Up());
    }
    currentTweenState = HoseTweenState::None;
}

// The state is cleared before the handler check, so a request that fails here leaves None behind.
// Callers set their own state only after the sequence is filled.
bool HoseTweener::NewSequence() {
    movementSequence.Kill();
    currentTweenState = HoseTweenState::None;
    HoseMovementHandler* h = handler.Get();
    if (!h) return false;
    movementSequence = tw::NewSequence(h->GetOwner());
    return true;
}

void HoseTweener::LaunchDangleTween() {
    // A finished dangle is refused as well, until another tween or StopAllTweens changes the
    // state. A glide home is left to finish, while a connection, pulse or recoil is replaced.
    if (currentTweenState == HoseTweenState::Dangling || currentTweenState == HoseTweenState::Returning) return;
    if (!NewSequence()) return;
    HoseMovementHandler& h = *handler;
    const HoseTweenSettings& s = *hoseTweenSettings;
    const bool vertical = IsVertical();
    const float value = vertical ? s.verticalDangleTargetValue : s.dangleTargetValue;
    const engine::anim::AnimationCurve& curve = vertical ? s.dangleCurveVertical : s.dangleCurve;
    // A hose within 5 degrees of vertical swings to the right, others sink downwards. At a start
    // angle of 177 the vertical distance and curve apply; at 90 the ordinary ones do.
    const Vector3 endDirection = vertical ? Vector3::Right() : Vector3::Down();
    tw::Tween end = tw::Move(h.GetTransform(), h.GetTransform().Position() + endDirection * value, s.dangleDuration);
    movementSequence.Append(Eased(end, curve));
    if (FollowingNode* n = node.Get()) {
        engine::scene::Transform& nt = n->GetTransform();
        // The node moves against the end, by a smaller amount: with the defaults, the end goes 0.1
        // down and the node about 0.008 up. The direction is turned into the handler's local axes
        // because it is added to a local position.
        const Vector3 local = h.GetTransform().InverseTransformDirection(-endDirection);
        // Guards the division below against a zero coefficient.
        const float reduce = s.dangleInertiaReduceCoeff != 0.f ? s.dangleInertiaReduceCoeff : 1.f;
        tw::Tween move = tw::LocalMove(nt, nt.LocalPosition() + local * (value / reduce), s.dangleDuration);
        engine::scene::Ref<FollowingNode> nodeRef = n;
        engine::scene::Ref<HoseMovementHandler> handlerRef = &h;
        move.OnUpdate([nodeRef, handlerRef] {
            FollowingNode* fn = nodeRef.Get();
            HoseMovementHandler* mh = handlerRef.Get();
            if (!fn || !mh) return;
            const Vector3 to = mh->GetTransform().Position() - fn->GetTransform().Position();
            if (to.Magnitude() < 1e-6f) return;
            // Both objects move, so the turn is worked out afresh on each update: the angle from
            // the node's right axis to the end, applied about the world z axis, keeps that axis
            // aimed at the end.
            const float a = Vector3::SignedAngle(fn->GetTransform().Right(), to.Normalized(), Vector3::Forward());
            fn->GetTransform().Rotate({0.f, 0.f, a}, engine::scene::Space::World);
        });
        movementSequence.Join(Eased(move, curve));
    }
    // The state stays Dangling after the end, so a dangle plays once until another request.
    movementSequence.OnComplete([this] { movementSequence = {}; });
    currentTweenState = HoseTweenState::Dangling;
}

void HoseTweener::SetWaterPressureTween() {
    // Any active sequence wins over the pulse, including an earlier pulse, so repeated calls do
    // not restart it. A dangle that has finished no longer blocks it.
    if (movementSequence.IsActive()) return;
    HoseMovementHandler* h = handler.Get();
    FollowingNode* n = node.Get();
    HoseConnector* c = h ? h->Connector() : nullptr;
    if (!h || !n || !c) return;
    if (!NewSequence()) return;
    const HoseTweenSettings& s = *hoseTweenSettings;
    const Vector3 connectorPosition = c->GetTransform().Position();
    const Vector3 connectorLocal = c->GetTransform().LocalPosition();
    const Vector3 back = h->GetTransform().Position() - n->GetTransform().Position();
    // The cross product gives the sideways direction in the puzzle plane, at right angles to the
    // hose. If end and node coincide it is zero and the pulse has no travel.
    const Vector3 side = back.Magnitude() > 1e-6f ? Vector3::Cross(back.Normalized(), Vector3::Forward()) : Vector3{};
    engine::scene::Transform& nt = n->GetTransform();
    engine::scene::Ref<HoseConnector> connectorRef = c;
    tw::Tween pulse = tw::Move(nt, nt.Position() + side * s.movementDistance, s.movementDuration);
    // Puts the connector back at its starting world position on each update, so the node's pulse
    // does not carry it along.
    pulse.OnUpdate([connectorRef, connectorPosition] {
        if (HoseConnector* con = connectorRef.Get()) con->GetTransform().SetPosition(connectorPosition);
    });
    movementSequence.Append(Eased(pulse, s.movementCurve));
    // The pulse repeats without end, so it stops only when killed, and the cleanup therefore hangs
    // on OnKill rather than OnComplete.
    movementSequence.SetLoops(-1, tw::LoopType::Restart);
    engine::scene::Ref<HoseMovementHandler> handlerRef = h;
    movementSequence.OnKill([handlerRef, connectorRef, connectorLocal] {
        if (!handlerRef.Get()) return;
        if (HoseConnector* con = connectorRef.Get()) con->GetTransform().SetLocalPosition(connectorLocal);
    });
    currentTweenState = HoseTweenState::PassingLiquid;
}

void HoseTweener::StopAllTweens() {
    movementSequence.Kill();
    movementSequence = {};
    currentTweenState = HoseTweenState::None;
}

void HoseTweener::CreateReturnSequence(float duration, const Vector3& targetPosition, Action onComplete) {
    // A second request is dropped along with its onComplete, and the first glide keeps its own
    // target and callback.
    if (currentTweenState == HoseTweenState::Returning) return;
    if (!NewSequence()) return;
    movementSequence.Append(tw::Move(handler->GetTransform(), targetPosition, duration));
    if (FollowingNode* n = node.Get()) movementSequence.Join(n->CreateReturnTween(duration));
    movementSequence.OnComplete([this, onComplete = std::move(onComplete)] {
        currentTweenState = HoseTweenState::None;
        // State and handle are cleared before the callback, which may start another tween;
        // clearing them afterwards would wipe out that new sequence.
        movementSequence = {};
        if (onComplete) onComplete();
    });
    currentTweenState = HoseTweenState::Returning;
}

void HoseTweener::CreateConnectionTween(const Vector3& targetPositionOffset, const Vector3& targetPosition,
                                        const Vector3& nodeDirection, Action completeAction) {
    // No state is refused here, so plugging in interrupts even a glide home. The whole move takes
    // 0.25 + 0.1 + 0.2 = 0.55: approach to the offset point while the node turns, pause, then push
    // in.
    if (!NewSequence()) return;
    HoseMovementHandler& h = *handler;
    h.SetCanCollectCoin(true);
    movementSequence.Append(tw::Move(h.GetTransform(), targetPositionOffset, ConnectionDuration));
    if (FollowingNode* n = node.Get())
        movementSequence.Join(n->CreateDirectionFacingSequence(nodeDirection, ConnectionDuration));
    movementSequence.AppendInterval(ConnectionPause);
    movementSequence.Append(tw::Move(h.GetTransform(), targetPosition, ConnectionInDuration));
    if (HoseConnector* c = h.Connector()) {
        const Vector3 local = c->GetTransform().LocalPosition();
        engine::scene::Ref<HoseConnector> connectorRef = c;
        // Holds the connector at the local position it had when the tween was built, through all
        // three phases.
        movementSequence.OnUpdate([connectorRef, local] {
            if (HoseConnector* con = connectorRef.Get()) con->GetTransform().SetLocalPosition(local);
        });
    }
    engine::scene::Ref<HoseMovementHandler> handlerRef = &h;
    movementSequence.OnComplete([this, handlerRef, completeAction = std::move(completeAction)] {
        currentTweenState = HoseTweenState::None;
        movementSequence = {};
        if (HoseMovementHandler* mh = handlerRef.Get()) mh->SetCanCollectCoin(false);
        if (completeAction) completeAction();
    });
    currentTweenState = HoseTweenState::Connecting;
}

bool HoseTweener::TryPlayHitTween(const Vector3& hitDirection, Action onCompleteAction) {
    // On false the callback is not kept and will not run, so the caller must handle the refusal
    // itself.
    if (currentTweenState == HoseTweenState::Returning) return false;
    if (!NewSequence()) return false;
    const HoseTweenSettings& s = *hoseTweenSettings;
    engine::scene::Transform& t = handler->GetTransform();
    // The direction is not normalised here, so its length scales the recoil: length 2 with a
    // target value of 0.5 moves the end by 1.
    tw::Tween hit = tw::Move(t, t.Position() + hitDirection * s.hitTargetValue, s.hitTweenDuration);
    movementSequence.Append(Eased(hit, s.hitAnimationCurve));
    movementSequence.OnComplete([this, onCompleteAction = std::move(onCompleteAction)] {
        currentTweenState = HoseTweenState::None;
        movementSequence = {};
        if (onCompleteAction) onCompleteAction();
    });
    currentTweenState = HoseTweenState::Colliding;
    return true;
}

}  // namespace Sprocklet::Pipes
