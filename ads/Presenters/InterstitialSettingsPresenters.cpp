/*
 * Turns a settings popup event into a request for an interstitial. The base class does all the
 * work: while enabled it listens to the event its subclass returns from PopupEvent, and passes the
 * subclass's Placement to the ad manager. The subclasses differ only in those two answers.
 */
#include "ads/Presenters/InterstitialSettingsPresenters.h"

#include "engine/core/base/Log.h"
#include "foundation/Abstraction/Contracts.h"
#include "foundation/General/Services.h"

namespace Modules::Advertising {

ENGINE_REGISTER_TYPE(InterstitialSettingsPresenter) {
    r.Name("Modules.Advertising.InterstitialSettingsPresenter").Base<engine::scene::Component>();
}
ENGINE_REGISTER_TYPE(InterstitialOnOpenSettingsPresenter) {
    r.Name("Modules.Advertising.InterstitialOnOpenSettingsPresenter").Base<InterstitialSettingsPresenter>();
}
ENGINE_REGISTER_TYPE(InterstitialOnCloseSettingsPresenter) {
    r.Name("Modules.Advertising.InterstitialOnCloseSettingsPresenter").Base<InterstitialSettingsPresenter>();
}

void InterstitialSettingsPresenter::OnEnable() {
    PopupEvent().Add(GetOwner(),
                     engine::Delegate<void(Vexo::Gui::PopupType)>(this, &InterstitialSettingsPresenter::OnPopupEvent));
}

void InterstitialSettingsPresenter::OnDisable() {
    // The delegate is built from the same object and method as in OnEnable, so that it matches the
    // one added there; change the two together.
    PopupEvent().Remove(
        engine::Delegate<void(Vexo::Gui::PopupType)>(this, &InterstitialSettingsPresenter::OnPopupEvent));
}

void InterstitialSettingsPresenter::OnPopupEvent(Vexo::Gui::PopupType type) {
    if (type != Vexo::Gui::PopupType::Settings) return;
    // The manager is looked up for each popup, so one registered after this component was enabled
    // is still used.
    auto manager = General::Services::AdvertisingManager();
    if (!manager) {
        engine::Log::Warning(std::string("No ad manager is registered; no interstitial at '") + Placement() + "'.");
        return;
    }
    manager->TryShowAdByModule(General::Abstraction::AdModule::Interstitial, Placement(), nullptr);
}

}  // namespace Modules::Advertising
