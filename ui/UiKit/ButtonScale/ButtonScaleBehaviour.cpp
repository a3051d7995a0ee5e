/*
 * Turns pointer events into scale tweens on the object's own transform. A press goes to the down
 * scale, a release and an exit both go to the up scale, and all three pass through ScaleTo. It
 * kills what runs on that transform before it starts the new tween. OnDestroy issues the same
 * kill, keyed by the transform's address, so the tween does not outlive its target.
 */
#include "ui/UiKit/ButtonScale/ButtonScaleBehaviour.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace Modules::UiKit {

ENGINE_REGISTER_TYPE(ButtonScaleBehaviour) {
    r.Name("Modules.UiKit.ButtonScaleBehaviour").Base<engine::scene::Component>();
    r.Field("pointerDownEase", &ButtonScaleBehaviour::pointerDownEase)
        .Field("pointerDownDuration", &ButtonScaleBehaviour::pointerDownDuration)
        .Field("pointerDownScale", &ButtonScaleBehaviour::pointerDownScale)
        .Field("pointerUpEase", &ButtonScaleBehaviour::pointerUpEase)
        .Field("pointerUpDuration", &ButtonScaleBehaviour::pointerUpDuration)
        .Field("pointerUpScale", &ButtonScaleBehaviour::pointerUpScale);
}

void ButtonScaleBehaviour::OnPointerDown(engine::ui::PointerEventData&) {
    ScaleTo(pointerDownScale, pointerDownDuration, pointerDownEase);
}

void ButtonScaleBehaviour::OnPointerUp(engine::ui::PointerEventData&) {
    ScaleTo(pointerUpScale, pointerUpDuration, pointerUpEase);
}

// No earlier press is checked for: an exit after a release starts the up tween again with its full
// duration.
void ButtonScaleBehaviour::OnPointerExit(engine::ui::PointerEventData&) {
    ScaleTo(pointerUpScale, pointerUpDuration, pointerUpEase);
}

void ButtonScaleBehaviour::ScaleTo(const engine::Vector2& scale, float duration, engine::tween::Ease ease) {
    engine::scene::Transform& t = GetTransform();
    engine::tween::Kill(&t);
    // A scale of (0.9, 0.8) is applied as (0.9, 0.8, 0.9).
    engine::tween::Scale(t, engine::Vector3(scale.x, scale.y, scale.x), duration).SetEase(ease);
}

void ButtonScaleBehaviour::OnDestroy() {
    engine::tween::Kill(&GetTransform());
}

}  // namespace Modules::UiKit
