#pragma once
// Small state buttons the screen templates may carry: one with an available and an unavailable look,
// the ads button's internet and downloading looks, and the ticket purchase button.
#include <string>
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "engine/core/meta/Event.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/widgets/Button.h"

namespace Vexo::Gui {

class AvailableButton : public engine::content::SerializedComponent<AvailableButton> {
public:
    AvailableButton() = default;
    AvailableButton(const AvailableButton&) = delete;  // cloned from its registered fields

    engine::Event<> OnClick;

    // Shows one look and restarts the available look's animation.
    void SetAvailable(bool available);
    void SetText(const std::string& text);

    engine::Ref<engine::ui::Button> availableButton;
    engine::Ref<engine::ui::Button> nonAvailableButton;
    engine::Ref<engine::ui::RichLabel> availableLabel;
    engine::Ref<engine::ui::RichLabel> nonAvailableLabel;

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void RaiseClick() { OnClick.Raise(); }
};

class AdsButtonInternetChecker : public engine::content::SerializedComponent<AdsButtonInternetChecker> {
public:
    AdsButtonInternetChecker() = default;
    AdsButtonInternetChecker(const AdsButtonInternetChecker&) = delete;  // cloned from its registered fields

    static bool HasInternet() { return true; }
    void SetAdsButtonState();
    void SetDownloadingVideoState(bool isDownloading);

    engine::Ref<engine::ui::Button> adsButton;
    engine::Ref<engine::scene::SceneObject> adsVisualButtonContainer;
    engine::Ref<engine::scene::SceneObject> downloadingAdsVisualButtonContainer;
    engine::Ref<engine::scene::SceneObject> availableInternetIcon;
    engine::Ref<engine::scene::SceneObject> unavailableInternetIcon;

protected:
    void OnWake() override { SetAdsButtonState(); }
};

class BuyTicketsButton : public engine::content::SerializedComponent<BuyTicketsButton> {
public:
    using Listener = engine::Delegate<void()>;

    BuyTicketsButton() = default;
    BuyTicketsButton(const BuyTicketsButton&) = delete;  // cloned from its registered fields

    void AddListener(const Listener& callback);
    void RemoveListener(const Listener& callback);
    void SetCounter(const std::string& count);
    void SetVisual(bool isActive);

    engine::Ref<engine::ui::Button> payButton;
    std::vector<engine::Ref<engine::ui::RichLabel>> counterLabels;
    engine::Ref<engine::scene::SceneObject> activeVisual;
    engine::Ref<engine::scene::SceneObject> inactiveVisual;
};

ENGINE_DECLARE_TYPE(AvailableButton);
ENGINE_DECLARE_TYPE(AdsButtonInternetChecker);
ENGINE_DECLARE_TYPE(BuyTicketsButton);
}  // namespace Vexo::Gui
