/*
 * Maps code points between upper and lower case and sorts them into white space, digits and
 * letters, using constant tables and no mutable state. A case lookup takes an ASCII shortcut, then
 * tries the regular runs, then the two-way pairs, then a table that serves one direction only; the
 * first hit wins, and a code point found nowhere is returned unchanged. The string overloads
 * decode UTF-8, apply the same lookup to each code point and encode the result. IsUpper and
 * IsLower are derived from the mappings, so a change to the case tables changes them too.
 */
#include "engine/core/text/Unicode.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "engine/core/text/Utf.h"

namespace engine {

namespace {

// A run of upper-case letters and their lower-case partners.
// Offset: every code point in [first, last] maps to code point + delta.
// Alternate: upper and lower alternate in [first, last]; `first` is upper, its lower is first + 1.
enum class Run : uint8_t { Offset, Alternate };
// Both bounds are inclusive. An Offset run lists just the upper-case letters, and their partners
// lie `delta` higher; an Alternate run spans both cases, so its last code point is a lower-case
// letter.
struct CaseRun {
    char32_t first;
    char32_t last;
    Run kind;
    int32_t delta;  // Offset only
};

// Upper-case ranges, sorted by first code point.
constexpr CaseRun kUpperRuns[] = {
    {0x0041, 0x005A, Run::Offset, 32},    // A-Z
    {0x00C0, 0x00D6, Run::Offset, 32},    // À-Ö
    {0x00D8, 0x00DE, Run::Offset, 32},    // Ø-Þ
    {0x0100, 0x012F, Run::Alternate, 0},  // Ā ... į
    {0x0132, 0x0137, Run::Alternate, 0},  // Ĳ ... ķ
    {0x0139, 0x0148, Run::Alternate, 0},  // Ĺ ... ň
    {0x014A, 0x0177, Run::Alternate, 0},  // Ŋ ... ŷ
    {0x0179, 0x017E, Run::Alternate, 0},  // Ź ... ž
    {0x0182, 0x0185, Run::Alternate, 0}, {0x0187, 0x0188, Run::Alternate, 0},
    {0x018B, 0x018C, Run::Alternate, 0}, {0x0191, 0x0192, Run::Alternate, 0},
    {0x0198, 0x0199, Run::Alternate, 0}, {0x01A0, 0x01A5, Run::Alternate, 0},
    {0x01A7, 0x01A8, Run::Alternate, 0}, {0x01AC, 0x01AD, Run::Alternate, 0},
    {0x01AF, 0x01B0, Run::Alternate, 0}, {0x01B3, 0x01B6, Run::Alternate, 0},
    {0x01B8, 0x01B9, Run::Alternate, 0}, {0x01BC, 0x01BD, Run::Alternate, 0},
    {0x01CD, 0x01DC, Run::Alternate, 0},  // Ǎ ... ǜ
    {0x01DE, 0x01EF, Run::Alternate, 0}, {0x01F4, 0x01F5, Run::Alternate, 0},
    {0x01F8, 0x021F, Run::Alternate, 0}, {0x0222, 0x0233, Run::Alternate, 0},
    {0x0246, 0x024F, Run::Alternate, 0}, {0x0370, 0x0373, Run::Alternate, 0},
    {0x0376, 0x0377, Run::Alternate, 0}, {0x0386, 0x0386, Run::Offset, 38},  // Ά
    {0x0388, 0x038A, Run::Offset, 37},                                       // Έ Ή Ί
    {0x038C, 0x038C, Run::Offset, 64},                                       // Ό
    {0x038E, 0x038F, Run::Offset, 63},                                       // Ύ Ώ
    {0x0391, 0x03A1, Run::Offset, 32},                                       // Α-Ρ
    {0x03A3, 0x03AB, Run::Offset, 32},                                       // Σ-Ϋ
    {0x03D8, 0x03EF, Run::Alternate, 0}, {0x03F7, 0x03F8, Run::Alternate, 0},
    {0x03FA, 0x03FB, Run::Alternate, 0}, {0x0400, 0x040F, Run::Offset, 80},  // Ѐ-Џ
    {0x0410, 0x042F, Run::Offset, 32},                                       // А-Я
    {0x0460, 0x0481, Run::Alternate, 0}, {0x048A, 0x04BF, Run::Alternate, 0},
    {0x04C0, 0x04C0, Run::Offset, 15},  // Ӏ
    {0x04C1, 0x04CE, Run::Alternate, 0}, {0x04D0, 0x052F, Run::Alternate, 0},
    {0x0531, 0x0556, Run::Offset, 48},                                       // Armenian
    {0x10A0, 0x10C5, Run::Offset, 7264},                                     // Georgian
    {0x1E00, 0x1E95, Run::Alternate, 0},                                     // Latin Extended Additional
    {0x1EA0, 0x1EFF, Run::Alternate, 0}, {0x2C00, 0x2C2F, Run::Offset, 48},  // Glagolitic
    {0xFF21, 0xFF3A, Run::Offset, 32},                                       // full-width A-Z
    {0x10400, 0x10427, Run::Offset, 40},                                     // Deseret
};

// One-to-one pairs outside the runs (upper, lower).
struct CasePair {
    // The result when upper-casing and the key when lower-casing. In kLowerOnly this field holds
    // the title-case letter instead.
    char32_t upper;
    char32_t lower;
};
// These partners sit at irregular distances: U+0178 has its lower case down at U+00FF. The table
// is searched in both directions, so a code point must not be repeated within a column.
constexpr CasePair kPairs[] = {
    {0x0178, 0x00FF},  // Ÿ ÿ
    {0x0181, 0x0253}, {0x0186, 0x0254}, {0x0189, 0x0256}, {0x018A, 0x0257}, {0x018E, 0x01DD}, {0x018F, 0x0259},
    {0x0190, 0x025B}, {0x0193, 0x0260}, {0x0194, 0x0263}, {0x0196, 0x0269}, {0x0197, 0x0268}, {0x019C, 0x026F},
    {0x019D, 0x0272}, {0x019F, 0x0275}, {0x01A9, 0x0283}, {0x01AE, 0x0288}, {0x01B1, 0x028A}, {0x01B2, 0x028B},
    {0x01B7, 0x0292}, {0x01C4, 0x01C6}, {0x01C7, 0x01C9}, {0x01CA, 0x01CC}, {0x01F1, 0x01F3},  // DŽ LJ NJ DZ
    {0x01F6, 0x0195}, {0x01F7, 0x01BF}, {0x0220, 0x019E}, {0x037F, 0x03F3}, {0x03CF, 0x03D7},
};

// Lower-case letters whose upper case is not given by the tables above (upper only; lower stays).
constexpr CasePair kUpperOnly[] = {
    {0x039C, 0x00B5},                                                        // µ -> Μ
    {0x0053, 0x017F},                                                        // ſ -> S
    {0x01C4, 0x01C5},                                                        // Dž -> DŽ (title case)
    {0x01C7, 0x01C8}, {0x01CA, 0x01CB}, {0x01F1, 0x01F2}, {0x03A3, 0x03C2},  // ς -> Σ
    {0x0392, 0x03D0},                                                        // ϐ -> Β
    {0x0398, 0x03D1},                                                        // ϑ -> Θ
    {0x03A6, 0x03D5},                                                        // ϕ -> Φ
    {0x03A0, 0x03D6},                                                        // ϖ -> Π
    {0x039A, 0x03F0},                                                        // ϰ -> Κ
    {0x03A1, 0x03F1},                                                        // ϱ -> Ρ
    {0x0395, 0x03F5},                                                        // ϵ -> Ε
};
// Title-case letters lower-case to the lower letter of their triple.
constexpr CasePair kLowerOnly[] = {
    {0x01C5, 0x01C6},
    {0x01C8, 0x01C9},
    {0x01CB, 0x01CC},
    {0x01F2, 0x01F3},
};

// Finds the run in which `c` is an upper-case letter, or a lower-case one when `asLower` is set;
// null if there is none. The scan is linear because the shifted lower-case ranges are not in
// order: the run at U+038C maps to U+03CC, but the later run at U+0391 starts at U+03B1.
const CaseRun* FindRun(char32_t c, bool asLower) {
    for (const CaseRun& r : kUpperRuns) {
        if (r.kind == Run::Offset) {
            const char32_t first = asLower ? r.first + r.delta : r.first;
            const char32_t last = asLower ? r.last + r.delta : r.last;
            if (c >= first && c <= last) return &r;
        } else if (c >= r.first && c <= r.last) {
            // Even distances from `first` are upper case. U+0101 is at distance 1 from U+0100, so
            // it matches only when `asLower` is true; a letter already in the wanted case finds no
            // run and stays as it is.
            const bool isUpperSlot = ((c - r.first) % 2) == 0;
            if (isUpperSlot != asLower) return &r;
        }
    }
    return nullptr;
}

// Inclusive at both ends. InRanges needs its table sorted and free of overlaps.
struct Range {
    char32_t first;
    char32_t last;
};

// Letters (approximate to the blocks the game's languages use), sorted.
constexpr Range kLetters[] = {
    {0x0041, 0x005A}, {0x0061, 0x007A}, {0x00AA, 0x00AA}, {0x00B5, 0x00B5},   {0x00BA, 0x00BA},   {0x00C0, 0x00D6},
    {0x00D8, 0x00F6}, {0x00F8, 0x02C1}, {0x02C6, 0x02D1}, {0x02E0, 0x02E4},   {0x0370, 0x0374},   {0x0376, 0x0377},
    {0x037A, 0x037D}, {0x037F, 0x037F}, {0x0386, 0x0386}, {0x0388, 0x038A},   {0x038C, 0x038C},   {0x038E, 0x03A1},
    {0x03A3, 0x03F5}, {0x03F7, 0x0481}, {0x048A, 0x052F}, {0x0531, 0x0556},   {0x0560, 0x0588},   {0x05D0, 0x05EA},
    {0x05EF, 0x05F2}, {0x0620, 0x064A}, {0x066E, 0x066F}, {0x0671, 0x06D3},   {0x06D5, 0x06D5},   {0x06FA, 0x06FC},
    {0x0904, 0x0939}, {0x093D, 0x093D}, {0x0950, 0x0950}, {0x0958, 0x0961},   {0x0971, 0x0980},   {0x0E01, 0x0E30},
    {0x0E32, 0x0E33}, {0x0E40, 0x0E46}, {0x10A0, 0x10C5}, {0x10D0, 0x10FA},   {0x1100, 0x1248},   {0x1E00, 0x1FBC},
    {0x1FC2, 0x1FCC}, {0x1FD0, 0x1FDB}, {0x1FE0, 0x1FEC}, {0x1FF2, 0x1FFC},   {0x2C00, 0x2C5F},   {0x3041, 0x3096},
    {0x309D, 0x309F}, {0x30A1, 0x30FA}, {0x30FC, 0x30FF}, {0x3105, 0x312F},   {0x3131, 0x318E},   {0x3400, 0x4DBF},
    {0x4E00, 0x9FFF}, {0xAC00, 0xD7A3}, {0xF900, 0xFAFF}, {0xFB1D, 0xFB4F},   {0xFB50, 0xFDFB},   {0xFE70, 0xFEFC},
    {0xFF21, 0xFF3A}, {0xFF41, 0xFF5A}, {0xFF66, 0xFFDC}, {0x10400, 0x1044F}, {0x20000, 0x2A6DF},
};

// First code point of each run of ten decimal digits.
constexpr char32_t kDigitZeros[] = {
    0x0030, 0x0660, 0x06F0, 0x07C0, 0x0966, 0x09E6, 0x0A66, 0x0AE6, 0x0B66, 0x0BE6,
    0x0C66, 0x0CE6, 0x0D66, 0x0E50, 0x0ED0, 0x0F20, 0x1040, 0x17E0, 0x1810, 0xFF10,
};

// upper_bound gives the first range starting after `c`, so only the range before it can hold `c`.
// For U+00D7 that is U+00C0-00D6, which ends too early, so the answer is false. If `it` equals
// `begin`, `c` lies below the whole table and there is no earlier range to read.
bool InRanges(char32_t c, const Range* begin, const Range* end) {
    const Range* it = std::upper_bound(begin, end, c, [](char32_t v, const Range& r) { return v < r.first; });
    return it != begin && c <= (it - 1)->last;
}

// Applies `map` to each code point of UTF-8 text. `map` must turn ASCII into ASCII, because the
// single-byte branch narrows its result to one char.
template <class F>
std::string MapString(std::string_view text, F map) {
    std::string out;
    // Just a starting size, as the length can change: U+017F takes two bytes, and its upper case
    // 'S' takes one.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            out += static_cast<char>(map(b));
            ++i;
        } else {
            // DecodeUtf8 moves `i` past the sequence it reads; this branch has no step of its own.
            AppendUtf8(out, map(DecodeUtf8(text, i)));
        }
    }
    return out;
}

}  // namespace

char32_t ToLowerInvariant(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    // Offset example: U+0410 + 32 = U+0430. Alternate example: U+0100 + 1 = U+0101.
    if (const CaseRun* r = FindRun(c, false)) return r->kind == Run::Offset ? c + r->delta : c + 1;
    for (const CasePair& p : kPairs) {
        if (p.upper == c) return p.lower;
    }
    // Title-case letters are absent from kPairs, which joins only the outer two of each triple:
    // U+01C4 with U+01C6, while U+01C5 is handled here.
    for (const CasePair& p : kLowerOnly) {
        if (p.upper == c) return p.lower;
    }
    return c;
}

char32_t ToUpperInvariant(char32_t c) {
    if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 32 : c;
    // FindRun matched `c` against the lower-case side, so the step is taken backwards: U+0430 - 32
    // = U+0410.
    if (const CaseRun* r = FindRun(c, true)) return r->kind == Run::Offset ? c - r->delta : c - 1;
    for (const CasePair& p : kPairs) {
        if (p.lower == c) return p.upper;
    }
    // These mappings are many-to-one, so they do not survive a round trip: U+03C2 becomes U+03A3,
    // which lower-cases to U+03C3. The Greek runs leave a gap at U+03A2 so that U+03C2 reaches
    // this table.
    for (const CasePair& p : kUpperOnly) {
        if (p.lower == c) return p.upper;
    }
    return c;
}

std::string ToUpperInvariant(std::string_view text) {
    // The lambda selects the code-point overload; the bare function name would be ambiguous as a
    // template argument.
    return MapString(text, [](char32_t c) { return ToUpperInvariant(c); });
}

std::string ToLowerInvariant(std::string_view text) {
    return MapString(text, [](char32_t c) { return ToLowerInvariant(c); });
}

bool IsWhiteSpace(char32_t c) {
    if (c < 0x80) return c == ' ' || (c >= 0x09 && c <= 0x0D);
    // The range stops at U+200A, so the zero-width space U+200B does not count.
    return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 ||
           c == 0x202F || c == 0x205F || c == 0x3000;
}

int DigitValue(char32_t c) {
    for (char32_t zero : kDigitZeros) {
        // Each script's digits are ten consecutive code points, so the distance from its zero is
        // the value: U+0663 - U+0660 = 3.
        if (c >= zero && c < zero + 10) return static_cast<int>(c - zero);
    }
    return -1;
}

bool IsDigit(char32_t c) {
    // True for digits beyond ASCII too, so code that then subtracts '0' would get wrong values;
    // use DigitValue.
    return DigitValue(c) >= 0;
}

bool IsLetter(char32_t c) {
    // The letter table is separate from the case tables, so a letter added to one is not thereby
    // added to the other.
    return InRanges(c, std::begin(kLetters), std::end(kLetters));
}

bool IsLetterOrDigit(char32_t c) {
    return IsLetter(c) || IsDigit(c);
}

bool IsUpper(char32_t c) {
    // Upper case means that lower-casing changes the code point, so letters of scripts without
    // case are neither upper nor lower.
    return ToLowerInvariant(c) != c;
}

bool IsLower(char32_t c) {
    if (ToUpperInvariant(c) != c) return true;
    // Lower-case letters for which the tables have no upper-case partner, such as U+00DF, must be
    // named here because the mapping test above cannot detect them.
    return c == 0x00DF || c == 0x0138 || c == 0x0149 || (c >= 0x0250 && c <= 0x02AF && c != 0x0253);
}

}  // namespace engine
