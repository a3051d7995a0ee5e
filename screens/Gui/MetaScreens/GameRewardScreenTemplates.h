#pragma once
// Points a UI root's reward screens at the game's templates, whose screens are the game's classes:
// "ResultWin", "ResultLose", "ChestRoom", "SingleChest", "Roulette", "Collections" and the popup
// "Unlock". It replaces what stood there (the reward kit's templates), so the composition root may
// call it before or after the kit's AddRewardScreenTemplates. A missing template is logged and leaves
// the id as it was.
namespace Modules::UiKit {
class IUiManager;
}

namespace Vexo::Gui {

void AddGameRewardScreenTemplates(Modules::UiKit::IUiManager& root);

}  // namespace Vexo::Gui
