/*
 * Routes each UI request from the root to the part that carries it out. Show and Hide ask the
 * screen manager first whether it has a template for the id, and what it doesn't claim goes to the
 * popup manager. Fades go to the fade component, or end at once without one, so waiting callbacks
 * still run. OnWake publishes the root through a shared slot that Instance reads, and gives both
 * managers the camera.
 */
#include "ui/UiKit/Managers/UiManager.h"

#include "engine/core/base/FrameHooks.h"
#include "engine/core/base/Log.h"
#include "foundation/General/Services.h"
#include "ui/UiKit/Money/MoneyWidget.h"

namespace Modules::UiKit {

namespace {
struct RootSlot {
    engine::Ref<UiManager> instance;
};
}  // namespace

UiManager* UiManager::Instance() {
    // TryGet is used so that asking before a root has woken answers null; OnWake is what fills the
    // slot, and a later root replaces an earlier one.
    auto* slot = engine::Systems::TryGet<RootSlot>();
    return slot ? slot->instance.Get() : nullptr;
}

void UiManager::OnWake() {
    engine::Systems::Get<RootSlot>().instance = engine::Ref<UiManager>(this);
    if (auto* screens = screenManager.Get()) screens->uiCamera = uiCamera;
    if (auto* popups = popupManager.Get()) popups->uiCamera = uiCamera;
}

void UiManager::Show(const std::string& id, const std::string& showReason,
                     std::shared_ptr<FlowKit::IScreenSettings> settings,
                     std::shared_ptr<FlowKit::IScreenStateEvents> stateEvents) {
    auto* screens = screenManager.Get();
    // An id with both a screen and a popup template counts as a screen. An id with neither falls
    // through to the popup manager, which warns and shows nothing.
    if (screens && screens->ContainsItem(UiScreenType::ScreenDefinition(id))) {
        screens->Show<UiScreen>(id, showReason, std::move(settings), std::move(stateEvents));
        return;
    }
    if (auto* popups = popupManager.Get())
        popups->Show<UiPopup>(id, showReason, std::move(settings), std::move(stateEvents));
    else
        engine::Log::Error("UI root '" + Name() + "' has no popup manager; '" + id + "' is not shown.");
}

void UiManager::Hide(const std::string& id, const std::string& result, Callback hideCallback, Callback hiddenCallback) {
    auto* screens = screenManager.Get();
    if (screens && screens->ContainsItem(UiScreenType::ScreenDefinition(id))) {
        screens->Hide(id, result, std::move(hideCallback), std::move(hiddenCallback));
        return;
    }
    if (auto* popups = popupManager.Get()) popups->Hide(id, result, std::move(hideCallback), std::move(hiddenCallback));
}

void UiManager::FadeIn(Callback callback) {
    if (auto* fade = fadeComponent.Get()) {
        fade->FadeIn(std::move(callback));
        return;
    }
    engine::Log::Error("UI root '" + Name() + "' has no fade; the fade ends at once.");
    if (callback) callback();
}

void UiManager::FadeOut(Callback callback) {
    if (auto* fade = fadeComponent.Get()) {
        fade->FadeOut(std::move(callback));
        return;
    }
    engine::Log::Error("UI root '" + Name() + "' has no fade; the fade ends at once.");
    if (callback) callback();
}

void UiManager::FadeInOut(Callback inCallback, Callback outCallback) {
    // The fade out starts from a callback, by which time the root may be gone, so a Ref is kept
    // and tested after inCallback, which could itself destroy the root.
    engine::Ref<UiManager> self(this);
    FadeIn([self, inCallback = std::move(inCallback), outCallback = std::move(outCallback)]() mutable {
        if (inCallback) inCallback();
        if (self) self->FadeOut(std::move(outCallback));
    });
}

Modules::UiKit::MoneyWidget* UiManager::MoneyWidget() const {
    return GetComponentInChildren<Modules::UiKit::MoneyWidget>(false);
}

std::shared_ptr<General::Abstraction::ISoundManager> UiManager::SoundManager() {
    if (!soundManager) soundManager = General::Services::SoundManager();
    return soundManager;
}

void UiManager::SwitchUI() {
    if (auto* camera = uiCamera.Get()) {
        auto& object = camera->GetSceneObject();
        object.SetActive(!object.ActiveSelf());
    }
}

}  // namespace Modules::UiKit
