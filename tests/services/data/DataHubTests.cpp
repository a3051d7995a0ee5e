// The data hub: the game's data set loads through it with the defaults the assets carry, an asset is
// loaded once and kept, and a missing hub or asset is reported naming its path and gives defaults.
#include <filesystem>

#include "DataTestWorld.h"
#include "engine/content/ContentCheck.h"
#include "services/Data/Characters/CharactersData.h"
#include "services/Data/Dungeon/DungeonData.h"
#include "services/Data/Gameplay/TuningData.h"
#include "services/Data/Hose/HoseData.h"
#include "services/Data/Levels/LevelsData.h"
#include "services/Data/Levels/SandLevelsData.h"
#include "services/Data/Pets/PetsData.h"
#include "services/Data/Pipes/LiquidData.h"
#include "services/Data/Pipes/PipesData.h"
#include "services/Data/Roulette/RouletteData.h"
#include "services/DataHub/DataHub.h"

namespace DataTest {
namespace {

using Sprocklet::Data::DataHub;

class DataHubTest : public DataWorld {};

TEST_F(DataHubTest, TheGamesDataSetLoadsThroughTheHub) {
    const auto hub = DataHub::Instance();
    ASSERT_TRUE(hub);
    EXPECT_TRUE(hub->Camera());
    EXPECT_EQ(hub->DungeonData()->PerCartReward(), 50);
    EXPECT_FLOAT_EQ(hub->DestroyableObject()->ScaleDownDelay(), 1.2f);
    EXPECT_FLOAT_EQ(hub->PipesData()->WaterSpeed(), 2.f);
    EXPECT_TRUE(hub->LiquidData());
    EXPECT_FLOAT_EQ(hub->Levels()->ObjectZoomedTime(), 1.f);
    EXPECT_EQ(hub->SandLevelsData()->ParticlesToFollow(), 10);
    EXPECT_FLOAT_EQ(hub->HoseData()->OffsetBeforeConnect(), 4.f);
    EXPECT_EQ(hub->HoseData()->MovementType(), Sprocklet::Data::HoseMovementType::None);
    EXPECT_TRUE(hub->Characters());
    EXPECT_TRUE(hub->Connectors());
    EXPECT_EQ(hub->Roulette()->CoinRewards().size(), 8u);  // four coin sectors and four content fallbacks
    EXPECT_TRUE(hub->Pets()->FirstTimePutCoins());
    EXPECT_EQ(ErrorsOfThisFolder(), 0u) << log->Entries().front().message;
}

TEST_F(DataHubTest, TheHubAndEachAssetAreLoadedOnceAndKept) {
    const auto hub = DataHub::Instance();
    EXPECT_EQ(DataHub::Instance(), hub);
    const auto levels = hub->Levels();
    EXPECT_EQ(hub->Levels(), levels);
    // The hub keeps its asset even when content lets go of it.
    engine::content::ContentManager::Unload(levels);
    EXPECT_EQ(hub->Levels(), levels);
}

TEST_F(DataHubTest, UnauthoredPathsKeepTheirDefaultsAndAMissingAssetGivesDefaultsNamingItsPath) {
    UseRoot(FixtureRoot());
    const auto hub = DataHub::Instance();
    EXPECT_EQ(hub->levels, "Data/Levels/Data_Levels");  // the fixture hub names only "pets"
    EXPECT_EQ(hub->Levels()->LevelsGroups().size(), 2u);
    EXPECT_EQ(Errors(), 0u);

    const auto pets = hub->Pets();
    ASSERT_TRUE(pets);
    EXPECT_FLOAT_EQ(pets->FlyAroundRadius(), 1.2f);
    EXPECT_TRUE(Logged("no Sprocklet.Data.PetsData at 'Data/Nowhere/Data_Pets'; using its defaults"));
    const size_t errors = Errors();
    EXPECT_EQ(hub->Pets(), pets);  // the same defaults, reported once
    EXPECT_EQ(Errors(), errors);

    // A class above this folder is asked for by the caller; a missing one still yields its defaults.
    EXPECT_TRUE(hub->Gui<Sprocklet::Data::ScaleData>());
    EXPECT_TRUE(Logged("'Data/Gui/Data_Gui'"));
}

TEST_F(DataHubTest, AMissingHubIsReportedOnceAndGivesTheDefaultPaths) {
    UseRoot(RepoContent() + "/Tests/Data/NoSuchRoot");
    const auto hub = DataHub::Instance();
    ASSERT_TRUE(hub);
    EXPECT_EQ(hub->pets, "Data/Pets/Data_Pets");
    EXPECT_TRUE(Logged("no data hub at 'Data/Data_Hub'"));
    EXPECT_EQ(DataHub::Instance(), hub);
    EXPECT_FLOAT_EQ(hub->DungeonData()->CartCoinsHillFillPercent(), 0.65f);
    EXPECT_TRUE(Logged("'Data/Dungeon/Data_Dungeon'"));
}

// The meta screens' and the UI's assets (Data/Meta, Data/Gui) have their types above this folder: the whole-content
// check and the meta tests check them.
TEST_F(DataHubTest, TheDataAssetsAndFixturesPassTheContentCheck) {
    namespace fs = std::filesystem;
    DataHub::RegisterAssetTypes();
    size_t checked = 0;
    const fs::path root = RepoContent();
    for (const auto& entry : fs::recursive_directory_iterator(root / "Data")) {
        if (!entry.is_regular_file()) continue;
        const fs::path rel = fs::relative(entry.path(), root);
        // Assets whose classes live in folders above this one: the runner's whole-content check,
        // which links every folder, covers them.
        const std::string path = rel.generic_string();
        if (path.rfind("Data/Meta/", 0) == 0 || path.rfind("Data/Gui/", 0) == 0 ||
            path.rfind("Data/Advertising/", 0) == 0 || path.rfind("Data/RewardedVideo/", 0) == 0)
            continue;
        const std::string resource = (rel.parent_path() / rel.stem()).generic_string();
        const auto report = engine::content::ContentCheck::CheckFile(root.string(), resource);
        for (const auto& problem : report.problems)
            EXPECT_TRUE(AboveThisFolder(problem)) << resource << ": " << problem;
        ++checked;
    }
    EXPECT_GT(checked, 5u);
    const auto report = engine::content::ContentCheck::Run(RepoContent() + "/Tests/Data/HubRoot");
    EXPECT_TRUE(report.IsClean()) << report.ToString();
    EXPECT_GT(report.filesChecked, 5u);
}

}  // namespace
}  // namespace DataTest
