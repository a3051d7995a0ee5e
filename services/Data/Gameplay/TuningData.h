#pragma once
// Three small tuning assets: how broken level objects and mud shrink and break, the fun-fair camera's
// background gradient (nothing reads it), and the scale tween of a button state.
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Gradient.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/meta/TypeRegistry.h"

namespace Sprocklet::Data {

class DestroyableObjectData {
public:
    float ScaleDownDelay() const { return scaleDownDelay; }
    float ScaleDownDuration() const { return scaleDownDuration; }
    float MudByTapDestroyRadius() const { return mudByTapDestroyRadius; }

    float scaleDownDelay = 1.2f;
    float scaleDownDuration = 0.5f;
    float mudByTapDestroyRadius = 0.5f;
};
ENGINE_DECLARE_TYPE(DestroyableObjectData);

class CameraData {
public:
    const engine::anim::Gradient& FunFairBackgroundGradient() const { return funFairBackgroundGradient; }

    engine::anim::Gradient funFairBackgroundGradient;
};
ENGINE_DECLARE_TYPE(CameraData);

// A button tweens its scale to `scale` in `duration` seconds with `ease`; buttons reference these
// assets directly (pointer down, pointer up, idle grow, idle shrink).
class ScaleData {
public:
    engine::anim::AnimationCurve ease;
    float duration = 0.f;
    engine::Vector3 scale;
};
ENGINE_DECLARE_TYPE(ScaleData);

}  // namespace Sprocklet::Data
