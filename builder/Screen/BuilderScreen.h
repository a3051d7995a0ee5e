#pragma once
// The builder's full screen over the 3D world ("Builder"). It talks to the builder service only
// through the builder events: the service asks for the continue button, the close button or the unlock
// panel; the screen answers with ContinueClicked and CloseClicked. It hosts the unlock panel, the
// decorations panel (on the same object), the trophy panel template and the touch zone.
#include <memory>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/widgets/Button.h"
#include "ui/UiKit/Items/UiScreen.h"

namespace Modules::UiKit::Builder {

class BuilderEvents;
class BuilderUnlockPanel;
class BuilderDecorations;

class BuilderScreen : public engine::content::SerializedComponent<BuilderScreen, UiScreen> {
public:
    static constexpr float ContinueFadeDuration = 0.3f;

    BuilderScreen() = default;
    BuilderScreen(const BuilderScreen& other)
        : SerializedComponent(other),
          continueButtonCanvasGroup(other.continueButtonCanvasGroup),
          continueButton(other.continueButton),
          closeButton(other.closeButton),
          unlockPanel(other.unlockPanel),
          newTrophyUnlockPanel(other.newTrophyUnlockPanel) {}

    // The trophy panel's template (an object carrying a NewTrophyUnlockPanel).
    const std::shared_ptr<engine::scene::SceneObject>& NewTrophyUnlockPanelTemplate() const {
        return newTrophyUnlockPanel;
    }
    BuilderUnlockPanel* UnlockPanel() const { return unlockPanel.Get(); }

    engine::Ref<engine::ui::CanvasGroup> continueButtonCanvasGroup;
    engine::Ref<engine::ui::Button> continueButton;
    engine::Ref<engine::ui::Button> closeButton;
    engine::Ref<BuilderUnlockPanel> unlockPanel;
    std::shared_ptr<engine::scene::SceneObject> newTrophyUnlockPanel;

protected:
    void OnWake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

    virtual void ShowContinueButton();
    void BuilderEvents_OnItemUnlockPanelRequested(const std::string& itemId);

    std::shared_ptr<BuilderEvents> events;

private:
    void ContinueButton_OnClick();
    void CloseButton_OnClick();
    void BuilderEvents_OnContinueButtonRequested();
    void BuilderEvents_OnCloseButtonRequested();
    void UnlockPanel_OnFinished(BuilderUnlockPanel& sender);
    void SetContinueShown(bool shown);
    void SetCloseShown(bool shown);
};

ENGINE_DECLARE_TYPE(BuilderScreen);

}  // namespace Modules::UiKit::Builder
