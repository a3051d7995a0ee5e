/*
 * Stores the main menu's values as functions, so a screen can ask for the current value and not a
 * snapshot. Setters replace the stored member and notify nobody. With MainMenuScreen, a replaced
 * click action therefore works at the next click and a replaced currency function at the next
 * enable, while the bonus, key, roulette and map members are read again only by another
 * Initialize.
 */
#pragma once
// The kit's plain main-menu settings: every member a settable property. No bonus level and the
// roulette available by default; the counters and callbacks are unset.
#include <functional>
#include <memory>

#include "ui/FlowKit/IMainMenuSettings.h"
#include "ui/UiKit/Progress/ProgressMapData.h"

namespace Modules::UiKit {

class MainMenuSettings : public IMainMenuSettings {
public:
    // Returned by value, so a caller holding the result keeps the old action after the setter is
    // used. An unset action comes back empty and must be tested before it is called.
    Action OnPlayClicked() const override { return onPlayClicked; }
    void SetOnPlayClicked(Action value) { onPlayClicked = std::move(value); }
    Action OnRouletteClicked() const override { return onRouletteClicked; }
    void SetOnRouletteClicked(Action value) { onRouletteClicked = std::move(value); }
    Action OnBuilderClicked() const override { return onBuilderClicked; }
    void SetOnBuilderClicked(Action value) { onBuilderClicked = std::move(value); }
    Action OnSettingsClicked() const override { return onSettingsClicked; }
    void SetOnSettingsClicked(Action value) { onSettingsClicked = std::move(value); }
    Action OnShopClicked() const override { return onShopClicked; }
    void SetOnShopClicked(Action value) { onShopClicked = std::move(value); }
    std::function<bool()> IsBonusLevel() const override { return isBonusLevel; }
    void SetIsBonusLevel(std::function<bool()> value) { isBonusLevel = std::move(value); }
    std::function<int()> GetCurrencyAmount() const override { return getCurrencyAmount; }
    void SetGetCurrencyAmount(std::function<int()> value) { getCurrencyAmount = std::move(value); }
    std::function<int()> KeysCount() const override { return keysCount; }
    void SetKeysCount(std::function<int()> value) { keysCount = std::move(value); }
    std::function<bool()> IsRouletteAvailable() const override { return isRouletteAvailable; }
    void SetIsRouletteAvailable(std::function<bool()> value) { isRouletteAvailable = std::move(value); }
    std::shared_ptr<ProgressMap::IProgressMapDelegate> ProgressMapDelegate() const override {
        return progressMapDelegate;
    }
    void SetProgressMapDelegate(std::shared_ptr<ProgressMap::IProgressMapDelegate> value) {
        progressMapDelegate = std::move(value);
    }

private:
    Action onPlayClicked;
    Action onRouletteClicked;
    Action onBuilderClicked;
    Action onSettingsClicked;
    Action onShopClicked;
    // Set to a callable from the start, so a caller gets an answer without a setter call; passing
    // an empty function to the setter removes that.
    std::function<bool()> isBonusLevel = [] { return false; };
    // While this is empty, MainMenuScreen leaves its money widget as it is; an empty `keysCount`
    // does the same for the key row.
    std::function<int()> getCurrencyAmount;
    std::function<int()> keysCount;
    std::function<bool()> isRouletteAvailable = [] { return true; };
    // Shared with whoever set it; while null, MainMenuScreen does not start its map.
    std::shared_ptr<ProgressMap::IProgressMapDelegate> progressMapDelegate;
};

}  // namespace Modules::UiKit
