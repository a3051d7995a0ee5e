#pragma once
// The channel count, sample rate and length a WAV or OGG file declares, read from its header
// (decoding converts every clip to the device's format, which would hide them, and is slow).
#include <cstdint>
#include <optional>
#include <vector>

namespace engine::audio::detail {

struct ClipFormat {
    int channels = 0;
    int frequency = 0;
    // Sample frames at `frequency` as the file states them; -1 when only decoding can tell (a WAV
    // that is not plain PCM, an Ogg stream without a final granule position).
    int64_t frames = -1;
};

// Empty when the bytes start with neither a RIFF/WAVE nor an Ogg Vorbis header.
std::optional<ClipFormat> ReadClipFormat(const std::vector<uint8_t>& bytes);

}  // namespace engine::audio::detail
