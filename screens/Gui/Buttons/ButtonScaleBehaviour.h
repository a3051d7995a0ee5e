#pragma once
// The game's press and release scale feedback of a button, with an optional idle breathing loop,
// driven by scale data assets. Every tween it makes targets the button, so stopping the button's
// tweens (complete, then kill) ends them all, the ones a completion starts included.
#include <memory>

#include "engine/content/SerializedComponent.h"
#include "engine/tween/Tween.h"
#include "engine/ui/events/EventHandlers.h"
#include "engine/ui/widgets/Button.h"
#include "services/Data/Gameplay/TuningData.h"

class ButtonScaleBehaviour : public engine::content::SerializedComponent<ButtonScaleBehaviour>,
                             public engine::ui::IPointerDownHandler,
                             public engine::ui::IPointerUpHandler {
public:
    enum class ButtonScaleState { None = 0, AnimatingPointerDown = 1, AnimatingPointerUp = 2, AnimatingIdle = 3 };
    using ScaleData = Sprocklet::Data::ScaleData;

    ButtonScaleBehaviour() = default;
    ButtonScaleBehaviour(const ButtonScaleBehaviour&) = delete;  // cloned from its registered fields

    bool IsEnabled() const { return isEnabled; }
    void SetIsEnabled(bool value);
    bool IsIdleBlocked() const { return isIdleBlocked; }
    void SetIsIdleBlocked(bool value);
    // A button exists, the feedback is on, and the button is interactable unless that is not asked for.
    bool InteractionActive() const;
    ButtonScaleState CurrentState() const { return currentState; }

    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;
    // Does what a release does; the component gets no pointer-exit events, so only a caller runs it.
    void OnPointerExit(engine::ui::PointerEventData& eventData);

    // Authored.
    bool disableIfNotInteractable = true;
    std::shared_ptr<ScaleData> pointerDownScaleData;
    std::shared_ptr<ScaleData> pointerUpScaleData;
    std::shared_ptr<ScaleData> scaleUpIdleData;
    std::shared_ptr<ScaleData> scaleDownIdleData;
    bool enableIdleAnimation = false;

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool IsPressTweenRunning() const {
        return currentState == ButtonScaleState::AnimatingPointerDown ||
               currentState == ButtonScaleState::AnimatingPointerUp;
    }
    void UpdateIdleAnimation();
    void StopButtonTweens();
    void PlayPress(const std::shared_ptr<ScaleData>& data, ButtonScaleState state, bool thenIdle);
    engine::tween::Tween ScaleTween(const ScaleData& data);

    engine::Ref<engine::ui::Button> button;
    ButtonScaleState currentState = ButtonScaleState::None;
    bool lastInteractableCheck = false;
    bool isIdleBlocked = false;
    bool isEnabled = true;
};

ENGINE_DECLARE_TYPE(ButtonScaleBehaviour);
ENGINE_DECLARE_TYPE(ButtonScaleBehaviour::ButtonScaleState);
