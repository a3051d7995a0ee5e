#pragma once
// One authored tween of one target object: what is animated, how it enters its element's sequence,
// its timing and ease, and the settings end (floatValue, vectorValue or colorValue) it runs to or from.
#include "engine/anim/AnimationCurve.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace Modules::UiKit {

enum class TweenType {
    Move = 0,
    LocalMove = 1,
    AnchoredMove = 2,
    Rotate = 3,
    LocalRotate = 4,
    Scale = 5,
    Fade = 6,
    Color = 7
};

// Join runs together with the previous tween; Append after everything added before.
enum class JoinType { Join = 0, Append = 1 };

enum class AnimationTargetValueType { None = 0, Target = 1, Start = 2 };

// The timing part of an entry: its delay and its ease.
struct TweenParams {
    float delay = 0.f;
    engine::tween::EaseSpec ease;

    void ApplyTo(engine::tween::Tween& tween) const;
};

class TweenSettings {
public:
    // The entry's delay, and its curve as the ease when `ease` is Custom, else the named ease with
    // the default overshoot and period.
    TweenParams GetTweenParams() const;

    engine::Ref<engine::scene::SceneObject> target;
    TweenType type = TweenType::Move;
    JoinType joinType = JoinType::Join;
    float delay = 0.f;
    float duration = 0.f;
    engine::tween::Ease ease = engine::tween::Ease::Unset;
    engine::anim::AnimationCurve curve;
    bool inverted = false;
    float floatValue = 0.f;
    engine::Vector3 vectorValue;
    engine::Color colorValue = engine::Color::White();
};

ENGINE_DECLARE_TYPE(TweenType);
ENGINE_DECLARE_TYPE(JoinType);
ENGINE_DECLARE_TYPE(AnimationTargetValueType);
ENGINE_DECLARE_TYPE(TweenSettings);

}  // namespace Modules::UiKit
