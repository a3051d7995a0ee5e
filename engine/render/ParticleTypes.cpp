/*
 * Turns an authored particle value into one number or colour. The mode picks the stored bounds to
 * read, t samples a curve or gradient, and lerp blends the two-bound modes.
 */
#include "engine/render/ParticleTypes.h"

#include "engine/core/math/Mathf.h"

namespace engine::render {

float MinMaxCurve::Evaluate(float t, float lerp) const {
    switch (mode) {
        case ParticleSystemCurveMode::Constant:
            return constantMax;
        case ParticleSystemCurveMode::TwoConstants:
            // With bounds 2 and 6, a lerp of 0.25 gives 3. The multiplier applies to the curve
            // modes alone, so constants come out unscaled.
            return Mathf::Lerp(constantMin, constantMax, lerp);
        case ParticleSystemCurveMode::Curve:
            return curveMax.Evaluate(t) * curveMultiplier;
        case ParticleSystemCurveMode::TwoCurves:
            return Mathf::Lerp(curveMin.Evaluate(t), curveMax.Evaluate(t), lerp) * curveMultiplier;
    }
    // Reached only when mode holds a number outside its enumerators.
    return constantMax;
}

Color MinMaxGradient::Evaluate(float t, float lerp) const {
    switch (mode) {
        case ParticleSystemGradientMode::Color:
            return colorMax;
        case ParticleSystemGradientMode::TwoColors:
            return Color::Lerp(colorMin, colorMax, lerp);
        case ParticleSystemGradientMode::Gradient:
            return gradientMax.Evaluate(t);
        case ParticleSystemGradientMode::TwoGradients:
            return Color::Lerp(gradientMin.Evaluate(t), gradientMax.Evaluate(t), lerp);
    }
    return colorMax;
}

}  // namespace engine::render
