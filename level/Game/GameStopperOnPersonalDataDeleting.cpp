/*
 * Subscribes to the event on enable and drops the subscription on disable, so the handler, which
 * works through the services hub, can run only in between.
 */
#include "level/Game/GameStopperOnPersonalDataDeleting.h"

#include "foundation/Abstraction/Privacy.h"
#include "foundation/Ioc/Events/EventDispatcher.h"
#include "services/Hub/ServicesHub.h"

namespace Sprocklet::Game {

ENGINE_REGISTER_TYPE(GameStopperOnPersonalDataDeleting) {
    r.Name("Sprocklet.Game.GameStopperOnPersonalDataDeleting").Base<engine::scene::Component>().Constructor<>();
}

void GameStopperOnPersonalDataDeleting::OnEnable() {
    using Event = Modules::General::Abstraction::Privacy::PrivacyPersonalDataDeletingDetected;
    token = Modules::Trellon::Ioc::EventDispatcher::Subscribe<Event>(
        GetOwner(), [this](const Event&) { OnPersonalDataDeleting(); });
}

void GameStopperOnPersonalDataDeleting::OnDisable() {
    // The token is emptied as well, so a repeated disable has nothing left to unsubscribe.
    if (token) Modules::Trellon::Ioc::EventDispatcher::Unsubscribe(token);
    token.reset();
}

void GameStopperOnPersonalDataDeleting::OnPersonalDataDeleting() {
    auto& hub = Vexo::Services::ServicesHub::Instance();
    // Each service is checked on its own: without a time service the sounds are still muted.
    if (auto time = hub.TimeService()) time->SetTimeScale(0.f);
    if (auto sounds = hub.Sounds()) sounds->MuteAll("GameStopperOnPersonalDataDeleting");
}

}  // namespace Sprocklet::Game
