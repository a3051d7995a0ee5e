/*
 * Turns three key events into three sounds. OnWake fetches the services, OnEnable subscribes and
 * OnDisable unsubscribes, so waking has to come first: the later methods use both pointers
 * unchecked.
 */
#include "audio/Sounds/KeySoundController.h"

#include "audio/Sounds/AudioKeys.h"
#include "services/Hub/ServicesHub.h"

namespace Sprocklet::Sounds {

using Vexo::Services::ServicesHub;

void KeySoundController::OnWake() {
    gameEventService = ServicesHub::Instance().GameEventService();
    soundsService = ServicesHub::Instance().Sounds();
}

// Each handler is bound as an object and method pair, with the owner passed alongside.
void KeySoundController::OnEnable() {
    auto& keys = gameEventService->KeyEvents();
    keys.KeyCollected.Add(GetOwner(), {this, &KeySoundController::OnKeyCollected});
    keys.KeyFlying.Add(GetOwner(), {this, &KeySoundController::OnKeyFlying});
    keys.KeyBoxDestroyed.Add(GetOwner(), {this, &KeySoundController::OnKeyBoxDestroyed});
}

// Removal names the same object and method pairs as OnEnable, so a handler added there needs its
// matching line here, or it would stay subscribed while disabled.
void KeySoundController::OnDisable() {
    auto& keys = gameEventService->KeyEvents();
    keys.KeyCollected.Remove(this, &KeySoundController::OnKeyCollected);
    keys.KeyFlying.Remove(this, &KeySoundController::OnKeyFlying);
    keys.KeyBoxDestroyed.Remove(this, &KeySoundController::OnKeyBoxDestroyed);
}

void KeySoundController::OnKeyCollected() {
    soundsService->Play(AudioKeys::Ui::KeyCollect);
}

void KeySoundController::OnKeyFlying() {
    soundsService->Play(AudioKeys::Ui::KeyFlying);
}

void KeySoundController::OnKeyBoxDestroyed() {
    soundsService->Play(AudioKeys::Ui::KeyTargetBreakFinal);
}

ENGINE_REGISTER_TYPE(KeySoundController) {
    r.Name("Sprocklet.Sounds.KeySoundController").Base<engine::scene::Component>();
}

}  // namespace Sprocklet::Sounds
