#pragma once
// The groups with one event each: tutorial steps, roulette spins, builder unlocks, technical steps
// and settings actions.
#include <string>

#include "engine/core/meta/Event.h"

namespace Sprocklet::Services::Events {

class TutorialEvents {
public:
    engine::Event<const std::string&> OnTutorialStep;  // stepId
    void TutorialStep(const std::string& stepId) { OnTutorialStep.Raise(stepId); }
};

class RouletteEvents {
public:
    engine::Event<const std::string&, const std::string&> OnSpin;  // rewardId, reason
    void Spin(const std::string& rewardId, const std::string& reason) { OnSpin.Raise(rewardId, reason); }
};

// The game's builder group (the room builder has an unrelated class of the same simple name).
class BuilderEvents {
public:
    // structureId, structureType, reason, value
    engine::Event<const std::string&, const std::string&, const std::string&, int> OnBuild;
    void Build(const std::string& structureId, const std::string& structureType, const std::string& reason, int value) {
        OnBuild.Raise(structureId, structureType, reason, value);
    }
};

class TechnicalEvents {
public:
    engine::Event<const std::string&> OnSend;  // stepName
    void Send(const std::string& stepName) { OnSend.Raise(stepName); }
};

class SettingsEvents {
public:
    engine::Event<const std::string&> OnSend;  // action
    void Send(const std::string& action) { OnSend.Raise(action); }
};

}  // namespace Sprocklet::Services::Events
