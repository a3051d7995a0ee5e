#pragma once
// Puts the game's own popups into a UI root's popup table: the announcer "Common" and the game's
// "Settings" and "NoInternet" in place of the kit's. The root's own file keeps the kit's, so the UI
// layer loads without the game's types.
#include "ui/UiKit/Managers/UiPopupManager.h"

namespace Vexo::Gui::GamePopupTemplates {

inline constexpr const char* CommonPath = "Blueprints/Gui/Popups/Game/Common";
inline constexpr const char* SettingsPath = "Blueprints/Gui/Popups/Game/Settings";
inline constexpr const char* NoInternetPath = "Blueprints/Gui/Popups/Game/NoInternet";

// A template that does not load is logged and the table keeps what it had for that id.
void Add(Modules::UiKit::UiPopupManager& popups);

}  // namespace Vexo::Gui::GamePopupTemplates
