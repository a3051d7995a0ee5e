#pragma once
// The older roulette's authored animation settings, and a float animated between two factors with them.
#include <functional>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/meta/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"

namespace Sprocklet::Roulette {

class CommonAnimation {
public:
    float Time() const { return duration + delay; }
    // Copies the duration, curve, delay and the unscaled-time flag (not the loop settings).
    void SetupData(const CommonAnimation& other);

    float duration = 0.f;
    // No keys: the tweens' default ease.
    engine::anim::AnimationCurve curve;
    float delay = 0.f;
    bool loop = false;
    // Set in code; the loop kind is not authored.
    engine::tween::LoopType loopType = engine::tween::LoopType::Restart;
    bool shouldUseUnscaledDeltaTime = false;
};

class FactorAnimation : public CommonAnimation {
public:
    // Tweens a value from beginValue to endValue (end to begin when reversed), handing each step to
    // `onValue`; bound to `owner`.
    engine::tween::Tween Play(const engine::Owner& owner, std::function<void(float)> onValue, bool isReversed = false);

    float beginValue = 0.f;
    float endValue = 1.f;
};

ENGINE_DECLARE_TYPE(CommonAnimation);
ENGINE_DECLARE_TYPE(FactorAnimation);

}  // namespace Sprocklet::Roulette
