#pragma once
// Puts the game's menu into a UI root's screen table as "Main" in place of the kit's menu. The root's
// own file keeps the kit's, so the UI layer loads without the game's types.
#include "ui/UiKit/Managers/UiScreenManager.h"

namespace Sprocklet::Gui::MenuTemplates {

inline constexpr const char* MainPath = "Blueprints/Gui/Screens/Main/Main";

// A template that does not load is logged and the table keeps what it had.
void Add(Modules::UiKit::UiScreenManager& screens);

}  // namespace Sprocklet::Gui::MenuTemplates
