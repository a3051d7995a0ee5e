/*
 * Computes salted digests and a keyed hash over text or bytes. The named MD5 and SHA-1 calls pick
 * an algorithm and end in the byte version of Hash, where the salt is applied.
 */
#include "foundation/Runtime/HashUtilities.h"

#include <vector>

namespace Modules::General::Utilities {

using engine::platform::Digest;

std::string HashUtilities::Hash(std::span<const uint8_t> byteData, std::string_view salt, Algorithm algorithm) {
    // Without a salt the caller's bytes are hashed in place, with no copy.
    if (salt.empty()) return Digest::Hex(algorithm, byteData);
    std::vector<uint8_t> salted(byteData.begin(), byteData.end());
    // The salt goes after the data, so "ab" with salt "cd" hashes the bytes of "abcd"; another
    // order would change every salted result.
    salted.insert(salted.end(), salt.begin(), salt.end());
    return Digest::Hex(algorithm, std::span<const uint8_t>(salted));
}

std::string HashUtilities::Hash(std::string_view textData, std::string_view salt, Algorithm algorithm) {
    return Hash(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(textData.data()), textData.size()), salt,
                algorithm);
}

std::string HashUtilities::Md5Hash(std::string_view textData, std::string_view salt) {
    return Hash(textData, salt, Algorithm::Md5);
}
std::string HashUtilities::Md5Hash(std::span<const uint8_t> byteData, std::string_view salt) {
    return Hash(byteData, salt, Algorithm::Md5);
}
std::string HashUtilities::Sha1Hash(std::string_view textData, std::string_view salt) {
    return Hash(textData, salt, Algorithm::Sha1);
}
std::string HashUtilities::Sha1Hash(std::span<const uint8_t> byteData, std::string_view salt) {
    return Hash(byteData, salt, Algorithm::Sha1);
}

std::string HashUtilities::SHA256HMAC(std::string_view textData, std::string_view key) {
    // HmacSha256 takes the key first, the reverse of this method's own parameter order.
    const engine::platform::Bytes mac = Digest::HmacSha256(key, textData);
    return engine::platform::Base64::Encode(std::span<const uint8_t>(mac));
}

}  // namespace Modules::General::Utilities
