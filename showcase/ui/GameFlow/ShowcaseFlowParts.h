#pragma once
// The flow showcase's stand-ins for what the game's graph reaches above this folder: parts whose menu
// settings drive the flow (play fires "to_gameplay") and whose other screens get plain settings, and a
// game root with the builder off and the lobby shown. Availability answers are plain switches.
#include <functional>
#include <memory>

#include "ui/GameFlow/IFlowGraphParts.h"
#include "ui/GameFlow/IGameRootFlow.h"
#include "ui/UiKit/Progress/ProgressMapDataDelegate.h"

namespace Modules::UiKit::Dev {

class ShowcaseFlowParts : public IFlowGraphParts {
public:
    // `flow` answers the running sequencer, or null once it is gone; the menu's buttons go through it.
    explicit ShowcaseFlowParts(std::function<Sequencer*()> flow) : flow(std::move(flow)) {}

    SettingsPtr MakeMainMenuSettings(Sequencer& sequencer) override;
    SettingsPtr MakeIngameScreenSettings(Sequencer&) override { return Plain(); }
    SettingsPtr MakeResultUnlockSettings(Sequencer&) override { return Plain(); }
    SettingsPtr MakeGallerySettings(Sequencer&) override { return Plain(); }
    SettingsPtr MakeRouletteSettings(Sequencer&, bool) override { return Plain(); }
    SettingsPtr MakeChestRoomSettings() override { return Plain(); }
    SettingsPtr MakeSingleChestSettings(RewardItemPtr) override { return Plain(); }
    SettingsPtr MakeThreeItemsShopSettings() override { return Plain(); }
    SettingsPtr MakePowerMeterSettings() override { return Plain(); }
    SettingsPtr MakeBuilderSettings() override { return Plain(); }
    StatePtr MakeBuilderFreeLookState() override;
    StatePtr MakeBuilderUnlockState() override;
    bool IsRouletteAvailable(const SettingsPtr&) override { return rouletteAvailable; }
    bool IsShopAvailable(const SettingsPtr&) override { return shopAvailable; }
    bool IsPowerMeterAvailable(const SettingsPtr&) override { return powerMeterAvailable; }
    void SetBestPrizeOpenIndex(const SettingsPtr&, int) override {}

    bool rouletteAvailable = false;
    bool shopAvailable = false;
    bool powerMeterAvailable = false;
    std::shared_ptr<ProgressMap::IProgressMapDelegate> progressMapData;

private:
    static SettingsPtr Plain() { return std::make_shared<FlowKit::IScreenSettings>(); }
    // A menu button's action: the transition on the running flow, logged.
    std::function<void()> Fire(const char* transition) const;

    std::function<Sequencer*()> flow;
};

class ShowcaseGameRoot : public IGameRootFlow {
public:
    bool IsBuilderTurnedOn() const override { return false; }
    bool ShouldSkipLobby() const override { return false; }
    bool WasGameStarted() const override { return false; }
    void SetMusic(MusicState) override {}
    void SetDefaultValues() override {}
    void ResetCamera() override {}
    std::shared_ptr<::SequencerListener> GetSequencerListener() const override { return listener; }
    void SetSequencerListener(std::shared_ptr<::SequencerListener> value) override { listener = std::move(value); }

private:
    std::shared_ptr<::SequencerListener> listener;
};

ENGINE_REGISTER_TYPE_INLINE(ShowcaseFlowParts) {
    r.Name("Modules.UiKit.Dev.ShowcaseFlowParts").Interface<IFlowGraphParts>();
}
ENGINE_REGISTER_TYPE_INLINE(ShowcaseGameRoot) {
    r.Name("Modules.UiKit.Dev.ShowcaseGameRoot").Interface<IGameRootFlow>();
}

}  // namespace Modules::UiKit::Dev
