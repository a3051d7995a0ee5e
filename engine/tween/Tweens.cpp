/*
 * Builds sequences and delayed calls and passes them through the one owner check that stands
 * before the manager's list.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/base/Exceptions.h"
#include "engine/tween/detail/SequenceCore.h"

namespace engine::tween {
namespace detail {

std::shared_ptr<TweenCore> Register(std::shared_ptr<TweenCore> tween) {
    // Checked before Add, so a refused tween never enters the manager.
    if (tween->owner.IsNone())
        throw ArgumentException("A tween needs an owner; pass Owner::Global() for run-long work.", "owner");
    TweenManager::Instance().Add(tween);
    return tween;
}

namespace {

// A delayed call: a zero-length tween whose end runs the call, then onComplete.
class CallCore final : public TweenCore {
public:
    CallCore(Owner owner, std::function<void()> fn) : TweenCore(std::move(owner)), fn_(std::move(fn)) {}

protected:
    void Render(double, double, bool fire) override {
        // Both conditions are needed: a render that leaves the tween unfinished, or one told not
        // to fire, must not run the call.
        if (fire && isComplete) Fire(fn_);
    }
    void RewindContents() override {}

private:
    std::function<void()> fn_;
};

}  // namespace
}  // namespace detail

Sequence NewSequence(Owner owner) {
    return Sequence(detail::Register(detail::MakeTween<detail::SequenceCore>(std::move(owner))));
}

Tween DelayedCall(Owner owner, float delay, std::function<void()> fn, bool ignoreTimeScale) {
    auto core = detail::MakeTween<detail::CallCore>(std::move(owner), std::move(fn));
    // A negative delay counts as none: -2 becomes 0. Timing is set before Register, so the manager
    // receives a finished setup.
    core->delay = std::max(delay, 0.f);
    core->ignoreTimeScale = ignoreTimeScale;
    core->ease.ease = Ease::Linear;
    return Tween(detail::Register(std::move(core)));
}

}  // namespace engine::tween
