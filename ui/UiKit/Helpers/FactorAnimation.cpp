/*
 * Plays a number animation by handing its values to the legacy record of the same name, then puts
 * the id and the completion callback on the tween that comes back. The loopType field registered
 * here is inherited from the legacy timing.
 */
#include "ui/UiKit/Helpers/FactorAnimation.h"

namespace Modules::UiKit {

ENGINE_REGISTER_TYPE(CommonAnimation) {
    r.Name("Modules.UiKit.CommonAnimation").Base<Sprocklet::Roulette::CommonAnimation>();
    r.Field("loopType", &CommonAnimation::loopType);
}

ENGINE_REGISTER_TYPE(FactorAnimation) {
    r.Name("Modules.UiKit.FactorAnimation").Base<CommonAnimation>();
    r.Field("beginValue", &FactorAnimation::beginValue).Field("endValue", &FactorAnimation::endValue);
}

engine::tween::Tween FactorAnimation::Play(const engine::Owner& owner, std::function<void(float)> setter,
                                           const engine::tween::TweenId& handler, std::function<void()> callback,
                                           bool isReversed) const {
    Sprocklet::Roulette::FactorAnimation timing;
    // The two FactorAnimation classes share just the legacy CommonAnimation, so the assignment
    // copies that part alone and the begin and end values must follow one by one.
    static_cast<Sprocklet::Roulette::CommonAnimation&>(timing) = *this;
    timing.beginValue = beginValue;
    timing.endValue = endValue;
    engine::tween::Tween tween = timing.Play(owner, std::move(setter), isReversed);
    tween.SetId(handler);
    if (callback) tween.OnComplete(std::move(callback));
    return tween;
}

void FactorAnimation::SetupData(const FactorAnimation& other) {
    CommonAnimation::SetupData(other);
    beginValue = other.beginValue;
    endValue = other.endValue;
}

}  // namespace Modules::UiKit
