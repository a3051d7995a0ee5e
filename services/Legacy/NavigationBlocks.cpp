/*
 * Runs a list of blocks, given as objects or as plain callbacks that get wrapped into one, until a
 * block claims the navigation. Callers append first, then run from First() or from a node that
 * Append returned.
 */
#include "services/Legacy/NavigationBlocks.h"

#include "services/Prefs/PrefsKeys.h"

namespace Vexo::Services {

NavigationBlocksQueue::Node NavigationBlocksQueue::Append(std::shared_ptr<INavigationBlock> block) {
    // List iterators survive later insertions, so a returned node stays usable as a starting point
    // while more blocks are appended.
    return blocks.insert(blocks.end(), std::move(block));
}

NavigationBlocksQueue::Node NavigationBlocksQueue::Append(std::function<bool()> callback) {
    return Append(std::make_shared<NavigationBlockFunc>(std::move(callback)));
}

bool NavigationBlocksQueue::RunFrom(Node node) {
    // Null entries are skipped, and starting at the end of the list gives false.
    for (; node != blocks.end(); ++node)
        if (*node && (*node)->TryRetainNavigation()) return true;
    return false;
}

LobbyUnlockWelcomeNavigationBlock::LobbyUnlockWelcomeNavigationBlock(
    std::shared_ptr<ICurrencyService> currencyService, std::shared_ptr<IPrefsService> prefsService,
    std::shared_ptr<IPlayerDataService> playerDataService)
    : currencyService(std::move(currencyService)),
      prefsService(std::move(prefsService)),
      playerDataService(std::move(playerDataService)) {}

bool LobbyUnlockWelcomeNavigationBlock::TryRetainNavigation() {
    (void)currencyService->GetMoney();
    (void)playerDataService->CurrentLevel();
    return true;
}

void LobbyUnlockWelcomeNavigationBlock::WriteShowLevel(int levelNow) {
    prefsService->SetInt(Vexo::Constants::PrefsKeys::Lobby::LobbyUnlockWelcomePanelLatestShowLevel, levelNow);
}

}  // namespace Vexo::Services
