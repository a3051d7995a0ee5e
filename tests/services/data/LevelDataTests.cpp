// Level catalogue: bonus levels and their result flow, fresh levels, mapping global level numbers onto
// the groups (cycling, and an empty catalogue), announcers and path extensions.
#include "DataTestWorld.h"
#include "services/Data/Levels/LevelsData.h"
#include "services/DataHub/DataHub.h"

namespace DataTest {
namespace {

using Sprocklet::Data::LevelsData;
using Sprocklet::Data::ReferenceLevel;

// Either field can make a level a bonus: Thief does so without a mechanic, and Sand does so in a
// Bathroom level. A mechanic by itself is not enough, as Bathroom with Pin shows. The result flow
// depends on the same answer, so each row checks both.
TEST(ReferenceLevel, BonusLevelsAndTheirResultFlow) {
    struct Row {
        LevelContentType kind;
        SpecialMechanicsType mechanic;
        bool isBonus;
    };
    const Row rows[] = {
        {LevelContentType::Thief, SpecialMechanicsType::None, true},
        {LevelContentType::Thief, SpecialMechanicsType::Valve, true},
        {LevelContentType::Dungeon, SpecialMechanicsType::Mud, true},
        {LevelContentType::Bathroom, SpecialMechanicsType::Sand, true},
        {LevelContentType::Builder, SpecialMechanicsType::Sand, true},
        {LevelContentType::Bathroom, SpecialMechanicsType::Pin, false},
        {LevelContentType::Gas, SpecialMechanicsType::None, false},
    };
    for (const Row& row : rows) {
        ReferenceLevel level("id", true);
        level.levelSpecialType = row.kind;
        level.specialMechanicsType = row.mechanic;
        EXPECT_EQ(level.IsBonus(), row.isBonus) << static_cast<int>(row.kind) << "/" << static_cast<int>(row.mechanic);
        // STREQ compares the text; EXPECT_EQ on C strings would compare pointers.
        EXPECT_STREQ(level.ResultFlow(), row.isBonus ? "ResultBonus" : "win");
    }
}

// The constructor's id is kept and the fields that decide the kind start neutral. Bathroom without
// a mechanic is not a bonus, so a level that sets neither field ends in the normal "win" flow.
TEST(ReferenceLevel, AFreshLevelIsAnEmptyBathroomLevel) {
    const ReferenceLevel level("level_1", false);
    EXPECT_EQ(level.Id(), "level_1");
    EXPECT_TRUE(level.SegmentPaths().empty());
    EXPECT_EQ(level.levelSpecialType, LevelContentType::Bathroom);
    EXPECT_EQ(level.specialMechanicsType, SpecialMechanicsType::None);
    EXPECT_EQ(level.themeType, Vexo::Services::ThemeType::None);
    EXPECT_FALSE(level.IsBonus());
}

// The extension is taken from the end of the path and then removed wherever it occurs, so
// "Textures/x.png/Thief.png" loses it in the folder name too. A dot in a folder alone, as in
// "Textures.v2/Thief", is no extension, and a path without one stays as it is.
TEST(LevelsDataPath, RemoveExtensionDropsEveryOccurrenceOfTheFileExtension) {
    const std::pair<const char*, const char*> rows[] = {
        {"Textures/Announcers/Thief.png", "Textures/Announcers/Thief"},
        {"Textures/a.png.png", "Textures/a"},
        {"Textures/x.png/Thief.png", "Textures/x/Thief"},
        {"Textures/Announcers/Thief", "Textures/Announcers/Thief"},
        {"Textures.v2/Thief", "Textures.v2/Thief"},
        {"", ""},
    };
    for (const auto& [path, expected] : rows) {
        // The path is edited in place, so each row needs its own copy.
        LevelsData::Path p{path};
        p.RemoveExtension();
        EXPECT_EQ(p.path, expected) << path;
    }
}

class LevelsDataTest : public DataWorld {};

TEST_F(LevelsDataTest, TheAuthoredCatalogueLoadsWithItsKindsMechanicsAndThemes) {
    // The root must change before the first call to Instance, because the hub is loaded once and
    // then kept.
    UseRoot(FixtureRoot());
    const auto levels = Sprocklet::Data::DataHub::Instance()->Levels();
    // The size checks are ASSERTs because the lines after them index into the lists.
    ASSERT_EQ(levels->LevelsGroups().size(), 2u);
    const auto& first = levels->LevelsGroups()[0];
    EXPECT_EQ(first.Id(), "first");
    ASSERT_EQ(first.Levels().size(), 2u);
    EXPECT_EQ(first.Levels()[0].SegmentPaths(),
              (std::vector<std::string>{"Blueprints/Levels/Bath_1", "Blueprints/Levels/Bath_2"}));
    EXPECT_FALSE(first.Levels()[0].IsBonus());
    const ReferenceLevel& thief = first.Levels()[1];
    EXPECT_EQ(thief.Id(), "thief");
    EXPECT_TRUE(thief.IsBonus());
    EXPECT_TRUE(thief.isSpecialLevelTheme);
    EXPECT_EQ(thief.themeType, Vexo::Services::ThemeType::Third);
    EXPECT_TRUE(levels->LevelsGroups()[1].Levels()[0].IsBonus());  // a Fire level with Sand
    EXPECT_EQ(levels->SettingsMoney().bonusMoneyReward, 20);
    EXPECT_EQ(levels->MistakesForThreeStars(), 1);
    EXPECT_FLOAT_EQ(levels->RotateTime(), 0.25f);
    EXPECT_FLOAT_EQ(levels->ObjectZoomSize(), 8.f);  // not authored: the default
    EXPECT_EQ(Errors(), 0u);
}

// The groups hold 2, 0 and 1 levels, which makes a cycle of three. An empty group must be stepped
// over and never given as a place.
TEST_F(LevelsDataTest, GlobalLevelNumbersCycleThroughTheGroups) {
    LevelsData levels;
    levels.levelsGroups.resize(3);
    levels.levelsGroups[0].levels.resize(2);
    levels.levelsGroups[2].levels.resize(1);  // the middle group is empty
    EXPECT_EQ(levels.TotalLevelsCount(), 3);
    // Number 5 reduces to 2 (5 mod 3), passes the two levels of group 0 and the empty group 1, and
    // lands on {2, 0}. Number -1 wraps to the last level, where a plain C++ remainder would leave
    // it negative.
    const std::pair<int, LevelsData::LevelPlace> rows[] = {
        {0, {0, 0}}, {1, {0, 1}}, {2, {2, 0}}, {3, {0, 0}}, {5, {2, 0}}, {-1, {2, 0}},
    };
    for (const auto& [number, expected] : rows) {
        // A new place for each row, so a call that wrote nothing could not pass on the result of
        // the row before.
        LevelsData::LevelPlace place;
        ASSERT_TRUE(levels.TryMapLevel(number, place)) << number;
        EXPECT_EQ(place.groupIndex, expected.groupIndex) << number;
        EXPECT_EQ(place.indexInGroup, expected.indexInGroup) << number;
    }
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(LevelsDataTest, AnEmptyCatalogueIsLoggedAndMapsNowhere) {
    LevelsData levels;
    levels.levelsGroups.resize(2);  // groups without levels
    // Starts at a value that no failure would give, so the -1 below proves that the call
    // overwrites the place even when it returns false.
    LevelsData::LevelPlace place{4, 4};
    // The total is zero, so there is no cycle to reduce 7 by; the call has to give up before any
    // remainder is taken.
    EXPECT_FALSE(levels.TryMapLevel(7, place));
    EXPECT_EQ(place.groupIndex, -1);
    EXPECT_TRUE(Logged("holds no level"));
}

// Having no announcer is a normal state of a level kind, unlike a missing pet or character, so
// these getters return null without an error.
TEST_F(LevelsDataTest, AKindWithoutAnnouncerGivesNoPictureAndNoError) {
    LevelsData levels;
    EXPECT_EQ(levels.GetFinishLevelAnnouncer(LevelContentType::Fire), nullptr);
    EXPECT_EQ(levels.GetStartLevelAnnouncer(LevelContentType::Builder), nullptr);
    EXPECT_EQ(levels.GetMechanicLevelAnnouncer(SpecialMechanicsType::Sand), nullptr);
    EXPECT_EQ(Errors(), 0u);
}

}  // namespace
}  // namespace DataTest
