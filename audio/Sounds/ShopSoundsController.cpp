/*
 * Links one gallery event to one sound. OnWake fetches both services, and enabling and disabling
 * then add and remove the single handler.
 */
#include "audio/Sounds/ShopSoundsController.h"

#include "audio/Sounds/AudioKeys.h"
#include "services/Hub/ServicesHub.h"

namespace Sprocklet::Sounds {

using Vexo::Services::ServicesHub;

void ShopSoundsController::OnWake() {
    soundsService = ServicesHub::Instance().Sounds();
    gameEventService = ServicesHub::Instance().GameEventService();
}

// Uses gameEventService unchecked, so OnWake must have set it.
void ShopSoundsController::OnEnable() {
    gameEventService->GalleryEvents().GridItemsShowBegan.Add(GetOwner(),
                                                             {this, &ShopSoundsController::OnGridItemsShowBegan});
}

void ShopSoundsController::OnDisable() {
    // Must name the same method as the Add call, or the handler would remain subscribed after
    // disabling.
    gameEventService->GalleryEvents().GridItemsShowBegan.Remove(this, &ShopSoundsController::OnGridItemsShowBegan);
}

void ShopSoundsController::OnGridItemsShowBegan() {
    soundsService->Play(AudioKeys::Ui::ShopObjectRespawn);
}

ENGINE_REGISTER_TYPE(ShopSoundsController) {
    r.Name("Sprocklet.Sounds.ShopSoundsController").Base<engine::scene::Component>();
}

}  // namespace Sprocklet::Sounds
