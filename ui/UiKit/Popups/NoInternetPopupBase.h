#pragma once
// The base of the popup "NoInternet": a retry button that closes it and runs the callback it was given.
#include <functional>

#include "engine/ui/widgets/Button.h"
#include "ui/UiKit/Items/UiPopup.h"

namespace Modules::UiKit {

class NoInternetPopupBase : public engine::content::SerializedComponent<NoInternetPopupBase, UiPopup> {
public:
    NoInternetPopupBase() = default;
    // Kept: NoInternetPopup copy their own members whole and come through here for this part.
    NoInternetPopupBase(const NoInternetPopupBase& other)
        : SerializedComponent(other), retryButton(other.retryButton) {}

    using UiPopup::Initialize;
    virtual void Initialize(std::function<void()> hideCallback);
    virtual void RetryButton_OnClick();

    engine::Ref<engine::ui::Button> retryButton;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::function<void()> onHideCallback;
};

ENGINE_DECLARE_TYPE(NoInternetPopupBase);

}  // namespace Modules::UiKit
