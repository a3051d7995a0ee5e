/*
 * Compares digests, HMACs and Base64 text with fixed expected values, so a change in algorithm,
 * byte handling or letter case shows up as a mismatch. HmacSha256 returns raw bytes, which the
 * cases turn into text through ToHex or Base64::Encode. The cases share no state and can run in
 * any order.
 */
#include <gtest/gtest.h>

#include "engine/platform/digest/Digest.h"

using namespace engine::platform;

namespace {

TEST(Digest, KnownVectorsInLowerCaseHex) {
    struct Case {
        DigestAlgorithm algorithm;
        std::string text;
        const char* hex;
    } cases[] = {
        {DigestAlgorithm::Md5, "", "d41d8cd98f00b204e9800998ecf8427e"},
        {DigestAlgorithm::Md5, "abc", "900150983cd24fb0d6963f7d28e17f72"},
        {DigestAlgorithm::Md5, "h\xC3\xA9llo", "be50e8478cf24ff3595bc7307fb91b50"},  // UTF-8 bytes
        {DigestAlgorithm::Sha1, "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {DigestAlgorithm::Sha1, "datasalt", "55d518453b6c81fb9e4dd6f717d8bc93dbd88ee3"},
        {DigestAlgorithm::Sha256, "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    };
    for (const auto& c : cases) EXPECT_EQ(Digest::Hex(c.algorithm, c.text), c.hex) << c.text;
    // The overload for bytes must agree with the one for text.
    const Bytes abc{'a', 'b', 'c'};
    EXPECT_EQ(Digest::Hex(DigestAlgorithm::Md5, abc), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Digest::Sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

TEST(Digest, HmacSha256) {
    EXPECT_EQ(Digest::ToHex(Digest::HmacSha256("Jefe", "what do ya want for nothing?")),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    // Key first, then message, here as UTF-8 bytes. The 32-byte result becomes 44 Base64
    // characters with one '=' at the end.
    EXPECT_EQ(Base64::Encode(Digest::HmacSha256("key", "\xD1\x82\xD0\xB5\xD0\xBA\xD1\x81\xD1\x82")),
              "JJ7xEOG0MECmCLIHUax4jBjDipdA5Rvjyp8qAOR3jHE=");
    EXPECT_EQ(Digest::HmacSha256("", "").size(), 32u);  // an empty key is legal
}

TEST(Base64, RoundTripsTheStandardVectors) {
    // The last row needs an explicit length because it starts with a NUL. Its bytes 00 FF FE split
    // into the six-bit values 0, 15, 63 and 62, giving "AP/+" and covering both symbols beyond
    // letters and digits.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\0\xff\xfe", 3), "AP/+"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Base64::Encode(plain), encoded);
        const auto decoded = Base64::Decode(encoded);
        ASSERT_TRUE(decoded.has_value()) << encoded;
        EXPECT_EQ(std::string(decoded->begin(), decoded->end()), plain);
    }
}

// Decoding is strict: the length must be a multiple of four ("Zg=" has three), padding may stand
// only at the very end ("Zm=v" and "Zg==Zg==" fail), and whitespace is not skipped.
TEST(Base64, RejectsBadInput) {
    for (const char* bad : {"Zg=", "Zg=a", "Z===", "====", "Zm9v!A==", "=Zg=", "Zm=v", "Zm9v\n", "Zm 9", "Zg==Zg=="})
        EXPECT_FALSE(Base64::Decode(bad).has_value()) << bad;
}

}  // namespace
