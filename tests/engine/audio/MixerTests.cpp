// The engine's own mix: voices resampled at their pitch (a tone at pitch 2 has half the period),
// their ends, loops, pauses and sample lifetimes, and the mix kept in step with the engine's clock.
#include <cmath>
#include <vector>

#include "AudioTestSupport.h"
#include "engine/audio/detail/MixerDevice.h"
#include "engine/audio/detail/VoiceMixer.h"

namespace audio_test {
namespace {

using detail::MixerDevice;
using detail::VoiceMixer;
using detail::VoiceSamples;

VoiceSamples SamplesOf(const AudioClip& clip) {
    return detail::SamplesOf(clip.Pcm());
}

// A ramp 0, 1, 2, ... on both sides, so the position a frame was read from is its value.
std::shared_ptr<std::vector<int16_t>> Ramp(int frames) {
    auto v = std::make_shared<std::vector<int16_t>>();
    for (int i = 0; i < frames; ++i) v->insert(v->end(), {static_cast<int16_t>(i), static_cast<int16_t>(i)});
    return v;
}

VoiceSamples SamplesOf(const std::shared_ptr<std::vector<int16_t>>& v) {
    return {v, v->data(), static_cast<int64_t>(v->size() / 2)};
}

std::vector<int16_t> Mix(VoiceMixer& mixer, int frames) {
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2, 0);
    mixer.MixInto(out.data(), frames);
    return out;
}

// Mean period in frames of the left side, from its rising zero crossings.
double Period(const std::vector<int16_t>& stereo) {
    std::vector<size_t> rises;
    for (size_t f = 1; f < stereo.size() / 2; ++f)
        if (stereo[(f - 1) * 2] < 0 && stereo[f * 2] >= 0) rises.push_back(f);
    if (rises.size() < 2) return 0.0;
    return static_cast<double>(rises.back() - rises.front()) / static_cast<double>(rises.size() - 1);
}

TEST_F(AudioTest, AToneAtAPitchIsHeardAtThatRate) {
    auto clip = AudioClip::Load("Sounds/tone_a4");  // 440 Hz
    ASSERT_TRUE(clip && clip->IsLoaded());
    const double period = MixerDevice::kFrequency / 440.0;
    for (float pitch : {1.f, 2.f, 0.5f, 1.5f}) {
        VoiceMixer mixer;
        mixer.Start(1, SamplesOf(*clip), 441.0, false, {1.f, 0.f, pitch});  // past the fade-in
        EXPECT_NEAR(Period(Mix(mixer, 4410)), period / pitch, period / pitch * 0.01) << "pitch " << pitch;
    }
    // Semitones as the sound libraries give them: 12 up is an octave.
    VoiceMixer mixer;
    mixer.Start(1, SamplesOf(*clip), 441.0, false, {1.f, 0.f, std::pow(2.f, 12.f / 12.f)});
    EXPECT_NEAR(Period(Mix(mixer, 4410)), period / 2, period * 0.01);
}

TEST_F(AudioTest, AVoiceReadsItsSamplesAtItsPitchAndEndsOrWraps) {
    auto ramp = Ramp(100);
    VoiceMixer mixer;
    mixer.Start(1, SamplesOf(ramp), 0.0, false, {1.f, 0.f, 2.f});
    auto out = Mix(mixer, 60);
    EXPECT_EQ(out[2 * 10], 20) << "every second frame";
    EXPECT_EQ(out[2 * 49], 98);
    EXPECT_EQ(out[2 * 50], 0) << "ended after half as many frames";
    EXPECT_EQ(mixer.SoundingCount(), 0u);

    mixer.Start(2, SamplesOf(ramp), 90.0, true, {1.f, 0.f, 0.5f});
    out = Mix(mixer, 30);
    EXPECT_EQ(out[2 * 1], 91) << "halfway between 90 and 91, rounded";
    EXPECT_EQ(out[2 * 20], 0) << "a loop wraps to its start";
    EXPECT_EQ(out[2 * 19], 50) << "between the last frame and the first";
    EXPECT_EQ(mixer.SoundingCount(), 1u);
}

TEST_F(AudioTest, TheMixPausesPansSaturatesAndLetsGoOfStoppedSamples) {
    auto ramp = Ramp(100);
    VoiceMixer mixer;
    mixer.Start(1, SamplesOf(ramp), 10.0, false, {0.5f, -1.f, 1.f});
    auto out = Mix(mixer, 1);
    EXPECT_EQ(out[0], 5) << "half volume on the left";
    EXPECT_EQ(out[1], 0) << "nothing on the right";
    mixer.Pause(1);
    EXPECT_EQ(Mix(mixer, 5)[0], 0);
    mixer.Resume(1);
    EXPECT_EQ(Mix(mixer, 1)[0], 6) << "resumed where it paused (frame 11, halved and rounded)";

    auto loud = std::make_shared<std::vector<int16_t>>(20, int16_t{30000});
    mixer.Start(2, SamplesOf(loud), 0.0, true, {});
    mixer.Start(3, SamplesOf(loud), 0.0, true, {});
    EXPECT_EQ(Mix(mixer, 1)[1], 32767) << "saturates instead of wrapping";

    EXPECT_GT(loud.use_count(), 1);
    mixer.Stop(2);
    mixer.Stop(3);
    EXPECT_EQ(loud.use_count(), 1) << "stopped voices hold no samples";
}

// An output that mixes what the system plays, as the device's stream would, a frame's worth at a time.
class MixingOutput final : public IAudioOutput {
public:
    void SetChannelCount(int) override {}
    void Start(VoiceId voice, const AudioClip& clip, double offset, bool loop, const VoiceMix& mix) override {
        mixer.Start(voice, SamplesOf(clip), offset * MixerDevice::kFrequency, loop, mix);
    }
    void Stop(VoiceId voice) override { mixer.Stop(voice); }
    void Pause(VoiceId voice) override { mixer.Pause(voice); }
    void Resume(VoiceId voice) override { mixer.Resume(voice); }
    void SetMix(VoiceId voice, const VoiceMix& mix) override { mixer.SetMix(voice, mix); }
    VoiceMixer mixer;
};

TEST_F(AudioTest, TheEnginesClockOfASoundKeepsInStepWithWhatIsHeard) {
    auto mixing = std::make_shared<MixingOutput>();
    AudioSystem::Current().SetOutput(mixing);
    auto& source = Source("Sounds/tone_a4");  // 0.5 s
    source.SetPitch(2.f);
    source.Play();
    const int perFrame = MixerDevice::kFrequency / 100;
    int heardFrames = 0;
    for (int frame = 0; frame < 40 && source.IsPlaying(); ++frame) {
        if (mixing->mixer.SoundingCount() > 0) heardFrames += perFrame;
        Mix(mixing->mixer, perFrame);
        world.Step(1, 0.01f);
    }
    EXPECT_TRUE(source.IsFinished());
    EXPECT_NEAR(heardFrames, MixerDevice::kFrequency / 4, perFrame) << "a quarter second at pitch 2";
    EXPECT_EQ(mixing->mixer.SoundingCount(), 0u);
}

}  // namespace
}  // namespace audio_test
