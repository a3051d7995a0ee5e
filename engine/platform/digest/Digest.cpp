/*
 * Computes digests and HMACs through libcrypto and converts bytes to and from text. The text
 * overloads view the string's bytes without copying and forward to the byte versions, and the hex
 * forms pass the result through ToHex. Failures in libcrypto are thrown as exceptions, while
 * malformed Base64 is an empty optional. No state is shared between calls.
 */
#include "engine/platform/digest/Digest.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "engine/core/base/Exceptions.h"

namespace engine::platform {
namespace {

std::span<const uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// The returned descriptions belong to libcrypto and are not freed by the caller.
const EVP_MD* Md(DigestAlgorithm algorithm) {
    switch (algorithm) {
        case DigestAlgorithm::Md5:
            return EVP_md5();
        case DigestAlgorithm::Sha1:
            return EVP_sha1();
        case DigestAlgorithm::Sha256:
            return EVP_sha256();
    }
    // Reached only by a number cast to the enumeration that names none of its values.
    throw ArgumentOutOfRangeException("algorithm");
}

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of kAlphabet. It gives -1 for "=" as well, which is how Decode refuses padding
// outside the end.
int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

Bytes Digest::Compute(DigestAlgorithm algorithm, std::span<const uint8_t> data) {
    // Sized for the largest digest, then cut to the length actually written, 32 bytes for SHA-256.
    Bytes out(EVP_MAX_MD_SIZE);
    unsigned int size = 0;
    if (EVP_Digest(data.data(), data.size(), out.data(), &size, Md(algorithm), nullptr) != 1)
        throw InvalidOperationException("digest failed");
    out.resize(size);
    return out;
}

Bytes Digest::Compute(DigestAlgorithm algorithm, std::string_view text) {
    return Compute(algorithm, AsBytes(text));
}

std::string Digest::Hex(DigestAlgorithm algorithm, std::string_view text) {
    return ToHex(Compute(algorithm, text));
}

std::string Digest::Hex(DigestAlgorithm algorithm, std::span<const uint8_t> data) {
    return ToHex(Compute(algorithm, data));
}

Bytes Digest::HmacSha256(std::span<const uint8_t> key, std::span<const uint8_t> data) {
    Bytes out(EVP_MAX_MD_SIZE);
    unsigned int size = 0;
    static const uint8_t empty = 0;  // HMAC wants a non-null key pointer even for an empty key
    if (!HMAC(EVP_sha256(), key.empty() ? &empty : key.data(), static_cast<int>(key.size()), data.data(), data.size(),
              out.data(), &size))
        throw InvalidOperationException("HMAC failed");
    out.resize(size);
    return out;
}

Bytes Digest::HmacSha256(std::string_view key, std::string_view text) {
    return HmacSha256(AsBytes(key), AsBytes(text));
}

std::string Digest::ToHex(std::span<const uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        // The high half comes first, so 0xAF becomes "af".
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

std::string Base64::Encode(std::span<const uint8_t> bytes) {
    std::string out;
    // Four characters for each started group of three bytes: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // Three bytes form one 24-bit number, cut into four 6-bit indices: "Man" is 0x4D616E,
        // giving 19, 22, 5, 46 and so "TWFu".
        const uint32_t n = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        for (int shift : {18, 12, 6, 0}) out += kAlphabet[(n >> shift) & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        // Missing bytes count as zero bits: "M" alone is 0x4D0000, whose first two indices 19 and
        // 16 give "TQ", filled up to "TQ==".
        const uint32_t n = (bytes[i] << 16) | (rest == 2 ? bytes[i + 1] << 8 : 0);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string Base64::Encode(std::string_view text) {
    return Encode(AsBytes(text));
}

std::optional<Bytes> Base64::Decode(std::string_view text) {
    // Also makes the look at the second-last character below valid, since non-empty text then has
    // at least 4. Empty text passes and decodes to empty bytes, not to an empty optional.
    if (text.size() % 4 != 0) return std::nullopt;
    size_t padding = 0;
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    Bytes out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        uint32_t n = 0;
        for (size_t j = 0; j < 4; ++j) {
            const char c = text[i + j];
            // Padding is allowed only in the last group, at its final one or two places.
            const bool isPad = last && j >= 4 - padding;
            const int v = isPad ? (c == '=' ? 0 : -1) : Sextet(c);
            if (v < 0) return std::nullopt;
            n = (n << 6) | static_cast<uint32_t>(v);
        }
        out.push_back(static_cast<uint8_t>(n >> 16));
        // Each padding character drops one byte: "TQ==" yields just 0x4D, a group with one "="
        // yields two bytes.
        if (!last || padding < 2) out.push_back(static_cast<uint8_t>(n >> 8));
        if (!last || padding < 1) out.push_back(static_cast<uint8_t>(n));
    }
    return out;
}

}  // namespace engine::platform
