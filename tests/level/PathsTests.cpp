// The resource paths built from prefixes and enumeration names.
#include <gtest/gtest.h>

#include "engine/core/base/Exceptions.h"
#include "level/Paths/Paths.h"
#include "services/Assets/SkinAssetServices.h"
#include "services/Trophies/TrophyPaths.h"

namespace {

using Sprocklet::Trophies::TrophyType;
using Vexo::Gui::ScreenType;
namespace Paths = Sprocklet::Paths;

// Each expected path is written out in full, so a change to a prefix, a separator or an
// enumeration name shows up here. The names go in unchanged, including case and underscores, as in
// "Result_bonus".
TEST(PathsTest, PathsJoinThePrefixAndTheValuesName) {
    EXPECT_EQ(Paths::Skins::GetPetSkin(Sprocklet::Upgrade::PetType::Dove), "Blueprints/Gui/Rewards/Pets/Gui_Pet_Dove");
    // Tiers count from 1: tier 2 gives Silver and tier 3 gives Gold, the highest level.
    EXPECT_EQ(Paths::Trophies::GetObjectPath(TrophyType::Boss_Safe, 2), "Blueprints/Awards/Awards_Boss_Safe_Silver");
    EXPECT_EQ(Paths::Trophies::GetIconPath(TrophyType::Boss_Safe, 3), "Textures/Trophy/Trophy_Boss_Safe_Gold");
    EXPECT_EQ(Paths::Trophies::GetMaxLevel(), 3);
    // The prefix ends in an underscore, so a panel name can be appended directly, as in the
    // LobbyUnlockedPanel path below.
    EXPECT_EQ(Paths::Screens::GetScreenLocalPrefix(ScreenType::Menu), "Blueprints/Gui/Screens/Menu/Gui_Screens_Menu_");
    EXPECT_EQ(Paths::Screens::Get(ScreenType::Result_bonus), "Blueprints/Gui/Screens/Gui_Screens_Result_bonus");
    EXPECT_EQ(Paths::Screens::LobbyUnlockedPanel(), "Blueprints/Gui/Screens/Menu/Gui_Screens_Menu_LobbyUnlockedPanel");
    // An empty name also drops the underscore that would otherwise separate it.
    EXPECT_EQ(Paths::Vfx::GetLobbyItemSpawn(""), "Blueprints/VFX/Lobby/VFX_Lobby_Item_Spawn");
    EXPECT_EQ(Paths::Vfx::GetLobbyItemSpawn("lamp"), "Blueprints/VFX/Lobby/VFX_Lobby_Item_Spawn_lamp");
}

TEST(PathsTest, ATierOutsideTheThreeNamesFails) {
    // These are the nearest values on either side of the valid range 1 to 3. Both must throw
    // instead of yielding a path with a wrong or missing tier name.
    for (int tier : {0, 4}) {
        EXPECT_THROW(Paths::Trophies::GetObjectPath(TrophyType::Boss_Safe, tier), engine::ArgumentOutOfRangeException);
        EXPECT_THROW(Paths::Trophies::GetIconPath(TrophyType::Boss_Safe, tier), engine::ArgumentOutOfRangeException);
    }
}

}  // namespace
