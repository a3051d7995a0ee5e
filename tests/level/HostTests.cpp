// The puzzle's host as the level runtime serves it.
#include "LevelWorld.h"
#include "puzzle/Host/PuzzleHost.h"
#include "services/Data/Levels/ActiveLevelInfo.h"

namespace LevelTest {
namespace {

class HostTest : public LevelWorld {};

// No level has been started here, so everything tied to a running level falls back to null, None
// or an empty optional, while the camera and the root still come from the game object.
TEST_F(HostTest, BetweenLevelsTheHostAnswersTheGameRootAndDefaults) {
    auto host = Sprocklet::Pipes::PuzzleHost::Get();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->GameCamera(), camera);
    EXPECT_EQ(host->GameRoot(), game->GameRoot());
    EXPECT_EQ(host->LevelObject(), nullptr);
    EXPECT_EQ(host->LevelKind(), LevelContentType::None);
    EXPECT_FALSE(host->MvpSegmentMatrix().has_value());
    EXPECT_EQ(host->FinalConnectors(), nullptr);
    EXPECT_EQ(host->CanvasScaleFactor(), 1.f);
}

TEST_F(HostTest, TheRunningLevelAndEachSegmentsEndReachThePuzzleOnce) {
    SetLevels({MakeLevel("Level_1", {"Room", "Roomless"}, LevelContentType::Fire, SpecialMechanicsType::Pin)});
    Service().Initialize();
    auto host = Sprocklet::Pipes::PuzzleHost::Get();
    int completions = 0;
    bool successSeen = false;
    // The flag is read inside the callback, so it must already hold the new outcome when the event
    // is raised.
    host->OnSegmentComplete().Add(engine::Owner::Global(), [&] {
        ++completions;
        successSeen = host->WasSegmentCompletedSuccessfully();
    });
    Service().StartLevel(0);
    EXPECT_EQ(host->LevelObject(), &Running()->GetSceneObject());
    EXPECT_EQ(host->LevelKind(), LevelContentType::Fire);
    EXPECT_EQ(host->SpecialMechanicType(), SpecialMechanicsType::Pin);
    EXPECT_EQ(Sprocklet::Data::ActiveLevelInfo::SpecialMechanicType(), SpecialMechanicsType::Pin);

    Segment()->Complete(true, LevelSegmentBase::LiquidType::Water);
    // Completing the same segment again is a duplicate: the count below stays at 1.
    Segment()->Complete(true, LevelSegmentBase::LiquidType::Water);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(successSeen);
    Advance(1.1);
    // Answering the first outcome screen with true moves the level on to index 1. The listener
    // added before StartLevel stays subscribed across that change, so the failed second segment
    // raises the count to 2 and turns successSeen back to false.
    Screen().turns[0].callback(true);
    EXPECT_EQ(Sprocklet::Data::ActiveLevelInfo::CurrentSegmentIndex(), 1);
    Segment()->Complete(false, LevelSegmentBase::LiquidType::Acid);
    EXPECT_EQ(completions, 2);
    EXPECT_FALSE(successSeen);
}

}  // namespace
}  // namespace LevelTest
