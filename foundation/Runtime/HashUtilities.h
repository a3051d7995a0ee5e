/*
 * Declares static hashing helpers that need no instance or set-up, with text and byte versions of
 * each plain digest.
 */
#pragma once
// Salted digests as lower-case hex (the salt's UTF-8 bytes follow the data), and HMAC-SHA-256 as Base64.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/platform/digest/Digest.h"

namespace Modules::General::Utilities {

class HashUtilities {
public:
    using Algorithm = engine::platform::DigestAlgorithm;

    static std::string Md5Hash(std::string_view textData, std::string_view salt = {});
    static std::string Md5Hash(std::span<const uint8_t> byteData, std::string_view salt = {});
    static std::string Sha1Hash(std::string_view textData, std::string_view salt = {});
    static std::string Sha1Hash(std::span<const uint8_t> byteData, std::string_view salt = {});
    // The salt has no default here, unlike in the named shorthands; pass an empty view for an
    // unsalted digest.
    static std::string Hash(std::string_view textData, std::string_view salt, Algorithm algorithm);
    static std::string Hash(std::span<const uint8_t> byteData, std::string_view salt, Algorithm algorithm);
    // This takes text only, and its Base64 result keeps letter case significant.
    static std::string SHA256HMAC(std::string_view textData, std::string_view key);
};

}  // namespace Modules::General::Utilities
