#pragma once
// The game's no-internet popup: retry closes it and calls back once, however often it is pressed
// while the popup hides.
#include "ui/UiKit/Popups/NoInternetPopupBase.h"

namespace Gui::Popups::NoInternet {

class NoInternetPopup
    : public engine::content::SerializedComponent<NoInternetPopup, Modules::UiKit::NoInternetPopupBase> {
public:
    void RetryButton_OnClick() override;
};

ENGINE_DECLARE_TYPE(NoInternetPopup);
}  // namespace Gui::Popups::NoInternet
