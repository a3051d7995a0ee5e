#pragma once
// What the game's flow graph needs of the screens, meta screens and builder above this folder: one
// factory per settings or state class it installs, the three availability questions and the chest
// room's best-prize setter. The game fills it from its screens folder and registers it in the service
// registry, where the graph's builder finds it; tests use a recording fake.
#include <memory>

#include "engine/core/meta/TypeRegistry.h"

#include "ui/FlowKit/IScreenSettings.h"
#include "ui/FlowKit/ISequencer.h"

namespace Sprocklet::Data::Shop::RewardItem {
class IRewardItem;
}

class IFlowGraphParts {
public:
    using Sequencer = Modules::UiKit::FlowKit::ISequencer;
    using SettingsPtr = std::shared_ptr<Modules::UiKit::FlowKit::IScreenSettings>;
    using StatePtr = Modules::UiKit::FlowKit::ISequencer::StatePtr;
    using RewardItemPtr = std::shared_ptr<Sprocklet::Data::Shop::RewardItem::IRewardItem>;

    virtual ~IFlowGraphParts() = default;

    virtual SettingsPtr MakeMainMenuSettings(Sequencer& sequencer) = 0;      // CustomMainMenuSettings
    virtual SettingsPtr MakeIngameScreenSettings(Sequencer& sequencer) = 0;  // IngameScreenSettings
    virtual SettingsPtr MakeResultUnlockSettings(Sequencer& sequencer) = 0;  // CustomResultUnlockSettings
    virtual SettingsPtr MakeGallerySettings(Sequencer& sequencer) = 0;       // CustomGallerySettings
    virtual SettingsPtr MakeRouletteSettings(Sequencer& sequencer, bool isFirstRouletteSpin) = 0;
    // CustomChestRoomSettings over the hub's chests and currency services.
    virtual SettingsPtr MakeChestRoomSettings() = 0;
    virtual SettingsPtr MakeSingleChestSettings(RewardItemPtr rewardItem) = 0;  // CustomSingleChestSettings
    virtual SettingsPtr MakeThreeItemsShopSettings() = 0;                       // MyThreeItemsShopScreenSettings
    virtual SettingsPtr MakePowerMeterSettings() = 0;                           // MyPowerMeterSettings
    virtual SettingsPtr MakeBuilderSettings() = 0;                              // CustomBuilderSettings
    // The builder's own state classes; the graph names and registers them.
    virtual StatePtr MakeBuilderFreeLookState() = 0;  // CustomBuilderFreeLookState
    virtual StatePtr MakeBuilderUnlockState() = 0;    // CustomBuilderUnlockState

    // RouletteService::IsRouletteAvailable with the roulette state's settings of the moment.
    virtual bool IsRouletteAvailable(const SettingsPtr& rouletteSettings) = 0;
    virtual bool IsShopAvailable(const SettingsPtr& threeItemsShopSettings) = 0;
    virtual bool IsPowerMeterAvailable(const SettingsPtr& powerMeterSettings) = 0;
    virtual void SetBestPrizeOpenIndex(const SettingsPtr& chestRoomSettings, int index) = 0;
};

ENGINE_REGISTER_TYPE_INLINE(IFlowGraphParts) {
    r.Name("IFlowGraphParts").AsInterface();
}
