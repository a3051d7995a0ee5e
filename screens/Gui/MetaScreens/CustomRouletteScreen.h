#pragma once
// The game's roulette: the first visit marks "was_roulette_shown" (read by the menu's roulette
// button), a no-thanks button leaves while the wheel is idle and is shown only when no free spin is
// left, a spin pulses selection haptics every 0.115 s for its length, each paid win is reported with
// the spin's reason, and the popup and the leaving run inside the default and the wave fade.
#include <memory>
#include <string>

#include "meta/Roulette/RouletteScreen.h"

namespace Gui::Screens::Roulette {

class CustomRouletteScreen
    : public engine::content::SerializedComponent<CustomRouletteScreen, Modules::UiKit::RouletteScreen> {
public:
    using Base = Modules::UiKit::RouletteScreen;
    static constexpr const char* WasShownKey = "was_roulette_shown";
    static constexpr float HapticInterval = 0.115f;

    CustomRouletteScreen() = default;
    CustomRouletteScreen(const CustomRouletteScreen&) = delete;  // cloned from its registered fields

    void Spin(const std::string& reason) override;
    void RefreshSpinButtons() override;
    void SendReward(const std::string& id) override;
    void CreatePopupUnlock(const std::shared_ptr<Modules::UiKit::PopupUnlockSettings>& popupSettings) override;
    void CloseButton_OnClicked() override;

    // The selection haptics of a spin of `rotateDuration` seconds.
    static int HapticPulses(float rotateDuration);
    const std::string& Reason() const { return reason; }

    // Authored.
    engine::Ref<engine::ui::Button> _noThanksButton;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void NoThanksClick() { CloseButton_OnClicked(); }

    std::string reason;
};

ENGINE_DECLARE_TYPE(CustomRouletteScreen);

}  // namespace Gui::Screens::Roulette
