/*
 * Holds plain tuning values that the hose tweener reads when it builds a sequence, so a change
 * takes effect with the next tween. The durations default to zero and the curves to empty.
 */
#pragma once
// Durations, distances and eases of a hose end's tweens; a data asset handed out by the hose data.
#include <memory>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/meta/TypeRegistry.h"

namespace Sprocklet::Pipes {

class HoseTweenSettings {
public:
    float movementDuration = 0.f;
    // While a curve is empty, the tweener leaves the tween's default ease in place.
    engine::anim::AnimationCurve movementCurve;
    float movementDistance = 0.1f;
    float dangleDuration = 0.f;
    engine::anim::AnimationCurve dangleCurve;
    float dangleTargetValue = 0.1f;
    // Divides the end's dangle distance to get the following node's counter-move: 0.1 / 12 is
    // about 0.008. The tweener treats zero as 1.
    float dangleInertiaReduceCoeff = 12.f;
    engine::anim::AnimationCurve dangleCurveVertical;
    float verticalDangleTargetValue = 0.f;
    float hitTargetValue = 0.f;
    engine::anim::AnimationCurve hitAnimationCurve;
    float hitTweenDuration = 0.f;

    float MovementDuration() const { return movementDuration; }
    float MovementDistance() const { return movementDistance; }
    float DangleDuration() const { return dangleDuration; }
    float DangleTargetValue() const { return dangleTargetValue; }
    float DangleInertiaReduceCoeff() const { return dangleInertiaReduceCoeff; }
    float VerticalDangleTargetValue() const { return verticalDangleTargetValue; }
    float HitTargetValue() const { return hitTargetValue; }
    float HitTweenDuration() const { return hitTweenDuration; }
};
ENGINE_DECLARE_TYPE(HoseTweenSettings);

}  // namespace Sprocklet::Pipes
