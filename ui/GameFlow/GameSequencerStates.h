#pragma once
// The game's flow states: each adjusts or skips its screen when entered and otherwise enters as the
// base state does. They reach the game root and the parts through the graph they were built in.
#include <memory>
#include <string>
#include <vector>

#include "ui/FlowKit/SequencerState.h"
#include "ui/GameFlow/IFlowGraphParts.h"
#include "ui/GameFlow/IGameRootFlow.h"

// What the graph's states share: the game root and the parts it was built with.
struct GameFlowContext {
    std::shared_ptr<IGameRootFlow> root;
    std::shared_ptr<IFlowGraphParts> parts;
};

class GameSequencerState : public Modules::UiKit::FlowKit::SequencerState {
public:
    std::shared_ptr<GameFlowContext> context;

protected:
    // The base entry: raises the enter event and shows the screen.
    void Show() { SequencerState::OnEnter(); }
};

// "main": restores the game values, then shows the menu or, when the lobby is skipped, goes on.
class MenuSequencerState : public GameSequencerState {
public:
    const std::vector<std::string> aliases{"gameplay", "settings", "builder_free_look", "collection", "rc"};
    void OnEnter() override;

private:
    bool ShouldShowMenu() const;
};

// "roulette": a fresh roulette settings object on every entry.
class RouletteSequencerState : public GameSequencerState {
public:
    void OnEnter() override;
};

// "collection": a fresh gallery settings object on every entry.
class GalleryScreenSequencerState : public GameSequencerState {
public:
    void OnEnter() override;
};

// "nine_chest": fresh chest-room settings; the best prize is placed once, on the first visit ever.
class ChestsRoomSequencerState : public GameSequencerState {
public:
    void OnEnter() override;
};

// "single_chest": shows only with a reward item and an offered "SingleChestReward".
class SingleChestSequencerState : public GameSequencerState {
public:
    static constexpr const char* Placement = "SingleChestReward";
    void OnEnter() override;
};

// "item_store": shows only while the shop has something left.
class ThreeItemShopSequencerState : public GameSequencerState {
public:
    void OnEnter() override;
};

// "powermeter": shows only while the power meter has something left.
class PowerMeterSequencerState : public GameSequencerState {
public:
    void OnEnter() override;
};
