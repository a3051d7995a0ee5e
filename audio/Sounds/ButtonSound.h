#pragma once
// Plays the click sound and a light haptic when its UI element is clicked. Click type None plays no
// sound; any haptic other than None plays LightImpact.
#include <memory>

#include "audio/Sounds/SoundButtonClickType.h"
#include "engine/content/SerializedComponent.h"
#include "engine/ui/events/EventHandlers.h"
#include "services/Interfaces/IVibrationService.h"

namespace Sprocklet::Sounds {

class ButtonSound : public engine::content::SerializedComponent<ButtonSound>, public engine::ui::IPointerClickHandler {
public:
    void OnPointerClick(engine::ui::PointerEventData& eventData) override;

    SoundButtonClickType clickType = SoundButtonClickType::Click;
    Vexo::Services::HapticType haptic = Vexo::Services::HapticType::LightImpact;

protected:
    void OnWake() override;

private:
    std::shared_ptr<Vexo::Services::IVibrationService> vibrationService;
};

ENGINE_DECLARE_TYPE(ButtonSound);

}  // namespace Sprocklet::Sounds
