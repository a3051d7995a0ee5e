/*
 * Creates the sequencer, builds the graph, hands out the listener and the level flow, and enters
 * the first state last.
 */
#include "ui/GameFlow/GameFlowStart.h"

#include "foundation/General/Services.h"
#include "ui/FlowKit/LevelFlow.h"
#include "ui/GameFlow/CustomFlowKitBuilder.h"
#include "ui/GameFlow/IGameRootFlow.h"
#include "ui/GameFlow/SequencerListener.h"

using namespace Modules::UiKit::FlowKit;

std::shared_ptr<FlowSequencer> GameFlowStart::Start(Sprocklet::Game::GameManager* gameManager,
                                                    const StartedCallback& onStarted) {
    auto sequencer = std::make_shared<FlowSequencer>();
    CustomFlowKitBuilder::BuildVellmark(*sequencer);
    auto listener = std::make_shared<SequencerListener>(*sequencer);
    if (gameManager) {
        gameManager->SetSequencer(sequencer);
        gameManager->SetLevelFlow(std::make_shared<LevelFlow>(sequencer));
        gameManager->SetSequencerListener(listener);
    }
    // Set before the first state is entered, because the menu state asks the root for this
    // listener to learn which state came before.
    Modules::General::Services::GetRequiredService<IGameRootFlow>()->SetSequencerListener(listener);
    if (onStarted) onStarted(*sequencer);
    sequencer->SetState("rc", false, StateExitType::Exit);
    return sequencer;
}
