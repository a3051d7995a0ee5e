/*
 * Level and segment code calls the methods here to announce starts, finishes and camera moves, and
 * each method raises exactly one event with its arguments unchanged. The group remembers no
 * progress, so it accepts a finish without a start, and the caller must keep the order sensible.
 */
#pragma once
// Level and segment events.
#include <functional>

#include "engine/core/math/Vector3.h"
#include "engine/core/meta/Event.h"
#include "services/Events/EventTypes.h"

namespace Sprocklet::Services::Events {

class LevelEvents {
public:
    using LevelResult = Modules::Analytics::LevelResult;

    engine::Event<> LevelStarted;
    engine::Event<> SubLevelStarted;
    engine::Event<LevelResult> SubLevelFinished;
    engine::Event<LevelResult> LevelFinished;
    engine::Event<LevelResult, int, int> LevelFinishedCurrency;  // result, coinsReward, starsReward
    engine::Event<LevelResult, int> LevelAfterResultFinished;    // result, coinsReward
    engine::Event<> OnHoseConnected;
    engine::Event<engine::Vector3, float> OnSegmentCompletedAnimationStarted;  // targetPosition, orthoSize
    engine::Event<> OnSublevelReset;
    // targetPosition, orthoSize, completeAction
    engine::Event<engine::Vector3, float, const std::function<void()>&> OnSegmentPrezoom;

    void StartLevel() { LevelStarted.Raise(); }
    void StartSubLevel() { SubLevelStarted.Raise(); }
    void FinishSubLevel(LevelResult result) { SubLevelFinished.Raise(result); }
    void FinishLevel(LevelResult result) { LevelFinished.Raise(result); }
    // The overloads of FinishLevel feed different events. FinishLevel(Complete, 50, 3) raises
    // LevelFinishedCurrency with those three values and leaves LevelFinished silent, so a listener
    // that wants every finish must subscribe to both.
    void FinishLevel(LevelResult result, int coinsReward, int starsReward) {
        LevelFinishedCurrency.Raise(result, coinsReward, starsReward);
    }
    void FinishLevelAfterResult(LevelResult result, int coinsReward) {
        LevelAfterResultFinished.Raise(result, coinsReward);
    }
    void ConnectHose() { OnHoseConnected.Raise(); }
    void PlayCompleteSegmentAnimation(engine::Vector3 targetPosition, float orthoSize) {
        OnSegmentCompletedAnimationStarted.Raise(targetPosition, orthoSize);
    }
    void ResetSublevel() { OnSublevelReset.Raise(); }
    // completeAction is only handed on, never called here: running it is up to a subscriber, and a
    // caller that waits for it depends on one being attached.
    void PrezoomSegmentObject(engine::Vector3 targetPosition, float orthoSize,
                              const std::function<void()>& completeAction) {
        OnSegmentPrezoom.Raise(targetPosition, orthoSize, completeAction);
    }
};

}  // namespace Sprocklet::Services::Events
