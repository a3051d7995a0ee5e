#pragma once
// The kit's press feedback for a button: the object tweens to one scale while pressed and springs to
// another on release or when the finger leaves it. The z scale follows the x scale.
#include "engine/content/SerializedComponent.h"
#include "engine/core/math/Vector2.h"
#include "engine/tween/Ease.h"
#include "engine/ui/events/EventHandlers.h"

namespace Modules::UiKit {

class ButtonScaleBehaviour : public engine::content::SerializedComponent<ButtonScaleBehaviour>,
                             public engine::ui::IPointerDownHandler,
                             public engine::ui::IPointerUpHandler,
                             public engine::ui::IPointerExitHandler {
public:
    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;
    void OnPointerExit(engine::ui::PointerEventData& eventData) override;

    engine::tween::Ease pointerDownEase = engine::tween::Ease::OutSine;
    float pointerDownDuration = 0.f;
    engine::Vector2 pointerDownScale = engine::Vector2(1.f, 1.f);
    engine::tween::Ease pointerUpEase = engine::tween::Ease::OutElastic;
    float pointerUpDuration = 0.f;
    engine::Vector2 pointerUpScale = engine::Vector2(1.f, 1.f);

protected:
    void OnDestroy() override;

private:
    // Stops the running scale where it is and tweens from there.
    void ScaleTo(const engine::Vector2& scale, float duration, engine::tween::Ease ease);
};

ENGINE_DECLARE_TYPE(ButtonScaleBehaviour);

}  // namespace Modules::UiKit
