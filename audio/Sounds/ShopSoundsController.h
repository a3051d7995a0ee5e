#pragma once
// Plays the shop object respawn sound when the gallery grid starts showing its items, while enabled.
#include <memory>

#include "engine/content/SerializedComponent.h"
#include "services/Events/IGameEventService.h"
#include "services/Interfaces/ISoundsService.h"

namespace Sprocklet::Sounds {

class ShopSoundsController : public engine::content::SerializedComponent<ShopSoundsController> {
protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGridItemsShowBegan();

    std::shared_ptr<Vexo::Services::ISoundsService> soundsService;
    std::shared_ptr<Services::Events::IGameEventService> gameEventService;
};

ENGINE_DECLARE_TYPE(ShopSoundsController);

}  // namespace Sprocklet::Sounds
