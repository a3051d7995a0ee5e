#pragma once
// UTF-8, UTF-16 and code-point conversions. Decoding never reads past the input: an ill-formed sequence
// (stray continuation byte, overlong form, surrogate, beyond U+10FFFF, cut short) or an unpaired surrogate
// becomes U+FFFD, one replacement per maximal ill-formed subpart. Encoding an invalid code point writes U+FFFD.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes the code point at `pos` and moves `pos` past it. Requires pos < text.size().
char32_t DecodeUtf8(std::string_view text, size_t& pos);
void AppendUtf8(std::string& out, char32_t codePoint);

std::u32string Utf8ToCodePoints(std::string_view text);
std::string CodePointsToUtf8(std::u32string_view codePoints);
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);
// Replaces every ill-formed sequence by U+FFFD.
std::string SanitizeUtf8(std::string_view text);
bool IsValidUtf8(std::string_view text);

size_t CodePointCount(std::string_view text);
// The length in UTF-16 code units (what a text length is on platforms that count those).
size_t Utf16Length(std::string_view text);

}  // namespace engine
