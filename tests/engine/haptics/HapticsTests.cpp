/*
 * Drives the static Haptics interface and checks what reaches the backend behind it. Requests go
 * to a recording backend that keeps them with their time, while the test world advances the clock
 * in fixed steps. Vibration state ends either by an explicit stop or by updates once the duration
 * has passed. The last test swaps the recorder for the default backend and reads the log instead.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/base/Log.h"
#include "engine/core/base/Time.h"
#include "engine/haptics/Haptics.h"
#include "engine/haptics/RecordingHapticsBackend.h"
#include "tests/support/World.h"

namespace {

using namespace engine::haptics;
using Entry = RecordingHapticsBackend::Entry;
using Kind = RecordingHapticsBackend::Kind;

class HapticsTest : public ::testing::Test {
protected:
    // Members are initialised before the constructor body runs, so the recorder already exists
    // here. The fixture keeps its own reference to read the entries later.
    HapticsTest() { Haptics::SetBackend(recorder); }
    engine::testing::World world;
    std::shared_ptr<RecordingHapticsBackend> recorder = std::make_shared<RecordingHapticsBackend>();
};

TEST_F(HapticsTest, TheRecorderSeesEveryRequestInOrderWithAmplitudesAndDurations) {
    Haptics::PlayTransient(HapticFeedback::Selection);
    world.Step(1, 0.1f);
    Haptics::Vibrate(Haptics::LightAmplitude, 0.5f);
    Haptics::PlayTransient(HapticFeedback::HeavyImpact);
    world.Step(1, 0.1f);
    Haptics::Vibrate(Haptics::MediumAmplitude, 2.f);
    Haptics::Vibrate(Haptics::HeavyAmplitude, 0.25f);
    Haptics::Stop();
    // Each row gives kind, feedback, amplitude, duration and time; fields that do not apply to a
    // kind hold their defaults. A new vibration replaces a running one without a Stop entry: the
    // 0.5 s one begun at 0.1 is still running when the next starts at 0.2.
    const std::vector<Entry> expected = {
        {Kind::Transient, HapticFeedback::Selection, 0, 0.f, 0.0},
        {Kind::Continuous, HapticFeedback::Selection, 40, 0.5f, 0.1},
        {Kind::Transient, HapticFeedback::HeavyImpact, 0, 0.f, 0.1},
        {Kind::Continuous, HapticFeedback::Selection, 120, 2.f, 0.2},
        {Kind::Continuous, HapticFeedback::Selection, 255, 0.25f, 0.2},
        {Kind::Stop, HapticFeedback::Selection, 0, 0.f, 0.2},
    };
    // Stops the test on a count mismatch, so the loop cannot index past the recorded entries.
    ASSERT_EQ(recorder->Entries().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const Entry& got = recorder->Entries()[i];
        EXPECT_EQ(got.kind, expected[i].kind);
        EXPECT_EQ(got.feedback, expected[i].feedback);
        EXPECT_EQ(got.amplitude, expected[i].amplitude);
        EXPECT_FLOAT_EQ(got.seconds, expected[i].seconds);
        EXPECT_NEAR(got.at, expected[i].at, 1e-6);
    }
}

TEST_F(HapticsTest, AVibrationEndsAfterItsDurationOfUnscaledTime) {
    Haptics::Vibrate(Haptics::MediumAmplitude, 0.25f);
    EXPECT_TRUE(Haptics::IsVibrating());
    EXPECT_EQ(Haptics::CurrentAmplitude(), 120);
    engine::Time::SetTimeScale(0.f);  // a stopped game clock does not stretch it
    for (int i = 0; i < 5; ++i) {
        world.Step(1, 0.1f);
        Haptics::Update();
        Haptics::Update();  // a second call in the frame does nothing
    }
    // The time scale is static state, so it is set back to normal.
    engine::Time::SetTimeScale(1.f);
    EXPECT_FALSE(Haptics::IsVibrating());
    EXPECT_EQ(Haptics::CurrentAmplitude(), 0);
    // The 0.25 s vibration is still running at 0.1 and 0.2 but over at 0.3, so ten Update calls
    // reach the backend twice.
    EXPECT_EQ(recorder->UpdateCount(), 2) << "fed at 0.1 s and 0.2 s only";
    EXPECT_EQ(recorder->Entries().size(), 1u) << "the motor stops by itself";
}

TEST_F(HapticsTest, StopEndsAVibrationAtOnce) {
    Haptics::Vibrate(Haptics::HeavyAmplitude, 5.f);
    world.Step(1, 0.1f);
    Haptics::Stop();
    EXPECT_FALSE(Haptics::IsVibrating());
    EXPECT_EQ(recorder->Entries().back().kind, Kind::Stop);
}

TEST_F(HapticsTest, BadRequestsAreLoggedAndMadeSafe) {
    engine::CaptureLog log;
    Haptics::Vibrate(300, 1.f);
    // An amplitude above the range is clamped to 255 and the request still goes through.
    EXPECT_EQ(recorder->Entries().back().amplitude, 255);
    Haptics::Vibrate(40, 0.f);
    // A zero duration turns into a stop, which also ends the vibration started just above.
    EXPECT_EQ(recorder->Entries().back().kind, Kind::Stop);
    EXPECT_FALSE(Haptics::IsVibrating());
    Haptics::PlayTransient(static_cast<HapticFeedback>(42));
    // The unknown feedback value is not forwarded, so only the clamped vibration and the stop were
    // recorded.
    EXPECT_EQ(recorder->Entries().size(), 2u);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 2u);
    EXPECT_EQ(log->Count(engine::LogLevel::Warning), 1u);
}

TEST_F(HapticsTest, TheDesktopBackendLogsEachRequest) {
    // Null selects the built-in backend rather than switching haptics off.
    Haptics::SetBackend(nullptr);
    engine::CaptureLog log;
    Haptics::PlayTransient(HapticFeedback::MediumImpact);
    Haptics::Vibrate(Haptics::LightAmplitude, 0.5f);
    Haptics::Stop();
    EXPECT_EQ(
        log->Messages(engine::LogLevel::Info),
        (std::vector<std::string>{"Haptics: MediumImpact", "Haptics: vibrate at 40/255 for 0.500 s", "Haptics: stop"}));
}

}  // namespace
