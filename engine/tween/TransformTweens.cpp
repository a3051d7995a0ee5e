/*
 * Builds transform tweens by pairing a getter and a setter for one property, such as world
 * position or local scale, and passing them to the generic builders To, BlendableBy, Rotate,
 * Punch, Shake and Jump. With does this for whole values and AxisTo for a single component; both
 * take the owner from the transform and end in Bind, which sets the target. ShakeRotation wires
 * its own accessors, because it shakes an offset in degrees rather than the rotation itself.
 */
#include "engine/tween/TransformTweens.h"

namespace engine::tween {
namespace {

using scene::Transform;

// Bound to the transform's object, found by the transform. The pointer in the accessors is only
// used while that owner lives: a tween checks its owner before every step.
Tween Bind(Tween tween, Transform& t) {
    // The owner was already given when the tween was built; this adds the address that
    // Kill(&transform) looks up.
    return tween.SetTarget(&t);
}

auto Position(Transform& t) {
    return std::pair{[p = &t] { return p->Position(); }, [p = &t](Vector3 v) { p->SetPosition(v); }};
}
auto LocalPosition(Transform& t) {
    return std::pair{[p = &t] { return p->LocalPosition(); }, [p = &t](Vector3 v) { p->SetLocalPosition(v); }};
}
auto LocalScale(Transform& t) {
    return std::pair{[p = &t] { return p->LocalScale(); }, [p = &t](Vector3 v) { p->SetLocalScale(v); }};
}
auto Rotation(Transform& t) {
    return std::pair{[p = &t] { return p->Rotation(); }, [p = &t](Quaternion q) { p->SetRotation(q); }};
}
auto LocalRotation(Transform& t) {
    return std::pair{[p = &t] { return p->LocalRotation(); }, [p = &t](Quaternion q) { p->SetLocalRotation(q); }};
}

// One axis of a vector property through its getter and setter.
template <class Accessors>
Tween AxisTo(Transform& t, Accessors acc, int axis, float end, float duration) {
    // The whole vector is read again at each write and only one component replaced, so tweens of
    // different axes can run together: with the position at (1, 2, 3), axis 1 and v = 5 it writes
    // (1, 5, 3). A tween of the full vector running alongside would still overwrite that axis.
    auto [get, set] = acc;
    return Bind(To(
                    t.GetOwner(), [get, axis] { return get()[axis]; },
                    [get, set, axis](float v) {
                        Vector3 p = get();
                        p[axis] = v;
                        set(p);
                    },
                    end, duration),
                t);
}

// Calls `make` before returning, which is why the callers' lambdas may capture their parameters by
// reference. The accessors go in by value, so the tween can keep its own copies after this call
// ends.
template <class Accessors, class Make>
Tween With(Transform& t, Accessors acc, Make make) {
    auto [get, set] = acc;
    return Bind(make(t.GetOwner(), get, set), t);
}

}  // namespace

Tween Move(Transform& t, Vector3 end, float duration) {
    return With(t, Position(t), [&](Owner o, auto g, auto s) { return To(o, g, s, end, duration); });
}
Tween MoveX(Transform& t, float endX, float duration) {
    return AxisTo(t, Position(t), 0, endX, duration);
}
Tween MoveY(Transform& t, float endY, float duration) {
    return AxisTo(t, Position(t), 1, endY, duration);
}
Tween LocalMove(Transform& t, Vector3 end, float duration) {
    return With(t, LocalPosition(t), [&](Owner o, auto g, auto s) { return To(o, g, s, end, duration); });
}
Tween LocalMoveY(Transform& t, float endY, float duration) {
    return AxisTo(t, LocalPosition(t), 1, endY, duration);
}
// Two of these started together, by (1, 0, 0) and by (0, 2, 0), move the transform by (1, 2, 0) in
// total, where two Move tweens would each write their own absolute position.
Tween BlendableMoveBy(Transform& t, Vector3 by, float duration) {
    return With(t, Position(t), [&](Owner o, auto g, auto s) { return BlendableBy(o, g, s, by, duration); });
}
Tween BlendableLocalMoveBy(Transform& t, Vector3 by, float duration) {
    return With(t, LocalPosition(t), [&](Owner o, auto g, auto s) { return BlendableBy(o, g, s, by, duration); });
}

// The inner call has an owner and accessors as its first arguments, so it picks the template in
// Effects.h and does not recurse.
Tween Rotate(Transform& t, Vector3 endEuler, float duration, RotateMode mode) {
    return With(t, Rotation(t), [&](Owner o, auto g, auto s) { return Rotate(o, g, s, endEuler, duration, mode); });
}
Tween LocalRotate(Transform& t, Vector3 endEuler, float duration, RotateMode mode) {
    return With(t, LocalRotation(t),
                [&](Owner o, auto g, auto s) { return Rotate(o, g, s, endEuler, duration, mode); });
}
Tween RotateQuaternion(Transform& t, Quaternion end, float duration) {
    return With(t, Rotation(t), [&](Owner o, auto g, auto s) { return To(o, g, s, end, duration); });
}
Tween LocalRotateQuaternion(Transform& t, Quaternion end, float duration) {
    return With(t, LocalRotation(t), [&](Owner o, auto g, auto s) { return To(o, g, s, end, duration); });
}

// One factor for all three axes: 2 scales to (2, 2, 2), whatever the proportions were before.
Tween Scale(Transform& t, float end, float duration) {
    return Scale(t, Vector3(end, end, end), duration);
}
Tween Scale(Transform& t, Vector3 end, float duration) {
    return With(t, LocalScale(t), [&](Owner o, auto g, auto s) { return To(o, g, s, end, duration); });
}
Tween ScaleY(Transform& t, float endY, float duration) {
    return AxisTo(t, LocalScale(t), 1, endY, duration);
}

Tween PunchScale(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return With(t, LocalScale(t),
                [&](Owner o, auto g, auto s) { return Punch(o, g, s, punch, duration, vibrato, elasticity); });
}
// Works on the local position, so the object still follows a moving parent during the punch.
Tween PunchPosition(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return With(t, LocalPosition(t),
                [&](Owner o, auto g, auto s) { return Punch(o, g, s, punch, duration, vibrato, elasticity); });
}
Tween ShakePosition(Transform& t, float duration, Vector3 strength, int vibrato, float randomness, bool snapping,
                    bool fadeOut) {
    return With(t, LocalPosition(t), [&](Owner o, auto g, auto s) {
        return Shake(o, g, s, duration, strength, vibrato, randomness, snapping, fadeOut);
    });
}
Tween ShakeRotation(Transform& t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    // Offsets in degrees about the local rotation captured at start.
    auto rotation = LocalRotation(t);
    // Shared by both accessors, and by any copies made of them, so the setter sees the rotation
    // that the getter stored.
    auto start = std::make_shared<Quaternion>();
    auto get = [start, g = rotation.first] {
        *start = g();
        // The shaken value is an offset, so it starts from zero. Reading has a side effect: every
        // call captures the rotation again, and a call in mid-shake would take the shaken pose as
        // the new base.
        return Vector3::Zero();
    };
    // Each write is built from the captured rotation, not the current one, so offsets don't pile
    // up. A zero offset gives back the captured rotation, which is how the shake ends where it
    // began.
    auto set = [start, s = rotation.second](Vector3 degrees) { s(*start * Quaternion::Euler(degrees)); };
    return Bind(Shake(t.GetOwner(), get, set, duration, strength, vibrato, randomness, false, fadeOut), t);
}
Tween Jump(Transform& t, Vector3 end, float power, int jumps, float duration) {
    return With(t, Position(t),
                [&](Owner o, auto g, auto s) { return tween::Jump(o, g, s, end, power, jumps, duration); });
}
// `end` and the hops along y are in the parent's space here, so under a rotated parent the object
// doesn't hop along the world's y.
Tween LocalJump(Transform& t, Vector3 end, float power, int jumps, float duration) {
    return With(t, LocalPosition(t),
                [&](Owner o, auto g, auto s) { return tween::Jump(o, g, s, end, power, jumps, duration); });
}

}  // namespace engine::tween
