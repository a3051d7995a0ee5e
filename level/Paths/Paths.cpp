/*
 * Builds the paths that depend on a screen type or item id and registers the screen names, with
 * the two lobby panel paths assembled on first call and then returned by reference to the same
 * static string.
 */
#include "level/Paths/Paths.h"

#include "services/Common/EnumNames.h"

namespace Vexo::Gui {

ENGINE_REGISTER_TYPE(ScreenType) {
    using enum ScreenType;
    r.Name("Vexo.Gui.ScreenType");
    r.Value("None", None).Value("Menu", Menu).Value("Grinding", Grinding).Value("ShootingGallery", ShootingGallery);
    r.Value("Result", Result).Value("Result_bonus", Result_bonus).Value("Shop", Shop).Value("Chests", Chests);
    r.Value("NewTrophy", NewTrophy).Value("SingleChest", SingleChest);
    r.Value("ShootingGalleryMinigun", ShootingGalleryMinigun).Value("FunFair", FunFair).Value("MetaShop", MetaShop);
    r.Value("Roulette", Roulette).Value("PowerMeter", PowerMeter);
}

}  // namespace Vexo::Gui

namespace Sprocklet::Paths {

using Vexo::Gui::ScreenType;

const std::string& Screens::LobbyUnlockedPanel() {
    static const std::string path = GetScreenLocalPrefix(ScreenType::Menu) + "LobbyUnlockedPanel";
    return path;
}

const std::string& Screens::LobbyUnlockWelcomePanel() {
    static const std::string path = GetScreenLocalPrefix(ScreenType::Menu) + "LobbyUnlockWelcomePanel";
    return path;
}

std::string Screens::Get(ScreenType type) {
    return ScreenBlueprintsPrefix + Vexo::Services::EnumName(type);
}

// The name goes in twice, as folder and as file prefix: Shop gives
// "Blueprints/Gui/Screens/Shop/Gui_Screens_Shop_", ready for a panel name to be appended.
std::string Screens::GetScreenLocalPrefix(ScreenType type) {
    const std::string name = Vexo::Services::EnumName(type);
    return Root + name + "/Gui_Screens_" + name + "_";
}

// An empty id adds no underscore; "hat" gives "Blueprints/VFX/Lobby/VFX_Lobby_Item_Spawn_hat".
std::string Vfx::GetLobbyItemSpawn(const std::string& itemId) {
    const std::string path = "Blueprints/VFX/Lobby/VFX_Lobby_Item_Spawn";
    return itemId.empty() ? path : path + "_" + itemId;
}

}  // namespace Sprocklet::Paths
