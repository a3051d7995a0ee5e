#include "app/GameFlowFactory.h"

#include <stdexcept>

#include "app/GameRootFlow.h"
#include "builder/Ui/BuilderUiBindings.h"
#include "meta/Common/RewardScreenTemplates.h"
#include "screens/Fades/CustomFade.h"
#include "screens/Flow/GameFlowGraphParts.h"
#include "screens/Flow/MetaScreenTemplates.h"
#include "screens/Gui/Ingame/IngameScreenTemplate.h"
#include "screens/Gui/Menu/MenuTemplates.h"
#include "screens/Gui/MetaScreens/GameRewardScreenTemplates.h"
#include "screens/Gui/Popups/GamePopupTemplates.h"
#include "ui/GameFlow/GameFlowStart.h"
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
    // The graph's builder and the in-game screen find the game root and the parts in the registry;
    // parts of another class than the game's are not registered, and the graph's builder says so.
    GameFlowStart::Register(std::make_shared<GameRootFlow>(gameManager),
                            std::dynamic_pointer_cast<GameFlowGraphParts>(parts));
    // The started hook runs before "rc" so that the trace sees every state.
    flow = GameFlowStart::Start(&gameManager, onStarted);
}

}  // namespace app
