// The shipped pack gives each level's code what it reads: every room segment its room marker, the
// gas segments their car for the level's theme, the laboratory segments their converters, pre-zoom on
// some segments, and a loadable announcer picture for every kind and mechanic the levels data names
// one for, the kinds the pack starts and the builder's first visit among them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/content/ContentManager.h"
#include "level/Controllers/ThemeBasedBlueprintContainer.h"
#include "level/Segments/LevelSegment.h"
#include "level/Segments/LevelSegmentDungeon.h"
#include "puzzle/Helpers/ListBlueprintsContainer.h"
#include "screens/Gui/Ingame/RoomMarker.h"
#include "services/Data/Levels/LevelsData.h"
#include "services/DataHub/DataHub.h"
#include "tests/support/World.h"

namespace {

using engine::content::ContentManager;
using engine::scene::SceneObject;

TEST(PackSeams, EverySegmentHoldsWhatItsLevelKindReads) {
    engine::testing::World world;
    const auto levels = Sprocklet::Data::DataHub::Instance()->Levels();
    ASSERT_TRUE(levels);
    int preZoomed = 0, markers = 0;
    for (const auto& group : levels->levelsGroups)
        for (const auto& level : group.Levels())
            for (const auto& path : level.SegmentPaths()) {
                SCOPED_TRACE(level.Id() + " " + path);
                const auto segment = ContentManager::Load<SceneObject>(path);
                ASSERT_TRUE(segment);
                auto* pipes = segment->GetComponent<LevelSegment>();
                if (!pipes) {
                    EXPECT_TRUE(segment->GetComponent<LevelSegmentDungeon>()) << "neither a pipe nor a cart segment";
                    continue;
                }
                auto* marker = segment->GetComponentInChildren<RoomMarker>(true);
                // A roomless segment zooms on the plumber; every other one frames its room.
                if (!pipes->IsRoomless()) {
                    EXPECT_TRUE(marker) << "a room segment without its RoomMarker";
                    if (marker) ++markers;
                }
                if (marker) {
                    EXPECT_NE(marker->GetSceneObject().Name().find('_'), std::string::npos);
                }
                if (pipes->ShouldPreZoomFinalObject()) ++preZoomed;
                if (level.levelSpecialType == LevelContentType::Gas) {
                    auto* cars = segment->GetComponentInChildren<ThemeBasedBlueprintContainer>(true);
                    EXPECT_TRUE(cars && cars->GetObjectByThemeType(level.themeType)) << "no car for the theme";
                }
                if (level.levelSpecialType == LevelContentType::Lab && !pipes->IsRoomless()) {
                    auto* converters =
                        segment->GetComponentInChildren<Vexo::HelperClasses::ListBlueprintsContainer>(true);
                    EXPECT_TRUE(converters && !converters->Blueprints().empty()) << "no converter to place";
                }
            }
    EXPECT_GT(markers, 0);
    EXPECT_GT(preZoomed, 0) << "no segment pre-zooms";
}

TEST(PackSeams, EveryKindTheLevelsStartAndTheBuilderHaveAnAnnouncerPicture) {
    engine::testing::World world;
    const auto levels = Sprocklet::Data::DataHub::Instance()->Levels();
    ASSERT_TRUE(levels);
    std::set<LevelContentType> kinds{LevelContentType::Builder};
    std::set<SpecialMechanicsType> mechanics;
    for (const auto& group : levels->levelsGroups)
        for (const auto& level : group.Levels()) {
            // The first levels of the pack teach the bathroom and its valve: they announce nothing.
            if (level.levelSpecialType != LevelContentType::Bathroom) kinds.insert(level.levelSpecialType);
            if (level.specialMechanicsType != SpecialMechanicsType::Valve &&
                level.specialMechanicsType != SpecialMechanicsType::None)
                mechanics.insert(level.specialMechanicsType);
        }
    for (const auto kind : kinds) EXPECT_TRUE(levels->GetStartLevelAnnouncer(kind)) << static_cast<int>(kind);
    for (const auto mechanic : mechanics)
        EXPECT_TRUE(levels->GetMechanicLevelAnnouncer(mechanic)) << static_cast<int>(mechanic);
    // Every picture the data names loads.
    for (const auto kind : levels->startAnnouncersSprites.Keys())
        EXPECT_TRUE(levels->GetStartLevelAnnouncer(kind)) << static_cast<int>(kind);
    for (const auto mechanic : levels->mechanicAnnouncersSprites.Keys())
        EXPECT_TRUE(levels->GetMechanicLevelAnnouncer(mechanic)) << static_cast<int>(mechanic);
}

}  // namespace
