/*
 * Keeps a node trailing behind its parent, the dragged end, at a distance between MinDistance and
 * MaxDistance. Initialize records the start pose that CreateReturnTween goes back to, and
 * SetIsActive(true) takes fresh samples for the first UpdatePosition. Each update takes the
 * direction from the cached trailing point to the parent, then smooths it and, when a socket faces
 * the end, bends it towards that socket. The cached point and the last direction carry over, so a
 * result depends on earlier steps.
 */
#include "puzzle/Hoses/FollowingNode.h"

#include <cmath>

#include "engine/core/math/Mathf.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "services/Data/Hose/HoseData.h"
#include "services/DataHub/DataHub.h"

namespace tw = engine::tween;
using engine::Mathf;
using engine::Vector3;

namespace {
constexpr float Tiny = 1e-6f;
Vector3 Flat(Vector3 v) {
    v.z = 0.f;
    return v;
}
bool NearlyZero(const Vector3& v) {
    return v.Magnitude() < Tiny;
}
std::shared_ptr<Sprocklet::Data::HoseData> Data() {
    auto hub = Sprocklet::Data::DataHub::Instance();
    return hub ? hub->HoseData() : nullptr;
}
}  // namespace

ENGINE_REGISTER_TYPE(FollowingNode) {
    r.Name("FollowingNode").Base<engine::scene::Component>();
    r.Field("MinDistance", &FollowingNode::MinDistance).Field("MaxDistance", &FollowingNode::MaxDistance);
}

void FollowingNode::Initialize(const Vector3&, const Vector3&, const Vector3& ropeRootPosition, float positionFactor) {
    engine::scene::Transform& t = GetTransform();
    Vector3 local = t.LocalPosition();
    // The sign is saved before x is overwritten, which keeps the node on its side of the parent:
    // with distances 0.1 and 0.3, a factor of 0.5 and x at -0.4, x becomes 0.2 and then -0.2.
    const float s = Mathf::Sign(local.x);
    local.x = Mathf::Lerp(MinDistance, MaxDistance, positionFactor);
    t.SetLocalPosition(local * s);
    cachedPosition = t.Position();
    startLocalPosition = t.LocalPosition();
    startLocalRotation = t.LocalRotation();
    ropeStartPosition = ropeRootPosition;
}

void FollowingNode::SetIsActive(bool value) {
    isActive = value;
    if (!value) return;
    engine::scene::Transform* parent = GetTransform().Parent();
    const Vector3 p = parent ? parent->Position() : GetTransform().Position();
    // Without new samples the first step would take all the parent's movement since the last drag
    // as one move.
    cachedPosition = GetTransform().Position();
    lastDirectionVector = p - cachedPosition;
    prevParentPosition = p;
}

float FollowingNode::AutoRotationBlend(float distance, float radius) {
    if (distance <= radius) return AutoRotationSpeed;
    // Past the radius the blend fades with distance: radius 3 and distance 6 give 0.5 to the power
    // 3, or 0.125, which divided by 0.96 is about 0.13.
    return Mathf::InverseLerp(0.f, AutoRotationSpeed, std::pow(radius / distance, radius));
}

void FollowingNode::UpdatePosition() {
    engine::scene::Transform* parent = GetTransform().Parent();
    if (!isActive || !parent) return;
    const Vector3 p = parent->Position();
    Vector3 v = p - cachedPosition;
    if (prevParentPosition) {
        if (!NearlyZero(p - *prevParentPosition)) {
            const Vector3 m = Flat(p - *prevParentPosition).Normalized();
            const Vector3 r = Flat(ropeStartPosition - p).Normalized();
            // Moving back towards the root keeps the node on the root-to-end line.
            if (Vector3::Angle(m, r) < 30.f) v = Flat(p - ropeStartPosition).Normalized() * v.Magnitude();
            prevParentPosition = p;
        }
    } else {
        prevParentPosition = p;
    }
    v.z = 0.f;
    if (CanApplyNormalBounding(p) && NearlyZero(v)) return;
    // v goes in by reference and comes back smoothed, so lastDirectionVector stores the blended
    // direction, not the raw one.
    std::optional<Vector3> n = CalculateResultNodePosition(v, p);
    if (!n) return;
    n->z = p.z;
    GetTransform().SetPosition(*n);
    TurnTowards(p, 5.f);
    lastDirectionVector = v;
}

void FollowingNode::TurnTowards(const Vector3& target, float minAngle) {
    engine::scene::Transform& t = GetTransform();
    const Vector3 to = target - t.Position();
    if (NearlyZero(to)) return;
    const float a = Vector3::SignedAngle(t.Right(), to.Normalized(), Vector3::Forward());
    // The turn is all or nothing: with a limit of 5 degrees, 4 off is left alone and 6 off is
    // corrected in full.
    if (std::fabs(a) >= minAngle) t.Rotate({0.f, 0.f, a}, engine::scene::Space::World);
}

bool FollowingNode::CanApplyNormalBounding(const Vector3& p) const {
    auto data = Data();
    engine::scene::Transform* target = targetConnector.Get();
    if (!data || !data->IsAutoRotateEnabled() || !target) return true;
    const Vector3 d = (target->Position() - p).Normalized();
    // The socket counts as facing the end only when its up axis points back at it; above -0.1 the
    // end is level with the socket or behind it.
    if (Vector3::Dot(d, target->Up()) > -0.1f) return true;
    const Vector3 back = p - GetTransform().Position();
    // At 160 degrees or more the socket lies back along the hose, and swinging to it would fold
    // the node over the end.
    return NearlyZero(back) || Vector3::Angle(d, back.Normalized()) >= 160.f;
}

// Without a facing socket the smoothed trailing point is both cached and returned. With one, the
// cache follows the plain trailing point while the swung position is returned, so the socket's
// pull stays out of the next raw direction.
std::optional<Vector3> FollowingNode::CalculateResultNodePosition(Vector3& v, const Vector3& p) {
    if (CanApplyNormalBounding(p)) {
        v = Vector3::Slerp(lastDirectionVector, v, 0.1f);
        std::optional<Vector3> n = CalculateAvailablePosition(v, p, cachedPosition, true);
        if (n) cachedPosition = *n;
        return n;
    }
    // A zero direction has no trailing point: the node keeps where it is.
    if (std::optional<Vector3> f = CalculateAvailablePosition(v, p, cachedPosition, false)) cachedPosition = *f;
    // The target is non-null here: CanApplyNormalBounding returns true when it is missing.
    const Vector3 toTarget = Flat(targetConnector->Position() - p);
    auto data = Data();
    const float radius = data ? data->AutoRotateRadius() : 3.f;
    if (!NearlyZero(toTarget)) {
        const float k = AutoRotationBlend(toTarget.Magnitude(), radius);
        v = Flat(Vector3::Slerp(v, toTarget.Normalized(), k));
    }
    v = Flat(Vector3::Slerp(lastDirectionVector, v, 0.12f));
    if (NearlyZero(v)) return std::nullopt;
    return CalculateAvailablePosition(v, p, GetTransform().Position(), true);
}

std::optional<Vector3> FollowingNode::CalculateAvailablePosition(const Vector3& v, const Vector3& p,
                                                                 const Vector3& posToCompare,
                                                                 bool shouldCheckDistance) const {
    const float length = v.Magnitude();
    if (length < Tiny) return std::nullopt;
    const float c = Mathf::Clamp(length, MinDistance, MaxDistance);
    // The length was checked above because it divides here: a v of length 0.5 with MaxDistance 0.3
    // puts the node 0.3 behind p.
    const Vector3 n = p - v / length * c;
    if (shouldCheckDistance && Vector3::Distance(n, posToCompare) <= 0.f) return std::nullopt;
    return n;
}

tw::Sequence FollowingNode::CreateReturnTween(float duration) {
    engine::scene::Transform& t = GetTransform();
    tw::Sequence s = tw::NewSequence(GetOwner());
    s.Append(tw::LocalMove(t, startLocalPosition, duration));
    s.Join(tw::LocalRotateQuaternion(t, startLocalRotation, duration));
    return s;
}

tw::Sequence FollowingNode::CreateDirectionFacingSequence(const Vector3& direction, float duration) {
    engine::scene::Transform& t = GetTransform();
    engine::scene::Transform* parent = t.Parent();
    // The node moves to the side of the parent opposite `direction`, which must be a unit vector
    // for the local offset to equal MaxDistance.
    const Vector3 l = parent ? parent->InverseTransformDirection(-direction) : -direction;
    const float a =
        NearlyZero(direction) ? 0.f : Vector3::SignedAngle(t.Right(), direction.Normalized(), Vector3::Forward());
    Vector3 euler = t.EulerAngles();
    euler.z += a;
    tw::Sequence s = tw::NewSequence(GetOwner());
    s.Append(tw::LocalMove(t, l * MaxDistance, duration));
    s.Join(tw::Rotate(t, euler, duration));
    return s;
}
