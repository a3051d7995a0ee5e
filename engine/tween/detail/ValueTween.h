#pragma once
// A tween of one value through a getter and a setter, and the shaped tweens built on it
// (effects, rotations): they differ only in how a progress turns into a value.
#include <functional>
#include <utility>

#include "engine/tween/TweenValue.h"
#include "engine/tween/detail/TweenCore.h"

namespace engine::tween::detail {

template <class T>
class ValueTween : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    ValueTween(Owner owner, Getter getter, Setter setter, T endValue, float duration)
        : TweenCore(std::move(owner)), setter_(std::move(setter)), endValue_(endValue), getter_(std::move(getter)) {
        SetCycle(duration);
    }

protected:
    void Startup() override {
        start_ = getter_();
        end_ = isRelative ? TweenValue<T>::Add(start_, endValue_) : endValue_;
        change_ = TweenValue<T>::Sub(end_, start_);
    }
    void Render(double, double time, bool) override {
        const Place p = PlaceAt(time);
        setter_(ValueAt(p, EvaluateFast(ease, p.t)));
    }
    bool Advance(double time) override {
        elapsed = time;
        const Place p = PlaceAt(time);
        setter_(ValueAt(p, EvaluateFast(ease, p.t)));
        return true;
    }
    // The value at eased progress `e` of cycle `p.cycle`.
    virtual T ValueAt(const Place& p, float e) const {
        T v = TweenValue<T>::Lerp(start_, end_, e);
        if (loopType == LoopType::Incremental && p.cycle > 0)
            v = TweenValue<T>::Add(v, TweenValue<T>::Times(change_, p.cycle));
        return v;
    }

    // Read every frame, so next to each other; the getter, read once, last.
    Setter setter_;
    T start_{}, end_{}, change_{};
    T endValue_;
    Getter getter_;
};

}  // namespace engine::tween::detail
