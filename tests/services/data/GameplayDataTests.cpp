// Gameplay data assets: keyed lookups with their error logs and fallbacks, cart rewards, the roulette
// table's slots, pipe colours falling back to the first liquid, and the sand colours of droplets.
#include "DataTestWorld.h"
#include "services/Data/Characters/CharactersData.h"
#include "services/Data/Dungeon/DungeonData.h"
#include "services/Data/Levels/SandLevelsData.h"
#include "services/Data/Pets/PetsData.h"
#include "services/Data/Pipes/LiquidData.h"
#include "services/Data/Pipes/PipesData.h"
#include "services/Data/Roulette/RouletteData.h"

namespace DataTest {
namespace {

using namespace Sprocklet::Data;
using Sprocklet::Pipes::LiquidType;
using Sprocklet::Upgrade::PetType;
using Sprocklet::Upgrade::PlumberSkinType;

// Tests that look at the log take this fixture, so each starts with its own captured log and the
// content root set. They build an asset in place, fill its tables directly and then ask its
// getters, first for keys that are there and then for ones that are not. The two plain TEST cases
// only read a fresh object and need no log.
class GameplayData : public DataWorld {};

TEST_F(GameplayData, PetLookupsLogTheMissingKeyAndFallBack) {
    PetsData pets;
    pets.offsetsFromCharacter.Set(PetsData::PetPlace::Lobby, {1, 2, 3});
    pets.scaleInLocations.Set(PetsData::PetPlace::Level, 0.5f);

    // Found keys come first, so the count of zero shows that a successful lookup logs nothing.
    EXPECT_EQ(pets.GetPetOffsetByPlace(PetsData::PetPlace::Lobby), engine::Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(pets.GetScaleByPlace(PetsData::PetPlace::Level), 0.5f);
    EXPECT_EQ(Errors(), 0u);

    // A missing key costs one error and gives a neutral value of its kind: a zero offset, a scale
    // of 0 or a null blueprint. Three misses make the count of three at the end.
    EXPECT_EQ(pets.GetPetOffsetByPlace(PetsData::PetPlace::Shop), engine::Vector3::Zero());
    EXPECT_TRUE(Logged("pet offset for Shop not presented in data"));
    EXPECT_FLOAT_EQ(pets.GetScaleByPlace(PetsData::PetPlace::PowerMeter), 0.f);
    EXPECT_TRUE(Logged("pet scale for PowerMeter not presented in data"));
    EXPECT_EQ(pets.GetPetBlueprintByType(PetType::Dragon), nullptr);
    EXPECT_TRUE(Logged("pet Dragon not presented in data"));
    EXPECT_EQ(Errors(), 3u);
}

TEST_F(GameplayData, CharacterLookupsLogButEmotionSettingsDoNot) {
    CharactersData characters;
    std::shared_ptr<engine::scene::SceneObject> plumber = engine::scene::SceneObject::CreateDetached("Plumber");
    characters._plumberCharacters.Set(PlumberSkinType::Ninja, plumber);
    EXPECT_EQ(characters.GetCharacterBlueprintByType(PlumberSkinType::Ninja), plumber);

    EXPECT_EQ(characters.GetCharacterBlueprintByType(PlumberSkinType::Clown), nullptr);
    EXPECT_TRUE(Logged("character Clown not presented in data"));
    // The overload taking a string reports the name just as it was passed.
    EXPECT_EQ(characters.GetCharacterBlueprintByType(std::string("Cheff")), nullptr);
    EXPECT_TRUE(Logged("character Cheff not presented in data"));
    // This lookup returns null in silence, which is why the count stays at the two errors of the
    // blueprint lookups.
    EXPECT_EQ(characters.GetEmotionSettingsByCharacter<PetsData>(CharacterType::Girl), nullptr);
    EXPECT_EQ(Errors(), 2u);
}

// The default reward is 50 coins for a full cart and the product is rounded, not cut off: a fill
// of 0.31 is 15.5 and pays 16, 0.99 is 49.5 and pays 50. A fill above 1 is capped, so 1.7 pays 50
// and not 85.
TEST(DungeonData, ACartIsWorthTheRewardTimesItsFillUpToAFullCart) {
    const DungeonData dungeon;
    const std::pair<float, int> rows[] = {{0.f, 0}, {0.5f, 25}, {0.31f, 16}, {0.99f, 50}, {1.f, 50}, {1.7f, 50}};
    for (const auto& [fill, coins] : rows) EXPECT_EQ(dungeon.CartReward(fill), coins) << fill;
}

TEST_F(GameplayData, RouletteSlotsOutsideTheTableGiveNoNamesAndAnError) {
    Roulette::RouletteData roulette;
    // With nothing authored the list still holds four zeros, the content fallbacks, so callers
    // never get an empty list here.
    EXPECT_EQ(roulette.CoinRewards(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_TRUE(roulette.GetRewardsType(0).empty());  // an empty authored table
    EXPECT_TRUE(Logged("no reward types for slot 0"));
    roulette.itemsTypeRewards.push_back({{"skins", "pets"}});
    EXPECT_EQ(roulette.GetRewardsType(0), (std::vector<std::string>{"skins", "pets"}));
    // The table has one row now, so -1 and 1 lie just outside it on either side. With the earlier
    // request on the empty table that makes three errors.
    EXPECT_TRUE(roulette.GetRewardsType(-1).empty());
    EXPECT_TRUE(roulette.GetRewardsType(1).empty());
    EXPECT_EQ(Errors(), 3u);
}

TEST(SandLevelsData, AFreshAssetFollowsTheFirstTenParticles) {
    const SandLevelsData sand;
    EXPECT_EQ(sand.CameraType(), Sprocklet::Pipes::LiquidCameraType::FollowFirstN);
    EXPECT_EQ(sand.ParticlesToFollow(), 10);
    EXPECT_EQ(sand.ParticlesToActiveFunnel(), 25);
}

TEST_F(GameplayData, PipeColoursOfAnUnconfiguredLiquidAreTheFirstEntrysWithAWarning) {
    Sprocklet::Pipes::PipesData pipes;
    EXPECT_EQ(pipes.GetPipeLiquidColor(LiquidType::Acid).coreColor, engine::Color());  // none configured
    EXPECT_EQ(Errors(), 1u);
    // Fire is set before Water and has a different core colour, so Yellow for Acid below can only
    // have come from Fire's entry.
    pipes.liquidPipeColor.Set(LiquidType::Fire, {engine::Color::Red(), false, engine::Color::Yellow(), {}});
    pipes.liquidPipeColor.Set(LiquidType::Water, {engine::Color::Blue(), false, engine::Color::White(), {}});
    // Drops the error of the empty table, leaving only what the next lookups log.
    log->Clear();
    EXPECT_EQ(pipes.GetPipeLiquidColor(LiquidType::Water).coreColor, engine::Color::White());
    EXPECT_EQ(pipes.GetPipeLiquidColor(LiquidType::Acid).coreColor, engine::Color::Yellow());
    // Comparing the whole list also proves that the lookup of Water, which is configured, gave no
    // warning.
    EXPECT_EQ(log->Messages(engine::LogLevel::Warning),
              std::vector<std::string>{"<color=red>No color for this Liquid </color>Acid"});
    EXPECT_EQ(pipes.GetLiquidSpriteByType(LiquidType::Money), nullptr);
    EXPECT_TRUE(Logged("<color=red>No icon for this Liquid </color>Money"));
}

// Both tables hold Water and differ in variance, 0.1 for normal and 0.2 for sand, so the number
// tells which table answered.
TEST_F(GameplayData, DropletsTakeTheSandColoursWhileTheRunningLevelIsASandLevel) {
    Sprocklet::Pipes::LiquidData liquids;
    liquids.liquidColors.Set(LiquidType::Water, {{engine::Color::Blue()}, engine::Color::White(), 0.1f});
    liquids.sandLiquidColors.Set(LiquidType::Water, {{engine::Color::Yellow()}, engine::Color::White(), 0.2f});
    auto level = std::make_shared<FakeLevel>();
    Sprocklet::Data::ActiveLevelInfo::Set(level);

    EXPECT_FLOAT_EQ(liquids.GetLiquidInfo(LiquidType::Water).colorVariance, 0.1f);
    // The mechanic changes on the level already published, without a second Set: the lookup has to
    // ask the running level each time and must not remember its answer.
    level->mechanic = SpecialMechanicsType::Sand;
    EXPECT_FLOAT_EQ(liquids.GetLiquidInfo(LiquidType::Water).colorVariance, 0.2f);
    // This is the test's only pointer to the level. The colours can return to normal only if the
    // published reference does not keep the level alive.
    level.reset();  // the level ended
    EXPECT_FLOAT_EQ(liquids.GetLiquidInfo(LiquidType::Water).colorVariance, 0.1f);
    EXPECT_EQ(Errors(), 0u);

    // Petrol is in neither table, so the result has no base colours. It comes after the error
    // count because this miss is logged.
    EXPECT_TRUE(liquids.GetLiquidInfo(LiquidType::Petrol).baseColors.empty());
    EXPECT_TRUE(Logged("no droplet colours for Petrol"));
}

}  // namespace
}  // namespace DataTest
