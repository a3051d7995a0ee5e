#pragma once
// A popup: a UI item keyed by a popup id, told when another popup opens above it and when it is the
// top again. The game's popups derive from it.
#include "engine/content/SerializedComponent.h"
#include "ui/UiKit/Ids/UiPopupType.h"
#include "ui/UiKit/Items/UiBaseItem.h"

namespace Modules::UiKit {

class UiPopup : public engine::content::SerializedComponent<UiPopup, UiBaseItem<UiPopupType::PopupDefinition>> {
public:
    virtual void PushToBackground() {}
    virtual void PopFromBackground() {}
};

ENGINE_DECLARE_TYPE(UiPopup);

}  // namespace Modules::UiKit
