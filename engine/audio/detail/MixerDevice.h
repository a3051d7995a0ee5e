#pragma once
// The process's one SDL2_mixer device. It opens on first use: on the system's device when there is
// one, else on SDL's dummy driver, which only serves decoding (nothing is heard and the null output
// plays instead). Every clip is decoded to the device's fixed format.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/detail/VoiceMixer.h"

struct Mix_Chunk;

namespace engine::audio::detail {

// Decoded samples of one clip in the device's format; frees its chunk when the last holder lets go
// (an output holds it while a channel plays it, so a playing chunk is never freed).
class PcmData {
public:
    explicit PcmData(Mix_Chunk* chunk) : chunk_(chunk) {}
    ~PcmData();
    PcmData(const PcmData&) = delete;
    PcmData& operator=(const PcmData&) = delete;

    Mix_Chunk* Chunk() const { return chunk_; }
    // Sample frames at the device's rate.
    int64_t Frames() const;

private:
    Mix_Chunk* chunk_;
};

// The samples of a clip for the engine's mix (they stay alive while the mix holds them).
VoiceSamples SamplesOf(const std::shared_ptr<PcmData>& pcm);

class MixerDevice {
public:
    static constexpr int kFrequency = 44100;
    static constexpr int kChannels = 2;
    static constexpr int kBytesPerFrame = 4;  // 16-bit stereo

    // Opens the device on first use; never closes it (it lives for the process).
    static MixerDevice& Instance();

    bool IsOpen() const { return open_; }
    // A device someone can hear (not SDL's dummy driver).
    bool IsAudible() const { return open_ && audible_; }
    const std::string& DriverName() const { return driver_; }
    const std::string& OpenError() const { return error_; }

    // The bytes of a WAV or OGG file decoded; null with the reason when they are not audio.
    std::shared_ptr<PcmData> Decode(const std::vector<uint8_t>& bytes, std::string& error) const;

private:
    MixerDevice();
    bool TryOpen();

    bool open_ = false;
    bool audible_ = false;
    std::string driver_;
    std::string error_;
};

}  // namespace engine::audio::detail
