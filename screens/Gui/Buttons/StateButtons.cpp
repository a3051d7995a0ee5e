/*
 * Switches groups of scene objects between two looks according to a state that the caller passes
 * in; the state itself is not worked out here. AvailableButton swaps two buttons and listens to
 * the available one while enabled, the ads button sets icons, containers and interactability, and
 * the ticket button hands listeners, counter text and look on to its parts. The two local helpers
 * skip empty references, so a layout may leave parts out.
 */
#include "screens/Gui/Buttons/StateButtons.h"

#include "engine/anim/Animator.h"

namespace Vexo::Gui {
ENGINE_REGISTER_TYPE(AvailableButton) {
    using B = Vexo::Gui::AvailableButton;
    r.Name("Vexo.Gui.AvailableButton").Base<engine::scene::Component>();
    r.Field("availableButton", &B::availableButton)
        .Field("nonAvailableButton", &B::nonAvailableButton)
        .Field("availableLabel", &B::availableLabel)
        .Field("nonAvailableLabel", &B::nonAvailableLabel);
}

ENGINE_REGISTER_TYPE(AdsButtonInternetChecker) {
    using B = Vexo::Gui::AdsButtonInternetChecker;
    r.Name("Vexo.Gui.AdsButtonInternetChecker").Base<engine::scene::Component>();
    r.Field("adsButton", &B::adsButton)
        .Field("adsVisualButtonContainer", &B::adsVisualButtonContainer)
        .Field("downloadingAdsVisualButtonContainer", &B::downloadingAdsVisualButtonContainer)
        .Field("availableInternetIcon", &B::availableInternetIcon)
        .Field("unavailableInternetIcon", &B::unavailableInternetIcon);
}

ENGINE_REGISTER_TYPE(BuyTicketsButton) {
    using B = Vexo::Gui::BuyTicketsButton;
    r.Name("Vexo.Gui.BuyTicketsButton").Base<engine::scene::Component>();
    r.Field("payButton", &B::payButton)
        .Field("counterLabels", &B::counterLabels)
        .Field("activeVisual", &B::activeVisual)
        .Field("inactiveVisual", &B::inactiveVisual);
}

namespace {
void SetActive(const engine::Ref<engine::scene::SceneObject>& object, bool active) {
    if (auto* o = object.Get()) o->SetActive(active);
}
// Switches the button's whole scene object, so the button disappears instead of staying visible
// but not pressable.
void SetButtonActive(const engine::Ref<engine::ui::Button>& button, bool active) {
    if (auto* b = button.Get()) b->GetSceneObject().SetActive(active);
}
}  // namespace

// Available button.

void AvailableButton::OnWake() {
    // Starts as unavailable, so nothing can be pressed until a caller has confirmed availability.
    SetAvailable(false);
}

void AvailableButton::OnEnable() {
    // Added on enable and removed on disable as a pair; without the removal, enabling again would
    // add the handler a second time.
    if (auto* b = availableButton.Get())
        b->onClick.AddListener(GetOwner(), engine::Delegate<void()>(this, &AvailableButton::RaiseClick));
}

void AvailableButton::OnDisable() {
    if (auto* b = availableButton.Get())
        b->onClick.RemoveListener(engine::Delegate<void()>(this, &AvailableButton::RaiseClick));
}

void AvailableButton::SetAvailable(bool available) {
    SetButtonActive(availableButton, available);
    SetButtonActive(nonAvailableButton, !available);
    // The animator is optional. It is rebound after the active flags have changed, for both values
    // of available.
    if (auto* b = availableButton.Get())
        if (auto* animator = b->GetComponent<engine::anim::Animator>()) animator->Rebind();
}

void AvailableButton::SetText(const std::string& text) {
    // Both labels get the text, so a later swap of the buttons needs no new text.
    if (auto* label = availableLabel.Get()) label->SetText(text);
    if (auto* label = nonAvailableLabel.Get()) label->SetText(text);
}

// Ads button's internet check.

void AdsButtonInternetChecker::SetAdsButtonState() {
    // Leaves the two containers alone; those belong to SetDownloadingVideoState. Both methods
    // write the interactable flag, so the later call decides it.
    SetActive(availableInternetIcon, true);
    SetActive(unavailableInternetIcon, false);
    if (auto* b = adsButton.Get()) b->SetInteractable(true);
}

void AdsButtonInternetChecker::SetDownloadingVideoState(bool isDownloading) {
    // One flag drives all three parts: while downloading, the download container replaces the
    // normal one and the button refuses presses.
    SetActive(downloadingAdsVisualButtonContainer, isDownloading);
    SetActive(adsVisualButtonContainer, !isDownloading);
    if (auto* b = adsButton.Get()) b->SetInteractable(!isDownloading);
}

// Ticket button.

void BuyTicketsButton::AddListener(const Listener& callback) {
    // Without a pay button the callback is dropped and not kept for later, so the reference has to
    // be set before listeners are added.
    if (auto* b = payButton.Get()) b->onClick.AddListener(GetOwner(), callback);
}

void BuyTicketsButton::RemoveListener(const Listener& callback) {
    if (auto* b = payButton.Get()) b->onClick.RemoveListener(callback);
}

void BuyTicketsButton::SetCounter(const std::string& count) {
    // The same count can appear on several labels, for instance one in each look. The text is used
    // as given, so formatting is up to the caller.
    for (const auto& label : counterLabels)
        if (auto* l = label.Get()) l->SetText(count);
}

void BuyTicketsButton::SetVisual(bool isActive) {
    // Changes the look only; whether the pay button accepts a press is not touched here.
    SetActive(activeVisual, isActive);
    SetActive(inactiveVisual, !isActive);
}

}  // namespace Vexo::Gui
