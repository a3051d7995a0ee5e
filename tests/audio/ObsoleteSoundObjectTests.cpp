/*
 * Follows single sound objects through starting, pausing, fading, stopping and returning to the
 * pool. Apart from the fader and the native sound, the objects come from the manager's Play, and
 * the tests then move the virtual clock and compare the object's own state with that of its audio
 * source. The two can differ: a stopped object still counts as playing until its fade has run out.
 * Pauses take effect over the following frames, which is why the tests step the world before
 * checking the source.
 */
#include "ObsoleteSoundFixture.h"
#include "audio/Obsolete/NativeSoundObject.h"
#include "audio/Obsolete/SoundFader.h"
#include "audio/Obsolete/ZorvSoundManager.h"
#include "engine/core/base/Time.h"

namespace obsoletesound {
namespace {

using Modules::Obsolete::Sound::NativeSoundObject;
using Modules::Obsolete::Sound::SoundFader;
using Modules::Obsolete::Sound::ZorvSoundManager;

class ObsoleteSoundObject : public ObsoleteSoundTest {
protected:
    // A looping one-variant item started at the origin.
    engine::Ref<SoundObject> PlayLoop(const std::string& name, float fadeOut = 0.f) {
        auto item = AddItem(name, {"Sounds/tone_e5"});
        // Looping keeps the clip's own length out of the timing, so the object ends only for the
        // reason under test.
        item->Loop = SoundLoopMode::LoopSubitem;
        item->MinTimeBetweenPlays = 0.f;
        item->subItems[0]->FadeOut = fadeOut;
        StartClock();
        return Manager().Play(name, engine::Vector3::Zero());
    }
};

TEST(ObsoleteSoundFader, RampsFromTheRunningValue) {
    SoundFader fader;
    EXPECT_FLOAT_EQ(fader.Fade(), 1.f);
    fader.FadeOut(1.f);
    // The test sets the elapsed time by hand instead of running a clock: a quarter of a 1 s fade
    // from 1 to 0 leaves 0.75.
    fader.Elapsed = 0.25f;
    EXPECT_FLOAT_EQ(fader.Fade(), 0.75f);
    EXPECT_TRUE(fader.IsFading());
    fader.FadeIn(0.5f);  // starts where the fade-out had got to
    EXPECT_FLOAT_EQ(fader.initialValue, 0.75f);
    // Well past the 0.5 s duration, the value must stop at its target and not overshoot.
    fader.Elapsed = 2.f;
    EXPECT_FLOAT_EQ(fader.Fade(), 1.f);
    EXPECT_FALSE(fader.IsFading());
    fader.FadeOut(0.f);
    EXPECT_FLOAT_EQ(fader.Fade(), 0.f) << "no duration: the target";
    fader.Reset();
    EXPECT_FLOAT_EQ(fader.Fade(), 1.f);
}

TEST_F(ObsoleteSoundObject, ResumesOnlyOnceEveryPauseSourceIsLifted) {
    const engine::Ref<SoundObject> sound = PlayLoop("loop");
    ASSERT_TRUE(sound);
    sound->Pause(true, "A", 0.f);
    sound->Pause(true, "B", 0.f);
    // Sources are kept by name and not counted, so giving B twice still needs only one lift.
    sound->Pause(true, "B", 0.f);  // a set: once is enough to lift it
    world.Step(2);
    EXPECT_TRUE(sound->IsPaused());
    EXPECT_TRUE(SourceOf(sound.Get())->IsPaused());
    sound->Pause(false, "A", 0.f);
    // Lifting a name that was never given must not cancel another one; B still holds the sound
    // after this.
    sound->Pause(false, "C", 0.f);  // never given
    world.Step(2);
    EXPECT_TRUE(sound->IsPaused());
    sound->Pause(false, "B", 0.f);
    world.Step(2);
    EXPECT_FALSE(sound->IsPaused());
    EXPECT_TRUE(SourceOf(sound.Get())->IsPlaying());
    // The volume is back at full, so no fade from pausing or resuming is left behind.
    EXPECT_FLOAT_EQ(SourceOf(sound.Get())->Volume(), 1.f);
}

TEST_F(ObsoleteSoundObject, AStopWithAFadeStaysAudibleUntilTheFadeEnds) {
    const engine::Ref<SoundObject> sound = PlayLoop("loop");
    sound->Stop(0.5f);
    world.Advance(0.25);
    ASSERT_TRUE(sound);
    EXPECT_TRUE(sound->IsPlaying());
    EXPECT_TRUE(SourceOf(sound.Get())->IsPlaying());
    // Halfway through the 0.5 s fade the volume should be near 0.5. The wide bounds leave room for
    // the fade moving in whole frames.
    const float halfway = SourceOf(sound.Get())->Volume();
    EXPECT_GT(halfway, 0.3f);
    EXPECT_LT(halfway, 0.7f);
    world.Advance(0.2);
    EXPECT_TRUE(sound->IsPlaying());
    EXPECT_LT(SourceOf(sound.Get())->Volume(), halfway);
    // The time since the stop is now 0.55 s, just past the fade; at the previous check it was 0.45
    // s.
    world.Advance(0.1);
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_FALSE(sound->GetSceneObject().ActiveSelf()) << "back in the pool";
    sound->Stop(0.f);  // once only
    EXPECT_FALSE(sound->IsPlaying());
}

TEST_F(ObsoleteSoundObject, AStopWhilePausedEndsAtOnce) {
    const engine::Ref<SoundObject> sound = PlayLoop("loop");
    sound->Pause(true, "menu", 0.f);
    world.Step(2);
    // A paused sound is already silent, so the 0.5 s fade is skipped and the checks below hold
    // without a step.
    sound->Stop(0.5f);
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_FALSE(sound->IsPaused());
    sound->Pause(false, "menu", 0.f);  // ignored once stopped
    world.Step();
    EXPECT_FALSE(sound->IsPlaying());
}

TEST_F(ObsoleteSoundObject, AnOverlapStartsTheNextPlayAndFadesItselfOut) {
    auto item = AddItem("waves", {"Sounds/tone_e5"});
    item->Loop = SoundLoopMode::LoopSubitem;
    // The next play starts 2 s into the current one. So there is one object at 1.9 s and two at
    // 2.1 s, and at 2.7 s one again, because the first faded from about 2.0 to 2.5 s.
    item->OverlapTime = 2.f;
    item->subItems[0]->FadeOut = 0.5f;
    StartClock();
    const engine::Ref<SoundObject> first = Manager().Play("waves", engine::Vector3::Zero());
    world.Advance(1.9);
    EXPECT_EQ(Manager().GetPlayingAudioObjects("waves", false).size(), 1u);
    world.Advance(0.2);
    const auto both = Manager().GetPlayingAudioObjects("waves", false);
    ASSERT_EQ(both.size(), 2u) << "the next play has started";
    // Stopped means that the stop has been asked for; the object still appears among the playing
    // ones while it fades.
    EXPECT_TRUE(first->IsStopped());
    EXPECT_TRUE(first->fader.IsFading());
    world.Advance(0.6);
    const auto next = Manager().GetPlayingAudioObjects("waves", false);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_NE(next[0], first.Get());
    EXPECT_FALSE(first->IsPlaying());
}

TEST_F(ObsoleteSoundObject, PitchAndPanReachTheSource) {
    auto item = AddItem("high", {"Sounds/tone_a4"});
    // Twelve semitones are one octave, which doubles the playback rate.
    item->subItems[0]->PitchShift = 12.f;
    item->subItems[0]->Pan2D = -0.5f;
    StartClock();
    SoundObject* sound = Manager().Play("high", engine::Vector3::Zero());
    ASSERT_NE(sound, nullptr);
    EXPECT_FLOAT_EQ(sound->pitch, 2.f);
    EXPECT_FLOAT_EQ(SourceOf(sound)->Pitch(), 2.f);
    EXPECT_FLOAT_EQ(SourceOf(sound)->PanStereo(), -0.5f);
    EXPECT_EQ(sound->GetSceneObject().Name(), "SoundObject:tone_a4");
    EXPECT_EQ(sound->GetTransform().Parent(), &Manager().GetTransform()) << "under the manager without a parent";
}

TEST_F(ObsoleteSoundObject, APlayingDurationEndsALoopingObject) {
    // Set on the blueprint before the manager makes objects from it, so the played object carries
    // the duration. It ends the sound between 0.15 s and 0.25 s although the item loops.
    simpleTemplate->GetComponent<SoundObject>()->playingDuration = 0.2f;
    const engine::Ref<SoundObject> sound = PlayLoop("loop");
    world.Advance(0.15);
    EXPECT_TRUE(sound->IsPlaying());
    world.Advance(0.1);
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_FALSE(sound->GetSceneObject().ActiveSelf());
}

TEST_F(ObsoleteSoundObject, ADelayedStartWaitsInRealTime) {
    auto item = AddItem("late", {"Sounds/tone_a4"});
    // The delays of the item and its variant add up to 0.5 s: nothing has started at 0.4 s, and
    // the clip has at 0.55 s.
    item->Delay = 0.3f;
    item->subItems[0]->Delay = 0.2f;
    StartClock();
    // The time scale is global, and a failing ASSERT returns from the test early, so a destructor
    // puts it back.
    struct Frozen {
        Frozen() { engine::Time::SetTimeScale(0.f); }
        ~Frozen() { engine::Time::SetTimeScale(1.f); }
    } frozen;
    const engine::Ref<SoundObject> sound = Manager().Play("late", engine::Vector3::Zero());
    world.Advance(0.4);
    ASSERT_TRUE(sound) << "waiting is not finishing";
    EXPECT_TRUE(sound->IsStarting());
    EXPECT_TRUE(output->StartedClips().empty());
    world.Advance(0.15);
    EXPECT_EQ(output->StartedClips(), (std::vector<std::string>{"tone_a4"}));
    EXPECT_TRUE(SourceOf(sound.Get())->IsPlaying());
}

TEST_F(ObsoleteSoundObject, APooledObjectStartsEachPlayAfresh) {
    auto item = AddItem("tap", {"Sounds/tone_a4"});
    item->MinTimeBetweenPlays = 0.f;
    StartClock();
    const engine::Ref<SoundObject> first = Manager().Play("tap", engine::Vector3::Zero());
    first->Stop(0.4f);  // its fade routine must not reach the next play
    // Sends the object back to the pool while its 0.4 s fade is still running.
    first->DestroyAudioObject();
    world.Step();
    const engine::Ref<SoundObject> again = Manager().Play("tap", engine::Vector3::Zero());
    ASSERT_EQ(again, first) << "the pool hands the same object out again";
    EXPECT_FALSE(again->IsStopped());
    // Longer than the old fade, so a routine left over from the first play would have stopped this
    // one by now.
    world.Advance(0.45);
    EXPECT_TRUE(again->IsPlaying()) << "no late stop from the previous play";
    EXPECT_TRUE(SourceOf(again.Get())->IsPlaying());
    again->Stop(0.f);
    EXPECT_FALSE(again->IsPlaying()) << "a reused object can be stopped again";
}

TEST_F(ObsoleteSoundObject, ANativeSoundEndsWithTheEnginesReport) {
    auto sub = std::make_shared<SoundSubItem>();
    sub->clipref.SetAssetGUID("c0ffee");
    // Built by hand, without the manager or its pool, so the test drives the native object
    // directly.
    auto& object = engine::scene::SceneObject::Create("Native");
    auto& native = object.AddComponent<NativeSoundObject>();
    native.ApplySubItem(sub);
    bool stopped = false;
    native.onStopCallback = [&] { stopped = true; };
    native.Play(0.f, 0.f);
    EXPECT_TRUE(ZorvSoundManager::IsInitialized());
    EXPECT_EQ(ZorvSoundManager::SourceCount(), ZorvSoundManager::SOURCE_AMOUNT);
    // A copy, because the identifier is needed after the object has finished and its entry is
    // gone.
    const std::string uid = native.uniqueID;
    // The counter after the asset's identifier tells apart several plays of the same asset.
    EXPECT_EQ(uid, "c0ffee__" + std::to_string(NativeSoundObject::GlobalCounter()));
    EXPECT_EQ(NativeSoundObject::Find(uid), &native);
    world.Step(3);
    EXPECT_TRUE(native.IsPlaying()) << "the native engine plays until it reports";
    // A report carrying another identifier must not end this sound.
    ZorvSoundManager::ReportStoppedSound("someone_else");
    EXPECT_FALSE(stopped);
    ZorvSoundManager::ReportStoppedSound(uid);
    EXPECT_TRUE(stopped);
    // The callback ran inside the report itself, whereas the lookup is checked only after a frame
    // has passed.
    world.Step();
    EXPECT_EQ(NativeSoundObject::Find(uid), nullptr);
    ZorvSoundManager::ReportError("device lost");
    EXPECT_TRUE(log->Contains("device lost"));
}

}  // namespace
}  // namespace obsoletesound
