#include "app/GameFlowFactory.h"

#include <stdexcept>

#include "app/GameRootFlow.h"
#include "builder/Ui/BuilderUiBindings.h"
#include "foundation/General/Services.h"
#include "meta/Common/RewardScreenTemplates.h"
#include "screens/Fades/CustomFade.h"
#include "screens/Flow/MetaScreenTemplates.h"
#include "screens/Gui/Ingame/IngameScreenTemplate.h"
#include "screens/Gui/Menu/MenuTemplates.h"
#include "screens/Gui/MetaScreens/GameRewardScreenTemplates.h"
#include "screens/Gui/Popups/GamePopupTemplates.h"
#include "ui/FlowKit/LevelFlow.h"
#include "ui/GameFlow/CustomFlowKitBuilder.h"
#include "ui/GameFlow/SequencerListener.h"
#include "ui/UiKit/Managers/UiManager.h"

namespace app {

void GameFlowFactory::AddGameTemplates() {
    Modules::UiKit::UiManager* root = Modules::UiKit::UiManager::Instance();
    if (!root) throw std::runtime_error("no UI root is running");
    // The kit's reward screens first, then the game's own classes over them.
    Modules::UiKit::AddRewardScreenTemplates(*root);
    Vexo::Gui::AddGameRewardScreenTemplates(*root);
    if (auto* screens = root->ScreenManager()) {
        MetaScreenTemplates::Add(*screens);
        Sprocklet::Gui::MenuTemplates::Add(*screens);
        Sprocklet::Gui::IngameScreenTemplate::Add(*screens);
    }
    Modules::UiKit::Builder::AddBuilderScreenTemplate(*root);
    if (auto* popups = root->PopupManager()) Vexo::Gui::GamePopupTemplates::Add(*popups);
    CustomFade::Attach(root->GetTransform());
}

void GameFlowFactory::StartFlow(Sprocklet::Game::GameManager& gameManager) {
    AddGameTemplates();
    std::shared_ptr<IFlowGraphParts> parts = makeParts ? makeParts() : nullptr;
    if (!parts) throw std::runtime_error("the game's flow graph parts are missing");
    // GameFlowStart's steps, with the started hook before "rc" so that the trace sees every state.
    using namespace Modules::UiKit::FlowKit;
    flow = std::make_shared<FlowSequencer>();
    auto root = std::make_shared<GameRootFlow>(gameManager);
    // The in-game screen reaches the game root's music through the registry.
    if (!Modules::General::Services::GetService<IGameRootFlow>())
        Modules::General::Services::CreateServiceSingleton<IGameRootFlow, GameRootFlow>(root);
    CustomFlowKitBuilder::BuildVellmark(*flow, root, std::move(parts));
    gameManager.SetSequencer(std::make_shared<LevelFlow>(flow));
    root->SetSequencerListener(std::make_shared<SequencerListener>(*flow));
    if (onStarted) onStarted(*flow);
    flow->SetState("rc", false, StateExitType::Exit);
}

}  // namespace app
