#pragma once
// The two static events of the older popups (`Vexo::Gui::PopupBase`, screens/): raised when such a
// popup has its first frame and when it is destroyed, with its kind. They live here, below the popups,
// because the ad layer's settings presenters listen to them. Raising without subscribers does nothing.
#include "engine/core/meta/Event.h"
#include "services/Assets/PopupAssetService.h"

namespace Vexo::Gui {

// The kind a popup announces itself by; the same kinds the popup asset service loads by.
using PopupType = Vexo::Services::PopupType;

struct PopupEvents {
    static engine::Event<PopupType>& OnShowPopup() {
        static engine::Event<PopupType> event;
        return event;
    }
    static engine::Event<PopupType>& OnClosePopup() {
        static engine::Event<PopupType> event;
        return event;
    }
};

}  // namespace Vexo::Gui
