#pragma once
// A handle to a sequence: a timeline of tweens, intervals and callbacks played as one tween.
// The sequence owns what it holds: killing it kills them without any of their callbacks, and
// they cannot be found or stopped by id on their own. Build it before it first plays.
#include <functional>

#include "engine/tween/Tween.h"

namespace engine::tween {

class Sequence : public TweenControls<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::TweenCore> core) : TweenControls(std::move(core)) {}
    operator Tween() const { return Tween(core_.lock()); }

    // After everything so far.
    Sequence& Append(const Tween& tween);
    // At the same time as the last appended or inserted tween.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float at, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    // Shifts everything so far later.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& PrependCallback(std::function<void()> fn);
    Sequence& InsertCallback(float at, std::function<void()> fn);
};

}  // namespace engine::tween
