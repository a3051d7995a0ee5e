#pragma once
// Freezes time and silences every sound when the personal-data-deleting event arrives, while enabled.
// Nothing undoes it.
#include "engine/content/SerializedComponent.h"
#include "foundation/Ioc/Events/EventAggregator.h"

namespace Sprocklet::Game {

class GameStopperOnPersonalDataDeleting
    : public engine::content::SerializedComponent<GameStopperOnPersonalDataDeleting> {
public:
    GameStopperOnPersonalDataDeleting() = default;
    // A copy starts unsubscribed.
    // Cloned from its registered fields.
    GameStopperOnPersonalDataDeleting(const GameStopperOnPersonalDataDeleting&) = delete;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPersonalDataDeleting();

    Modules::Trellon::Ioc::SubscriptionToken token;
};

ENGINE_DECLARE_TYPE(GameStopperOnPersonalDataDeleting);

}  // namespace Sprocklet::Game
