/*
 * Checks the sound manager's list of live sounds and the rules for stopping, muting and pausing
 * them. Play adds a sound to the list and starts it; a stop only queues it, and the pass made in a
 * later world step runs its finish callback and destroys it, while handles held by the caller stay
 * readable. Mutes and pauses are kept per sound under named reasons, on top of the category
 * switches, the block and the global mute. Sounds made by InstantiateSound stay outside the list,
 * so operations on live sounds pass them by.
 */
#include "AudioFixture.h"
#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Time.h"

namespace audiotest {
namespace {

class SoundManagerTest : public AudioFixture {};

TEST_F(SoundManagerTest, AtTheCapTheNewestLiveSoundIsQueuedAndItsCallbackRunsNextFrame) {
    AddKey("loop", "Sounds/tone_a4", SoundType::Common, true);
    std::vector<std::string> finished;
    std::vector<AudioHandle> sounds;
    // Ten looping sounds fill the cap, and none can end by itself and free a place. The callback
    // copies i, because it runs after the loop variable is gone.
    for (int i = 0; i < 10; ++i)
        sounds.push_back(
            Manager().Play("loop", [&finished, i](const AudioHandle&) { finished.push_back(std::to_string(i)); }));
    // Going over the cap queues sounds[9] and starts the new sound at once, so eleven sources play
    // until the next pass brings the count back to ten.
    const AudioHandle eleventh = Manager().Play("loop");
    ASSERT_NE(eleventh, nullptr);
    EXPECT_TRUE(W(eleventh).Source()->IsPlaying());
    EXPECT_TRUE(IsQueued(sounds[9])) << "the newest, not the first";
    EXPECT_FALSE(IsQueued(sounds[0]));
    EXPECT_TRUE(W(sounds[9]).Source()->IsPlaying()) << "a stopped sound plays on until the pass";
    EXPECT_TRUE(finished.empty());
    world.Step();
    EXPECT_EQ(finished, std::vector<std::string>{"9"});
    EXPECT_FALSE(sounds[9]->IsValid());
    EXPECT_EQ(Manager().ActiveSounds().size(), 10u);
    EXPECT_TRUE(IsLive(sounds[0]) && IsLive(eleventh));
}

TEST_F(SoundManagerTest, LimiterOneReplacesTheKeysPreviousSound) {
    // The last argument is the limit of sounds for this key. With 1, a second Play queues the
    // first sound although the cap of ten is far off.
    Manager().AddSound("pop", engine::audio::AudioClip::Load("Sounds/tone_a4"), false, 1);
    const AudioHandle first = Manager().Play("pop");
    const AudioHandle second = Manager().Play("pop");
    EXPECT_TRUE(IsQueued(first));
    EXPECT_FALSE(IsQueued(second));
    world.Step();
    EXPECT_FALSE(IsLive(first));
    EXPECT_TRUE(IsLive(second));
}

TEST_F(SoundManagerTest, AddSoundKeepsAnExistingConfigUnlessAskedButAlwaysSetsAPositiveLimit) {
    auto original = AddKey("hit");
    auto other = std::make_shared<SoundConfig>();
    // The config and the limit are handled apart: without the overwrite flag the original config
    // stays, yet the limit of 3 is taken.
    Manager().AddSound("hit", other, false, 3);
    EXPECT_EQ(Manager().Config("hit"), original);
    EXPECT_EQ(Manager().SoundLimit("hit"), 3);
    // The reverse case: the config is replaced, while the 0 is not stored as a limit.
    Manager().AddSound("hit", other, true, 0);
    EXPECT_EQ(Manager().Config("hit"), other);
    EXPECT_EQ(Manager().SoundLimit("hit"), 3) << "a limiter of 0 leaves the limit";
}

TEST_F(SoundManagerTest, AMissingKeyWithTheSilenceSwitchGivesNothingButHasStoppedTheNewest) {
    Manager().silenceNoSoundExceptions = true;
    AddKey("loop", "Sounds/tone_a4", SoundType::Common, true);
    AudioHandle last;
    // Ends with last holding the tenth and newest sound, the one the cap picks.
    for (int i = 0; i < 10; ++i) last = Manager().Play("loop");
    // Room is made before the key is looked up, so even a Play that returns null costs the newest
    // live sound its place.
    EXPECT_EQ(Manager().Play("missing"), nullptr);
    EXPECT_TRUE(IsQueued(last));
}

TEST_F(SoundManagerTest, MissingKeysAndClipsThrowTheirMessages) {
    AddKey("empty", "");
    auto addressable = AddKey("later", "");
    addressable->isAddressableAsset = true;
    // Naming an addressable clip is not enough: until it is loaded, the config counts as having no
    // sound.
    addressable->addressableClip = "Sounds/tone_a4";  // not loaded yet
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"nothing", "Sound with key nothing not found"},
        {"empty", "SoundConfig with key empty has no sound"},
        {"later", "SoundConfig with key later has no sound"},
    };
    for (const auto& [key, message] : cases) {
        try {
            Manager().Play(key);
            // Reached only when Play returned normally. The failure is not fatal, so the remaining
            // keys are still tried.
            ADD_FAILURE() << key << " did not throw";
        } catch (const engine::Exception& e) {
            EXPECT_EQ(e.Message(), message);
            // Only the unknown key gives KeyNotFoundException; a known key without a clip gives
            // NullReferenceException.
            EXPECT_STREQ(e.KindName(), key == "nothing" ? "KeyNotFoundException" : "NullReferenceException");
        }
    }
    // A Play that throws must not leave a half-made sound in the live list.
    EXPECT_TRUE(Manager().ActiveSounds().empty());
    Manager().silenceNoSoundExceptions = true;
    // With the switch on, a known key without a clip still yields a handle, unlike an unknown key,
    // which yields null.
    const AudioHandle silent = Manager().Play("empty");
    ASSERT_NE(silent, nullptr) << "a clipless sound is still made";
    EXPECT_EQ(W(silent).Source()->Clip(), nullptr);
}

TEST_F(SoundManagerTest, AnInstantiatedSoundIsNeverLive) {
    AddKey("hit");
    const AudioHandle made = Manager().InstantiateSound("hit", {1.f, 2.f, 3.f}, {});
    EXPECT_FALSE(W(made).Source()->IsPlaying());
    EXPECT_EQ(W(made).GetTransform().Position(), engine::Vector3(1.f, 2.f, 3.f));
    // Playing by handle starts the source but does not put the sound in the live list, so Stop
    // below returns false and StopAll leaves it running.
    Manager().Play(made);
    EXPECT_FALSE(Manager().Stop(made));
    Manager().StopAll();
    // The passes in these steps must not destroy the sound either; it stays valid because they
    // deal with live sounds only.
    world.Step(3);
    EXPECT_TRUE(made->IsValid());
    EXPECT_TRUE(W(made).Source()->IsPlaying());
}

TEST_F(SoundManagerTest, FinishedAndStoppedSoundsBothCallBackAndAreDestroyed) {
    AddKey("tone");  // 0.5 s
    AddKey("loop", "Sounds/tone_a4", SoundType::Common, true);
    int calls = 0;
    // The callback captures tone by reference while tone is still being initialised. That works
    // because it runs in a later step, when tone already has its value.
    const AudioHandle tone = Manager().Play("tone", [&](const AudioHandle& h) {
        EXPECT_EQ(h, tone);
        ++calls;
    });
    const AudioHandle loop = Manager().Play("loop", [&](const AudioHandle&) { ++calls; });
    // Four steps of 0.1 s reach 0.4 s, short of the clip's 0.5 s; the two steps after that reach
    // 0.6 s and end it.
    world.Step(4, 0.1f);
    EXPECT_TRUE(IsLive(tone));
    EXPECT_EQ(calls, 0);
    world.Step(2, 0.1f);
    EXPECT_FALSE(IsLive(tone));
    EXPECT_EQ(calls, 1);
    // Stop returns true for a live sound but only queues it; the second callback comes with the
    // next step.
    EXPECT_TRUE(Manager().Stop(loop));
    world.Step();
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(loop->IsValid());
    EXPECT_EQ(loop->Source(), nullptr) << "a kept handle reads a gone sound";
}

TEST_F(SoundManagerTest, AStopAskedForInAFinishCallbackIsKeptForTheNextPass) {
    AddKey("loop", "Sounds/tone_a4", SoundType::Common, true);
    const AudioHandle other = Manager().Play("loop");
    // This callback runs in the middle of a pass and adds to the queue being worked on. The new
    // request must neither be lost nor handled in the same pass, so other is still queued after
    // one step and gone after two.
    const AudioHandle first = Manager().Play("loop", [&](const AudioHandle&) { EXPECT_TRUE(Manager().Stop(other)); });
    Manager().Stop(first);
    world.Step();
    EXPECT_TRUE(IsQueued(other));
    world.Step();
    EXPECT_FALSE(other->IsValid());
}

TEST_F(SoundManagerTest, AClipShorterThanAFrameIsRemoved) {
    AddKey("click", "Sounds/click");  // 8 ms
    bool finished = false;
    // The clip can start and end between two passes, so removal must not depend on a pass having
    // seen it playing.
    const AudioHandle click = Manager().Play("click", [&](const AudioHandle&) { finished = true; });
    world.Step(3);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(click->IsValid());
}

TEST_F(SoundManagerTest, SwitchesMuteTheirCategoryAndBlockingReadsBothOff) {
    AddKey("fx");
    AddKey("music", "Sounds/tone_a4", SoundType::Music, true);
    const AudioHandle fx = Manager().Play("fx");
    const AudioHandle music = Manager().Play("music");
    // Only fx is affected: AddKey was given the Music type for the other key, and the two
    // categories are muted apart.
    Manager().SetIsSoundEnabled(false);
    EXPECT_TRUE(fx->IsMuted());
    EXPECT_FALSE(music->IsMuted());
    Manager().SetIsSoundEnabled(true);
    Manager().SetIsMusicEnabled(false);
    EXPECT_FALSE(fx->IsMuted());
    EXPECT_TRUE(music->IsMuted());
    Manager().SetIsMusicEnabled(true);
    // A block makes both switches read off without changing what was set, so releasing it with the
    // same reason unmutes both sounds with no switch set again.
    Manager().SetBlocked(true, "ad");
    EXPECT_FALSE(Manager().IsSoundEnabled());
    EXPECT_FALSE(Manager().IsMusicEnabled());
    EXPECT_TRUE(fx->IsMuted() && music->IsMuted());
    Manager().SetBlocked(false, "ad");
    EXPECT_FALSE(fx->IsMuted() || music->IsMuted());
    Manager().SetIsMutedGlobally(true);
    EXPECT_TRUE(fx->IsMuted() && music->IsMuted());
    Manager().SetIsMutedGlobally(false);
    EXPECT_FALSE(fx->IsMuted() || music->IsMuted());
}

TEST_F(SoundManagerTest, TheSwitchesStartFromTheStatisticsService) {
    // Set before the service is handed over, since the manager takes its starting switches from
    // it.
    statistics->sound = false;
    UseStatistics();
    AddKey("fx");
    EXPECT_FALSE(Manager().IsSoundEnabled());
    EXPECT_TRUE(Manager().IsMusicEnabled());
    EXPECT_TRUE(Manager().Play("fx")->IsMuted()) << "starts muted";
}

// Each row drives one live sound through named mutes and pauses.
TEST_F(SoundManagerTest, NamedReasonsStack) {
    using Step = std::function<void(SoundManager&, const AudioHandle&)>;
    // The steps run in order on one fresh sound; muted and paused are the state expected after the
    // last of them.
    struct Case {
        const char* name;
        std::vector<Step> steps;
        bool muted;
        bool paused;
    };
    // These helpers copy the reason into the step, because the step runs long after the helper has
    // returned.
    auto mute = [](std::string r) { return Step([r](SoundManager& m, const AudioHandle& h) { m.Mute(h, r); }); };
    auto unmute = [](std::string r) { return Step([r](SoundManager& m, const AudioHandle& h) { m.Unmute(h, r); }); };
    auto pause = [](std::string r) { return Step([r](SoundManager& m, const AudioHandle& h) { m.Pause(h, r); }); };
    auto unpause = [](std::string r) { return Step([r](SoundManager& m, const AudioHandle& h) { m.Unpause(h, r); }); };
    auto effects = [](bool on) { return Step([on](SoundManager& m, const AudioHandle&) { m.SetIsSoundEnabled(on); }); };
    // Reasons behave as a set: A and B less A leaves B, so the sound stays muted, while A given
    // twice is cleared by one unmute. An unmute or unpause without a reason does not clear a named
    // one. A sound is heard only when no reason pends and its switch is on.
    const std::vector<Case> cases = {
        {"mute A, B, unmute A", {mute("A"), mute("B"), unmute("A")}, true, false},
        {"then unmute B", {mute("A"), mute("B"), unmute("A"), unmute("B")}, false, false},
        {"mute A twice, unmute A once", {mute("A"), mute("A"), unmute("A")}, false, false},
        {"unmute without reason while A pends", {mute("A"), unmute("")}, true, false},
        {"unmute never beats the switch", {effects(false), mute("A"), unmute("A")}, true, false},
        {"pause A, unpause without reason", {pause("A"), unpause("")}, false, true},
        {"pause and unpause without reason", {pause(""), unpause("")}, false, false},
        {"personal-data mute survives the effects switch",
         {effects(false), mute("GameStopperOnPersonalDataDeleting"), effects(true)},
         true,
         false},
    };
    AddKey("loop", "Sounds/tone_a4", SoundType::Common, true);
    for (const Case& c : cases) {
        // A row may leave the effects switch off, which would mute the next row's sound from the
        // start.
        Manager().SetIsSoundEnabled(true);
        const AudioHandle sound = Manager().Play("loop");
        for (const Step& step : c.steps) step(Manager(), sound);
        EXPECT_EQ(sound->IsMuted(), c.muted) << c.name;
        EXPECT_EQ(W(sound).Source()->IsPaused(), c.paused) << c.name;
        // Stopping and stepping destroys the sound, so the rows do not pile up towards the cap of
        // ten.
        Manager().Stop(sound);
        world.Step();
    }
}

TEST_F(SoundManagerTest, ASoundStartedWhileBlockedIsUnmutedByTheUnblock) {
    AddKey("fx");
    // The block comes first, so the sound is created muted. The release must reach a sound that
    // did not exist when the block was set.
    Manager().SetBlocked(true, "Modules.Advertising.AdvertisingManager");
    const AudioHandle fx = Manager().Play("fx");
    EXPECT_TRUE(fx->IsMuted());
    Manager().SetBlocked(false, "Modules.Advertising.AdvertisingManager");
    EXPECT_FALSE(fx->IsMuted());
}

TEST_F(SoundManagerTest, OperationsOnAllSoundsLeaveInstantiatedOnesAlone) {
    AddKey("loop", "Sounds/tone_a4", SoundType::Common, true);
    const AudioHandle live = Manager().Play("loop");
    const AudioHandle made = Manager().InstantiateSound("loop", {}, {});
    // Started so that both sources are playing, and a pause wrongly applied to this one would
    // show.
    Manager().Play(made);
    Manager().PauseAll("menu");
    Manager().MuteAll("menu");
    EXPECT_TRUE(W(live).Source()->IsPaused() && live->IsMuted());
    EXPECT_FALSE(W(made).Source()->IsPaused() || made->IsMuted());
    Manager().UnpauseAll("menu");
    Manager().UnmuteAll("menu");
    EXPECT_FALSE(W(live).Source()->IsPaused() || live->IsMuted());
}

TEST_F(SoundManagerTest, AForeignOrEmptyHandleIsIgnored) {
    // A handle of a type the manager did not create. It claims to be valid yet has no source, so a
    // check of IsValid alone would let it through to a null source.
    struct Foreign : Modules::General::Abstraction::IAudioSourceWrapper {
        bool IsValid() const override { return true; }
        bool IsDone() const override { return false; }
        const FinishCallback& FinishPlayCallback() const override { return callback; }
        engine::audio::AudioSource* Source() const override { return nullptr; }
        float Time() const override { return 0.f; }
        bool IsMuted() const override { return false; }
        void SetIsMuted(bool) override {}
        float Volume() const override { return 1.f; }
        void SetVolume(float) override {}
        bool Loop() const override { return false; }
        void SetLoop(bool) override {}
        // A member, because FinishPlayCallback returns a reference that must outlive the call.
        FinishCallback callback;
    };
    auto foreign = std::make_shared<Foreign>();
    // Runs the same calls with a null handle and the foreign one. Apart from Stop, which must
    // return false, they have no result to compare, so the check is that they return without a
    // crash or a throw and add nothing to the live list.
    for (const AudioHandle& h : {AudioHandle(), AudioHandle(foreign)}) {
        EXPECT_FALSE(Manager().Stop(h));
        Manager().Pause(h, "A");
        Manager().Mute(h, "A");
        Manager().Play(h);
        Manager().PlaySoundWithFade(h, 1.f, 1.f, {});
        Manager().StopSoundWithFade(h, 1.f, {});
    }
    EXPECT_TRUE(Manager().ActiveSounds().empty());
}

}  // namespace
}  // namespace audiotest
