#pragma once
// A kit screen with a play button; its click calls the overridable PlayButton_OnClick (empty here).
#include "engine/ui/widgets/Button.h"
#include "ui/UiKit/Items/UiScreen.h"

namespace Modules::UiKit {

class MainScreenBase : public engine::content::SerializedComponent<MainScreenBase, UiScreen> {
public:
    MainScreenBase() = default;
    MainScreenBase(const MainScreenBase&) = delete;  // cloned from its registered fields

    virtual void PlayButton_OnClick() {}

    engine::Ref<engine::ui::Button> playButton;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

ENGINE_DECLARE_TYPE(MainScreenBase);

}  // namespace Modules::UiKit
