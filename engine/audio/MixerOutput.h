#pragma once
// The output on the system's device through SDL2_mixer: one mixer channel per voice, volume and
// stereo pan per channel. Playback rate is not changed (pitch counts only on the engine clock).
// A channel keeps its clip's samples alive until it is halted.
#include <map>
#include <memory>

#include "engine/audio/AudioOutput.h"

struct Mix_Chunk;

namespace engine::audio {

namespace detail {
class PcmData;
}

class MixerOutput final : public IAudioOutput {
public:
    MixerOutput();
    // Halts every channel it started.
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
    struct Channel {
        int index = -1;
        std::shared_ptr<detail::PcmData> pcm;
        Mix_Chunk* view = nullptr;  // a chunk over the tail when starting past the beginning
    };
    int FreeChannel() const;
    void Release(Channel& channel);

    std::map<VoiceId, Channel> channels_;
    int count_ = 0;
};

}  // namespace engine::audio
