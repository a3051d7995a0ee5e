/*
 * Lets the opener decide whether the privacy button is offered, and defines the notices sent out
 * when a toggle changes. The decision travels as a function, not a flag, so it is evaluated when
 * the popup initializes and not when the settings are created. The three events have the same
 * shape and differ by type, one per switch.
 */
#pragma once
// The settings popup's settings (whether the privacy-policy button is offered) and the events its
// three toggles dispatch.
#include <functional>

#include "foundation/Abstraction/Contracts.h"
#include "foundation/General/Services.h"
#include "foundation/Ioc/Events/IEvent.h"
#include "ui/FlowKit/IScreenSettings.h"

namespace Modules::UiKit {

class IPopupSettingsSettings : public FlowKit::IScreenSettings {
public:
    // May return an empty function; the popup tests for that before calling and takes it as not
    // available.
    virtual const std::function<bool()>& IsPrivacyPolicyAvailable() const = 0;
};

// Offers the privacy button when the privacy service says so; never without one.
class PopupSettingsSettings : public IPopupSettingsSettings {
public:
    const std::function<bool()>& IsPrivacyPolicyAvailable() const override { return isPrivacyPolicyAvailable; }

private:
    std::function<bool()> isPrivacyPolicyAvailable = [] {
        // Looked up inside the lambda on each call, so a privacy service registered after this
        // object was made is still found.
        auto privacy = General::Services::PrivacyManager();
        return privacy && privacy->IsPrivacyButtonAvailable();
    };
};

// Dispatched after the switch is stored; isOn is the new state, not the previous one.
struct VibrationValueChanged : Trellon::Ioc::IEvent {
    explicit VibrationValueChanged(bool on) : isOn(on) {}
    bool isOn;
};
struct MusicValueChanged : Trellon::Ioc::IEvent {
    explicit MusicValueChanged(bool on) : isOn(on) {}
    bool isOn;
};
struct SoundValueChanged : Trellon::Ioc::IEvent {
    explicit SoundValueChanged(bool on) : isOn(on) {}
    bool isOn;
};

ENGINE_REGISTER_TYPE_INLINE(IPopupSettingsSettings) {
    r.Name("Modules.UiKit.IPopupSettingsSettings").AsInterface().Interface<FlowKit::IScreenSettings>();
}
ENGINE_REGISTER_TYPE_INLINE(PopupSettingsSettings) {
    r.Name("Modules.UiKit.PopupSettingsSettings").Interface<IPopupSettingsSettings>();
}
ENGINE_REGISTER_TYPE_INLINE(VibrationValueChanged) {
    r.Name("Modules.UiKit.VibrationValueChanged").Interface<Trellon::Ioc::IEvent>();
}
ENGINE_REGISTER_TYPE_INLINE(MusicValueChanged) {
    r.Name("Modules.UiKit.MusicValueChanged").Interface<Trellon::Ioc::IEvent>();
}
ENGINE_REGISTER_TYPE_INLINE(SoundValueChanged) {
    r.Name("Modules.UiKit.SoundValueChanged").Interface<Trellon::Ioc::IEvent>();
}

}  // namespace Modules::UiKit
