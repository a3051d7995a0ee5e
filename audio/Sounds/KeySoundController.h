/*
 * Holds the two services between lifecycle calls and declares one private handler per key event,
 * each without parameters.
 */
#pragma once
// Plays the key sounds on the key events while enabled.
#include <memory>

#include "engine/content/SerializedComponent.h"
#include "services/Events/IGameEventService.h"
#include "services/Interfaces/ISoundsService.h"

namespace Sprocklet::Sounds {

class KeySoundController : public engine::content::SerializedComponent<KeySoundController> {
protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnKeyCollected();
    void OnKeyFlying();
    void OnKeyBoxDestroyed();

    // Null until OnWake fills it. OnDisable reads it again to unsubscribe, so it must stay set for
    // the component's whole enabled life.
    std::shared_ptr<Services::Events::IGameEventService> gameEventService;
    std::shared_ptr<Vexo::Services::ISoundsService> soundsService;
};

ENGINE_DECLARE_TYPE(KeySoundController);

}  // namespace Sprocklet::Sounds
