#pragma once
// Eases a tween by an authored curve; a curve without keys would hold the tween at its start, so the
// default ease stands in for it.
#include "engine/anim/AnimationCurve.h"

namespace Modules::UiKit {

template <class Tween>
Tween& EaseByCurve(Tween& tween, const engine::anim::AnimationCurve& curve) {
    if (curve.Length() > 0) tween.SetEase(curve);
    return tween;
}

}  // namespace Modules::UiKit
