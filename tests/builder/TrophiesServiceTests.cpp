// Trophy levels and the shelf's shown level, bounded by the kind's level templates.
#include "BuilderFixture.h"
#include "engine/scene/Scene.h"
#include "tests/support/World.h"

namespace buildertest {
namespace {

using engine::platform::Preferences;

class TrophiesTest : public BuilderWorld {
protected:
    void SetUp() override {
        BuilderWorld::SetUp();
        // Three level entries make 3 the highest level of "cup". Its GUIDs matter only to the
        // template test, which maps two of them to files.
        WriteBuilderData(R"("trophiesTypes": [["cup", {"title": "Cup",
                            "levels": [{"assetGUID": "g1"}, {"assetGUID": "g2"}, {"assetGUID": "g3"}]}]])");
    }
    TrophiesService trophies;
};

TEST_F(TrophiesTest, LevelsAreStoredUnderTheKindsKeys) {
    EXPECT_EQ(TrophiesService::GetKey("cup"), "trophy_cup");
    EXPECT_EQ(TrophiesService::GetTrophyInLobbyKey("cup"), "trophy_cup_in_lobby");
    // A kind with nothing stored reads as level 0.
    EXPECT_EQ(trophies.GetLevelTrophy("cup"), 0);
    trophies.IncrementLevelTrophy("cup");
    EXPECT_EQ(Preferences::GetInt("trophy_cup"), 1);
    // A kind has two stored levels, the one reached and the one on the shelf. Incrementing moves
    // only the first; equalizing copies it to the second.
    EXPECT_EQ(trophies.GetLevelTrophyInLobby("cup"), 0) << "the shelf still shows the old level";
    trophies.EqualizeLevelTrophy("cup");
    EXPECT_EQ(Preferences::GetInt("trophy_cup_in_lobby"), 1);
}

TEST_F(TrophiesTest, IncrementStopsAtTheNumberOfTemplates) {
    EXPECT_EQ(trophies.GetMaxLevel("cup"), 3);
    // Five increments against three templates give 1, 2, 3, 3, 3.
    for (int i = 0; i < 5; ++i) trophies.IncrementLevelTrophy("cup");
    EXPECT_EQ(trophies.GetLevelTrophy("cup"), 3);
    // The question is about the shelf's level, which is still 0 although the reached level is
    // already 3.
    EXPECT_FALSE(trophies.IsMaxLevelInLobby("cup"));
    trophies.EqualizeLevelTrophy("cup");
    EXPECT_TRUE(trophies.IsMaxLevelInLobby("cup"));

    EXPECT_EQ(trophies.GetMaxLevel("mug"), 0) << "a kind without data";
    // With a highest level of 0 the increment stops before it writes, so not even the key is
    // created.
    trophies.IncrementLevelTrophy("mug");
    EXPECT_EQ(trophies.GetLevelTrophy("mug"), 0);
    EXPECT_FALSE(Preferences::HasKey("trophy_mug"));
}

TEST_F(TrophiesTest, BlueprintIsTheLinkedTemplateOfTheLevel) {
    // Level 1 uses the first entry, g1, whose asset path leads to Trophies/Cup_1.json. Level 2
    // leads to a file that exists but holds plain data.
    WriteFile(
        "StreamingAssets/guids",
        R"({"g1": "Assets/Resources/Trophies/Cup_1.prefab", "g2": "Assets/Resources/Trophies/NotATemplate.asset"})");
    WriteFile("Trophies/Cup_1.json", R"({"name": "Cup_1", "children": []})");
    WriteFile("Trophies/NotATemplate.json", R"({"type": "Modules.UiKit.Builder.BuilderScrollData", "fields": {}})");
    engine::testing::World world;

    const auto first = trophies.GetBlueprintTrophy("cup", 1);
    ASSERT_NE(first, nullptr) << LogText();
    EXPECT_EQ(first->Name(), "Cup_1");
    EXPECT_EQ(trophies.GetBlueprintTrophy("cup", 2), nullptr) << "a data asset is not a template";
    // Levels count from 1 to 3 here, so 0 and 4 lie just outside either end and give null instead
    // of a wrong entry.
    EXPECT_EQ(trophies.GetBlueprintTrophy("cup", 0), nullptr);
    EXPECT_EQ(trophies.GetBlueprintTrophy("cup", 4), nullptr);
}

}  // namespace
}  // namespace buildertest
