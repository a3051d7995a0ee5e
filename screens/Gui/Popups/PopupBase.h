#pragma once
// The base of the older popups: announces its kind on the static popup events when it has its first
// frame and when it is destroyed, and wires its close buttons to a handler that does nothing here.
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "engine/ui/widgets/Button.h"
#include "ui/UiKit/Popups/PopupEvents.h"

namespace Vexo::Gui {

class PopupBase : public engine::content::SerializedComponent<PopupBase> {
public:
    PopupBase() = default;
    PopupBase(const PopupBase&) = delete;  // cloned from its registered fields

    static engine::Event<PopupType>& OnShowPopup() { return PopupEvents::OnShowPopup(); }
    static engine::Event<PopupType>& OnClosePopup() { return PopupEvents::OnClosePopup(); }

    PopupType GetPopupType() const { return popupType; }
    void SetPopupType(PopupType value) { popupType = value; }

    virtual void CloseButton_OnClick() {}

    std::vector<engine::Ref<engine::ui::Button>> closeButtons;
    PopupType popupType = PopupType::None;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    void CloseClicked() { CloseButton_OnClick(); }
};

ENGINE_DECLARE_TYPE(PopupBase);
}  // namespace Vexo::Gui
