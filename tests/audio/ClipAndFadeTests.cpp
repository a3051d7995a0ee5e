/*
 * Checks what happens after a play call as time passes: clips that arrive some frames later, and
 * volume fades. A test usually registers a key, obtains a handle, moves the world on with Step or
 * Advance, and then reads the source, the config or the recorded output. Play by key gives a live
 * sound, whereas a wrapper from InstantiateSound is not live, and removal treats the two
 * differently. Tests that ask for a key before its clip is there first set
 * silenceNoSoundExceptions.
 */
#include "AudioFixture.h"
#include "engine/core/base/Time.h"

namespace audiotest {
namespace {

class ClipAndFadeTest : public AudioFixture {
protected:
    // Registers the key with no direct clip, so a sound can only come from the addressable path.
    // The path is filled in after registration, which works because the manager was given this
    // same config object.
    std::shared_ptr<SoundConfig> AddAddressable(const std::string& key, const char* path) {
        auto config = AddKey(key, "");
        config->isAddressableAsset = true;
        config->addressableClip = path;
        return config;
    }
};

TEST_F(ClipAndFadeTest, AWrapperStartedBeforeItsAsyncClipSoundsOnArrival) {
    Manager().silenceNoSoundExceptions = true;  // the clip is not loaded when it is asked for
    auto config = AddAddressable("late", "Sounds/tone_a4");
    const AudioHandle late = Manager().Play("late");
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(W(late).Source()->Clip(), nullptr);
    world.Step(3);
    ASSERT_NE(W(late).Source()->Clip(), nullptr);
    EXPECT_TRUE(W(late).Source()->IsPlaying());
    // The early Play had no clip to start, so the output records a single start, made when the
    // clip arrived.
    EXPECT_EQ(output->StartedClips().size(), 1u);
    EXPECT_EQ(config->GetClip(), W(late).Source()->Clip()) << "the loaded clip is kept on the config";
}

TEST_F(ClipAndFadeTest, AFailedLoadStaysLiveAndSilentUntilStopped) {
    Manager().silenceNoSoundExceptions = true;
    AddAddressable("broken", "Sounds/no_such_clip");
    const AudioHandle broken = Manager().Play("broken");
    world.Step(30);
    EXPECT_TRUE(IsLive(broken));
    EXPECT_TRUE(output->StartedClips().empty());
    EXPECT_TRUE(Manager().Stop(broken));
    // A stopped sound is not checked for removal until the world has moved on one frame.
    world.Step();
    EXPECT_FALSE(broken->IsValid());
}

TEST_F(ClipAndFadeTest, BlockingAddressableClipsAndPreloadFillTheConfig) {
    auto blocking = AddAddressable("now", "Sounds/tone_a4");
    // With the async version off, LoadAddressable hands back the clip itself, so no frame has to
    // pass before the check.
    blocking->isAsyncVersion = false;
    EXPECT_NE(blocking->LoadAddressable(), nullptr);
    auto preloaded = AddAddressable("pre", "Sounds/tone_e5");
    preloaded->shouldUsePreload = true;
    Manager().PreloadSoundConfigs();
    world.Step(3);
    ASSERT_NE(preloaded->GetClip(), nullptr);
    // silenceNoSoundExceptions is left alone in this test, so the key has to count as having a
    // clip through its preloaded one.
    EXPECT_NE(Manager().Play("pre"), nullptr) << "a preloaded clip counts as a clip";
}

TEST_F(ClipAndFadeTest, AConfigsDirectClipWinsOverItsLoadedOne) {
    auto config = std::make_shared<SoundConfig>();
    config->audioClip = engine::audio::AudioClip::Load("Sounds/tone_e5");
    config->clip = engine::audio::AudioClip::Load("Sounds/tone_a4");
    EXPECT_EQ(config->GetClip(), config->clip);
}

TEST_F(ClipAndFadeTest, FadesRunOnUnscaledTime) {
    AddKey("loop", "Sounds/tone_a4", SoundType::Common, true);
    // At time scale zero, scaled time stands still, so a fade that finishes can only have been
    // driven by unscaled time.
    engine::Time::SetTimeScale(0.f);
    bool faded = false;
    const AudioHandle music = Manager().PlaySoundWithFade("loop", 0.5f, 1.f, [&](const AudioHandle&) { faded = true; });
    EXPECT_TRUE(IsLive(music));
    EXPECT_TRUE(W(music).Source()->IsPlaying());
    // The fade lasts 1 second towards volume 0.5, so 1.1 seconds takes it past its end. The
    // fade-out below leaves the same margin, 0.6 against 0.5.
    world.Advance(1.1);
    EXPECT_TRUE(faded);
    EXPECT_FLOAT_EQ(music->Volume(), 0.5f);
    bool out = false;
    Manager().StopSoundWithFade(music, 0.5f, [&] { out = true; });
    world.Advance(0.6);
    EXPECT_TRUE(out);
    EXPECT_FALSE(music->IsValid()) << "removed by the pass after its fade";
}

TEST_F(ClipAndFadeTest, AWrapperDestroyedMidFadeGetsNoCallback) {
    AddKey("loop", "Sounds/tone_a4", SoundType::Common, true);
    const AudioHandle made = Manager().InstantiateSound("loop", {}, {});
    bool called = false;
    Manager().PlaySoundWithFade(made, 1.f, 1.f, [&](const AudioHandle&) { called = true; });
    world.Advance(0.3);
    engine::scene::Destroy(&W(made).GetSceneObject());
    // Destroyed 0.3 seconds into a fade of 1 second, the wrapper is followed to 1.3 seconds,
    // beyond the moment the callback would have been due.
    world.Advance(1.0);
    EXPECT_FALSE(called);
}

TEST_F(ClipAndFadeTest, AFadedOutWrapperThatIsNotLiveIsLeftInPlaceSilent) {
    AddKey("loop", "Sounds/tone_a4", SoundType::Common, true);
    const AudioHandle made = Manager().InstantiateSound("loop", {}, {});
    Manager().Play(made);
    bool out = false;
    Manager().StopSoundWithFade(made, 0.25f, [&] { out = true; });
    world.Advance(0.4);
    EXPECT_TRUE(out);
    // The fade of 0.25 seconds is over by now and its callback has run. The extra time gives the
    // removal pass its chance to take the wrapper.
    world.Advance(0.2);
    EXPECT_TRUE(made->IsValid()) << "the removal pass skips a wrapper that is not live";
    EXPECT_FLOAT_EQ(W(made).Volume(), 0.f);
}

TEST_F(ClipAndFadeTest, TheTextFormNamesClipPlayingAndLoop) {
    AddKey("loop", "Sounds/tone_a4", SoundType::Common, true);
    const AudioHandle loop = Manager().Play("loop");
    EXPECT_EQ(W(loop).ToString(), "[AudioSourceWrapper] clip = tone_a4; isPlaying = True; loop = True");
    AddKey("empty", "");
    Manager().silenceNoSoundExceptions = true;
    // Instantiating does not start playback, and AddKey's default leaves looping off, which
    // accounts for both False values in the text.
    const AudioHandle empty = Manager().InstantiateSound("empty", {}, {});
    EXPECT_EQ(W(empty).ToString(), "[AudioSourceWrapper] clip = null; isPlaying = False; loop = False");
}

}  // namespace
}  // namespace audiotest
