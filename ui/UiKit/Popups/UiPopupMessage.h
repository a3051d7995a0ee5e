#pragma once
// The popup "Message": a translated message and a continue button that closes it. The settings'
// callback runs as soon as the close is asked, without waiting for the hide animation.
#include <functional>

#include "engine/ui/RichLabel.h"
#include "engine/ui/widgets/Button.h"
#include "ui/UiKit/Items/UiPopup.h"

namespace Modules::UiKit {

class UiPopupMessage : public engine::content::SerializedComponent<UiPopupMessage, UiPopup> {
public:
    static constexpr const char* DefaultMessage = "Something went wrong!";

    UiPopupMessage() = default;
    UiPopupMessage(const UiPopupMessage&) = delete;  // cloned from its registered fields

    void Initialize(std::shared_ptr<FlowKit::IScreenSettings> settings,
                    std::shared_ptr<FlowKit::IScreenStateEvents> stateEvents) override;
    // Asks the UI root to hide this popup ("close"), then runs the settings' callback.
    virtual void Hide();
    virtual void ContinueButton_OnClick();

    engine::Ref<engine::ui::Button> continueButton;
    engine::Ref<engine::ui::RichLabel> messageLabel;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::function<void()> onHideCallback;
};

ENGINE_DECLARE_TYPE(UiPopupMessage);

}  // namespace Modules::UiKit
