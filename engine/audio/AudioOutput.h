#pragma once
// Where voices sound. The audio system keeps every source's playback state on the engine clock and
// tells the output only what changed: a voice started (a clip from an offset), stopped, paused,
// resumed, or its mix changed. Outputs: SDL2_mixer on the system's device, the null output (no
// device, or SDL_AUDIODRIVER=dummy) and a recording output for tests.
#include <cstdint>

namespace engine::audio {

class AudioClip;

using VoiceId = uint64_t;

// What a voice sounds like now: volume 0..1 after mute, groups and distance; pan -1 (left) .. 1
// (right); pitch as a playback-rate factor.
struct VoiceMix {
    float volume = 1.f;
    float pan = 0.f;
    float pitch = 1.f;
    friend bool operator==(const VoiceMix&, const VoiceMix&) = default;
};

class IAudioOutput {
public:
    virtual ~IAudioOutput() = default;
    // How many voices may sound at once (the system never starts more).
    virtual void SetChannelCount(int count) = 0;
    virtual void Start(VoiceId voice, const AudioClip& clip, double offsetSeconds, bool loop, const VoiceMix& mix) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    virtual void SetMix(VoiceId voice, const VoiceMix& mix) = 0;
};

// No device: voices advance on the engine clock and nothing is heard.
class NullAudioOutput final : public IAudioOutput {
public:
    void SetChannelCount(int) override {}
    void Start(VoiceId, const AudioClip&, double, bool, const VoiceMix&) override {}
    void Stop(VoiceId) override {}
    void Pause(VoiceId) override {}
    void Resume(VoiceId) override {}
    void SetMix(VoiceId, const VoiceMix&) override {}
};

}  // namespace engine::audio
