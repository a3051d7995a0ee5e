#pragma once
// Puts the game's in-game screen "Ingame" into a UI root's screen table. The root's own file keeps to
// the kit's screens, so the UI layer loads without the game's types; the game adds this one when it
// builds its root.
#include "ui/UiKit/Managers/UiScreenManager.h"

namespace Sprocklet::Gui::IngameScreenTemplate {

inline constexpr const char* Path = "Blueprints/Gui/Screens/Ingame/Ingame";

// False (logged) when the template does not load; the table keeps what it had.
bool Add(Modules::UiKit::UiScreenManager& screens);

}  // namespace Sprocklet::Gui::IngameScreenTemplate
