/*
 * Switches the continue button, the close button and the unlock panel in answer to builder events,
 * and passes button clicks back through the same events object. The two button requests exclude
 * each other: showing one hides the other. Both buttons are hidden at every enable and wait for a
 * new request. Button and event subscriptions last from enable to disable, while the one to the
 * panel's Finished lasts from an item request until the unlock or the screen's destruction.
 */
#include "builder/Screen/BuilderScreen.h"

#include "builder/Events/BuilderEvents.h"
#include "builder/Screen/BuilderDecorations.h"
#include "builder/Screen/BuilderUnlockPanel.h"
#include "builder/Session/BuilderService.h"
#include "engine/core/base/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"

namespace Modules::UiKit::Builder {

void BuilderScreen::OnWake() {
    // The UI item's wake gives the canvas the UI root's camera.
    SerializedComponent::OnWake();
    const auto service = BuilderService::Service();
    // Held as a shared pointer so that OnDisable can unsubscribe from the same object without
    // asking the service again.
    events = service ? service->Events() : nullptr;
    if (!events) engine::Log::Error("BuilderScreen: no builder service; the screen answers nothing");
    SetContinueShown(false);
    SetCloseShown(false);
    // Not animated, so the panel is off at once instead of fading out as the screen appears.
    if (auto* panel = unlockPanel.Get()) panel->Hide(false);
}

void BuilderScreen::OnEnable() {
    if (auto* button = continueButton.Get())
        button->onClick.AddListener(GetOwner(), {this, &BuilderScreen::ContinueButton_OnClick});
    if (auto* button = closeButton.Get())
        button->onClick.AddListener(GetOwner(), {this, &BuilderScreen::CloseButton_OnClick});
    if (events) {
        events->ContinueButtonRequested.Add(GetOwner(),
                                            {this, &BuilderScreen::BuilderEvents_OnContinueButtonRequested});
        events->CloseButtonRequested.Add(GetOwner(), {this, &BuilderScreen::BuilderEvents_OnCloseButtonRequested});
        events->ItemUnlockPanelRequested.Add(GetOwner(),
                                             {this, &BuilderScreen::BuilderEvents_OnItemUnlockPanelRequested});
    }
    // A button left shown when the screen was last disabled must not come back without a new
    // request.
    SetContinueShown(false);
    SetCloseShown(false);
    const auto service = BuilderService::Service();
    // The mode is read here because the screen may be enabled when free look is already on.
    // Without a service the decorations are switched off.
    if (auto* decorations = GetComponent<BuilderDecorations>())
        decorations->SetActive(service && service->Mode() == BuilderMode::FreeLook);
}

void BuilderScreen::OnDisable() {
    SerializedComponent::OnDisable();
    // The buttons are released before the events check, since their listeners were added with or
    // without events.
    if (auto* button = continueButton.Get())
        button->onClick.RemoveListener({this, &BuilderScreen::ContinueButton_OnClick});
    if (auto* button = closeButton.Get()) button->onClick.RemoveListener({this, &BuilderScreen::CloseButton_OnClick});
    if (!events) return;
    events->ContinueButtonRequested.Remove(this, &BuilderScreen::BuilderEvents_OnContinueButtonRequested);
    events->CloseButtonRequested.Remove(this, &BuilderScreen::BuilderEvents_OnCloseButtonRequested);
    events->ItemUnlockPanelRequested.Remove(this, &BuilderScreen::BuilderEvents_OnItemUnlockPanelRequested);
}

void BuilderScreen::OnDestroy() {
    SerializedComponent::OnDestroy();
    // The fade is found by its target, the canvas group, and must not go on once the screen is
    // gone.
    if (auto* group = continueButtonCanvasGroup.Get()) engine::tween::Kill(group, false);
    // Needed when the screen is destroyed while an item is still on offer, before Finished has
    // removed the handler.
    if (auto* panel = unlockPanel.Get()) panel->Finished.Remove(this, &BuilderScreen::UnlockPanel_OnFinished);
}

void BuilderScreen::SetContinueShown(bool shown) {
    if (auto* group = continueButtonCanvasGroup.Get()) group->GetSceneObject().SetActive(shown);
}

void BuilderScreen::SetCloseShown(bool shown) {
    if (auto* button = closeButton.Get()) button->GetSceneObject().SetActive(shown);
}

void BuilderScreen::BuilderEvents_OnContinueButtonRequested() {
    SetCloseShown(false);
    ShowContinueButton();
}

// Fades the button in from 0 to 1 over 0.3 s. Alpha is reset first, as an earlier showing leaves
// it at 1.
void BuilderScreen::ShowContinueButton() {
    auto* group = continueButtonCanvasGroup.Get();
    if (!group) return;
    group->GetSceneObject().SetActive(true);
    group->SetAlpha(0.f);
    engine::tween::Fade(*group, 1.f, ContinueFadeDuration);
}

void BuilderScreen::ContinueButton_OnClick() {
    // Hidden before the event is raised: a listener may ask for a button straight away, and hiding
    // afterwards would undo that request.
    SetContinueShown(false);
    if (events) events->ClickContinue();
}

// Leaves the close button shown after the click; a continue request or the next enable hides it.
void BuilderScreen::CloseButton_OnClick() {
    if (events) events->ClickClose();
}

void BuilderScreen::BuilderEvents_OnCloseButtonRequested() {
    // Stops a fade-in that may still be running on the group about to be hidden.
    if (auto* group = continueButtonCanvasGroup.Get()) engine::tween::Kill(group, false);
    SetContinueShown(false);
    SetCloseShown(true);
}

// Opens the panel and fills it with the cells of the item. The Finished subscription made here
// belongs to this offer and is removed by UnlockPanel_OnFinished.
void BuilderScreen::BuilderEvents_OnItemUnlockPanelRequested(const std::string& itemId) {
    BuilderUnlockPanel* panel = unlockPanel.Get();
    if (!panel) {
        engine::Log::Error("BuilderScreen: no unlock panel; the item '" + itemId + "' cannot be unlocked");
        return;
    }
    panel->Show();
    panel->SetItemId(itemId);
    panel->Finished.Add(GetOwner(), {this, &BuilderScreen::UnlockPanel_OnFinished});
}

// Ends the offer and fades the panel out. The cells are not disposed here, so they stay visible
// during the fade; the next SetItemId or the panel's destruction removes them.
void BuilderScreen::UnlockPanel_OnFinished(BuilderUnlockPanel& sender) {
    sender.Finished.Remove(this, &BuilderScreen::UnlockPanel_OnFinished);
    sender.Hide(true);
}

ENGINE_REGISTER_TYPE(BuilderScreen) {
    r.Name("Modules.UiKit.Builder.BuilderScreen").Base<UiScreen>();
    // The same five fields are listed in the copy constructor. A new serialized field belongs in
    // both places, or copies of the screen start without it.
    r.Field("continueButtonCanvasGroup", &BuilderScreen::continueButtonCanvasGroup)
        .Field("continueButton", &BuilderScreen::continueButton)
        .Field("closeButton", &BuilderScreen::closeButton)
        .Field("unlockPanel", &BuilderScreen::unlockPanel)
        .Field("newTrophyUnlockPanel", &BuilderScreen::newTrophyUnlockPanel);
}

}  // namespace Modules::UiKit::Builder
