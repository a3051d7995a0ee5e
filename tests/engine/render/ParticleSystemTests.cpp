/*
 * Checks how a particle system emits, ages, stops, restarts and copies its particles, by counting
 * live particles after known stretches of virtual time. A typical test makes a ScreenWorld, takes
 * a system that MakeSystem has left seeded, stopped and empty, sets up the modules it is about and
 * starts it. It then moves the clock with Advance (total seconds, step length) or Step (number of
 * steps, step length). Long lifetimes keep the live count equal to the number emitted; short ones
 * are used where dying is the point. The time scale is global, so the test that changes it sets it
 * back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ParticleTestSupport.h"
#include "engine/core/base/Time.h"
#include "engine/core/math/Mathf.h"

namespace engine::render {
namespace {

using testing::MakeSystem;

// The clock runs for seconds in steps of dt, so cases with the same rate can differ in step
// length. The expected count is rate times seconds: 10 a second for 2.5 s gives 25, whatever the
// step.
struct RateCase {
    float rate;
    double seconds;
    float dt;
    int expected;
};

class EmissionRate : public ::testing::TestWithParam<RateCase> {};

TEST_P(EmissionRate, CountsFollowTheRateOnTheVirtualClock) {
    const RateCase c = GetParam();
    testing::ScreenWorld world;
    auto& ps = MakeSystem(scene::SceneObject::Create("Fx"), c.rate);
    // Longer than any case runs, so no cycle ends during the count. MakeSystem's default lifetime
    // of 100 s likewise keeps particles from dying.
    ps.Main().duration = 100.f;
    ps.Play();
    world.World().Advance(c.seconds, c.dt);
    EXPECT_EQ(ps.ParticleCount(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Rates, EmissionRate,
                         ::testing::Values(RateCase{10.f, 1.0, 1.f / 60.f, 10}, RateCase{10.f, 2.5, 1.f / 30.f, 25},
                                           RateCase{60.f, 1.0, 1.f / 60.f, 60}, RateCase{3.f, 1.0, 0.1f, 3},
                                           RateCase{0.f, 1.0, 1.f / 60.f, 0}));

// Three systems at 10 a second share one clock at half speed for 1 s: the scaled one emits 10 *
// 0.5 = 5, the unscaled one ignores the time scale and emits 10, and the fast one makes up for it
// with 10 * 0.5 * 2 = 10.
TEST(ParticleSystem, TimeScaleAndSimulationSpeedScaleEmission) {
    testing::ScreenWorld world;
    auto& scaled = MakeSystem(scene::SceneObject::Create("Scaled"), 10.f);
    auto& unscaled = MakeSystem(scene::SceneObject::Create("Unscaled"), 10.f);
    auto& fast = MakeSystem(scene::SceneObject::Create("Fast"), 10.f);
    unscaled.Main().useUnscaledTime = true;
    fast.Main().simulationSpeed = 2.f;
    for (auto* ps : {&scaled, &unscaled, &fast}) ps->Play();
    engine::Time::SetTimeScale(0.5f);
    world.World().Advance(1.0, 0.05f);
    EXPECT_EQ(scaled.ParticleCount(), 5);
    EXPECT_EQ(unscaled.ParticleCount(), 10);
    EXPECT_EQ(fast.ParticleCount(), 10);
    // The time scale outlives this test's world. The EXPECT checks above do not return on failure,
    // so this line is still reached when one of them fails.
    engine::Time::SetTimeScale(1.f);
}

TEST(ParticleSystem, BurstsLoopAndMaxParticles) {
    testing::ScreenWorld world;
    auto& ps = MakeSystem(scene::SceneObject::Create("Fx"), 0.f);
    ps.Main().duration = 1.f;
    // Five particles at the start of the cycle, then two at 0.5 s, repeated once 0.2 s later. With
    // the rate at 0, bursts are the sole source.
    ps.Emission().bursts = {Burst(0.f, 5.f), Burst(0.5f, 2.f, 2, 0.2f)};
    ps.Play();
    world.World().Step(1, 0.1f);
    EXPECT_EQ(ps.ParticleCount(), 5);
    world.World().Step(6, 0.1f);  // t = 0.7: the repeat at 0.5 and 0.7
    EXPECT_EQ(ps.ParticleCount(), 9);
    world.World().Step(4, 0.1f);  // the loop starts again at 1.0
    EXPECT_EQ(ps.ParticleCount(), 14);
    // Ten more steps reach t = 2.1, where the bursts at 1.5, 1.7 and 2.0 would bring 14 up to 23.
    // The cap holds the count at 16.
    ps.Main().maxParticles = 16;
    world.World().Step(10, 0.1f);
    EXPECT_EQ(ps.ParticleCount(), 16);
}

TEST(ParticleSystem, NonLoopingFinishesWhenItsParticlesDie) {
    testing::ScreenWorld world;
    auto& ps = MakeSystem(scene::SceneObject::Create("Fx"), 10.f, 0.5f);
    ps.Main().loop = false;
    ps.Main().duration = 1.f;
    ps.Play();
    world.World().Advance(1.0, 0.05f);
    // Emission ends with the 1 s duration, yet the system still counts as playing while particles
    // from the last 0.5 s live. The next 0.6 s outlasts their lifetime, and the system then stops
    // by itself.
    EXPECT_FALSE(ps.IsEmitting());
    EXPECT_TRUE(ps.IsPlaying());
    EXPECT_GT(ps.ParticleCount(), 0);
    world.World().Advance(0.6, 0.05f);
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_TRUE(ps.IsStopped());
}

TEST(ParticleSystem, StopModes) {
    struct Case {
        ParticleSystemStopBehavior behavior;
        int countAfterStop;
    };
    for (const Case c : {Case{ParticleSystemStopBehavior::StopEmitting, 10},
                         Case{ParticleSystemStopBehavior::StopEmittingAndClear, 0}}) {
        testing::ScreenWorld world;
        auto& root = scene::SceneObject::Create("Fx");
        auto& ps = MakeSystem(root, 10.f, 2.f);
        auto& child = MakeSystem(root.CreateChild("Child"), 10.f, 2.f);
        ps.Play();  // with children
        EXPECT_TRUE(child.IsPlaying());
        world.World().Advance(1.0, 0.05f);
        // An explicit stop ends IsPlaying at once, even with particles alive, unlike a cycle that
        // runs out. The child follows because the first argument includes children.
        ps.Stop(true, c.behavior);
        EXPECT_FALSE(ps.IsPlaying());
        EXPECT_FALSE(child.IsEmitting());
        EXPECT_EQ(ps.ParticleCount(), c.countAfterStop);
        EXPECT_EQ(child.ParticleCount(), c.countAfterStop);
        // Live particles run out their lives; nothing new is emitted.
        world.World().Advance(0.5, 0.05f);
        EXPECT_EQ(ps.ParticleCount(), c.countAfterStop);
        EXPECT_EQ(ps.IsAlive(), c.countAfterStop > 0);
        // The youngest particle was emitted about 1 s in, so by now it is 0.5 + 1.6 = 2.1 s old,
        // past the 2 s lifetime.
        world.World().Advance(1.6, 0.05f);
        EXPECT_EQ(ps.ParticleCount(), 0);
        EXPECT_TRUE(ps.IsStopped());
    }
}

TEST(ParticleSystem, StopWithoutChildrenLeavesChildrenPlaying) {
    testing::ScreenWorld world;
    auto& root = scene::SceneObject::Create("Fx");
    auto& ps = MakeSystem(root);
    auto& child = MakeSystem(root.CreateChild("Child"));
    ps.Play();
    ps.Stop(false);
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_TRUE(child.IsPlaying());
}

TEST(ParticleSystem, ClearRestartPauseAndEmit) {
    testing::ScreenWorld world;
    auto& ps = MakeSystem(scene::SceneObject::Create("Fx"), 10.f);
    ps.Emit(4);  // works while stopped
    EXPECT_EQ(ps.ParticleCount(), 4);
    ps.Play();
    world.World().Advance(1.0, 0.05f);
    // The 4 emitted by hand plus 10 from the rate. Emit leaves the system stopped, so Play starts
    // the cycle at zero.
    EXPECT_EQ(ps.ParticleCount(), 14);
    EXPECT_NEAR(ps.Time(), 1.f, 1e-4f);
    ps.Pause();
    world.World().Advance(1.0, 0.05f);
    EXPECT_EQ(ps.ParticleCount(), 14);
    ps.Clear();
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_TRUE(ps.IsPaused());
    ps.Play();  // resumes the cycle where it was
    EXPECT_NEAR(ps.Time(), 1.f, 1e-4f);
    // Unlike Play after a pause, Restart sets the cycle time back to 0. The 0.5 s that follow give
    // 5 particles, since Clear had already removed the earlier ones.
    ps.Restart();
    EXPECT_EQ(ps.Time(), 0.f);
    EXPECT_TRUE(ps.IsPlaying());
    world.World().Advance(0.5, 0.05f);
    EXPECT_EQ(ps.ParticleCount(), 5);
}

TEST(ParticleSystem, PlayOnAwakePrewarmAndSimulate) {
    testing::ScreenWorld world;
    auto& object = scene::SceneObject::Create("Fx");
    // An inactive object keeps the component from waking, so the settings below are in place
    // before play on awake reads them.
    object.SetActive(false);
    auto& ps = object.AddComponent<ParticleSystem>();
    ps.SetRandomSeed(1);
    ps.Main().duration = 2.f;
    ps.Main().prewarm = true;
    ps.Main().startLifetime = 100.f;
    EXPECT_FALSE(ps.IsPlaying());
    object.SetActive(true);  // plays on wake, prewarmed by one cycle
    EXPECT_TRUE(ps.IsPlaying());
    // One 2 s cycle at the default rate of 10 a second, which this test leaves unset. The 100 s
    // lifetime lets the whole cycle's particles survive the prewarm.
    EXPECT_EQ(ps.ParticleCount(), 20);

    auto& other = MakeSystem(scene::SceneObject::Create("Other"), 10.f);
    other.Simulate(1.5f);
    EXPECT_TRUE(other.IsPaused());
    EXPECT_EQ(other.ParticleCount(), 15);
}

TEST(ParticleSystem, GetAndSetParticlesThroughACallerBuffer) {
    testing::ScreenWorld world;
    auto& ps = MakeSystem(scene::SceneObject::Create("Clouds"), 0.f, 4.f);
    ps.Emit(50);
    std::vector<Particle> buffer(30);
    // The buffer's size limits the read: 30 of the 50 live particles are copied and the count is
    // returned.
    ASSERT_EQ(ps.GetParticles(buffer), 30);
    // Pull each read particle's remaining life toward its remaining share of 1 s, halfway.
    world.World().Step(20, 0.1f);  // 2 s of the 4 s lifetime gone
    const int n = ps.GetParticles(buffer);
    ASSERT_EQ(n, 30);
    EXPECT_NEAR(buffer[0].remainingLifetime, 2.f, 1e-4f);
    for (int i = 0; i < n; ++i) {
        Particle& p = buffer[static_cast<size_t>(i)];
        // Halfway from 2 s left to the remaining share 2 / 4 = 0.5 gives 1.25 s, the value checked
        // below.
        p.remainingLifetime = Mathf::Lerp(p.remainingLifetime, p.remainingLifetime / p.startLifetime * 1.f, 0.5f);
    }
    ps.SetParticles(buffer, n);
    std::vector<Particle> all(100);
    ASSERT_EQ(ps.GetParticles(all), 50);  // particles past the written range are kept
    EXPECT_NEAR(all[0].remainingLifetime, 1.25f, 1e-4f);
    EXPECT_NEAR(all[40].remainingLifetime, 2.f, 1e-4f);

    // Killing through the buffer: remaining life 0 dies at the next step.
    for (auto& p : buffer) p.remainingLifetime = 0.f;
    ps.SetParticles(buffer, 10);
    world.World().Step(1, 0.01f);
    EXPECT_EQ(ps.ParticleCount(), 40);
    // Writing past the live count adds particles, an offset reads from the middle.
    std::vector<Particle> extra(2);
    extra[0].remainingLifetime = extra[1].remainingLifetime = 9.f;
    // A size of -1 takes the whole buffer. Offset 40 is the live count, so the two particles are
    // appended, giving 42.
    ps.SetParticles(extra, -1, 40);
    EXPECT_EQ(ps.ParticleCount(), 42);
    std::vector<Particle> tail(5);
    EXPECT_EQ(ps.GetParticles(tail, 40), 2);
    EXPECT_FLOAT_EQ(tail[1].remainingLifetime, 9.f);
}

TEST(ParticleSystem, OverLifetimeModulesAndWorldSpace) {
    testing::ScreenWorld world;
    auto& object = scene::SceneObject::Create("Fx");
    object.GetTransform().SetPosition({10.f, 0.f, 0.f});
    auto& ps = MakeSystem(object, 0.f, 2.f);
    ps.Main().startSize = 2.f;
    ps.Main().startSpeed = 1.f;
    ps.Shape().enabled = false;  // from the centre along forward
    ps.Main().simulationSpace = ParticleSystemSimulationSpace::World;
    anim::Gradient fade;
    fade.SetKeys({{Color::White(), 0.f}}, {{1.f, 0.f}, {0.f, 1.f}});
    ps.ColorOverLifetime().enabled = true;
    ps.ColorOverLifetime().color = fade;
    ps.SizeOverLifetime().enabled = true;
    ps.SizeOverLifetime().size = MinMaxCurve(1.f, anim::AnimationCurve::Linear(0.f, 1.f, 1.f, 0.f));
    ps.Emit(1);
    // One second at speed 1 moves the particle 1 unit along z and takes it to half of its 2 s
    // life: alpha fades to 0.5, and size is 2 * 0.5 = 1.
    world.World().Step(10, 0.1f);
    std::vector<Particle> one(1);
    ASSERT_EQ(ps.GetParticles(one), 1);
    EXPECT_NEAR(one[0].position.x, 10.f, 1e-4f);
    EXPECT_NEAR(one[0].position.z, 1.f, 1e-4f);
    EXPECT_NEAR(ps.GetCurrentColor(one[0]).a, 0.5f, 1e-3f);
    EXPECT_NEAR(ps.GetCurrentSize(one[0]), 1.f, 1e-3f);
    // Moving the emitter does not move world-space particles.
    object.GetTransform().SetPosition({0.f, 0.f, 0.f});
    // The particle is now 1.5 s old, still short of its 2 s lifetime, so the read below finds it
    // alive.
    world.World().Step(5, 0.1f);
    ps.GetParticles(one);
    EXPECT_NEAR(one[0].position.x, 10.f, 1e-4f);
}

TEST(ParticleSystem, InstantiatedCopyStartsEmptyWithTheSettings) {
    testing::ScreenWorld world;
    auto& ps = MakeSystem(scene::SceneObject::Create("Fx"), 10.f);
    ps.Main().maxParticles = 12;
    ps.Emit(3);
    auto& copy = scene::Instantiate(&ps);
    EXPECT_EQ(copy.ParticleCount(), 0);
    EXPECT_EQ(copy.Main().maxParticles, 12);
    // MakeSystem turned playOnAwake off on the source, and the copy carries the settings, so it
    // stays stopped.
    EXPECT_FALSE(copy.IsPlaying());
}

}  // namespace
}  // namespace engine::render
