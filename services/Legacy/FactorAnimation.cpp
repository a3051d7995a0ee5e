/*
 * Turns authored settings into a running tween. The registered fields fill duration, curve, delay
 * and flags; Play reads them when called and hands back the configured tween, so later changes to
 * the settings do not reach the begin and end already chosen.
 */
#include "services/Legacy/FactorAnimation.h"

#include <memory>

#include "engine/tween/Tweens.h"

namespace Sprocklet::Roulette {

ENGINE_REGISTER_TYPE(CommonAnimation) {
    r.Name("Sprocklet.Roulette.CommonAnimation");
    r.Field("duration", &CommonAnimation::duration)
        .Field("curve", &CommonAnimation::curve)
        .Field("delay", &CommonAnimation::delay)
        .Field("loop", &CommonAnimation::loop)
        .Field("shouldUseUnscaledDeltaTime", &CommonAnimation::shouldUseUnscaledDeltaTime);
}

ENGINE_REGISTER_TYPE(FactorAnimation) {
    r.Name("Sprocklet.Roulette.FactorAnimation").Base<CommonAnimation>();
    r.Field("beginValue", &FactorAnimation::beginValue).Field("endValue", &FactorAnimation::endValue);
}

// The source is the common base, so a FactorAnimation receiving the copy keeps its own beginValue
// and endValue.
void CommonAnimation::SetupData(const CommonAnimation& other) {
    duration = other.duration;
    curve = other.curve;
    delay = other.delay;
    shouldUseUnscaledDeltaTime = other.shouldUseUnscaledDeltaTime;
}

engine::tween::Tween FactorAnimation::Play(const engine::Owner& owner, std::function<void(float)> onValue,
                                           bool isReversed) {
    // Shared by the getter and setter below, which outlive this call. With factors 0 and 1, a
    // reversed play starts it at 1 and heads for 0.
    auto value = std::make_shared<float>(isReversed ? endValue : beginValue);
    auto tween = engine::tween::To(
        owner, [value] { return *value; },
        [value, onValue = std::move(onValue)](float v) {
            *value = v;
            if (onValue) onValue(v);
        },
        isReversed ? beginValue : endValue, duration);
    tween.SetDelay(delay).SetUpdate(shouldUseUnscaledDeltaTime);
    if (!curve.Keys().empty()) tween.SetEase(curve);
    if (loop) tween.SetLoops(-1, loopType);
    return tween;
}

}  // namespace Sprocklet::Roulette
