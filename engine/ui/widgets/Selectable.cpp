/*
 * Turns pointer events and interactability into one visual state, then eases a graphic's tint and
 * the transform's scale towards that state's targets. The pointer handlers only flip two flags and
 * call ApplyState, which picks the targets and starts an ease when they change. OnUpdate calls
 * ApplyState again each frame and then advances whichever ease has not arrived. OnWake must run
 * before any scaling, because each scale target is a multiple of the resting scale it records.
 * OnDisable puts the tint and scale back and clears the flags, so the next enable starts afresh.
 */
#include "engine/ui/widgets/Selectable.h"

#include "engine/core/base/Time.h"
#include "engine/core/math/Mathf.h"
#include "engine/scene/Remapper.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

ENGINE_REGISTER_TYPE(ColorBlock) {
    r.Name("engine.ui.ColorBlock");
    r.Field("normalColor", &ColorBlock::normalColor).Field("highlightedColor", &ColorBlock::highlightedColor);
    r.Field("pressedColor", &ColorBlock::pressedColor).Field("disabledColor", &ColorBlock::disabledColor);
    r.Field("colorMultiplier", &ColorBlock::colorMultiplier).Field("fadeDuration", &ColorBlock::fadeDuration);
}

ENGINE_REGISTER_TYPE(Selectable::Transition) {
    r.Name("engine.ui.Selectable+Transition")
        .Value("None", Selectable::Transition::None)
        .Value("ColorTint", Selectable::Transition::ColorTint)
        .Value("Scale", Selectable::Transition::Scale)
        .Value("ColorTintAndScale", Selectable::Transition::ColorTintAndScale);
}

// Only the configured properties are listed; the pointer flags and the progress of the eases are
// run-time state and stay out.
ENGINE_REGISTER_TYPE(Selectable) {
    r.Name("engine.ui.Selectable").Base<scene::Component>();
    r.Field("interactable", &Selectable::interactable_).Field("transition", &Selectable::transition_);
    r.Field("colors", &Selectable::colors_).Field("targetGraphic", &Selectable::targetGraphic_);
    r.Field("pressedScale", &Selectable::pressedScale_).Field("scaleDuration", &Selectable::scaleDuration_);
}

namespace {
bool Tints(Selectable::Transition t) {
    return t == Selectable::Transition::ColorTint || t == Selectable::Transition::ColorTintAndScale;
}
bool Scales(Selectable::Transition t) {
    return t == Selectable::Transition::Scale || t == Selectable::Transition::ColorTintAndScale;
}
Color Clamped(const Color& c) {
    return {Mathf::Clamp01(c.r), Mathf::Clamp01(c.g), Mathf::Clamp01(c.b), Mathf::Clamp01(c.a)};
}
}  // namespace

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::IsInteractable(GetSceneObject());
}

// The order of the tests sets the priority: disabled wins over any pointer state, and pressed over
// highlighted. A press dragged off the widget shows as Normal, and shows as Pressed again if the
// pointer returns before release.
Selectable::SelectionState Selectable::CurrentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (isPointerDown_ && isPointerInside_) return SelectionState::Pressed;
    if (isPointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::OnPointerDown(PointerEventData&) {
    isPointerDown_ = true;
    // A press counts as being inside even if no enter event came first; without this the Pressed
    // test, which needs both flags, would fail.
    isPointerInside_ = true;
    ApplyState(false);
}
void Selectable::OnPointerUp(PointerEventData&) {
    isPointerDown_ = false;
    ApplyState(false);
}
void Selectable::OnPointerEnter(PointerEventData&) {
    isPointerInside_ = true;
    ApplyState(false);
}
void Selectable::OnPointerExit(PointerEventData&) {
    isPointerInside_ = false;
    ApplyState(false);
}

void Selectable::OnWake() {
    // Recorded once, so a scale change made elsewhere after waking is not taken as the new resting
    // size.
    restScale_ = GetTransform().LocalScale();
}

void Selectable::OnEnable() {
    ApplyState(true);
}

void Selectable::OnDisable() {
    // A release or exit may not arrive while disabled, so both flags are dropped here; otherwise
    // the widget could come back looking pressed.
    isPointerDown_ = isPointerInside_ = false;
    if (Graphic* g = targetGraphic_.Get(); g && Tints(transition_)) g->SetTintColor(Color::White());
    // Keeps the remembered target equal to the white just put on the graphic, so the next
    // ApplyState compares against what is shown.
    tintTo_ = Color::White();
    // The scaling_ test also covers a transition that was switched away from scaling after a scale
    // had been applied.
    if (scaling_ || Scales(transition_)) GetTransform().SetLocalScale(restScale_);
    scaling_ = false;
}

void Selectable::ApplyState(bool instant) {
    Color tint = colors_.normalColor;
    float scale = 1.f;
    switch (CurrentSelectionState()) {
        case SelectionState::Normal:
            break;
        case SelectionState::Highlighted:
            tint = colors_.highlightedColor;
            break;
        case SelectionState::Pressed:
            tint = colors_.pressedColor;
            scale = pressedScale_;
            break;
        case SelectionState::Disabled:
            tint = colors_.disabledColor;
            break;
    }
    tint = Clamped(tint * colors_.colorMultiplier);
    // Runs every frame, so an ease starts only when the target differs from the last one;
    // restarting each time would hold the fade at its beginning.
    if (Graphic* g = targetGraphic_.Get(); g && Tints(transition_) && tint != tintTo_) {
        // Starts from the colour on show, not from the old target, so a change of state in
        // mid-fade does not jump.
        tintFrom_ = g->TintColor();
        tintTo_ = tint;
        tintTime_ = 0.f;
        if (instant || colors_.fadeDuration <= 0.f) {
            g->SetTintColor(tint);
            tintFrom_ = tint;
        }
    }
    if (Scales(transition_)) {
        const Vector3 target = restScale_ * scale;
        // scaling_ stays true after the scale has arrived and is cleared only by OnDisable. When
        // it is false the target is applied even if it equals the last one.
        if (target != scaleTo_ || !scaling_) {
            scaleFrom_ = GetTransform().LocalScale();
            scaleTo_ = target;
            scaleTime_ = 0.f;
            scaling_ = true;
            if (instant || scaleDuration_ <= 0.f) {
                GetTransform().SetLocalScale(target);
                scaleFrom_ = target;
            }
        }
    }
}

void Selectable::OnUpdate() {
    const float dt = Time::UnscaledDeltaTime();
    // A canvas group above can change interactability without telling: follow it.
    ApplyState(false);
    if (Graphic* g = targetGraphic_.Get(); g && Tints(transition_) && g->TintColor() != tintTo_) {
        tintTime_ += dt;
        // With fadeDuration 0.1 and 0.025 s elapsed, t is 0.25. A zero duration gives 1 directly
        // and avoids the division.
        const float t = colors_.fadeDuration > 0.f ? Mathf::Clamp01(tintTime_ / colors_.fadeDuration) : 1.f;
        g->SetTintColor(Color::Lerp(tintFrom_, tintTo_, t));
    }
    if (scaling_ && GetTransform().LocalScale() != scaleTo_) {
        scaleTime_ += dt;
        const float t = scaleDuration_ > 0.f ? Mathf::Clamp01(scaleTime_ / scaleDuration_) : 1.f;
        GetTransform().SetLocalScale(Vector3::Lerp(scaleFrom_, scaleTo_, t));
    }
}

void Selectable::RemapReferences(scene::Remapper& remapper) {
    remapper.Remap(targetGraphic_);
}

}  // namespace engine::ui
