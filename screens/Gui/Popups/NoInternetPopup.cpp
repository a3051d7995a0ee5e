#include "screens/Gui/Popups/NoInternetPopup.h"

namespace Gui::Popups::NoInternet {
ENGINE_REGISTER_TYPE(NoInternetPopup) {
    r.Name("Gui.Popups.NoInternet.NoInternetPopup").Base<Modules::UiKit::NoInternetPopupBase>();
}

void NoInternetPopup::RetryButton_OnClick() {
    NoInternetPopupBase::RetryButton_OnClick();
    // The kit listens again when the popup is next enabled.
    if (auto* button = retryButton.Get())
        button->onClick.RemoveListener(engine::Delegate<void()>(static_cast<NoInternetPopupBase*>(this),
                                                                &NoInternetPopupBase::RetryButton_OnClick));
}

}  // namespace Gui::Popups::NoInternet
