#pragma once
// The run's audio: the live sources and listeners, the mixer groups, the voices that sound and the
// output they sound on. Once a frame (after the main-thread queue, so a clip that finished loading
// there starts in the same frame) it advances every live source by the unscaled frame time and
// pushes changed mixes to the output. A voice is one clip playing on one channel; when every
// channel is busy the least important voice (highest priority number, newest among equals) is
// dropped with a log line, the new one itself when it is no more important.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/core/base/FrameHooks.h"
#include "engine/scene/Ref.h"

namespace engine::audio {

class AudioClip;
class AudioListener;
class AudioSource;

class AudioSystem {
public:
    static constexpr int kDefaultChannelCount = 32;

    // The output is SDL2_mixer on the system's device, or the null output when there is none
    // (or SDL_AUDIODRIVER=dummy).
    AudioSystem();
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static AudioSystem& Current();
    static AudioSystem* TryCurrent();

    // Moves every voice to the new output at its current position; null installs the null output.
    void SetOutput(std::shared_ptr<IAudioOutput> output);
    IAudioOutput& Output() const { return *output_; }
    // Whether the output is a device someone can hear.
    bool IsAudible() const { return audible_; }

    int ChannelCount() const { return channels_; }
    // At least 1; voices over a smaller count are dropped, least important first.
    void SetChannelCount(int count);
    size_t VoiceCount() const { return voices_.size(); }

    void SetGroupVolume(std::string_view group, float volume);
    float GroupVolume(std::string_view group) const;

    AudioListener* Listener() const;

    // --- For sources, listeners and clips ---
    // 0 when the voice was dropped for want of a channel.
    VoiceId StartVoice(AudioSource& source, const std::shared_ptr<AudioClip>& clip, int priority, double offset,
                       bool loop, const VoiceMix& mix);
    void StopVoice(VoiceId voice);
    void PauseVoice(VoiceId voice);
    void ResumeVoice(VoiceId voice);
    void SetMix(VoiceId voice, const VoiceMix& mix);
    // Every voice playing the clip stops (its samples are about to be freed).
    void StopVoicesOf(const AudioClip& clip);
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    void Register(AudioListener& listener);
    void Unregister(AudioListener& listener);

private:
    struct Voice {
        Ref<AudioSource> source;
        std::shared_ptr<AudioClip> clip;
        int priority = 128;
        bool loop = false;
        bool paused = false;
        VoiceMix mix;
    };
    void Advance();
    void Drop(VoiceId voice, const char* why);
    // The voice to give up for a new one of `priority`; 0 when the new one should go instead.
    VoiceId Victim(int priority) const;

    std::shared_ptr<IAudioOutput> output_;
    bool audible_ = false;
    std::map<VoiceId, Voice> voices_;
    std::vector<Ref<AudioSource>> sources_;
    std::vector<Ref<AudioListener>> listeners_;
    std::map<std::string, float, std::less<>> groups_;
    VoiceId nextVoice_ = 1;
    int channels_ = kDefaultChannelCount;
    HookId hook_ = 0;
};

}  // namespace engine::audio
