#pragma once
// Tells listeners when the application is paused (true) or resumed (false).
#include "engine/core/meta/Event.h"
#include "util/HelperClasses/SingletonScenelet.h"

namespace Modules::General::HelperClasses {

class GameStateHandler : public SingletonScenelet<GameStateHandler> {
public:
    engine::Event<bool> ApplicationPaused;

protected:
    void OnApplicationPause(bool paused) override { ApplicationPaused.Raise(paused); }
};

}  // namespace Modules::General::HelperClasses
