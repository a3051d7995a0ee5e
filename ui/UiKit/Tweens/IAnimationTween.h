#pragma once
// One built entry of a dynamic element: starts its tween towards the end chosen by the value type,
// or sets that end at once.
#include "engine/tween/Tween.h"
#include "ui/UiKit/Tweens/TweenSettings.h"

namespace Modules::UiKit {

class IAnimationTween {
public:
    virtual ~IAnimationTween() = default;
    virtual engine::tween::Tween Animate(AnimationTargetValueType animationTargetValueType) = 0;
    virtual void ForceSetTargetValue(AnimationTargetValueType animationTargetValueType) = 0;
};

}  // namespace Modules::UiKit
