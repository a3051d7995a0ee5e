/*
 * Splits paths into two kinds: fixed ones are compile-time constants that cost nothing to read,
 * while those that need an enumeration name or an id are functions returning strings. Constants
 * ending in a slash or underscore are prefixes and are incomplete until a name is appended; the
 * others are whole paths. The structs hold no state and serve only as namespaces for their static
 * members.
 */
#pragma once
// The resource paths of the game's blueprints and textures (the skin and trophy paths live with the
// game services that use them). A path function joins a prefix and an enumeration value's name.
#include <string>

#include "engine/core/meta/TypeRegistry.h"

namespace Vexo::Gui {

// Each value has an explicit number, so moving a line does not renumber the rest. The value's name
// becomes part of a blueprint path in Screens::Get and GetScreenLocalPrefix, so renaming a screen
// means renaming its resources too. A new value also needs its entry in the registration in
// Paths.cpp.
enum class ScreenType {
    None = 0,
    Menu = 1,
    Grinding = 2,
    ShootingGallery = 3,
    Result = 4,
    Result_bonus = 5,
    Shop = 6,
    Chests = 7,
    NewTrophy = 8,
    SingleChest = 9,
    ShootingGalleryMinigun = 10,
    FunFair = 11,
    MetaShop = 12,
    Roulette = 13,
    PowerMeter = 14
};

ENGINE_DECLARE_TYPE(ScreenType);

}  // namespace Vexo::Gui

namespace Sprocklet::Paths {

// The two roots end in a slash and take a relative path; the texture entries are complete.
struct Common {
    static constexpr const char* BlueprintsRoot = "Blueprints/";
    static constexpr const char* TexturesRoot = "Textures/";
    static constexpr const char* TextureTickets = "Textures/Common/Common_Tickets";
    static constexpr const char* TextureCoin = "Textures/Common/icon_coin";
    static constexpr const char* TextureTicketsShadowed = "Textures/Common/Common_Tickets_Shadowed";
};

struct Input {
    static constexpr const char* InputManagerPath = "Blueprints/Input/InputManager";
};

struct Lobby {
    static constexpr const char* LobbyRoom = "Blueprints/Lobby/MenuLobby";
};

struct MetaShop {
    static constexpr const char* Root = "Blueprints/MetaShop/MetaShop_";
    static constexpr const char* Main = "Blueprints/MetaShop/MetaShop_Main";
    static constexpr const char* CameraBackground = "Blueprints/MetaShop/MetaShop_CameraBackground";
};

struct Objects {
    static constexpr const char* Root = "Blueprints/Objects/Objects_";
    static constexpr const char* Rack = "Blueprints/Objects/Objects_rack_00";
};

// Root is the folder that GetScreenLocalPrefix extends with a subfolder per screen, whereas
// ScreenBlueprintsPrefix already includes the start of the file name, so the two cannot be
// swapped. The shared panels sit under Gui/Common and do not use either prefix.
struct Screens {
    static constexpr const char* Root = "Blueprints/Gui/Screens/";
    static constexpr const char* ScreenBlueprintsPrefix = "Blueprints/Gui/Screens/Gui_Screens_";
    static constexpr const char* FadePanel = "Blueprints/Gui/Common/Gui_Common_FadePanel";
    static constexpr const char* NewItemUnlockPanel = "Blueprints/Gui/Common/Gui_Common_NewItemUnlockPanel";
    static constexpr const char* NewTrophyUnlockPanel = "Blueprints/Gui/Common/Gui_Common_NewTrophyUnlockPanel";
    static constexpr const char* RewardTicketsPanel = "Blueprints/Gui/Common/Gui_Common_RewardTicketsPanel";
    static const std::string& LobbyUnlockedPanel();
    static const std::string& LobbyUnlockWelcomePanel();

    // Gives the blueprint of the screen itself, directly in the Screens folder: Menu becomes
    // "Blueprints/Gui/Screens/Gui_Screens_Menu".
    static std::string Get(Vexo::Gui::ScreenType type);
    // "Blueprints/Gui/Screens/<name>/Gui_Screens_<name>_".
    static std::string GetScreenLocalPrefix(Vexo::Gui::ScreenType type);
};

struct SupportingCharacters {
    static constexpr const char* FatCat = "Blueprints/Animal/Animal_Cat_Fat";
    static constexpr const char* Ball = "Blueprints/Lobby/Items/Lobby_Items_BallRed";
    static constexpr const char* Crow = "Blueprints/Animal/Animal_Crow";
    static constexpr const char* CrowCounter = "Blueprints/Animal/Animal_Crow_counter";
    static constexpr const char* CrowGrind = "Blueprints/Animal/Animal_Crow_grind";
};

struct Toasts {
    static constexpr const char* Root = "Blueprints/Gui/Toasts/Gui_Toasts_";
    static constexpr const char* Game = "Blueprints/Gui/Toasts/Gui_Toasts_game";
};

struct Tutorial {
    static constexpr const char* TutorialFingerPath = "Blueprints/Gui/Tutorial/TutorFinger";
    static constexpr const char* TutorialAnnouncerPath = "Blueprints/Gui/Tutorial/TutorAnnouncer";
};

struct Ua {
    static constexpr const char* Cross = "Blueprints/Ua/Ua_cross";
    static constexpr const char* FPSCounter = "Blueprints/Ua/FPS_Counter";
};

// FolderRoot and LobbyRoot are folders to extend, and the nested struct keeps its own file prefix.
struct Vfx {
    static constexpr const char* FolderRoot = "Blueprints/VFX/";
    static constexpr const char* LobbyRoot = "Blueprints/VFX/Lobby/";
    static constexpr const char* LobbyNewTrophySpawn = "Blueprints/VFX/Lobby/VFX_Lobby_NewTrophy_spawn";

    struct NewItemUnlock {
        static constexpr const char* Root = "Blueprints/VFX/NewItemUnlock/VFX_NewItemUnlock_";
        static constexpr const char* Trophy = "Blueprints/VFX/NewItemUnlock/VFX_NewItemUnlock_Trophy";
        static constexpr const char* Cannon = "Blueprints/VFX/NewItemUnlock/VFX_NewItemUnlock_Cannon";
    };

    // The generic spawn effect, or the item's own ("..._Spawn_" + id) when an id is given.
    static std::string GetLobbyItemSpawn(const std::string& itemId);
};

}  // namespace Sprocklet::Paths
