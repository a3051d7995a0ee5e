/*
 * The result screen reports its entry and exit here, and the exit carries the chosen action with
 * the rewards. The class only forwards the values; it grants nothing itself.
 */
#pragma once
// Result-screen events.
#include "engine/core/meta/Event.h"
#include "services/Events/EventTypes.h"

namespace Sprocklet::Services::Events {

class ResultEvents {
public:
    engine::Event<> PreparingResultEnter;
    engine::Event<ResultAction, int, int> OnResultExit;  // action, softReward, starsReward
    engine::Event<> PreparingLevelExit;

    void PrepareResultEnter() { PreparingResultEnter.Raise(); }
    void ResultExit(ResultAction action, int softReward, int starsReward) {
        OnResultExit.Raise(action, softReward, starsReward);
    }
    void PrepareLevelExit() { PreparingLevelExit.Raise(); }
};

}  // namespace Sprocklet::Services::Events
