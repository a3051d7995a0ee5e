/*
 * Registers the tween enums and the settings record by name, and hands an entry's delay and ease
 * to a tween. GetTweenParams packs the two into a TweenParams value, and ApplyTo sets them on a
 * tween. The duration is not part of that value, so whoever builds the tween must take it from the
 * entry itself.
 */
#include "ui/UiKit/Tweens/TweenSettings.h"

#include <memory>

namespace Modules::UiKit {

ENGINE_REGISTER_TYPE(TweenType) {
    // The strings are separate from the enumerators, so renaming an enumerator leaves its
    // registered name as it is.
    r.Name("Modules.UiKit.TweenType")
        .Value("Move", TweenType::Move)
        .Value("LocalMove", TweenType::LocalMove)
        .Value("AnchoredMove", TweenType::AnchoredMove)
        .Value("Rotate", TweenType::Rotate)
        .Value("LocalRotate", TweenType::LocalRotate)
        .Value("Scale", TweenType::Scale)
        .Value("Fade", TweenType::Fade)
        .Value("Color", TweenType::Color);
}

ENGINE_REGISTER_TYPE(JoinType) {
    r.Name("Modules.UiKit.JoinType").Value("Join", JoinType::Join).Value("Append", JoinType::Append);
}

ENGINE_REGISTER_TYPE(AnimationTargetValueType) {
    r.Name("Modules.UiKit.AnimationTargetValueType")
        .Value("None", AnimationTargetValueType::None)
        .Value("Target", AnimationTargetValueType::Target)
        .Value("Start", AnimationTargetValueType::Start);
}

ENGINE_REGISTER_TYPE(TweenSettings) {
    r.Name("Modules.UiKit.TweenSettings");
    r.Field("target", &TweenSettings::target)
        .Field("type", &TweenSettings::type)
        .Field("joinType", &TweenSettings::joinType)
        .Field("delay", &TweenSettings::delay)
        .Field("duration", &TweenSettings::duration)
        .Field("ease", &TweenSettings::ease)
        .Field("curve", &TweenSettings::curve)
        .Field("inverted", &TweenSettings::inverted)
        .Field("floatValue", &TweenSettings::floatValue)
        .Field("vectorValue", &TweenSettings::vectorValue)
        .Field("colorValue", &TweenSettings::colorValue);
}

void TweenParams::ApplyTo(engine::tween::Tween& tween) const {
    tween.SetDelay(delay);
    // Custom is a marker that selects the curve, so whoever sets it must fill the curve too, as
    // GetTweenParams does.
    if (ease.ease == engine::tween::Ease::Custom)
        tween.SetEase(ease.curve);
    else
        tween.SetEase(ease.ease);
}

TweenParams TweenSettings::GetTweenParams() const {
    TweenParams params;
    params.delay = delay;
    if (ease == engine::tween::Ease::Custom) {
        params.ease.ease = engine::tween::Ease::Custom;
        // The params get their own copy of the curve, so they can outlive the entry, and copies of
        // the params share this one constant curve.
        params.ease.curve = std::make_shared<const engine::anim::AnimationCurve>(curve);
    } else {
        params.ease.ease = ease;
    }
    return params;
}

}  // namespace Modules::UiKit
