#pragma once
// Message digests and HMAC over libcrypto, with lower-case hex and Base64 text forms.
// Text is taken as its UTF-8 bytes (std::string holds them as they are).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::platform {

enum class DigestAlgorithm { Md5, Sha1, Sha256 };

using Bytes = std::vector<uint8_t>;

class Digest {
public:
    static Bytes Compute(DigestAlgorithm algorithm, std::span<const uint8_t> data);
    static Bytes Compute(DigestAlgorithm algorithm, std::string_view text);
    // Digest as lower-case hex, two digits per byte.
    static std::string Hex(DigestAlgorithm algorithm, std::string_view text);
    static std::string Hex(DigestAlgorithm algorithm, std::span<const uint8_t> data);

    static std::string Md5Hex(std::string_view text) { return Hex(DigestAlgorithm::Md5, text); }
    static std::string Sha1Hex(std::string_view text) { return Hex(DigestAlgorithm::Sha1, text); }
    static std::string Sha256Hex(std::string_view text) { return Hex(DigestAlgorithm::Sha256, text); }

    static Bytes HmacSha256(std::span<const uint8_t> key, std::span<const uint8_t> data);
    static Bytes HmacSha256(std::string_view key, std::string_view text);

    static std::string ToHex(std::span<const uint8_t> bytes);
};

class Base64 {
public:
    static std::string Encode(std::span<const uint8_t> bytes);
    static std::string Encode(std::string_view text);
    // Standard alphabet with "=" padding; anything else (wrong length, stray characters,
    // padding in the middle) answers empty.
    static std::optional<Bytes> Decode(std::string_view text);
};

}  // namespace engine::platform
