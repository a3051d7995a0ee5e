#pragma once
// Making tweens. Every tween is bound to an owner: a scene component's or object's owner, or
// Owner::Global() for run-long work. A destroyed owner drops its tweens without callbacks.
// Tweens count scaled time unless told otherwise (SetUpdate(true)); delayed calls always say.
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/detail/ValueTween.h"

namespace engine::tween {

namespace detail {
// Checks the owner and hands the tween to the manager. Throws ArgumentException for no owner.
std::shared_ptr<TweenCore> Register(std::shared_ptr<TweenCore> tween);
}  // namespace detail

// The value type a getter answers.
template <class G>
using ValueOf = std::decay_t<std::invoke_result_t<G&>>;

// Tweens a value (float, int, Vector2, Vector3, Vector4, Color, Quaternion) from what `getter`
// answers when the tween starts to `endValue`, writing each step through `setter`.
template <class G, class S>
Tween To(Owner owner, G getter, S setter, std::type_identity_t<ValueOf<G>> endValue, float duration) {
    using T = ValueOf<G>;
    auto core = detail::MakeTween<detail::ValueTween<T>>(std::move(owner), std::function<T()>(std::move(getter)),
                                                         std::function<void(T)>(std::move(setter)), endValue, duration);
    return Tween(detail::Register(std::move(core)));
}

// An empty sequence, playing once built (at the next tween update).
Sequence NewSequence(Owner owner);

// Calls `fn` after `delay` seconds of scaled or unscaled time. A 0 s delay fires at the next
// tween update, never at once. Killing it (without completing) skips `fn`; OnComplete adds one
// more action after `fn`, and attaching another replaces it.
Tween DelayedCall(Owner owner, float delay, std::function<void()> fn, bool ignoreTimeScale);

// The manager's static operations.
inline int Kill(const TweenId& idOrTarget, bool complete = false) {
    return TweenManager::Instance().Kill(idOrTarget, complete);
}
inline int Complete(const TweenId& idOrTarget) {
    return TweenManager::Instance().Complete(idOrTarget);
}
inline bool IsTweening(const TweenId& idOrTarget, bool onlyPlaying = false) {
    return TweenManager::Instance().IsTweening(idOrTarget, onlyPlaying);
}
inline int KillAll(bool complete = false) {
    return TweenManager::Instance().KillAll(complete);
}

}  // namespace engine::tween
