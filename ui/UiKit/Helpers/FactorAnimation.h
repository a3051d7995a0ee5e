#pragma once
// Authored timing of a value animation and a number animated between two values with it. The
// timing record and its tween are the legacy roulette's; the kit adds the authored loop kind, a
// tween id and a completion callback.
#include <functional>

#include "engine/core/base/Lifetime.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"
#include "services/Legacy/FactorAnimation.h"

namespace Modules::UiKit {

class CommonAnimation : public Sprocklet::Roulette::CommonAnimation {};

class FactorAnimation : public CommonAnimation {
public:
    // Tweens from beginValue to endValue (end to begin when reversed), feeding `setter`; `handler`
    // is the tween's id, `callback` runs at the end. The tween lives as long as `owner`.
    engine::tween::Tween Play(const engine::Owner& owner, std::function<void(float)> setter,
                              const engine::tween::TweenId& handler, std::function<void()> callback = nullptr,
                              bool isReversed = false) const;
    void SetDelay(float value) { delay = value; }
    // The base's timing and both values.
    void SetupData(const FactorAnimation& other);

    float beginValue = 0.f;
    float endValue = 0.f;
};

ENGINE_DECLARE_TYPE(CommonAnimation);
ENGINE_DECLARE_TYPE(FactorAnimation);

}  // namespace Modules::UiKit
