/*
 * Registers the tween settings with the type registry, listing each field of the class under its
 * own name so that an asset can fill it.
 */
#include "puzzle/Hoses/HoseTweenSettings.h"

namespace Sprocklet::Pipes {

ENGINE_REGISTER_TYPE(HoseTweenSettings) {
    using S = HoseTweenSettings;
    r.Name("Sprocklet.Pipes.HoseTweenSettings");
    // The strings are separate from the member names, so renaming a member does not rename its
    // registered field, and a new member needs its own entry here.
    r.Field("movementDuration", &S::movementDuration).Field("movementCurve", &S::movementCurve);
    r.Field("movementDistance", &S::movementDistance).Field("dangleDuration", &S::dangleDuration);
    r.Field("dangleCurve", &S::dangleCurve).Field("dangleTargetValue", &S::dangleTargetValue);
    r.Field("dangleInertiaReduceCoeff", &S::dangleInertiaReduceCoeff);
    r.Field("dangleCurveVertical", &S::dangleCurveVertical);
    r.Field("verticalDangleTargetValue", &S::verticalDangleTargetValue);
    r.Field("hitTargetValue", &S::hitTargetValue).Field("hitAnimationCurve", &S::hitAnimationCurve);
    r.Field("hitTweenDuration", &S::hitTweenDuration);
}

}  // namespace Sprocklet::Pipes
