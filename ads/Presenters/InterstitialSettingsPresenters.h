#pragma once
// Scene components that ask for an interstitial around the older settings popup: one when such a popup
// opens ("SettingsOpen"), one when it closes ("SettingsClose"). They listen only while enabled and
// ignore popups of other kinds; without an ad manager they log a warning and ask for nothing.
#include <string>

#include "engine/content/SerializedComponent.h"
#include "ui/UiKit/Popups/PopupEvents.h"

namespace Modules::Advertising {

// What both presenters share: the event they listen to and the placement they ask for.
class InterstitialSettingsPresenter : public engine::scene::Component {
protected:
    virtual engine::Event<Vexo::Gui::PopupType>& PopupEvent() const = 0;
    virtual const char* Placement() const = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPopupEvent(Vexo::Gui::PopupType type);
};

class InterstitialOnOpenSettingsPresenter
    : public engine::content::SerializedComponent<InterstitialOnOpenSettingsPresenter, InterstitialSettingsPresenter> {
protected:
    engine::Event<Vexo::Gui::PopupType>& PopupEvent() const override { return Vexo::Gui::PopupEvents::OnShowPopup(); }
    const char* Placement() const override { return "SettingsOpen"; }
};

class InterstitialOnCloseSettingsPresenter
    : public engine::content::SerializedComponent<InterstitialOnCloseSettingsPresenter, InterstitialSettingsPresenter> {
protected:
    engine::Event<Vexo::Gui::PopupType>& PopupEvent() const override { return Vexo::Gui::PopupEvents::OnClosePopup(); }
    const char* Placement() const override { return "SettingsClose"; }
};

ENGINE_DECLARE_TYPE(InterstitialSettingsPresenter);
ENGINE_DECLARE_TYPE(InterstitialOnOpenSettingsPresenter);
ENGINE_DECLARE_TYPE(InterstitialOnCloseSettingsPresenter);

}  // namespace Modules::Advertising
