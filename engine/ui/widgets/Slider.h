/*
 * Declares a selectable widget whose public setters lead to one private Set, which alone decides
 * whether the value changed and whether listeners hear of it. The direction is split into an axis
 * and a reversed flag, so drawing and dragging share the same code for all four directions.
 */
#pragma once
// Slider: a value between min and max (whole numbers when asked), set by pressing or dragging
// along its area and shown by the fill rectangle's and the handle's anchors.
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Selectable.h"
#include "engine/ui/widgets/UiEvent.h"

namespace engine::ui {

class Slider : public scene::Cloneable<Slider, Selectable>,
               public IDragHandler,
               public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    // Raised after the stored value has changed and the anchors have moved, also when a new limit
    // or rounding forces the change.
    UiEvent<float> onValueChanged;

    float MinValue() const { return minValue_; }
    void SetMinValue(float value);
    float MaxValue() const { return maxValue_; }
    void SetMaxValue(float value);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool value);
    float Value() const { return value_; }
    void SetValue(float value) { Set(value, true); }
    // Clamps and redraws as SetValue does, but leaves listeners out, for instance when a listener
    // itself writes a value back.
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // The value as a share of [min, max].
    float NormalizedValue() const;
    // Takes a share and notifies like SetValue: 0.25 in 0..20 sets 5.
    void SetNormalizedValue(float value);
    Direction GetDirection() const { return direction_; }
    void SetDirection(Direction direction);
    RectTransform* FillRect() const { return fillRect_.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* HandleRect() const { return handleRect_.Get(); }
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnEnable() override;
    void RemapReferences(scene::Remapper& remapper) override;

private:
    ENGINE_TYPE_FRIEND(Slider);
    float Clamp(float value) const;
    void Set(float value, bool sendCallback);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    // 0 is x and 1 is y, used directly as the index into Vector2.
    int AxisIndex() const {
        return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
    }
    bool Reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

    // Either rectangle may be unset; drawing then skips it and dragging measures another area.
    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
    Direction direction_ = Direction::LeftToRight;
    float minValue_ = 0.f;
    float maxValue_ = 1.f;
    bool wholeNumbers_ = false;
    float value_ = 0.f;
};

ENGINE_DECLARE_TYPE(Slider::Direction);
ENGINE_DECLARE_TYPE(Slider);

}  // namespace engine::ui
