#pragma once
// Handles to tweens, sequences and delayed calls. A handle holds its tween weakly: once the
// tween is killed, finished or its owner destroyed, the handle reads as inactive and every
// call on it does nothing. Setters chain: To(...).SetEase(Ease::Linear).SetDelay(1.f).
#include <functional>
#include <memory>

#include "engine/anim/AnimationCurve.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/detail/TweenCore.h"

namespace engine::tween {

class Sequence;

template <class Self>
class TweenControls {
public:
    Self& SetEase(Ease ease, float parameter = 0.f, float period = DefaultPeriod) {
        if (auto t = Live()) t->ease = EaseSpec{ease, parameter, period, nullptr};
        return self();
    }
    Self& SetEase(anim::AnimationCurve curve) {
        return SetEase(std::make_shared<const anim::AnimationCurve>(std::move(curve)));
    }
    Self& SetEase(std::shared_ptr<const anim::AnimationCurve> curve) {
        if (auto t = Live()) t->ease = EaseSpec{curve ? Ease::Custom : Ease::Unset, 0.f, DefaultPeriod, curve};
        return self();
    }
    // Before the tween starts; a tween inside a sequence keeps the timing it had when added.
    Self& SetDelay(float seconds) {
        if (auto t = Live(); t && !t->isStarted && !t->isSequenced) {
            t->delay = std::max(seconds, 0.f);
            t->isDelayDone = false;
        }
        return self();
    }
    // `loops` cycles in all (1: once), -1 without end.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        if (auto t = Live(); t && !t->isSequenced) {
            t->loops = loops < 0 ? -1 : std::max(loops, 1);
            t->loopType = type;
        }
        return self();
    }
    Self& SetId(TweenId id) {
        if (auto t = Live()) t->SetId(std::move(id));
        return self();
    }
    Self& SetTarget(const void* target) {
        if (auto t = Live()) t->SetTarget(target);
        return self();
    }
    // Binds the tween to another owner; it dies silently with that owner.
    Self& SetLink(Owner owner) {
        if (auto t = Live(); t && !owner.IsNone()) t->owner = std::move(owner);
        return self();
    }
    Self& SetUpdate(UpdateType type, bool ignoreTimeScale = false) {
        if (auto t = Live()) {
            t->updateType = type;
            t->ignoreTimeScale = ignoreTimeScale;
        }
        return self();
    }
    Self& SetUpdate(bool ignoreTimeScale) {
        if (auto t = Live()) t->ignoreTimeScale = ignoreTimeScale;
        return self();
    }
    // When off, a finished tween stays (and can be rewound or restarted) until killed.
    Self& SetAutoKill(bool autoKill) {
        if (auto t = Live()) t->autoKill = autoKill;
        return self();
    }
    // The end value counts from the start value captured when the tween starts.
    Self& SetRelative(bool relative = true) {
        if (auto t = Live(); t && !t->isStarted) t->isRelative = relative;
        return self();
    }
    // Set, replace or (with nullptr) clear a callback.
    Self& OnUpdate(std::function<void()> fn) {
        if (auto t = Live()) {
            t->hasOnUpdate = static_cast<bool>(fn);
            t->GetExtras().onUpdate = std::move(fn);
        }
        return self();
    }
    Self& OnComplete(std::function<void()> fn) {
        if (auto t = Live()) t->GetExtras().onComplete = std::move(fn);
        return self();
    }
    Self& OnKill(std::function<void()> fn) {
        if (auto t = Live()) {
            t->hasOnKill = static_cast<bool>(fn);
            t->GetExtras().onKill = std::move(fn);
        }
        return self();
    }

    Self& Play() {
        if (auto t = Live(); t && !t->isSequenced) t->isPlaying = true;
        return self();
    }
    Self& Pause() {
        if (auto t = Live(); t && !t->isSequenced) t->isPlaying = false;
        return self();
    }
    // Back to the start values and the delay, then plays.
    Self& Restart() {
        if (auto t = Live()) t->Restart();
        return self();
    }
    // Back to the start values and the delay, paused.
    Self& Rewind() {
        if (auto t = Live()) t->Rewind();
        return self();
    }
    // Jumps to `seconds` past the delay, across loops (3.3 s into a 1 s loop is 0.3 s into its
    // fourth cycle), without callbacks on the way; plays on when `andPlay`.
    Self& Goto(float seconds, bool andPlay = false) {
        if (auto t = Live()) t->Goto(std::max(seconds, 0.f), andPlay);
        return self();
    }
    // Jumps to the end values and runs onComplete (a sequence also runs the callbacks it had
    // not reached). A tween without end ends its current cycle.
    void Complete() {
        if (auto t = Live()) t->Complete();
    }
    // complete = false: no onComplete, no later sequence callbacks; onKill runs either way.
    void Kill(bool complete = false) {
        if (auto t = Live()) t->Kill(complete);
    }

    bool IsActive() const {
        auto t = Live();
        return t && t->IsOwnerAlive();
    }
    bool IsPlaying() const {
        auto t = Live();
        return t && t->IsOwnerAlive() && t->isPlaying && !t->isComplete;
    }
    bool IsComplete() const {
        auto t = Live();
        return t && t->isComplete;
    }
    // Seconds past the delay, across loops or within the current cycle.
    float Elapsed(bool includeLoops = true) const {
        auto t = Live();
        if (!t) return 0.f;
        if (includeLoops) return static_cast<float>(t->elapsed);
        const double cycle = t->CycleDuration();
        if (t->isComplete || cycle <= 0.0) return t->isComplete ? static_cast<float>(cycle) : 0.f;
        return static_cast<float>(t->elapsed - cycle * t->CompletedLoops());
    }
    // One cycle, or all of them (infinity without end).
    float Duration(bool includeLoops = true) const {
        auto t = Live();
        if (!t) return 0.f;
        return static_cast<float>(includeLoops ? t->FullDuration() : t->CycleDuration());
    }
    int CompletedLoops() const {
        auto t = Live();
        return t ? t->CompletedLoops() : 0;
    }

    // The handle points at nothing once the tween is gone.
    explicit operator bool() const { return IsActive(); }
    friend bool operator==(const TweenControls& a, const TweenControls& b) {
        return !a.core_.owner_before(b.core_) && !b.core_.owner_before(a.core_);
    }

protected:
    TweenControls() = default;
    explicit TweenControls(std::shared_ptr<detail::TweenCore> core) : core_(core) {}
    std::shared_ptr<detail::TweenCore> Live() const {
        auto t = core_.lock();
        return t && t->isActive ? t : nullptr;
    }
    Self& self() { return static_cast<Self&>(*this); }

    std::weak_ptr<detail::TweenCore> core_;

    friend class Sequence;
};

class Tween : public TweenControls<Tween> {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : TweenControls(std::move(core)) {}
    std::shared_ptr<detail::TweenCore> Core() const { return Live(); }
};

}  // namespace engine::tween
