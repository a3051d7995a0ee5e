#pragma once
// A full screen: a UI item keyed by a screen id. The game's screens derive from it.
#include "engine/content/SerializedComponent.h"
#include "ui/UiKit/Ids/UiScreenType.h"
#include "ui/UiKit/Items/UiBaseItem.h"

namespace Modules::UiKit {

class UiScreen : public engine::content::SerializedComponent<UiScreen, UiBaseItem<UiScreenType::ScreenDefinition>> {};

ENGINE_DECLARE_TYPE(UiScreen);

}  // namespace Modules::UiKit
