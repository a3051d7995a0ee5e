#include "ui/GameFlow/GameFlowStart.h"

#include "ui/FlowKit/LevelFlow.h"
#include "ui/GameFlow/CustomFlowKitBuilder.h"
#include "ui/GameFlow/SequencerListener.h"

using namespace Modules::UiKit::FlowKit;

std::shared_ptr<FlowSequencer> GameFlowStart::Start(Sprocklet::Game::GameManager* gameManager,
                                                    std::shared_ptr<IGameRootFlow> root,
                                                    std::shared_ptr<IFlowGraphParts> parts) {
    auto sequencer = std::make_shared<FlowSequencer>();
    CustomFlowKitBuilder::BuildVellmark(*sequencer, root, std::move(parts));
    if (gameManager) gameManager->SetSequencer(std::make_shared<LevelFlow>(sequencer));
    root->SetSequencerListener(std::make_shared<SequencerListener>(*sequencer));
    sequencer->SetState("rc", false, StateExitType::Exit);
    return sequencer;
}
