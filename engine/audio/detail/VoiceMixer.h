#pragma once
// The engine's own mix of its voices into the device's stream (16-bit stereo, interleaved): each
// voice is read at its pitch (a playback-rate factor, linearly interpolated), scaled by its volume
// and pan, and added with saturation. The audio thread calls MixInto; everything else is called
// from the main thread. A stopped voice lets go of its samples before Stop returns.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "engine/audio/AudioOutput.h"

namespace engine::audio::detail {

// Interleaved stereo frames and whatever keeps them alive.
struct VoiceSamples {
    std::shared_ptr<const void> owner;
    const int16_t* data = nullptr;
    int64_t frames = 0;
};

class VoiceMixer {
public:
    // Starts (or restarts) `voice` at `offsetFrames` into the samples.
    void Start(VoiceId voice, VoiceSamples samples, double offsetFrames, bool loop, const VoiceMix& mix);
    void Stop(VoiceId voice);
    void StopAll();
    void Pause(VoiceId voice);
    void Resume(VoiceId voice);
    void SetMix(VoiceId voice, const VoiceMix& mix);
    // Voices that have samples left to play (a non-looping voice ends at its last frame).
    size_t SoundingCount() const;

    // Adds `frames` stereo frames of every sounding voice to `out`.
    void MixInto(int16_t* out, int frames);

private:
    struct Voice {
        VoiceSamples samples;
        double position = 0.0;  // in source frames
        bool loop = false;
        bool paused = false;
        bool ended = false;
        VoiceMix mix;
    };
    static void MixVoice(Voice& voice, int32_t* acc, int frames);

    mutable std::mutex mutex_;
    std::map<VoiceId, Voice> voices_;
};

}  // namespace engine::audio::detail
