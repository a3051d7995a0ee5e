#pragma once
// The game event bus: a fixed set of event groups, each with its events and raise methods. The
// events are the game's analytics boundary; most have no subscriber.
#include "services/Events/ChestEvents.h"
#include "services/Events/CurrencyEvents.h"
#include "services/Events/GalleryEvents.h"
#include "services/Events/KeyEvents.h"
#include "services/Events/LevelEvents.h"
#include "services/Events/LobbyEvents.h"
#include "services/Events/ResultEvents.h"
#include "services/Events/ShopEvents.h"
#include "services/Events/SingleEventGroups.h"

namespace Sprocklet::Services::Events {

namespace groups = ::Sprocklet::Services::Events;

class IGameEventService {
public:
    virtual ~IGameEventService() = default;

    virtual groups::ResultEvents& ResultEvents() = 0;
    virtual groups::GalleryEvents& GalleryEvents() = 0;
    virtual groups::ShopEvents& ShopEvents() = 0;
    virtual groups::ChestEvents& ChestEvents() = 0;
    virtual groups::CurrencyEvents& CurrencyEvents() = 0;
    virtual groups::KeyEvents& KeyEvents() = 0;
    virtual groups::LevelEvents& LevelEvents() = 0;
    virtual groups::LobbyEvents& LobbyEvents() = 0;
    virtual groups::TutorialEvents& TutorialEvents() = 0;
    virtual groups::RouletteEvents& RouletteEvents() = 0;
    virtual groups::BuilderEvents& BuilderEvents() = 0;
    virtual groups::TechnicalEvents& TechnicalEvents() = 0;
    virtual groups::SettingsEvents& SettingsEvents() = 0;
};

ENGINE_REGISTER_TYPE_INLINE(IGameEventService) {
    r.Name("Sprocklet.Services.Events.IGameEventService").AsInterface();
}

}  // namespace Sprocklet::Services::Events
