#pragma once
// The root of the whole UI and the service behind IUiManager: the UI camera, the screen and popup
// managers, the full-screen fade and the cheat switch. Made from its template by the start-up queue,
// kept across scenes; when it wakes it becomes Instance and hands its camera to both managers.
#include <memory>

#include "engine/content/SerializedComponent.h"
#include "foundation/Abstraction/SoundContracts.h"
#include "ui/UiKit/IUiManager.h"
#include "ui/UiKit/Managers/UiPopupManager.h"
#include "ui/UiKit/Managers/UiScreenManager.h"
#include "ui/UiKit/Transitions/FadeComponent.h"

namespace Modules::UiKit {

class UiManager : public engine::content::SerializedComponent<UiManager>, public IUiManager {
public:
    UiManager() = default;
    UiManager(const UiManager&) = delete;  // cloned from its registered fields

    // The UI root that woke last and still lives; null before.
    static UiManager* Instance();

    UiScreenManager* ScreenManager() const override { return screenManager.Get(); }
    UiPopupManager* PopupManager() const override { return popupManager.Get(); }
    engine::render::Camera* UiCamera() const override { return uiCamera.Get(); }
    void Show(const std::string& id, const std::string& showReason, std::shared_ptr<FlowKit::IScreenSettings> settings,
              std::shared_ptr<FlowKit::IScreenStateEvents> stateEvents) override;
    void Hide(const std::string& id, const std::string& result, Callback hideCallback,
              Callback hiddenCallback) override;
    void FadeIn(Callback callback) override;
    void FadeOut(Callback callback) override;
    void FadeInOut(Callback inCallback, Callback outCallback) override;
    bool Cheats() const override { return cheats; }
    Modules::UiKit::MoneyWidget* MoneyWidget() const override;
    // The sound service, looked up until found, then kept.
    std::shared_ptr<General::Abstraction::ISoundManager> SoundManager();
    // Shows or hides the whole UI (the UI camera's object).
    void SwitchUI();

    // Authored.
    engine::Ref<engine::render::Camera> uiCamera;
    engine::Ref<UiScreenManager> screenManager;
    engine::Ref<UiPopupManager> popupManager;
    engine::Ref<FadeComponent> fadeComponent;
    bool cheats = false;

protected:
    void OnWake() override;

private:
    std::shared_ptr<General::Abstraction::ISoundManager> soundManager;
};

ENGINE_DECLARE_TYPE(UiManager);

}  // namespace Modules::UiKit
