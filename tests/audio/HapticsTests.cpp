/*
 * Checks the vibration service from a request to the events its recording backend receives. A
 * request has to pass the enabled switch, a gate shared by the types and an interval kept per
 * type, and a sustained vibration holds the gate closed until it ends. The central test runs a
 * table of timed requests on the virtual clock, with a new service for each row so that no gate or
 * history carries over. The remaining tests cover amplitudes, where the switch is stored, and the
 * components that reach the service through the hub.
 */
#include "AudioFixture.h"
#include "audio/Services/VibrationService.h"
#include "audio/Vibrations/ButtonVibration.h"
#include "audio/Vibrations/GameVibrationController.h"
#include "engine/core/base/Time.h"
#include "engine/ui/widgets/Button.h"
#include "foundation/Ioc/ServiceDescriptorExtensions.h"
#include "services/Hub/ServicesHub.h"

namespace audiotest {
namespace {

using engine::haptics::HapticFeedback;
using Kind = engine::haptics::RecordingHapticsBackend::Kind;
using Vexo::Services::HapticType;

class HapticsTest : public AudioFixture {
protected:
    HapticsTest() { UseStatistics(); }
    // A sustained request records a transient entry followed by a continuous one. Keeping only the
    // transients makes a request that got through count once, whichever overload it used.
    std::vector<HapticFeedback> Transients() const {
        std::vector<HapticFeedback> out;
        for (const auto& e : haptics->Entries())
            if (e.kind == Kind::Transient) out.push_back(e.feedback);
        return out;
    }
    Vexo::Services::VibrationService service{nullptr};
};

// Each row: requests at times (seconds of the virtual clock, one frame per step) and what plays.
TEST_F(HapticsTest, TheGateAndThePerTypeIntervalsDropRequests) {
    struct Request {
        double at;
        HapticType type;
        float sustain = 0.f;  // > 0: a sustained vibration
    };
    struct Case {
        const char* name;
        std::function<void(Vexo::Services::VibrationService&)> setup;
        std::vector<Request> requests;
        std::vector<HapticFeedback> played;
        // Rows that leave this out run at normal speed.
        float timeScale = 1.f;
    };
    using HF = HapticFeedback;
    // In the first row the two types have separate intervals, so only the shared gate can drop
    // Success. In the second, the gate reopens at 0.025 s, so the request at 0.03 s falls to the
    // 0.05 s interval, which runs in real time, and the one at 0.06 s passes. In the longer-delay
    // row, LightImpact plays at 0.0 and 1.1: the request dropped at 0.5 did not restart the 1 s
    // interval, or the last would be dropped too.
    const std::vector<Case> cases = {
        {"two types in one frame", {}, {{0.0, HapticType::Selection}, {0.0, HapticType::Success}}, {HF::Selection}},
        // Time scale 2: the gate (scaled time) is open again after 0.025 s of real time.
        {"the same type 0.03 s later",
         {},
         {{0.0, HapticType::Warning}, {0.03, HapticType::Warning}, {0.06, HapticType::Warning}},
         {HF::Warning, HF::Warning},
         2.f},
        {"the same type after its interval",
         {},
         {{0.0, HapticType::Selection}, {0.1, HapticType::Selection}},
         {HF::Selection, HF::Selection}},
        {"a longer delay limits only its type",
         [](auto& s) { s.SetVibrationDelay(HapticType::LightImpact, 1.f); },
         {{0.0, HapticType::LightImpact},
          {0.5, HapticType::LightImpact},
          {0.6, HapticType::MediumImpact},
          {1.1, HapticType::LightImpact}},
         {HF::LightImpact, HF::MediumImpact, HF::LightImpact}},
        {"a reset delay is 0.05 s again",
         [](auto& s) {
             s.SetVibrationDelay(HapticType::LightImpact, 1.f);
             // With the 1 s delay still in force, the request at 0.1 s would be dropped.
             s.ResetVibrationDelay(HapticType::LightImpact);
         },
         {{0.0, HapticType::LightImpact}, {0.1, HapticType::LightImpact}},
         {HF::LightImpact, HF::LightImpact}},
        {"a sustained vibration drops everything until it ends",
         {},
         {{0.0, HapticType::HeavyImpact, 2.f},
          {0.5, HapticType::Selection},
          {1.9, HapticType::Failure},
          {2.1, HapticType::Success}},
         {HF::HeavyImpact, HF::Success}},
        {"at time scale 0 the gate stays closed",
         {},
         {{0.0, HapticType::Selection}, {1.0, HapticType::Success}},
         {HF::Selection},
         0.f},
        {"the switch off plays nothing but delays still change",
         [](auto& s) {
             s.SetIsVibrationDisabled(true);
             // Set while vibration is off, yet it counts afterwards: the LightImpact at 0.5 s
             // falls inside this 1 s delay.
             s.SetVibrationDelay(HapticType::LightImpact, 1.f);
             // A request refused by the switch must not close the gate, because the LightImpact at
             // 0.0 comes in the same frame and has to play.
             s.PlayVibration(HapticType::Selection);
             s.SetIsVibrationDisabled(false);
         },
         {{0.0, HapticType::LightImpact}, {0.5, HapticType::LightImpact}},
         {HF::LightImpact}},
    };
    for (const Case& c : cases) {
        // A new service starts with an open gate and no history.
        Vexo::Services::VibrationService vibrations(nullptr);
        haptics->Clear();
        engine::Time::SetTimeScale(c.timeScale);
        if (c.setup) c.setup(vibrations);
        double now = 0.0;
        for (const Request& r : c.requests) {
            // Requests with equal times get no advance between them and so share a frame. The
            // short 0.01 s frames resolve gaps as small as 0.03 s.
            if (r.at > now) world.Advance(r.at - now, 0.01f);
            now = r.at;
            if (r.sustain > 0.f)
                vibrations.PlayVibration(r.type, r.sustain);
            else
                vibrations.PlayVibration(r.type);
        }
        EXPECT_EQ(Transients(), c.played) << c.name;
        // The time scale is global, so it is restored before the pause between rows. The check
        // above is non-fatal, so a failing row gets here too.
        engine::Time::SetTimeScale(1.f);
        // Three seconds outlast the longest sustained vibration in the table, 2 s, so none runs on
        // into the next row.
        world.Advance(3.0);
    }
}

TEST_F(HapticsTest, SustainedAmplitudesFollowTheType) {
    const std::vector<std::pair<HapticType, int>> cases = {{HapticType::Selection, 40},
                                                           {HapticType::LightImpact, 40},
                                                           {HapticType::MediumImpact, 120},
                                                           {HapticType::HeavyImpact, 255},
                                                           {HapticType::Warning, 255}};
    for (const auto& [type, amplitude] : cases) {
        haptics->Clear();
        service.PlayVibration(type, 0.5f);
        // Fatal on purpose, because the next lines index the second entry.
        ASSERT_EQ(haptics->Entries().size(), 2u);
        EXPECT_EQ(haptics->Entries()[1].kind, Kind::Continuous);
        EXPECT_EQ(haptics->Entries()[1].amplitude, amplitude);
        // The vibration lasts 0.5 s, so 0.6 s takes it past its end. The rows share one service,
        // and the next request would be dropped if the gate were still closed.
        world.Advance(0.6);
        EXPECT_FALSE(engine::haptics::Haptics::IsVibrating());
        EXPECT_TRUE(service.Player()->CanPlayVibration());
    }
}

TEST_F(HapticsTest, TheSwitchLivesInTheStatistics) {
    service.SetIsVibrationDisabled(true);
    // The stored flag has the opposite sense: disabling vibration writes false.
    EXPECT_FALSE(statistics->vibration);
    EXPECT_TRUE(service.IsVibrationDisabled());
    EXPECT_EQ(service.Player()->GetSceneObject().Name(), "VibrationPlayer");
}

TEST_F(HapticsTest, ButtonVibrationAndGameVibrationPlayThroughTheService) {
    // The fixture owns the service as a plain member, so the deleter does nothing; a normal one
    // would try to free memory that was never allocated on its own.
    auto shared = std::shared_ptr<Vexo::Services::VibrationService>(&service, [](auto*) {});
    Modules::Trellon::Ioc::AddSingletonService<Vexo::Services::VibrationService, Vexo::Services::IVibrationService>(
        Vexo::Services::ServicesHub::Instance().Container(), shared);
    auto& root = engine::scene::SceneObject::Create("Button");
    // The button sits on a child while ButtonVibration goes on the root, so the component has to
    // find it further down the hierarchy.
    auto& button = root.CreateChild("Inner").AddComponent<engine::ui::Button>();
    auto& vibration = root.AddComponent<ButtonVibration>();
    vibration.hapticType = HapticType::Warning;
    button.onClick.Invoke();
    // Ten frames let the gate closed by the Warning open again; otherwise the game vibration below
    // would be dropped.
    world.Step(10);
    auto& game = root.AddComponent<Sprocklet::Vibrations::GameVibrationController>();
    game.PlayVibration();
    root.SetActive(false);
    world.Step(10);
    // The click event is invoked directly and still adds nothing, so ButtonVibration must have let
    // go of it when the root was deactivated.
    button.onClick.Invoke();
    EXPECT_EQ(Transients(), (std::vector<HapticFeedback>{HapticFeedback::Warning, HapticFeedback::HeavyImpact}));
}

}  // namespace
}  // namespace audiotest
