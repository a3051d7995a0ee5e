/*
 * Converts text between UTF-8, UTF-16 and code points on top of one decoder and one encoder. The
 * functions that read UTF-8 loop with an index that DecodeUtf8 itself advances; it moves at least
 * one byte per call, even on bad input, so the loops end. Bad bytes come back as an ordinary
 * U+FFFD, so callers need no error path, and only IsValidUtf8 has to tell a replacement from a
 * real one.
 */
#include "engine/core/text/Utf.h"

namespace engine {

namespace {
bool IsContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}
bool IsSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}
}  // namespace

// The lead byte fixes the length and supplies the top bits, then each continuation byte adds six
// more. For E2 82 AC, cp starts as 2, becomes 0x82 and ends as 0x20AC.
char32_t DecodeUtf8(std::string_view text, size_t& pos) {
    const size_t n = text.size();
    const auto b0 = static_cast<unsigned char>(text[pos]);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    int length;
    char32_t cp;
    // The allowed range of the second byte narrows for E0, ED, F0 and F4 (no overlongs, surrogates, > 10FFFF).
    unsigned char lo = 0x80, hi = 0xBF;
    // C0 and C1 are left out because they could only start overlong forms; they fall to the last
    // branch with stray continuation bytes and F5 to FF.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        cp = b0 & 0x0F;
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        cp = b0 & 0x07;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        ++pos;
        return kReplacementCharacter;
    }
    size_t p = pos + 1;
    for (int k = 1; k < length; ++k, ++p) {
        if (p >= n) {
            pos = p;
            return kReplacementCharacter;
        }
        const auto b = static_cast<unsigned char>(text[p]);
        // ED A0 80 fails here at A0, so ED gives one U+FFFD, and A0 and 80, now stray, give one
        // each.
        const bool ok = k == 1 ? (b >= lo && b <= hi) : IsContinuation(b);
        if (!ok) {
            pos = p;  // the offending byte starts the next sequence
            return kReplacementCharacter;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    pos = p;
    return cp;
}

void AppendUtf8(std::string& out, char32_t c) {
    // The swap comes before the length is chosen, so an invalid value is written as the three
    // bytes EF BF BD.
    if (c > 0x10FFFF || IsSurrogate(c)) c = kReplacementCharacter;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::u32string Utf8ToCodePoints(std::string_view text) {
    std::u32string out;
    // Enough for any input, since a code point takes at least one byte.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) out += DecodeUtf8(text, i);
    return out;
}

std::string CodePointsToUtf8(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t c : codePoints) AppendUtf8(out, c);
    return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const char32_t c = DecodeUtf8(text, i);
        if (c >= 0x10000) {
            // Taking off 0x10000 leaves 20 bits, ten for each half: U+1F600 gives 0xF600, written
            // as D83D DE00.
            const char32_t v = c - 0x10000;
            out += static_cast<char16_t>(0xD800 + (v >> 10));
            out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t u = text[i];
        // The length test must come before text[i + 1] is read; a high surrogate at the very end
        // counts as unpaired.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else {
            AppendUtf8(out, u);  // a lone surrogate becomes U+FFFD
        }
    }
    return out;
}

std::string SanitizeUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) AppendUtf8(out, DecodeUtf8(text, i));
    return out;
}

// Stops at the first bad sequence. A failed sequence led by EF consumes at most two bytes, so
// three bytes starting with EF prove a real U+FFFD.
bool IsValidUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const size_t start = i;
        const char32_t c = DecodeUtf8(text, i);
        // A real U+FFFD in the text is three bytes long; a replacement for bad input is not.
        if (c == kReplacementCharacter && !(i - start == 3 && static_cast<unsigned char>(text[start]) == 0xEF)) {
            return false;
        }
    }
    return true;
}

size_t CodePointCount(std::string_view text) {
    size_t count = 0;
    // Each ill-formed subpart counts as one, so the result equals the length of Utf8ToCodePoints
    // for the same text.
    for (size_t i = 0; i < text.size(); ++count) DecodeUtf8(text, i);
    return count;
}

size_t Utf16Length(std::string_view text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size();) count += DecodeUtf8(text, i) >= 0x10000 ? 2 : 1;
    return count;
}

}  // namespace engine
