/*
 * Builds an endless flight out of tween sequences. OnWake stores the base height, OnFirstFrame
 * starts the first sequence, and each sequence starts the next when it completes, until OnDestroy
 * kills the running one.
 */
#include "builder/Props/HotAirBalloon.h"

#include "engine/core/math/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"

namespace Modules::UiKit::Builder {

namespace tw = engine::tween;

void HotAirBalloon::OnWake() {
    positionY = GetTransform().Position().y;
}

void HotAirBalloon::OnFirstFrame() {
    StartFlight();
}

void HotAirBalloon::OnDestroy() {
    // Kills by the id that StartFlight sets; otherwise OnComplete could call into a destroyed
    // balloon.
    tw::Kill(this);
}

tw::Tween HotAirBalloon::GetMoveTweener(float rangeMin, float rangeMax) {
    // The target is measured from the stored height and not from the current one, so errors do not
    // add up over flights: at positionY 10 a climb ends between 10 and 13, a descent between 7 and
    // 10.
    const float target = positionY + engine::Random::Range(rangeMin, rangeMax);
    const float duration = engine::Random::Range(3.f, 5.f);
    return tw::LocalMoveY(GetTransform(), target, duration).SetEase(tw::Ease::Linear);
}

tw::Tween HotAirBalloon::GetIdle() {
    const float duration = engine::Random::Range(0.f, 5.f);
    const int vibrato = engine::Random::Range(1, 3);
    return tw::ShakePosition(GetTransform(), duration, {0.f, 0.1f, 0.f}, vibrato, 0.f, false, true);
}

// Each flight is a new sequence, so every leg draws fresh random values.
void HotAirBalloon::StartFlight() {
    tw::NewSequence(GetOwner())
        .SetId(this)
        .Append(GetMoveTweener(0.f, 3.f))
        .Append(GetIdle())
        .Append(GetMoveTweener(-3.f, 0.f))
        .Append(GetIdle())
        .OnComplete([this] { StartFlight(); });
}

ENGINE_REGISTER_TYPE(HotAirBalloon) {
    r.Name("Modules.UiKit.Builder.HotAirBalloon").Base<engine::scene::Component>();
    r.Field("positionY", &HotAirBalloon::positionY);
}

}  // namespace Modules::UiKit::Builder
