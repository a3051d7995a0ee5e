#include "engine/audio/detail/ClipHeader.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace engine::audio::detail {

namespace {

uint32_t Le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t Le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

std::optional<ClipFormat> ReadWav(const std::vector<uint8_t>& b) {
    std::optional<ClipFormat> format;
    int encoding = 0, blockAlign = 0;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const uint32_t size = Le32(&b[at + 4]);
        if (std::memcmp(&b[at], "fmt ", 4) == 0) {
            if (size < 16 || at + 8 + 16 > b.size()) return std::nullopt;
            format = ClipFormat{Le16(&b[at + 10]), static_cast<int>(Le32(&b[at + 12]))};
            encoding = Le16(&b[at + 8]);
            blockAlign = Le16(&b[at + 20]);
        } else if (std::memcmp(&b[at], "data", 4) == 0 && format) {
            // Plain PCM or float frames are a block each; a data chunk cut short holds what is there.
            const size_t bytes = std::min<size_t>(size, b.size() - at - 8);
            if ((encoding == 1 || encoding == 3) && blockAlign > 0)
                format->frames = static_cast<int64_t>(bytes / static_cast<size_t>(blockAlign));
            return format;
        }
        if (size > b.size() - at - 8) return format;
        at += 8 + size + (size & 1);
    }
    return format;
}

// The granule position of the stream's last page: its sample count (-1 when the tail is not a page).
int64_t OggFrames(const std::vector<uint8_t>& b) {
    static constexpr uint8_t kCapture[] = {'O', 'g', 'g', 'S', 0};
    for (size_t end = b.size(); end >= 27;) {
        const auto it = std::find_end(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(end), std::begin(kCapture),
                                      std::end(kCapture));
        if (it == b.begin() + static_cast<std::ptrdiff_t>(end)) return -1;
        const size_t at = static_cast<size_t>(it - b.begin());
        if (at + 27 <= b.size() && at + 27 + b[at + 26] <= b.size()) {
            size_t length = 27 + b[at + 26];
            for (size_t s = 0; s < b[at + 26]; ++s) length += b[at + 27 + s];
            // Only a page that ends the file counts: a match inside packet data does not.
            if (at + length == b.size()) {
                const int64_t granule =
                    static_cast<int64_t>(uint64_t(Le32(&b[at + 6])) | uint64_t(Le32(&b[at + 10])) << 32);
                return granule >= 0 ? granule : -1;
            }
        }
        end = at + 3;  // the next match must start before this one
        if (at == 0) return -1;
    }
    return -1;
}

std::optional<ClipFormat> ReadOgg(const std::vector<uint8_t>& b) {
    // The first page holds the identification packet: 0x01 "vorbis", version, channels, rate.
    if (b.size() < 27) return std::nullopt;
    const size_t segments = b[26];
    const size_t packet = 27 + segments;
    if (packet + 16 > b.size() || b[packet] != 1 || std::memcmp(&b[packet + 1], "vorbis", 6) != 0) return std::nullopt;
    return ClipFormat{b[packet + 11], static_cast<int>(Le32(&b[packet + 12])), OggFrames(b)};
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
