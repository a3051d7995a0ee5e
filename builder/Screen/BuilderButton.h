#pragma once
// The builder's entry button with a badge: while enabled, the badge shows exactly when decor is left to
// open since the last visit ended.
#include "engine/content/SerializedComponent.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/widgets/Button.h"

namespace Modules::UiKit::Builder {

class BuilderButton : public engine::content::SerializedComponent<BuilderButton> {
public:
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Image> notificationIcon;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The screen that holds the button acts on the click.
    void Button_OnClick() {}
};

ENGINE_DECLARE_TYPE(BuilderButton);

}  // namespace Modules::UiKit::Builder
