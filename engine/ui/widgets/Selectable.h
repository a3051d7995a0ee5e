#pragma once
// Selectable: the base of the interactive widgets. It knows whether it can be used (its own
// interactable flag and every canvas group above it) and shows its state (normal, highlighted,
// pressed, disabled) by a colour tint on its target graphic and/or a scale on its own transform,
// eased on the frame clock (unscaled time).
#include "engine/core/math/Color.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/meta/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/events/EventHandlers.h"

namespace engine::ui {

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.f};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1.f};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
    float colorMultiplier = 1.f;
    float fadeDuration = 0.1f;
};

class Selectable : public scene::Cloneable<Selectable>,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint, Scale, ColorTintAndScale };
    enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    // Its own flag and every canvas group above it allow interaction.
    bool IsInteractable() const;

    Transition GetTransition() const { return transition_; }
    void SetTransition(Transition transition) { transition_ = transition; }
    const ColorBlock& Colors() const { return colors_; }
    void SetColors(const ColorBlock& colors) { colors_ = colors; }
    Graphic* TargetGraphic() const { return targetGraphic_.Get(); }
    void SetTargetGraphic(Graphic* graphic) { targetGraphic_ = Ref<Graphic>(graphic); }
    // The scale, relative to the resting scale, while pressed (Scale transitions).
    float PressedScale() const { return pressedScale_; }
    void SetPressedScale(float scale) { pressedScale_ = scale; }
    float ScaleDuration() const { return scaleDuration_; }
    void SetScaleDuration(float seconds) { scaleDuration_ = seconds < 0.f ? 0.f : seconds; }

    SelectionState CurrentSelectionState() const;
    bool IsPressed() const { return isPointerDown_ && isPointerInside_ && IsInteractable(); }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void RemapReferences(scene::Remapper& remapper) override;

protected:
    ENGINE_TYPE_FRIEND(Selectable);
    // Moves the tint and scale towards the state; at once when `instant`.
    void ApplyState(bool instant);

    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    Ref<Graphic> targetGraphic_;
    float pressedScale_ = 0.95f;
    float scaleDuration_ = 0.1f;

private:
    bool isPointerInside_ = false;
    bool isPointerDown_ = false;
    // Transition progress: from the values at its start to the state's targets.
    Color tintFrom_ = Color::White(), tintTo_ = Color::White();
    float tintTime_ = 0.f;
    Vector3 restScale_ = Vector3::One();
    Vector3 scaleFrom_ = Vector3::One(), scaleTo_ = Vector3::One();
    float scaleTime_ = 0.f;
    bool scaling_ = false;
};

ENGINE_DECLARE_TYPE(ColorBlock);
ENGINE_DECLARE_TYPE(Selectable::Transition);
ENGINE_DECLARE_TYPE(Selectable);

}  // namespace engine::ui
