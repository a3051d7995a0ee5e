#pragma once
// The channel count and sample rate a WAV or OGG file declares, read from its header (decoding
// converts every clip to the device's format, which would hide them).
#include <cstdint>
#include <optional>
#include <vector>

namespace engine::audio::detail {

struct ClipFormat {
    int channels = 0;
    int frequency = 0;
};

// Empty when the bytes start with neither a RIFF/WAVE nor an Ogg Vorbis header.
std::optional<ClipFormat> ReadClipFormat(const std::vector<uint8_t>& bytes);

}  // namespace engine::audio::detail
