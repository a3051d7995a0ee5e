/*
 * Adds visit marking, haptics, win reporting and fades to the base roulette by overriding its
 * hooks. The overrides hand over to the base version, directly or inside a fade, so the wheel's
 * own logic stays there. Spin keeps the reason that SendReward passes to the game events, and both
 * the spin pulses and leaving depend on the base's isInIdle flag.
 */
#include "screens/Gui/MetaScreens/CustomRouletteScreen.h"

#include <cmath>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "foundation/Storage/CustomPlayerPrefs.h"
#include "meta/Roulette/RouletteService.h"
#include "screens/Gui/MetaScreens/MetaScreenSupport.h"

namespace Gui::Screens::Roulette {

namespace M = Vexo::Gui::MetaScreens;
using Modules::General::HelperClasses::CustomPlayerPrefs;
using S = CustomRouletteScreen;

ENGINE_REGISTER_TYPE(CustomRouletteScreen) {
    r.Name("Gui.Screens.Roulette.CustomRouletteScreen").Base<Modules::UiKit::RouletteScreen>();
    r.Field("_noThanksButton", &S::_noThanksButton);
}

int CustomRouletteScreen::HapticPulses(float rotateDuration) {
    // The negated test also turns NaN into 0. A 1 s spin gives 1 / 0.115 = 8.69, so 8 pulses.
    if (!(rotateDuration > 0.f)) return 0;
    // A hair of tolerance: 0.23 / 0.115 must count two pulses, not one.
    return static_cast<int>(std::floor(rotateDuration / HapticInterval + 1e-4f));
}

void CustomRouletteScreen::OnEnable() {
    // Later visits find the key set and write nothing.
    if (!CustomPlayerPrefs::GetBool(WasShownKey)) CustomPlayerPrefs::SetBool(WasShownKey, true, false);
    if (auto* button = _noThanksButton.Get())
        button->onClick.AddListener(GetOwner(), engine::Delegate<void()>(this, &S::NoThanksClick));
    Base::OnEnable();
}

void CustomRouletteScreen::OnDisable() {
    // Pairs with the AddListener in OnEnable; without it each re-enable would add another
    // listener.
    if (auto* button = _noThanksButton.Get())
        button->onClick.RemoveListener(engine::Delegate<void()>(this, &S::NoThanksClick));
    Base::OnDisable();
}

void CustomRouletteScreen::RefreshSpinButtons() {
    Base::RefreshSpinButtons();
    if (auto* button = _noThanksButton.Get())
        button->GetSceneObject().SetActive(!Modules::UiKit::RouletteService::IsFreeSpinAvailable());
}

void CustomRouletteScreen::Spin(const std::string& spinReason) {
    Base::Spin(spinReason);
    reason = spinReason;
    // The base leaves the idle state only when the wheel turns.
    const int pulses = !isInIdle && rouletteData ? HapticPulses(rouletteData->rotateDuration) : 0;
    if (pulses <= 0) return;
    // Each loop pulses first and then waits, so pulses fall at 0, 0.115, 0.23 s and so on, the
    // last one before the rotation time is up.
    auto sequence = engine::tween::NewSequence(GetOwner());
    sequence.SetTarget(Tag());
    sequence.AppendCallback([] { M::PlayHaptic(Vexo::Services::HapticType::Selection); });
    sequence.AppendInterval(HapticInterval);
    sequence.SetLoops(pulses);
}

void CustomRouletteScreen::SendReward(const std::string& id) {
    Base::SendReward(id);
    if (auto* events = M::GameEvents()) events->RouletteEvents().Spin(id, reason);
}

void CustomRouletteScreen::CreatePopupUnlock(
    const std::shared_ptr<Modules::UiKit::PopupUnlockSettings>& popupSettings) {
    // The settings are captured by value, so they outlive this call however late the fade runs the
    // callback.
    M::FadeAround(*this, M::FadeType::DefaultFade, [this, popupSettings] { Base::CreatePopupUnlock(popupSettings); });
}

void CustomRouletteScreen::CloseButton_OnClicked() {
    // A fade never starts in the middle of a spin.
    if (!isInIdle) return;
    M::FadeAround(*this, M::FadeType::WaveFade, [this] { Base::CloseButton_OnClicked(); });
}

}  // namespace Gui::Screens::Roulette
