#pragma once
// The panel that announces a trophy just placed in the builder world: made inside the active builder
// screen from its template, it names the trophy on its first level and reads as an upgrade later, and
// raises Continue from its button. Show and hide run through the panel's screen animations.
#include <functional>
#include <optional>
#include <string>

#include "builder/Screen/ScreenAnimations.h"
#include "engine/content/SerializedComponent.h"
#include "engine/core/meta/Event.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/widgets/Button.h"

namespace Modules::UiKit::Builder {

class NewTrophyUnlockPanel : public engine::content::SerializedComponent<NewTrophyUnlockPanel> {
public:
    using HideCallback = std::function<void(NewTrophyUnlockPanel&)>;

    NewTrophyUnlockPanel() = default;
    NewTrophyUnlockPanel(const NewTrophyUnlockPanel& other)
        : SerializedComponent(other),
          headerLabelPrefix(other.headerLabelPrefix),
          headerLabelPostfix(other.headerLabelPostfix),
          headerLabelUpgrade(other.headerLabelUpgrade),
          headerLabel(other.headerLabel),
          continueButton(other.continueButton) {}

    // A panel in the active builder screen, initialized for the type; null without such a screen.
    static NewTrophyUnlockPanel* Create(const std::string& trophyType);

    engine::Event<NewTrophyUnlockPanel&> Continue;

    virtual void Initialize(const std::string& trophyType);
    void Show();
    // Once the hide animation ends (at once for a panel without one): deactivated, then the callback.
    void Hide(HideCallback callback);
    // Animation event of the show clip; nothing to do.
    void Animator_OnItemShow_Internal() {}

    std::optional<std::string> headerLabelPrefix;
    std::optional<std::string> headerLabelPostfix = std::string(" TROPHY");
    std::optional<std::string> headerLabelUpgrade = std::string("TROPHY UPGRADE");
    engine::Ref<engine::ui::RichLabel> headerLabel;
    engine::Ref<engine::ui::Button> continueButton;

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ContinueButton_OnClick() { Continue.Raise(*this); }
    void FinishHide(const HideCallback& callback);

    engine::Ref<ScreenAnimations> screenAnimations;
};

ENGINE_DECLARE_TYPE(NewTrophyUnlockPanel);

}  // namespace Modules::UiKit::Builder
