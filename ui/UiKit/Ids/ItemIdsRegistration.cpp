/*
 * Registers the screen and popup keys, each with its id string as the single field, under names
 * joining outer and nested class with a plus sign.
 */
#include "ui/UiKit/Ids/UiPopupType.h"
#include "ui/UiKit/Ids/UiScreenType.h"

namespace Modules::UiKit {

ENGINE_REGISTER_TYPE(UiScreenType::ScreenDefinition) {
    r.Name("Modules.UiKit.UiScreenType+ScreenDefinition");
    r.Field("screenType", &UiScreenType::ScreenDefinition::screenType);
}

ENGINE_REGISTER_TYPE(UiPopupType::PopupDefinition) {
    r.Name("Modules.UiKit.UiPopupType+PopupDefinition");
    r.Field("popupType", &UiPopupType::PopupDefinition::popupType);
}

}  // namespace Modules::UiKit
