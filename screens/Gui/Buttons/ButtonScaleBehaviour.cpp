/*
 * Plays one-shot scale tweens for press and release and a repeating two-step loop when idle, with
 * currentState telling which of them is running. The pointer handlers go through PlayPress, which
 * stops the earlier tween, sets the state and clears it on completion; a release then asks
 * UpdateIdleAnimation whether the loop may start. That question is asked again on enable, when a
 * flag changes and when the button's interactable value differs from the last one seen. The button
 * found in OnWake is the key of the tweens, so without one nothing plays.
 */
#include "screens/Gui/Buttons/ButtonScaleBehaviour.h"

#include "engine/core/base/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

ENGINE_REGISTER_TYPE(ButtonScaleBehaviour::ButtonScaleState) {
    using S = ButtonScaleBehaviour::ButtonScaleState;
    r.Name("ButtonScaleBehaviour.ButtonScaleState")
        .Value("None", S::None)
        .Value("AnimatingPointerDown", S::AnimatingPointerDown)
        .Value("AnimatingPointerUp", S::AnimatingPointerUp)
        .Value("AnimatingIdle", S::AnimatingIdle);
}

ENGINE_REGISTER_TYPE(ButtonScaleBehaviour) {
    using B = ButtonScaleBehaviour;
    r.Name("ButtonScaleBehaviour").Base<engine::scene::Component>();
    r.Field("disableIfNotInteractable", &B::disableIfNotInteractable)
        .Field("pointerDownScaleData", &B::pointerDownScaleData)
        .Field("pointerUpScaleData", &B::pointerUpScaleData)
        .Field("scaleUpIdleData", &B::scaleUpIdleData)
        .Field("scaleDownIdleData", &B::scaleDownIdleData)
        .Field("enableIdleAnimation", &B::enableIdleAnimation);
}

void ButtonScaleBehaviour::SetIsEnabled(bool value) {
    // A repeated value must not get through, because UpdateIdleAnimation builds a new loop
    // sequence whenever its conditions hold.
    if (value == isEnabled) return;
    isEnabled = value;
    UpdateIdleAnimation();
}

void ButtonScaleBehaviour::SetIsIdleBlocked(bool value) {
    if (value == isIdleBlocked) return;
    isIdleBlocked = value;
    UpdateIdleAnimation();
}

bool ButtonScaleBehaviour::InteractionActive() const {
    const auto* b = button.Get();
    return b && isEnabled && (b->Interactable() || !disableIfNotInteractable);
}

void ButtonScaleBehaviour::OnWake() {
    button = engine::Ref<engine::ui::Button>(GetComponent<engine::ui::Button>());
}

void ButtonScaleBehaviour::OnEnable() {
    UpdateIdleAnimation();
}

void ButtonScaleBehaviour::OnUpdate() {
    // UpdateIdleAnimation stores the value it saw, so one flip of the interactable flag leads to
    // one call and not to a call per frame.
    if (const auto* b = button.Get(); b && b->Interactable() != lastInteractableCheck) UpdateIdleAnimation();
}

void ButtonScaleBehaviour::OnDisable() {
    StopButtonTweens();
    // Cleared after the stop, since completing a release runs its callback, which can set the
    // state to AnimatingIdle.
    currentState = ButtonScaleState::None;
}

void ButtonScaleBehaviour::OnDestroy() {
    StopButtonTweens();
}

void ButtonScaleBehaviour::OnPointerDown(engine::ui::PointerEventData&) {
    PlayPress(pointerDownScaleData, ButtonScaleState::AnimatingPointerDown, false);
}

void ButtonScaleBehaviour::OnPointerUp(engine::ui::PointerEventData&) {
    PlayPress(pointerUpScaleData, ButtonScaleState::AnimatingPointerUp, true);
}

void ButtonScaleBehaviour::OnPointerExit(engine::ui::PointerEventData& eventData) {
    OnPointerUp(eventData);
}

void ButtonScaleBehaviour::PlayPress(const std::shared_ptr<ScaleData>& data, ButtonScaleState state, bool thenIdle) {
    // Stopping comes before the new state is set: the completion callback of an earlier press or
    // release resets currentState and would otherwise wipe out the value written below.
    StopButtonTweens();
    currentState = ButtonScaleState::None;
    // By now the earlier tween has ended and the state is None, so missing data or an inactive
    // button simply means no new feedback.
    if (!data || !InteractionActive()) return;
    currentState = state;
    engine::Ref<ButtonScaleBehaviour> self(this);
    // A finished press does not ask for the idle loop, as the pointer may still be down; a
    // finished release does.
    ScaleTween(*data).OnComplete([self, thenIdle] {
        if (!self) return;
        self->currentState = ButtonScaleState::None;
        if (thenIdle) self->UpdateIdleAnimation();
    });
}

void ButtonScaleBehaviour::UpdateIdleAnimation() {
    if (const auto* b = button.Get()) lastInteractableCheck = b->Interactable();
    // A running press or release holds the loop back. The release callback sets the state to None
    // before it calls here, which lets this test pass.
    if (InteractionActive() && enableIdleAnimation && !isIdleBlocked && !IsPressTweenRunning()) {
        if (!scaleUpIdleData || !scaleDownIdleData) {
            engine::Log::Error("Button '" + Name() +
                               "' wants an idle loop without its two scale data; it stays still.");
            return;
        }
        auto* b = button.Get();
        engine::tween::NewSequence(GetOwner())
            .Append(ScaleTween(*scaleUpIdleData))
            .Append(ScaleTween(*scaleDownIdleData))
            .SetLoops(-1, engine::tween::LoopType::Restart)
            .SetTarget(b);
        currentState = ButtonScaleState::AnimatingIdle;
        return;
    }
    // A press or release still playing is left to finish by itself.
    if (button && !IsPressTweenRunning() && !(isEnabled && !disableIfNotInteractable && !isIdleBlocked)) {
        StopButtonTweens();
        currentState = ButtonScaleState::None;
    }
}

engine::tween::Tween ButtonScaleBehaviour::ScaleTween(const ScaleData& data) {
    // The tween scales this component's transform but is keyed by the button, which is what
    // StopButtonTweens looks for.
    return engine::tween::Scale(GetTransform(), data.scale, data.duration).SetEase(data.ease).SetTarget(button.Get());
}

void ButtonScaleBehaviour::StopButtonTweens() {
    const void* target = button.Get();
    if (!target) return;
    // Completing brings a press or release to its end scale, so a quick tap does not leave the
    // button half scaled. The kill must come second, to catch an idle loop started by the
    // completion callback.
    engine::tween::Complete(target);
    engine::tween::Kill(target);
}
