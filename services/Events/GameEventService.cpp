/*
 * Registers the bus under its interface and gives the class-level money event its storage.
 */
#include "services/Events/GameEventService.h"

#include "engine/core/base/FrameHooks.h"

namespace Sprocklet::Services::Events {

ENGINE_REGISTER_TYPE(GameEventService) {
    r.Name("Sprocklet.Services.Events.GameEventService").Interface<IGameEventService>();
}

namespace {
struct MoneyChangedHolder {
    CurrencyEvents::MoneyChangedEvent event;
};
}  // namespace

// Each call returns the same event within a run, whichever bus or group asks.
CurrencyEvents::MoneyChangedEvent& CurrencyEvents::MoneyChanged() {
    return engine::Systems::Get<MoneyChangedHolder>().event;
}

}  // namespace Sprocklet::Services::Events
