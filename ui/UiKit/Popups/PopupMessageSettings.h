/*
 * Carries a text key and a close callback from whoever opens the popup to the popup itself, behind
 * a read interface with one implementation. The popup copies both values while it initializes, so
 * calling a setter afterwards does not change a popup already showing.
 */
#pragma once
// The settings of the popup "Message": the text key to show (unset: the default message) and a callback
// run when the popup is closed.
#include <functional>
#include <optional>
#include <string>

#include "ui/FlowKit/IScreenSettings.h"

namespace Modules::UiKit {

class IPopupMessageSettings : public FlowKit::IScreenSettings {
public:
    // Returned by reference, so it lives as long as the settings object. An unset optional, not a
    // special text, asks for the default.
    virtual const std::optional<std::string>& Message() const = 0;
    virtual const std::function<void()>& HideCallback() const = 0;
};

class PopupMessageSettings : public IPopupMessageSettings {
public:
    PopupMessageSettings() = default;
    // Any string given here counts as set; default-construct the object to leave the message
    // unset.
    explicit PopupMessageSettings(std::string message, std::function<void()> hideCallback = nullptr)
        : message(std::move(message)), hideCallback(std::move(hideCallback)) {}

    const std::optional<std::string>& Message() const override { return message; }
    void SetMessage(std::optional<std::string> value) { message = std::move(value); }
    const std::function<void()>& HideCallback() const override { return hideCallback; }
    void SetHideCallback(std::function<void()> value) { hideCallback = std::move(value); }

private:
    std::optional<std::string> message;
    std::function<void()> hideCallback;
};

ENGINE_REGISTER_TYPE_INLINE(IPopupMessageSettings) {
    r.Name("Modules.UiKit.IPopupMessageSettings").AsInterface().Interface<FlowKit::IScreenSettings>();
}
ENGINE_REGISTER_TYPE_INLINE(PopupMessageSettings) {
    r.Name("Modules.UiKit.PopupMessageSettings").Interface<IPopupMessageSettings>();
}

}  // namespace Modules::UiKit
