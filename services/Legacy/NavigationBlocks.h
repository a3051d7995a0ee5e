#pragma once
// The older lobby's navigation blocks: asked in order, the first that retains navigation stops the run.
#include <functional>
#include <list>
#include <memory>

#include "services/Currency/ICurrencyService.h"
#include "services/Player/IPlayerDataService.h"
#include "services/Prefs/IPrefsService.h"

namespace Vexo::Services {

class INavigationBlock {
public:
    virtual ~INavigationBlock() = default;
    // Whether this block keeps the navigation (the blocks after it are not asked).
    virtual bool TryRetainNavigation() = 0;
};

class NavigationBlockFunc final : public INavigationBlock {
public:
    explicit NavigationBlockFunc(std::function<bool()> func) : func(std::move(func)) {}
    bool TryRetainNavigation() override { return func && func(); }

private:
    std::function<bool()> func;
};

class NavigationBlocksQueue {
public:
    using Blocks = std::list<std::shared_ptr<INavigationBlock>>;
    using Node = Blocks::iterator;

    Node Append(std::shared_ptr<INavigationBlock> block);
    Node Append(std::function<bool()> callback);
    // Asks the blocks from `node` on, in order, until one retains navigation; whether one did.
    bool RunFrom(Node node);
    Node First() { return blocks.begin(); }

private:
    Blocks blocks;
};

class LobbyUnlockWelcomeNavigationBlock final : public INavigationBlock {
public:
    LobbyUnlockWelcomeNavigationBlock(std::shared_ptr<ICurrencyService> currencyService,
                                      std::shared_ptr<IPrefsService> prefsService,
                                      std::shared_ptr<IPlayerDataService> playerDataService);
    // Reads the balance and the level; always retains navigation.
    bool TryRetainNavigation() override;
    // Stores the level the welcome panel was last shown at.
    void WriteShowLevel(int levelNow);

private:
    std::shared_ptr<ICurrencyService> currencyService;
    std::shared_ptr<IPrefsService> prefsService;
    std::shared_ptr<IPlayerDataService> playerDataService;
};

}  // namespace Vexo::Services
