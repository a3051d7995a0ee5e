/*
 * Checks how a source's place relative to the listener shapes its mix: distance sets the volume,
 * side sets the pan and movement sets the pitch. Volume and pan are read straight after the source
 * is moved, with no frame run. The Doppler test has to step the world, since speed is the change
 * of position over a frame's time.
 */
#include "AudioTestSupport.h"
#include "engine/audio/AudioListener.h"
#include "engine/scene/Transform.h"

namespace audio_test {
namespace {

// One row of settings with the volume they should give; the distance is laid out along z.
struct RolloffCase {
    const char* name;
    AudioRolloffMode mode;
    float spatialBlend;
    float distance;
    float expected;
};

TEST_F(AudioTest, DistanceToTheListenerAttenuatesBySpatialBlendAndRolloff) {
    auto& ear = engine::scene::SceneObject::Create("Camera");
    ear.AddComponent<AudioListener>();
    auto& source = Source("Sounds/tone_e5");
    source.SetMinDistance(1.f);
    source.SetMaxDistance(21.f);
    source.SetCustomRolloffCurve(engine::anim::AnimationCurve::Linear(0.f, 1.f, 1.f, 0.f));
    // Logarithmic is min / distance, so 1 / 10 = 0.1, held at 1 inside min and at 1 / 21 past max.
    // Linear at 11 is (21 - 11) / (21 - 1) = 0.5, and a blend of 0.5 averages that with the 2D
    // volume of 1 to 0.75. The custom curve is read at distance / max: 5.25 / 21 = 0.25, where it
    // gives 0.75.
    const RolloffCase cases[] = {
        {"2D ignores distance", AudioRolloffMode::Logarithmic, 0.f, 10.f, 1.f},
        {"logarithmic", AudioRolloffMode::Logarithmic, 1.f, 10.f, 0.1f},
        {"logarithmic inside min", AudioRolloffMode::Logarithmic, 1.f, 0.5f, 1.f},
        {"logarithmic past max", AudioRolloffMode::Logarithmic, 1.f, 100.f, 1.f / 21.f},
        {"linear", AudioRolloffMode::Linear, 1.f, 11.f, 0.5f},
        {"linear past max", AudioRolloffMode::Linear, 1.f, 30.f, 0.f},
        {"half 3D", AudioRolloffMode::Linear, 0.5f, 11.f, 0.75f},
        {"custom curve", AudioRolloffMode::Custom, 1.f, 5.25f, 0.75f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        source.SetRolloffMode(c.mode);
        source.SetSpatialBlend(c.spatialBlend);
        source.GetTransform().SetPosition({0.f, 0.f, c.distance});
        EXPECT_NEAR(source.CurrentMix().volume, c.expected, 1e-4);
    }
}

TEST_F(AudioTest, A3DSoundPansTowardsItsSideOfTheListener) {
    auto& ear = engine::scene::SceneObject::Create("Camera");
    ear.AddComponent<AudioListener>();
    auto& source = Source("Sounds/tone_e5");
    source.SetSpatialBlend(1.f);
    source.GetTransform().SetPosition({5.f, 0.f, 0.f});
    EXPECT_NEAR(source.CurrentMix().pan, 1.f, 1e-4);
    // A spread of 180 degrees cancels the direction, so the source fully on the right is heard in
    // the centre.
    source.SetSpread(180.f);
    EXPECT_NEAR(source.CurrentMix().pan, 0.f, 1e-4);
    ear.SetActive(false);  // no listener: heard as 2D
    source.SetPanStereo(-0.5f);
    EXPECT_NEAR(source.CurrentMix().pan, -0.5f, 1e-4);
    EXPECT_NEAR(source.CurrentMix().volume, 1.f, 1e-4);
}

TEST_F(AudioTest, ASourceMovingAwayPlaysSlowerByTheDopplerFactor) {
    auto& ear = engine::scene::SceneObject::Create("Camera");
    ear.AddComponent<AudioListener>();
    auto& source = Source("Sounds/tone_e5");
    source.SetSpatialBlend(1.f);
    source.SetLoop(true);
    source.Play();
    world.Step(1, 0.1f);
    const float before = source.Time();
    source.GetTransform().SetPosition({0.f, 0.f, 34.3f});  // 343 m/s away over the next frame
    world.Step(1, 0.1f);
    // Moving away at 343 against a speed of sound of 343 gives 343 / (343 + 343) = 0.5, so the 0.1
    // s frame advances the clip by 0.05 s.
    EXPECT_NEAR(source.Time() - before, 0.05f, 1e-3);
    EXPECT_NEAR(source.CurrentMix().pitch, 0.5f, 1e-3);
}

}  // namespace
}  // namespace audio_test
