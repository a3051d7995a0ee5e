#pragma once
// The level runtime's view of the screen flow, over a sequencer: the result states' settings, named
// transitions and closing the current state. The level's result record reaches the result screen as
// screen settings that still read as the record.
#include <memory>
#include <string>

#include "level/Contracts/ILevelFlow.h"
#include "ui/FlowKit/ISequencer.h"

namespace Modules::UiKit::FlowKit {

// The level's result record handed to a result state's screen.
class ResultUnlockScreenSettings : public ResultUnlockSettings, public virtual IScreenSettings {
public:
    explicit ResultUnlockScreenSettings(const ResultUnlockSettings& settings) : ResultUnlockSettings(settings) {}
};

class LevelFlow : public Sprocklet::Game::ILevelFlow {
public:
    explicit LevelFlow(std::shared_ptr<ISequencer> sequencer);

    // Throws ArgumentException "No state for alias {alias} found" for an unknown alias.
    void SetStateSettings(const std::string& alias,
                          std::shared_ptr<Sprocklet::Game::LevelResultSettings> settings) override;
    void ExecuteTransition(const std::string& transitionName) override;
    void CloseCurrentState() override;

    const std::shared_ptr<ISequencer>& Sequencer() const { return sequencer; }

private:
    std::shared_ptr<ISequencer> sequencer;
};

ENGINE_DECLARE_TYPE(LevelFlow);
ENGINE_DECLARE_TYPE(ResultUnlockScreenSettings);

}  // namespace Modules::UiKit::FlowKit
