/*
 * Connects a button found on wake to the vibration service, with hapticType read at each click, so
 * a changed value applies from the next one.
 */
#include "audio/Vibrations/ButtonVibration.h"

#include "services/Hub/ServicesHub.h"

void ButtonVibration::OnWake() {
    vibrations = Vexo::Services::ServicesHub::Instance().VibrationService();
    button = GetComponentInChildren<engine::ui::Button>();
}

void ButtonVibration::OnEnable() {
    // Without a button in the hierarchy the component stays idle.
    if (button) button->onClick.AddListener(GetOwner(), {this, &ButtonVibration::OnClick});
}

void ButtonVibration::OnDisable() {
    if (button) button->onClick.RemoveListener({this, &ButtonVibration::OnClick});
}

void ButtonVibration::OnClick() {
    if (vibrations) vibrations->PlayVibration(hapticType);
}

ENGINE_REGISTER_TYPE(ButtonVibration) {
    r.Name("ButtonVibration").Base<engine::scene::Component>().Field("hapticType", &ButtonVibration::hapticType);
}
