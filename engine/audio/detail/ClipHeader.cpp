#include "engine/audio/detail/ClipHeader.h"

#include <cstring>

namespace engine::audio::detail {

namespace {

uint32_t Le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t Le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

std::optional<ClipFormat> ReadWav(const std::vector<uint8_t>& b) {
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const uint32_t size = Le32(&b[at + 4]);
        if (std::memcmp(&b[at], "fmt ", 4) == 0) {
            if (size < 16 || at + 8 + 16 > b.size()) return std::nullopt;
            return ClipFormat{Le16(&b[at + 10]), static_cast<int>(Le32(&b[at + 12]))};
        }
        if (size > b.size() - at - 8) return std::nullopt;
        at += 8 + size + (size & 1);
    }
    return std::nullopt;
}

std::optional<ClipFormat> ReadOgg(const std::vector<uint8_t>& b) {
    // The first page holds the identification packet: 0x01 "vorbis", version, channels, rate.
    if (b.size() < 27) return std::nullopt;
    const size_t segments = b[26];
    const size_t packet = 27 + segments;
    if (packet + 16 > b.size() || b[packet] != 1 || std::memcmp(&b[packet + 1], "vorbis", 6) != 0) return std::nullopt;
    return ClipFormat{b[packet + 11], static_cast<int>(Le32(&b[packet + 12]))};
}

}  // namespace

std::optional<ClipFormat> ReadClipFormat(const std::vector<uint8_t>& bytes) {
    std::optional<ClipFormat> format;
    if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 && std::memcmp(&bytes[8], "WAVE", 4) == 0)
        format = ReadWav(bytes);
    else if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0)
        format = ReadOgg(bytes);
    if (format && (format->channels <= 0 || format->frequency <= 0)) return std::nullopt;
    return format;
}

}  // namespace engine::audio::detail
