#pragma once
// Shaped tweens over a getter and a setter: punch, shake and jump effects, rotations towards
// Euler angles in a rotate mode, and blendable relative moves whose deltas add up.
#include <memory>

#include "engine/tween/Tweens.h"
#include "engine/tween/detail/EffectTweens.h"

namespace engine::tween {

// Swings from the start towards start + `punch` and back, `vibrato` half-waves in all, ending
// on the start. `elasticity` 0 never swings past the start, 1 swings as far the other way.
// T: float, Vector2 or Vector3.
template <class G, class S>
Tween Punch(Owner owner, G getter, S setter, std::type_identity_t<ValueOf<G>> punch, float duration, int vibrato = 10,
            float elasticity = 1.f) {
    using T = ValueOf<G>;
    return Tween(detail::Register(detail::MakeTween<detail::PunchTween<T>>(
        std::move(owner), std::move(getter), std::move(setter), punch, duration, vibrato, elasticity)));
}

// Shakes around the start by up to `strength` per axis, about `vibrato` moves per second, each
// turned by up to `randomness` degrees; `snapping` rounds to whole units, `fadeOut` calms it down
// towards the end of each cycle. Ends on the start. T: float, Vector2 or Vector3.
template <class G, class S>
Tween Shake(Owner owner, G getter, S setter, float duration, std::type_identity_t<ValueOf<G>> strength,
            int vibrato = 10, float randomness = 90.f, bool snapping = false, bool fadeOut = true) {
    using T = ValueOf<G>;
    return Tween(detail::Register(detail::MakeTween<detail::ShakeTween<T>>(std::move(owner), std::move(getter),
                                                                           std::move(setter), duration, strength,
                                                                           vibrato, randomness, snapping, fadeOut)));
}

// Moves to `end` while hopping `jumps` times, `power` high (along y).
template <class G, class S>
Tween Jump(Owner owner, G getter, S setter, Vector3 end, float power, int jumps, float duration) {
    return Tween(detail::Register(detail::MakeTween<detail::JumpTween>(
        std::move(owner), std::move(getter), std::move(setter), end, power, jumps, duration)));
}

// Turns a rotation (quaternion getter and setter) towards Euler angles in degrees.
template <class G, class S>
Tween Rotate(Owner owner, G getter, S setter, Vector3 endEuler, float duration,
             RotateMode mode = RotateMode::Shortest) {
    return Tween(detail::Register(detail::MakeTween<detail::EulerRotationTween>(
        std::move(owner), std::move(getter), std::move(setter), endEuler, duration, mode)));
}

// Adds `by` over the duration to whatever the value is at each step, so moves started at once on
// one value sum up instead of fighting. T: float, Vector2, Vector3.
template <class G, class S>
Tween BlendableBy(Owner owner, G getter, S setter, std::type_identity_t<ValueOf<G>> by, float duration) {
    using T = ValueOf<G>;
    return Tween(detail::Register(detail::MakeTween<detail::BlendableTween<T>>(std::move(owner), std::move(getter),
                                                                               std::move(setter), by, duration)));
}

}  // namespace engine::tween
