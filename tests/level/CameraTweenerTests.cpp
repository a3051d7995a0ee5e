// The game camera tweener on the virtual clock: segment sizes, the hose punch, the completion
// flight, the pre-zoom and the resets.
#include <algorithm>

#include "LevelWorld.h"
#include "engine/core/math/Random.h"

namespace LevelTest {
namespace {

using Vexo::Services::HapticType;

// Records the type of each vibration asked for, from both overloads and in call order, and ignores
// delays and switches.
struct FakeVibration : Vexo::Services::IVibrationService {
    bool IsVibrationDisabled() const override { return false; }
    void SetIsVibrationDisabled(bool) override {}
    void PlayVibration(HapticType type) override { played.push_back(type); }
    void PlayVibration(HapticType type, float) override { played.push_back(type); }
    void SetVibrationDelay(HapticType, float) override {}
    void ResetVibrationDelay(HapticType) override {}
    std::vector<HapticType> played;
};

class CameraTweenerTest : public LevelWorld {
protected:
    void SetUp() override {
        LevelWorld::SetUp();
        Modules::Trellon::Ioc::AddSingletonService<FakeVibration, Vexo::Services::IVibrationService>(Hub().Container(),
                                                                                                     vibration);
        // The punch draws its strengths and step lengths at random. A fixed seed makes a run
        // repeatable, while the tests still check ranges and not exact values.
        engine::Random::InitState(7);
    }
    Sprocklet::Services::Events::LevelEvents& Events() { return Hub().GameEventService()->LevelEvents(); }

    // Steps `seconds` in 1 ms frames, recording the game camera's size; `at` runs at its time.
    std::vector<float> Sample(double seconds, std::vector<std::pair<double, std::function<void()>>> at = {}) {
        std::vector<float> sizes;
        // Adding a half before cutting off rounds to the nearest frame, so a product that lands a
        // hair under a whole number does not lose one.
        const int frames = static_cast<int>(seconds * 1000.0 + 0.5);
        for (int i = 0; i < frames; ++i) {
            // An action runs before the step of its own frame, so an event at 0.0 already shows in
            // the first recorded size. An action timed at or after the end of the sample does not
            // run.
            for (auto& [time, fn] : at)
                if (static_cast<int>(time * 1000.0 + 0.5) == i) fn();
            Step(1, 0.001f);
            sizes.push_back(camera->OrthographicSize());
        }
        return sizes;
    }
    // How often the size rises above base + margin after being at or below it.
    static int Rises(const std::vector<float>& sizes, float base, float margin) {
        // Counts crossings and not frames: with base 14 and margin 0.01, the sizes 14, 14.2, 14.1,
        // 13.8, 14.2 give 2. A series that begins above the line counts as one rise. The margin
        // keeps rounding noise around the base from counting.
        int rises = 0;
        bool above = false;
        for (float s : sizes) {
            if (!above && s > base + margin) ++rises;
            above = s > base + margin;
        }
        return rises;
    }

    // The container gets this same object, so tests read here what the tweener has asked for.
    std::shared_ptr<FakeVibration> vibration = std::make_shared<FakeVibration>();
};

ENGINE_REGISTER_TYPE_INLINE(FakeVibration) {
    r.Interface<Vexo::Services::IVibrationService>();
}

// The shortest possible punch lasts 0.15 s, so the second hose at 0.1 s always falls inside the
// first punch. A punch that restarted or stacked would show as a second rise or as a later end.
TEST_F(CameraTweenerTest, TwoHosesWithinAPunchGiveOnePunchAroundTheSegmentSize) {
    SetLevels({MakeLevel("Level_1", {"Room"}), MakeLevel("Level_2", {"Roomless"})});
    Service().Initialize();
    for (int level : {0, 1}) {
        const float segmentSize = level == 0 ? 14.f : 20.f;
        Service().StartLevel(level);
        ASSERT_EQ(camera->OrthographicSize(), segmentSize);  // at once at the segment start
        ASSERT_EQ(second->OrthographicSize(), segmentSize);
        const auto sizes =
            Sample(0.5, {{0.0, [this] { Events().ConnectHose(); }}, {0.1, [this] { Events().ConnectHose(); }}});
        const float high = *std::max_element(sizes.begin(), sizes.end());
        const float low = *std::min_element(sizes.begin(), sizes.end());
        EXPECT_GE(high, segmentSize + 0.14f);
        EXPECT_LE(high, segmentSize + 0.35f);
        EXPECT_LE(low, segmentSize - 0.14f);
        EXPECT_GE(low, segmentSize - 0.35f);
        EXPECT_EQ(Rises(sizes, segmentSize, 0.01f), 1);
        // Three steps of 0.05 to 0.1 s: over after 0.15 to 0.3 s, at exactly the segment size.
        const auto settled = std::find_if(sizes.rbegin(), sizes.rend(), [&](float s) { return s != segmentSize; });
        // The search runs from the back to the last frame that is off the segment size, and the
        // distance to rend() is that frame's index plus one. A last stray size at index 199 gives
        // 200 frames, 0.2 s. If no size ever strayed, the result is 0 and the lower bound fails.
        const double end = static_cast<double>(sizes.rend() - settled) / 1000.0;
        EXPECT_GE(end, 0.14);
        EXPECT_LE(end, 0.31);
        EXPECT_EQ(second->OrthographicSize(), segmentSize);  // the punch is the game camera's only
        EXPECT_FALSE(tweener->IsShaking());
    }
}

TEST_F(CameraTweenerTest, TheCompletionFlightBuzzesOnceAndNoPunchInterruptsIt) {
    Events().PlayCompleteSegmentAnimation({5.f, 6.f, 99.f}, 10.f);
    // Checked before a frame has run: the vibration comes with the event itself.
    EXPECT_EQ(vibration->played, std::vector<HapticType>{HapticType::MediumImpact});
    // The hose connects 0.1 s into the flight. The flight must still be under way at 0.3 s, and
    // after 0.65 s in all it must have ended on exactly the requested size, with no punch left
    // over.
    Sample(0.3, {{0.1, [this] { Events().ConnectHose(); }}});
    EXPECT_TRUE(tweener->IsShaking());
    EXPECT_GT(camera->OrthographicSize(), 10.f);
    Sample(0.35);
    EXPECT_FALSE(tweener->IsShaking());
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 10.f);
    EXPECT_FLOAT_EQ(second->OrthographicSize(), 10.f);
    const Vector3 p = tweener->GetTransform().Position();
    EXPECT_FLOAT_EQ(p.x, 5.f);
    EXPECT_FLOAT_EQ(p.y, 6.f);
    EXPECT_FLOAT_EQ(p.z, -10.f);  // the camera keeps its depth

    // Position and sizes are back at once, with no frame in between.
    Events().ResetSublevel();
    EXPECT_EQ(tweener->GetTransform().Position(), (Vector3{0.f, 0.f, -10.f}));
    EXPECT_EQ(camera->OrthographicSize(), tweener->StartOrthoSize());
    EXPECT_EQ(second->OrthographicSize(), tweener->StartOrthoSize());
}

TEST_F(CameraTweenerTest, APunchRunningWhenTheFlightStartsGivesWay) {
    Events().ConnectHose();
    // 20 ms is less than the shortest punch step of 50 ms, so the size is off its base when the
    // flight begins. Without the put-back, the flight would start from a punched size.
    Sample(0.02);
    Events().PlayCompleteSegmentAnimation({1.f, 1.f, 0.f}, 12.f);
    EXPECT_EQ(camera->OrthographicSize(), 16.f);  // the punch's kill put the size back first
    Sample(0.65);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 12.f);
}

// The picture is held for 1 s with the time scale at zero. If the hold ran on scaled time it would
// still have its full second to go when the scale returns, and the 0.6 s that follow could not
// reach the completion.
TEST_F(CameraTweenerTest, ThePreZoomHoldsOnUnscaledTimeThenComesBackAndCompletes) {
    levels->objectZoomedTime = 1.f;
    int completed = 0;
    engine::Time::SetTimeScale(0.f);
    Events().PrezoomSegmentObject({2.f, 3.f, 50.f}, 7.f, [&] { ++completed; });
    // The camera jumps to the object without easing and ignores the given z of 50, keeping its own
    // depth.
    EXPECT_EQ(tweener->GetTransform().Position(), (Vector3{2.f, 3.f, -10.f}));
    EXPECT_EQ(camera->OrthographicSize(), 7.f);
    EXPECT_EQ(second->OrthographicSize(), 7.f);
    Advance(1.05);
    EXPECT_EQ(completed, 0);
    engine::Time::SetTimeScale(1.f);
    Advance(0.6);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 16.f);
    EXPECT_FLOAT_EQ(second->OrthographicSize(), 16.f);
    EXPECT_EQ(tweener->GetTransform().Position(), (Vector3{0.f, 0.f, -10.f}));
}

// Entering the menu during the hold or during the way back: the camera is at its base and the
// pre-zoom's completion never runs.
TEST_F(CameraTweenerTest, ResettingDuringAPreZoomStopsItForGood) {
    for (double resetAt : {0.5, 1.3}) {
        int completed = 0;
        Events().PrezoomSegmentObject({2.f, 3.f, 0.f}, 7.f, [&] { ++completed; });
        Advance(resetAt);
        tweener->ResetCamera();
        EXPECT_EQ(tweener->GetTransform().Position(), (Vector3{0.f, 0.f, -10.f}));
        EXPECT_EQ(camera->OrthographicSize(), tweener->BaseOrthoSize());
        // Two more seconds give anything left of the hold or of the way back time to run, move the
        // camera or call the completion.
        Advance(2.0);
        EXPECT_EQ(completed, 0) << resetAt;
        EXPECT_EQ(camera->OrthographicSize(), tweener->BaseOrthoSize()) << resetAt;
        EXPECT_EQ(tweener->GetTransform().Position(), (Vector3{0.f, 0.f, -10.f})) << resetAt;
    }
}

TEST_F(CameraTweenerTest, BaseValuesBringEveryCameraBackToTheSizeOfWake) {
    SetLevels({MakeLevel("Level_1", {"Room"})});
    Service().Initialize();
    Service().StartLevel(0);
    // The start size follows the segment, 14 here, and is what a sublevel reset returns to.
    // SetBaseValues has to restore it to 16 along with the cameras, or a later reset would go back
    // to this segment's size.
    ASSERT_EQ(tweener->StartOrthoSize(), 14.f);
    game->GetCameraTweener()->SetBaseValues();
    EXPECT_EQ(tweener->StartOrthoSize(), 16.f);
    EXPECT_EQ(camera->OrthographicSize(), 16.f);
    EXPECT_EQ(second->OrthographicSize(), 16.f);
}

}  // namespace
}  // namespace LevelTest
