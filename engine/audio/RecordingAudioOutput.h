#pragma once
// An output for tests: keeps, in order, every voice that started, stopped, paused, resumed or
// changed its mix, with the clip and the volume, and knows which voices are sounding.
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace engine::audio {

class RecordingAudioOutput final : public IAudioOutput {
public:
    enum class Kind { Started, Stopped, Paused, Resumed, Mixed };
    struct Entry {
        Kind kind;
        VoiceId voice;
        std::string clip;
        float volume;
        float pan;
        bool loop;
        double offset;
    };

    void SetChannelCount(int count) override { channels_ = count; }
    void Start(VoiceId voice, const AudioClip& clip, double offsetSeconds, bool loop, const VoiceMix& mix) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetMix(VoiceId voice, const VoiceMix& mix) override;

    const std::vector<Entry>& Entries() const { return entries_; }
    std::vector<Entry> EntriesOf(Kind kind) const;
    // Clip names of the started voices, in order.
    std::vector<std::string> StartedClips() const;
    // Started and neither stopped nor paused.
    bool IsSounding(VoiceId voice) const;
    size_t SoundingCount() const;
    // The voice's latest volume (0 when it never started).
    float VolumeOf(VoiceId voice) const;
    int ChannelCount() const { return channels_; }
    void Clear() { entries_.clear(); }

private:
    struct Live {
        std::string clip;
        VoiceMix mix;
        bool paused = false;
    };
    void Add(Kind kind, VoiceId voice, bool loop = false, double offset = 0.0);

    std::vector<Entry> entries_;
    std::map<VoiceId, Live> live_;
    int channels_ = 0;
};

}  // namespace engine::audio
