/*
 * Keeps a number within a range, maps pointer positions to it and shows it by moving anchors. A
 * press or drag goes through UpdateDrag, which turns the screen point into a share of the area,
 * then through SetNormalizedValue and SetValue to Set. Set clamps, stores, redraws and notifies,
 * in that order, so a listener finds the rectangles already up to date. Changing the range or the
 * rounding passes the current value through Set again.
 */
#include "engine/ui/widgets/Slider.h"

#include <cmath>

#include "engine/core/math/Mathf.h"
#include "engine/scene/Remapper.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {

ENGINE_REGISTER_TYPE(Slider::Direction) {
    r.Name("engine.ui.Slider+Direction")
        .Value("LeftToRight", Slider::Direction::LeftToRight)
        .Value("RightToLeft", Slider::Direction::RightToLeft)
        .Value("BottomToTop", Slider::Direction::BottomToTop)
        .Value("TopToBottom", Slider::Direction::TopToBottom);
}

// The value is listed along with its limits, and OnEnable clamps it again before it is shown.
ENGINE_REGISTER_TYPE(Slider) {
    r.Name("engine.ui.Slider").Base<Selectable>();
    r.Field("fillRect", &Slider::fillRect_).Field("handleRect", &Slider::handleRect_);
    r.Field("direction", &Slider::direction_).Field("minValue", &Slider::minValue_);
    r.Field("maxValue", &Slider::maxValue_).Field("wholeNumbers", &Slider::wholeNumbers_);
    r.Field("value", &Slider::value_);
}

float Slider::Clamp(float value) const {
    // Taking the smaller and larger bound lets minValue_ exceed maxValue_, for a range that runs
    // downwards.
    float v = Mathf::Clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
    // Halves round away from zero: 3.5 becomes 4 and -3.5 becomes -4.
    if (wholeNumbers_) v = std::round(v);
    return v;
}

void Slider::Set(float value, bool sendCallback) {
    const float v = Clamp(value);
    // Compares after clamping, so pushing further past an end is no change and raises no event: at
    // 10 in 0..10, setting 12 returns here.
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (sendCallback) onValueChanged.Invoke(value_);
}

void Slider::SetMinValue(float value) {
    minValue_ = value;
    Set(value_, true);
    // Set returns early when the value itself is unchanged, yet its share of the range has moved:
    // 5 in 0..10 sits at 0.5, but in -10..10 at 0.75.
    UpdateVisuals();
}
void Slider::SetMaxValue(float value) {
    maxValue_ = value;
    Set(value_, true);
    UpdateVisuals();
}
void Slider::SetWholeNumbers(bool value) {
    wholeNumbers_ = value;
    // Turning rounding on can change the value and notify: 2.4 becomes 2. Turning it off leaves
    // the value as it is.
    Set(value_, true);
    UpdateVisuals();
}
void Slider::SetDirection(Direction direction) {
    direction_ = direction;
    UpdateVisuals();
}
void Slider::SetFillRect(RectTransform* rect) {
    fillRect_ = Ref<RectTransform>(rect);
    UpdateVisuals();
}
void Slider::SetHandleRect(RectTransform* rect) {
    handleRect_ = Ref<RectTransform>(rect);
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    // An empty range has no meaningful share, so the slider shows its start instead of dividing by
    // zero.
    if (minValue_ == maxValue_) return 0.f;
    return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float value) {
    SetValue(Mathf::Lerp(minValue_, maxValue_, value));
}

void Slider::UpdateVisuals() {
    const int axis = AxisIndex();
    const float n = NormalizedValue();
    if (RectTransform* fill = fillRect_.Get()) {
        Vector2 min = fill->AnchorMin(), max = fill->AnchorMax();
        min[axis] = Reversed() ? 1.f - n : 0.f;
        max[axis] = Reversed() ? 1.f : n;
        fill->SetAnchorMin(min);
        fill->SetAnchorMax(max);
    }
    if (RectTransform* handle = handleRect_.Get()) {
        Vector2 min = handle->AnchorMin(), max = handle->AnchorMax();
        min[axis] = max[axis] = Reversed() ? 1.f - n : n;
        handle->SetAnchorMin(min);
        handle->SetAnchorMax(max);
    }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    // The area the value spans: the handle's or the fill's container, else the slider itself.
    const RectTransform* area = nullptr;
    // The parent is measured, not the handle, because the handle's anchors are fractions of its
    // parent. A parent whose transform is not a RectTransform gives null and the next candidate is
    // tried.
    if (RectTransform* h = handleRect_.Get(); h && h->GetSceneObject().Parent())
        area = dynamic_cast<const RectTransform*>(&h->GetSceneObject().Parent()->GetTransform());
    if (!area)
        if (RectTransform* f = fillRect_.Get(); f && f->GetSceneObject().Parent())
            area = dynamic_cast<const RectTransform*>(&f->GetSceneObject().Parent()->GetTransform());
    if (!area) area = dynamic_cast<const RectTransform*>(&GetTransform());
    if (!area) return;
    const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *area, eventData.position, RectTransformUtility::EventCameraFor(GetSceneObject()));
    if (!local) return;
    const Rect r = area->GetRect();
    const int axis = AxisIndex();
    const float size = axis == 0 ? r.width : r.height;
    if (size <= 0.f) return;
    const float start = axis == 0 ? r.x : r.y;
    // With r.x at -100, a width of 200 and a local x of 50, t is 150 / 200 = 0.75; reversed it
    // becomes 0.25. Clamping pins the value to an end when the pointer leaves the area.
    float t = Mathf::Clamp01(((*local)[axis] - start) / size);
    if (Reversed()) t = 1.f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    // The base records the press even when the slider is not interactable, so the check is made
    // here before the value may jump to the pressed point.
    if (IsActiveAndEnabled() && IsInteractable()) UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (IsActiveAndEnabled() && IsInteractable()) UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;  // the handle follows the finger at once
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Written directly instead of through Set, so correcting a stored value on enable raises no
    // event.
    value_ = Clamp(value_);
    UpdateVisuals();
}

void Slider::RemapReferences(scene::Remapper& remapper) {
    Selectable::RemapReferences(remapper);
    remapper.Remap(fillRect_);
    remapper.Remap(handleRect_);
}

}  // namespace engine::ui
