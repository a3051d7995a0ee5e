/*
 * Plays sources through the audio system and compares two views of the same sound: what the source
 * reports (its time, whether it plays, is paused or has finished) and what the output recorded as
 * started, stopped, paused and resumed voices. Most tests set up a source, call Play, then run
 * frames with world.Step(count, seconds), which moves the source's clock. Some changes are checked
 * straight after the call, such as Stop or disabling a source, others after a further frame, such
 * as a new group volume.
 */
#include "AudioTestSupport.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/base/Time.h"

namespace audio_test {
namespace {

// Reaching the length counts as the end. Four steps of 0.1 s leave the 0.5 s clip at 0.4; the
// fifth brings it to 0.5, and Time falls back to 0 rather than resting at the length.
TEST_F(AudioTest, ANonLoopingClipFinishesAfterItsLengthAndReadsTimeZero) {
    auto& source = Source("Sounds/tone_a4");  // 0.5 s
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.f);
    world.Step(4, 0.1f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.4f, 1e-4);
    EXPECT_FALSE(source.IsFinished());
    world.Step(1, 0.1f);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.IsFinished());
    EXPECT_EQ(source.Time(), 0.f);
    // The natural end reaches the output as a Stopped entry too, although nothing called Stop.
    ASSERT_EQ(output->Entries().size(), 2u);
    EXPECT_EQ(output->Entries()[0].kind, Kind::Started);
    EXPECT_EQ(output->Entries()[1].kind, Kind::Stopped);
    source.Play();
    EXPECT_FALSE(source.IsFinished()) << "Play starts afresh";
}

// One frame of about 16.7 ms jumps past the whole 8 ms clip, so no frame ever sees it halfway. The
// finished state must still be readable after that frame.
TEST_F(AudioTest, AClipShorterThanAFrameIsStillSeenAsFinished) {
    auto& source = Source("Sounds/click");  // 8 ms
    source.Play();
    world.Step(1, 1.f / 60.f);
    EXPECT_TRUE(source.IsFinished());
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.f);
}

TEST_F(AudioTest, ALoopingClipNeverFinishes) {
    auto& source = Source("Sounds/tone_a4");
    source.SetLoop(true);
    source.Play();
    world.Step(23, 0.1f);  // 2.3 s: four and a half loops
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FALSE(source.IsFinished());
    // 2.3 s less four whole loops of 0.5 s leaves 0.3 s into the fifth.
    EXPECT_NEAR(source.Time(), 0.3f, 1e-3);
    // A wrap is not an end: the output gets no Stopped entry at a loop point.
    EXPECT_EQ(output->EntriesOf(Kind::Stopped).size(), 0u);
}

TEST_F(AudioTest, PauseAndUnPauseKeepThePosition) {
    auto& source = Source("Sounds/tone_a4");
    source.Play();
    world.Step(2, 0.1f);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.IsPaused());
    // A full second passes, twice the clip's length, so a clock that ran on during the pause would
    // have ended the sound.
    world.Step(10, 0.1f);
    EXPECT_NEAR(source.Time(), 0.2f, 1e-4);
    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());
    world.Step(2, 0.1f);
    EXPECT_NEAR(source.Time(), 0.4f, 1e-4);
    // Three entries mean that UnPause carries on the paused voice; a restart would show up as a
    // second Started.
    const auto& e = output->Entries();
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[1].kind, Kind::Paused);
    EXPECT_EQ(e[2].kind, Kind::Resumed);
}

// Time is the position in the clip, not the time elapsed: two frames of 0.1 s at pitch 2 give 0.4.
TEST_F(AudioTest, StopRewindsAndPitchScalesTheClock) {
    auto& source = Source("Sounds/tone_e5");  // 1 s
    source.SetPitch(2.f);
    source.Play();
    world.Step(2, 0.1f);
    EXPECT_NEAR(source.Time(), 0.4f, 1e-4);
    engine::Time::SetTimeScale(0.f);  // sounds run on unscaled time
    world.Step(1, 0.1f);
    EXPECT_NEAR(source.Time(), 0.6f, 1e-4);
    // The time scale is global, not a setting of the source, so it is put back here. The failed
    // EXPECT above would not return early, so this runs either way.
    engine::Time::SetTimeScale(1.f);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    // Stop is told apart from a natural end: both rewind to 0, but only the latter sets
    // IsFinished.
    EXPECT_FALSE(source.IsFinished());
    EXPECT_EQ(source.Time(), 0.f);
    EXPECT_EQ(output->SoundingCount(), 0u);
}

TEST_F(AudioTest, OneShotsPlayOverTheClipAndStopWithTheSource) {
    auto& source = Source("Sounds/tone_e5");
    source.SetVolume(0.8f);
    source.Play();
    source.PlayOneShot(AudioClip::Load("Sounds/tone_a4"), 0.5f);
    EXPECT_EQ(output->SoundingCount(), 2u);
    // The one-shot's own scale multiplies the source's volume: 0.5 x 0.8 = 0.4. Index 1 is the
    // one-shot because the clip was started first.
    EXPECT_FLOAT_EQ(output->EntriesOf(Kind::Started)[1].volume, 0.4f);
    world.Step(6, 0.1f);  // the one-shot (0.5 s) ends, the clip (1 s) plays on
    EXPECT_EQ(output->SoundingCount(), 1u);
    EXPECT_NEAR(source.Time(), 0.6f, 1e-4);
    // A fresh one-shot beside the clip gives Stop two voices to end.
    source.PlayOneShot(AudioClip::Load("Sounds/tone_a4"));
    source.Stop();
    EXPECT_EQ(output->SoundingCount(), 0u);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioTest, MixerGroupVolumeAndMuteApplyToTheOutput) {
    auto& source = Source("Sounds/tone_e5");
    source.SetOutputAudioMixerGroup("Music");
    source.SetVolume(0.5f);
    source.SetLoop(true);
    source.Play();
    const VoiceId voice = output->Entries()[0].voice;
    EXPECT_FLOAT_EQ(output->VolumeOf(voice), 0.5f);
    AudioMixer::SetGroupVolume("Music", 0.5f);
    AudioMixer::SetGroupVolume("Effects", 0.1f);  // another group: no effect here
    world.Step();
    // Source and group volumes multiply, 0.5 x 0.5 = 0.25, and the voice already sounding takes
    // the new value after a frame.
    EXPECT_FLOAT_EQ(output->VolumeOf(voice), 0.25f);
    source.SetMute(true);
    world.Step();
    EXPECT_FLOAT_EQ(output->VolumeOf(voice), 0.f);
    EXPECT_TRUE(source.IsPlaying()) << "a muted source plays on";
    {
        engine::CaptureLog log;
        AudioMixer::SetGroupVolume("Music", 7.f);
        EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u);
    }
    // The group stood at 0.5, so reading 1 shows that 7 was logged as an error and clamped, not
    // ignored.
    EXPECT_FLOAT_EQ(AudioMixer::GroupVolume("Music"), 1.f);
    // A group that was never set reads as 1, which leaves a volume unchanged when multiplied.
    EXPECT_FLOAT_EQ(AudioMixer::GroupVolume("Unknown"), 1.f);
}

TEST_F(AudioTest, ASourceWaitsForItsLoadingClipAndPlaysWhenItArrives) {
    auto& source = Source("");
    auto load = AudioClip::LoadAsync("Sounds/tone_a4");
    source.SetClip(load.clip);
    source.Play();
    EXPECT_TRUE(source.IsPlaying()) << "asked to play";
    EXPECT_EQ(output->Entries().size(), 0u);
    world.Step(1, 0.1f);  // the load completes in this frame's main queue; the source starts after it
    ASSERT_EQ(output->StartedClips(), std::vector<std::string>{"tone_a4"});
    // The frame in which the load completes adds nothing to the clock; the first 0.1 s is counted
    // in the next one.
    EXPECT_EQ(source.Time(), 0.f);
    world.Step(1, 0.1f);
    EXPECT_NEAR(source.Time(), 0.1f, 1e-4);
}

// A failed load withdraws the request to play without setting IsFinished, so code waiting for
// IsFinished alone would wait forever here.
TEST_F(AudioTest, ASourceAskedToPlayAFailingClipNeverStarts) {
    engine::CaptureLog log;
    auto& source = Source("");
    auto load = AudioClip::LoadAsync("Sounds/missing");
    source.SetClip(load.clip);
    source.Play();
    world.Step(2, 0.1f);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FALSE(source.IsFinished());
    EXPECT_EQ(output->Entries().size(), 0u);
}

TEST_F(AudioTest, UnloadedSamplesStopTheirVoicesAndNeverPlayAgain) {
    auto& a = Source("Sounds/tone_a4", "A");
    auto& b = Source("Sounds/tone_e5", "B");
    a.Play();
    b.Play();
    // Unloading acts on the clip and ends its voice at once, with no frame in between; the other
    // source has a different clip and plays on.
    a.Clip()->UnloadAudioData();
    EXPECT_EQ(a.Clip()->LoadState(), AudioDataLoadState::Unloaded);
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_TRUE(b.IsPlaying());
    a.Play();
    world.Step();
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_EQ(output->StartedClips(), (std::vector<std::string>{"tone_a4", "tone_e5"}));
}

TEST_F(AudioTest, DestroyingOrDisablingASourceStopsItsChannel) {
    auto& a = Source("Sounds/tone_e5", "A");
    auto& b = Source("Sounds/tone_e5", "B");
    a.Play();
    b.Play();
    // Destroy is checked after a frame, whereas disabling the other source below silences it
    // immediately.
    engine::scene::Runtime::Current().Destroy(&a.GetSceneObject());
    world.Step();
    EXPECT_EQ(output->SoundingCount(), 1u);
    b.SetEnabled(false);
    EXPECT_EQ(output->SoundingCount(), 0u);
    EXPECT_FALSE(b.IsPlaying());
    {
        engine::CaptureLog log;
        // Play on a disabled source logs one warning and opens no voice.
        b.Play();
        EXPECT_EQ(log->Count(engine::LogLevel::Warning), 1u);
    }
    EXPECT_EQ(output->SoundingCount(), 0u);
}

// A lower number is more important. With two channels, the alarm (50) pushes out the chatter (200)
// and leaves the music (0) alone; the whisper (250) ranks below both and gets no channel.
TEST_F(AudioTest, RunningOutOfChannelsDropsTheLeastImportantSound) {
    AudioSystem::Current().SetChannelCount(2);
    auto& music = Source("Sounds/tone_e5", "Music");
    auto& chatter = Source("Sounds/tone_e5", "Chatter");
    auto& alarm = Source("Sounds/tone_e5", "Alarm");
    auto& whisper = Source("Sounds/tone_e5", "Whisper");
    music.SetPriority(0);
    chatter.SetPriority(200);
    alarm.SetPriority(50);
    whisper.SetPriority(250);
    engine::CaptureLog log;
    music.Play();
    chatter.Play();
    alarm.Play();  // takes the chatter's channel
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_FALSE(chatter.IsPlaying());
    EXPECT_TRUE(alarm.IsPlaying());
    whisper.Play();  // less important than everything playing: dropped itself
    EXPECT_FALSE(whisper.IsPlaying());
    EXPECT_EQ(AudioSystem::Current().VoiceCount(), 2u);
    EXPECT_EQ(output->SoundingCount(), 2u);
    // One message for the sound pushed out and one for the sound refused.
    EXPECT_EQ(log->Count(engine::LogLevel::Info), 2u);
    EXPECT_TRUE(log->Contains("priority 200"));
    EXPECT_TRUE(log->Contains("priority 250"));
    world.Step();
    EXPECT_TRUE(music.IsPlaying());
}

}  // namespace
}  // namespace audio_test
