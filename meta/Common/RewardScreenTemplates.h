#pragma once
// Adds the reward kit's templates to the UI root's tables: the result screen under "ResultWin", the
// roulette, the chest room, the single chest, the three-item shop, the power meter, the gallery under "Collections" and
// the popup "Unlock", each only where the id has no template yet (the game's own screen keeps its entry).
namespace Modules::UiKit {
class IUiManager;

void AddRewardScreenTemplates(IUiManager& root);

}  // namespace Modules::UiKit
