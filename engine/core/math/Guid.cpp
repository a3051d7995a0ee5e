/*
 * Creates, parses, prints and hashes 128-bit identifiers held as 16 bytes in text order. Parsing
 * trims the text, picks a form and lets ReadForm peel off brackets and dashes until ReadDigits
 * sees 32 bare digits. TryParse infers the form from the text, while ParseExact takes it from the
 * caller through FormLetter, which ToString shares.
 */
#include "engine/core/math/Guid.h"

#include <random>

#include "engine/core/base/Exceptions.h"

namespace engine {

namespace {

constexpr const char* kFormatMessage =
    "Guid should contain 32 digits with 4 dashes (xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx).";

// Gives -1 for a character that is not a hex digit, which ReadDigits relies on to reject bad text.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads 32 hex digits from `digits` (exactly 32 characters) into bytes.
bool ReadDigits(std::string_view digits, std::array<std::uint8_t, 16>& bytes) {
    if (digits.size() != 32) return false;
    for (std::size_t i = 0; i < 16; ++i) {
        const int hi = HexValue(digits[2 * i]);
        const int lo = HexValue(digits[2 * i + 1]);
        // Bytes before the bad digit are already written by now, so callers pass a scratch array
        // and drop it on failure.
        if (hi < 0 || lo < 0) return false;
        // The first digit of a pair is the high half: "3f" gives 3 * 16 + 15 = 63.
        bytes[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return true;
}

// The hyphenated form (36 characters): dashes at 8, 13, 18 and 23.
bool ReadHyphenated(std::string_view text, std::array<std::uint8_t, 16>& bytes) {
    if (text.size() != 36) return false;
    std::string digits;
    digits.reserve(32);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool dashHere = i == 8 || i == 13 || i == 18 || i == 23;
        // Rejects both a missing dash and a dash anywhere else.
        if (dashHere != (text[i] == '-')) return false;
        if (!dashHere) digits += text[i];
    }
    return ReadDigits(digits, bytes);
}

// Expects an upper-case form letter; FormLetter does that conversion for letters supplied by
// callers.
bool ReadForm(std::string_view text, char form, std::array<std::uint8_t, 16>& bytes) {
    switch (form) {
        case 'N':
            return ReadDigits(text, bytes);
        case 'D':
            return ReadHyphenated(text, bytes);
        case 'B':
        case 'P': {
            const char open = form == 'B' ? '{' : '(';
            const char close = form == 'B' ? '}' : ')';
            // 38 is the 36-character hyphenated form plus two brackets. The size test comes first
            // so that front() and back() are not called on empty text.
            if (text.size() != 38 || text.front() != open || text.back() != close) return false;
            return ReadHyphenated(text.substr(1, 36), bytes);
        }
        default:
            return false;
    }
}

// Only narrows the view, so the result still points into the caller's characters.
std::string_view Trim(std::string_view text) {
    const auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// The form letter of a format string ("" means "D"), or 0 when it names none.
char FormLetter(std::string_view format) {
    if (format.empty()) return 'D';
    if (format.size() != 1) return 0;
    // Folds lower case by offset: 'd' is 3 past 'a', which gives 'D'.
    const char c = static_cast<char>(format[0] >= 'a' && format[0] <= 'z' ? format[0] - 'a' + 'A' : format[0]);
    return c == 'D' || c == 'N' || c == 'B' || c == 'P' ? c : 0;
}

// Bytes 12 34 56 78 (hex) give 0x12345678. `at` may be at most 12. The casts come before the
// shifts because a byte promotes to signed int, where a shift by 24 could reach the sign bit.
std::uint32_t WordBigEndian(const std::array<std::uint8_t, 16>& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) << 24 | static_cast<std::uint32_t>(b[at + 1]) << 16 |
           static_cast<std::uint32_t>(b[at + 2]) << 8 | b[at + 3];
}

// The same four bytes read the other way round: 12 34 56 78 gives 0x78563412.
std::uint32_t WordLittleEndian(const std::array<std::uint8_t, 16>& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at + 3]) << 24 | static_cast<std::uint32_t>(b[at + 2]) << 16 |
           static_cast<std::uint32_t>(b[at + 1]) << 8 | b[at];
}

}  // namespace

Guid Guid::NewGuid() {
    // One device per thread, so concurrent calls do not share a generator object.
    thread_local std::random_device device;
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < 16; i += 4) {
        const std::uint32_t word = device();
        // Splits each 32-bit word into four bytes, lowest first; four words fill the identifier.
        for (std::size_t k = 0; k < 4; ++k) bytes[i + k] = static_cast<std::uint8_t>(word >> (8 * k));
    }
    // These masks replace six bits and leave 122 random ones. In the text the third group then
    // starts with 4 and the fourth with 8, 9, a or b.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return Guid(bytes);
}

bool Guid::TryParse(std::string_view text, Guid& result) {
    // Cleared before any check, so every failing path leaves the result empty.
    result = Guid();
    text = Trim(text);
    std::array<std::uint8_t, 16> bytes{};
    char form = 0;
    // The unbracketed forms are told apart by exact length, which is why trimming has to come
    // first. For bracketed text only the opening character is looked at here; ReadForm checks the
    // length and the closing one.
    if (text.size() == 32)
        form = 'N';
    else if (text.size() == 36)
        form = 'D';
    else if (!text.empty() && text.front() == '{')
        form = 'B';
    else if (!text.empty() && text.front() == '(')
        form = 'P';
    if (form == 0 || !ReadForm(text, form, bytes)) return false;
    result = Guid(bytes);
    return true;
}

Guid Guid::Parse(std::string_view text) {
    Guid result;
    if (!TryParse(text, result)) throw FormatException(kFormatMessage);
    return result;
}

Guid Guid::ParseExact(std::string_view text, std::string_view format) {
    const char form = FormLetter(format);
    // FormLetter reads an empty format as "D", which suits ToString; here the form must be named,
    // so empty is refused separately.
    if (form == 0 || format.empty())
        throw FormatException("Format string can be only \"D\", \"d\", \"N\", \"n\", \"P\", \"p\", \"B\" or \"b\".");
    std::array<std::uint8_t, 16> bytes{};
    if (!ReadForm(Trim(text), form, bytes)) throw FormatException(kFormatMessage);
    return Guid(bytes);
}

std::string Guid::ToString(std::string_view format) const {
    const char form = FormLetter(format);
    if (form == 0)
        throw FormatException("Format string can be only \"D\", \"d\", \"N\", \"n\", \"P\", \"p\", \"B\" or \"b\".");
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(38);
    if (form == 'B') out += '{';
    if (form == 'P') out += '(';
    for (std::size_t i = 0; i < 16; ++i) {
        // Counted in bytes, not characters: two digits per byte put the dashes at text positions
        // 8, 13, 18 and 23.
        if (form != 'N' && (i == 4 || i == 6 || i == 8 || i == 10)) out += '-';
        out += kDigits[bytes_[i] >> 4];
        out += kDigits[bytes_[i] & 0x0F];
    }
    if (form == 'B') out += '}';
    if (form == 'P') out += ')';
    return out;
}

std::int32_t Guid::GetHashCode() const {
    // The words as the identifier is laid out in memory by its usual binary form: the first group as a
    // 32-bit number, the next two 16-bit groups packed into one word, then the last eight bytes as stored.
    const std::uint32_t a = WordBigEndian(bytes_, 0);
    // The third group takes the high half and the second the low half: bytes 4 to 7 of 11 22 33 44
    // (hex) give 0x33441122.
    const std::uint32_t bc =
        (static_cast<std::uint32_t>(bytes_[6]) << 24 | static_cast<std::uint32_t>(bytes_[7]) << 16 |
         static_cast<std::uint32_t>(bytes_[4]) << 8 | bytes_[5]);
    // The words are assembled by shifts rather than by copying memory, so the host's byte order
    // does not affect the hash.
    const std::uint32_t hash = a ^ bc ^ WordLittleEndian(bytes_, 8) ^ WordLittleEndian(bytes_, 12);
    return static_cast<std::int32_t>(hash);
}

}  // namespace engine
