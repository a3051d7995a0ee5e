#pragma once
// The game's parts of the flow graph: the real settings of every screen state and the builder's own
// states, the roulette, shop and power-meter availability questions and the chest room's best-prize
// setter. The game root hands it to the flow start.
//
// The settings hold their sequencer weakly (the flow owns its settings). The graph hands the sequencer
// by reference, so the parts keep one non-owning handle per sequencer they are given; the handles live
// with the parts, which the graph's transitions keep, so they must not outlive their sequencer.
#include <memory>
#include <vector>

#include "ui/GameFlow/IFlowGraphParts.h"

class GameFlowGraphParts : public IFlowGraphParts {
public:
    SettingsPtr MakeMainMenuSettings(Sequencer& sequencer) override;
    SettingsPtr MakeIngameScreenSettings(Sequencer& sequencer) override;
    SettingsPtr MakeResultUnlockSettings(Sequencer& sequencer) override;
    SettingsPtr MakeGallerySettings(Sequencer& sequencer) override;
    SettingsPtr MakeRouletteSettings(Sequencer& sequencer, bool isFirstRouletteSpin) override;
    SettingsPtr MakeChestRoomSettings() override;
    SettingsPtr MakeSingleChestSettings(RewardItemPtr rewardItem) override;
    SettingsPtr MakeThreeItemsShopSettings() override;
    SettingsPtr MakePowerMeterSettings() override;
    SettingsPtr MakeBuilderSettings() override;
    StatePtr MakeBuilderFreeLookState() override;
    StatePtr MakeBuilderUnlockState() override;

    bool IsRouletteAvailable(const SettingsPtr& rouletteSettings) override;
    // Settings of another class are a wiring error: logged, and the screen is skipped.
    bool IsShopAvailable(const SettingsPtr& threeItemsShopSettings) override;
    bool IsPowerMeterAvailable(const SettingsPtr& powerMeterSettings) override;
    void SetBestPrizeOpenIndex(const SettingsPtr& chestRoomSettings, int index) override;

private:
    std::shared_ptr<Sequencer> Handle(Sequencer& sequencer);

    std::vector<std::shared_ptr<Sequencer>> handles;
};

ENGINE_REGISTER_TYPE_INLINE(GameFlowGraphParts) {
    r.Name("GameFlowGraphParts").Interface<IFlowGraphParts>();
}
