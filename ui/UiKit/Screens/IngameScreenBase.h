#pragma once
// A kit base for an in-game screen with a settings button and an optional home button; both handlers
// are empty hooks for subclasses.
#include <vector>

#include "engine/ui/widgets/Button.h"
#include "ui/UiKit/Items/UiScreen.h"

namespace Modules::UiKit {

class IngameScreenBase : public engine::content::SerializedComponent<IngameScreenBase, UiScreen> {
public:
    IngameScreenBase() = default;
    IngameScreenBase(const IngameScreenBase&) = delete;  // cloned from its registered fields

    virtual void SettingsButton_OnClick() {}
    virtual void HomeButton_OnClick() {}

    // The object carrying the screen's progress bar.
    engine::Ref<engine::scene::SceneObject> progressBar;
    engine::Ref<engine::ui::Button> settingsButton;
    engine::Ref<engine::ui::Button> homeButton;
    std::vector<engine::Ref<engine::scene::SceneObject>> keyComponents;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

ENGINE_DECLARE_TYPE(IngameScreenBase);

}  // namespace Modules::UiKit
