#pragma once
// Plays a haptic on each click of the first button on its object or below, while enabled.
#include <memory>

#include "engine/content/SerializedComponent.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Button.h"
#include "services/Interfaces/IVibrationService.h"

class ButtonVibration : public engine::content::SerializedComponent<ButtonVibration> {
public:
    Vexo::Services::HapticType hapticType = Vexo::Services::HapticType::Selection;

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClick();

    std::shared_ptr<Vexo::Services::IVibrationService> vibrations;
    engine::Ref<engine::ui::Button> button;
};

ENGINE_DECLARE_TYPE(ButtonVibration);
