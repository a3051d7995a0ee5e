#pragma once
// The main menu's settings of the game's flow: play, roulette, builder and shop change state behind
// the wave fade (once the screen is covered); settings changes at once. The counters read the
// player's money and keys; no bonus level, no roulette badge, no progress map.
#include <memory>

#include "services/Currency/ICurrencyService.h"
#include "ui/FlowKit/IMainMenuSettings.h"
#include "ui/FlowKit/ISequencer.h"

namespace Sprocklet::Meta {

class CustomMainMenuSettings : public Modules::UiKit::IMainMenuSettings {
public:
    // The currencies of the game's service hub.
    explicit CustomMainMenuSettings(std::shared_ptr<Modules::UiKit::FlowKit::ISequencer> sequencer);
    CustomMainMenuSettings(std::shared_ptr<Modules::UiKit::FlowKit::ISequencer> sequencer,
                           std::shared_ptr<Vexo::Services::ICurrencyService> currency);

    Action OnPlayClicked() const override { return onPlayClicked; }
    std::function<int()> GetCurrencyAmount() const override { return getCurrencyAmount; }
    std::function<int()> KeysCount() const override { return keysCount; }
    std::function<bool()> IsBonusLevel() const override { return isBonusLevel; }
    std::function<bool()> IsRouletteAvailable() const override { return isRouletteAvailable; }
    std::shared_ptr<Modules::UiKit::ProgressMap::IProgressMapDelegate> ProgressMapDelegate() const override {
        return nullptr;
    }
    Action OnRouletteClicked() const override { return onRouletteClicked; }
    Action OnBuilderClicked() const override { return onBuilderClicked; }
    Action OnSettingsClicked() const override { return onSettingsClicked; }
    Action OnShopClicked() const override { return onShopClicked; }

private:
    Action onPlayClicked;
    std::function<int()> getCurrencyAmount;
    std::function<int()> keysCount;
    std::function<bool()> isBonusLevel;
    std::function<bool()> isRouletteAvailable;
    Action onRouletteClicked;
    Action onBuilderClicked;
    Action onSettingsClicked;
    Action onShopClicked;
};

ENGINE_REGISTER_TYPE_INLINE(CustomMainMenuSettings) {
    r.Name("Sprocklet.Meta.CustomMainMenuSettings").Interface<Modules::UiKit::IMainMenuSettings>();
}

}  // namespace Sprocklet::Meta
