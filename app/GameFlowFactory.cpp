#include "app/GameFlowFactory.h"

#include <stdexcept>

#include "app/GameRootFlow.h"
#include "builder/Ui/BuilderUiBindings.h"
#include "meta/Common/RewardScreenTemplates.h"
#include "screens/Fades/CustomFade.h"
#include "screens/Gui/Popups/GamePopupTemplates.h"
#include "ui/GameFlow/GameFlowStart.h"
#include "ui/UiKit/Managers/UiManager.h"

namespace app {

using Modules::UiKit::FlowKit::ISequencer;

void GameFlowFactory::AddGameTemplates() {
    Modules::UiKit::UiManager* root = Modules::UiKit::UiManager::Instance();
    if (!root) throw std::runtime_error("no UI root is running");
    Modules::UiKit::AddRewardScreenTemplates(*root);
    Modules::UiKit::Builder::AddBuilderScreenTemplate(*root);
    if (auto* popups = root->PopupManager()) Vexo::Gui::GamePopupTemplates::Add(*popups);
    CustomFade::Attach(root->GetTransform());
}

void GameFlowFactory::StartFlow(Sprocklet::Game::GameManager& gameManager) {
    AddGameTemplates();
    // The parts' buttons reach the flow once it runs, and nothing after it is gone.
    auto running = std::make_shared<std::weak_ptr<Modules::UiKit::FlowKit::FlowSequencer>>();
    std::shared_ptr<IFlowGraphParts> parts;
    if (makeParts) parts = makeParts([running]() -> ISequencer* { return running->lock().get(); });
    if (!parts) throw std::runtime_error("the game's flow graph parts are missing");
    flow = GameFlowStart::Start(&gameManager, std::make_shared<GameRootFlow>(gameManager), std::move(parts));
    *running = flow;
    if (onStarted && flow) onStarted(*flow);
}

}  // namespace app
