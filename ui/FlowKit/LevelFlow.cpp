/*
 * Turns the level runtime's calls into calls on the sequencer. Transitions and closing pass
 * straight through, while a result record is first made into screen settings and stored on the
 * state found by its alias. SequencerState reads its settings on entry, so set them before the
 * transition that enters the state.
 */
#include "ui/FlowKit/LevelFlow.h"

#include "engine/core/base/Exceptions.h"

namespace Modules::UiKit::FlowKit {

LevelFlow::LevelFlow(std::shared_ptr<ISequencer> sequencer) : sequencer(std::move(sequencer)) {
    // The parameter has already been moved from, so the check must read the member.
    if (!this->sequencer) throw engine::ArgumentNullException("sequencer");
}

void LevelFlow::SetStateSettings(const std::string& alias,
                                 std::shared_ptr<Sprocklet::Game::LevelResultSettings> settings) {
    const ISequencer::StatePtr state = sequencer->GetState(alias);
    if (!state) throw engine::ArgumentException("No state for alias " + alias + " found");
    // A record that already is screen settings is handed on as it is.
    std::shared_ptr<IScreenSettings> screenSettings = std::dynamic_pointer_cast<IScreenSettings>(settings);
    // A plain record is copied, so later changes to the caller's object don't reach the screen; a
    // null record is passed on as null.
    if (!screenSettings && settings) screenSettings = std::make_shared<ResultUnlockScreenSettings>(*settings);
    state->SetSettings(std::move(screenSettings));
}

void LevelFlow::ExecuteTransition(const std::string& transitionName) {
    sequencer->ExecuteTransition(transitionName);
}

void LevelFlow::CloseCurrentState() {
    sequencer->CloseCurrentState();
}

ENGINE_REGISTER_TYPE(LevelFlow) {
    r.Name("Modules.UiKit.FlowKit.LevelFlow").Interface<Sprocklet::Game::ILevelFlow>();
}

ENGINE_REGISTER_TYPE(ResultUnlockScreenSettings) {
    r.Name("Modules.UiKit.FlowKit.ResultUnlockScreenSettings")
        .Base<ResultUnlockSettings>()
        .Interface<IScreenSettings>();
}

}  // namespace Modules::UiKit::FlowKit
