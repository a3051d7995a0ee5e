#pragma once
// The output on the system's device through SDL2_mixer. The engine mixes its voices itself (after
// SDL2_mixer's own channels, which it leaves free): each voice at its volume, stereo pan and pitch,
// resampled so a higher pitch plays faster and higher, in step with the engine's clock of the sound.
// A voice keeps its clip's samples alive until it is stopped.
#include <memory>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/detail/VoiceMixer.h"

namespace engine::audio {

class MixerOutput final : public IAudioOutput {
public:
    MixerOutput();
    // Stops every voice and leaves the device's stream.
    ~MixerOutput() override;
    MixerOutput(const MixerOutput&) = delete;
    MixerOutput& operator=(const MixerOutput&) = delete;

    void SetChannelCount(int count) override;
    void Start(VoiceId voice, const AudioClip& clip, double offsetSeconds, bool loop, const VoiceMix& mix) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetMix(VoiceId voice, const VoiceMix& mix) override;

private:
    static void MixCallback(void* self, unsigned char* stream, int bytes);

    detail::VoiceMixer mixer_;
    bool hooked_ = false;
};

}  // namespace engine::audio
