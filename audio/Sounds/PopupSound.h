#pragma once
// Plays the popup show sound at its first frame and the hide sound when destroyed.
#include <memory>

#include "engine/content/SerializedComponent.h"
#include "services/Interfaces/ISoundsService.h"

namespace Sprocklet::Sounds {

class PopupSound : public engine::content::SerializedComponent<PopupSound> {
protected:
    void OnWake() override;
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Vexo::Services::ISoundsService> soundsService;
};

ENGINE_DECLARE_TYPE(PopupSound);

}  // namespace Sprocklet::Sounds
