/*
 * Sets the badge and adds a click listener on enable, and removes the listener on disable.
 */
#include "builder/Screen/BuilderButton.h"

#include "builder/Session/BuilderService.h"

namespace Modules::UiKit::Builder {

void BuilderButton::OnEnable() {
    if (auto* icon = notificationIcon.Get()) {
        const auto service = BuilderService::Service();
        // The flag is read once per enable, so a later change shows at the next one; without a
        // service the badge is hidden.
        icon->GetSceneObject().SetActive(service && service->IsNewObjects());
    }
    if (auto* b = button.Get()) b->onClick.AddListener(GetOwner(), {this, &BuilderButton::Button_OnClick});
}

void BuilderButton::OnDisable() {
    if (auto* b = button.Get()) b->onClick.RemoveListener({this, &BuilderButton::Button_OnClick});
}

ENGINE_REGISTER_TYPE(BuilderButton) {
    r.Name("Modules.UiKit.Builder.BuilderButton").Base<engine::scene::Component>();
    r.Field("button", &BuilderButton::button).Field("notificationIcon", &BuilderButton::notificationIcon);
}

}  // namespace Modules::UiKit::Builder
