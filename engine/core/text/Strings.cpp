/*
 * Text is processed as UTF-8 in two ways: ordinal searches, splits and replacements work directly
 * on bytes, while ordering, case folding and white-space tests decode one code point at a time.
 * The comparison and search functions share the helpers in the unnamed namespace, and Contains
 * rests on IndexOf. Both Split overloads and SplitAny collect raw pieces first, then pass them
 * through Finish for trimming and filtering. Results are owned strings or byte offsets, and no
 * state is kept between calls.
 */
#include "engine/core/text/Strings.h"

#include "engine/core/base/Exceptions.h"
#include "engine/core/text/Unicode.h"
#include "engine/core/text/Utf.h"

namespace engine {

namespace {

// Maps a code point to its UTF-16 code-unit sort key: supplementary planes sort as surrogates (D800-DFFF),
// below U+E000-FFFF.
uint32_t Utf16Key(char32_t c) {
    // The offset lifts this range above U+10FFFF, the highest code point. U+FF21 becomes 0x20FF21
    // and so sorts after U+1F600, whose UTF-16 form starts with D83D.
    return (c >= 0xE000 && c <= 0xFFFF) ? c + 0x200000 : c;
}

// The first differing pair of code points decides. Folding to upper case affects order as well as
// equality: "a" sorts after "_" ordinally (61 against 5F hex) but before it when case is ignored
// (41 against 5F).
int CompareBy(std::string_view a, std::string_view b, bool ignoreCase) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        char32_t x = DecodeUtf8(a, i);
        char32_t y = DecodeUtf8(b, j);
        if (ignoreCase) {
            x = ToUpperInvariant(x);
            y = ToUpperInvariant(y);
        }
        if (x != y) return Utf16Key(x) < Utf16Key(y) ? -1 : 1;
    }
    // One text is a prefix of the other here, so the one with code points left over sorts later.
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

// Whether `part` matches the code points of `text` from byte `pos` on, ignoring case.
bool MatchesIgnoreCaseAt(std::string_view text, size_t pos, std::string_view part) {
    size_t i = pos, j = 0;
    while (j < part.size()) {
        // DecodeUtf8 needs a position inside the text, so this test must come before the decode.
        // An empty part never gets here and matches even at the very end.
        if (i >= text.size()) return false;
        if (ToUpperInvariant(DecodeUtf8(text, i)) != ToUpperInvariant(DecodeUtf8(part, j))) return false;
    }
    return true;
}

std::vector<std::string> Finish(std::vector<std::string> parts, SplitOptions options) {
    const bool trim = options == SplitOptions::TrimEntries || options == SplitOptions::TrimAndRemoveEmpty;
    const bool removeEmpty = options == SplitOptions::RemoveEmptyEntries || options == SplitOptions::TrimAndRemoveEmpty;
    std::vector<std::string> out;
    out.reserve(parts.size());
    for (std::string& p : parts) {
        // Trimming comes before the empty test, so with TrimAndRemoveEmpty a piece of only spaces
        // is dropped too.
        if (trim) p = Trim(p);
        if (removeEmpty && p.empty()) continue;
        out.push_back(std::move(p));
    }
    return out;
}

size_t TrimmedStart(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        size_t next = i;
        if (!IsWhiteSpace(DecodeUtf8(text, next))) break;
        i = next;
    }
    return i;
}

// For "a b  " the end moves to 1, then to 3, and the trailing spaces leave it there. If only white
// space follows, the result is `start`, giving an empty range.
size_t TrimmedEnd(std::string_view text, size_t start) {
    // Walk forward, remembering where the last non-space code point ended.
    size_t end = start;
    for (size_t i = start; i < text.size();) {
        if (!IsWhiteSpace(DecodeUtf8(text, i))) end = i;
    }
    return end;
}

}  // namespace

int CompareOrdinal(std::string_view a, std::string_view b) {
    return CompareBy(a, b, false);
}

int Compare(std::string_view a, std::string_view b, StringComparison comparison) {
    return CompareBy(a, b, comparison == StringComparison::OrdinalIgnoreCase);
}

bool Equals(std::string_view a, std::string_view b, StringComparison comparison) {
    // Plain equality needs no ordering, so the bytes are compared without decoding.
    if (comparison == StringComparison::Ordinal) return a == b;
    return CompareBy(a, b, true) == 0;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return Equals(a, b, StringComparison::OrdinalIgnoreCase);
}

size_t IndexOf(std::string_view text, std::string_view part, StringComparison comparison) {
    if (comparison == StringComparison::Ordinal) return text.find(part);
    // Case mapping can change a code point's byte length, so match on code-point boundaries.
    for (size_t i = 0;;) {
        // Testing for a match before testing for the end lets an empty part be found in an empty
        // text.
        if (MatchesIgnoreCaseAt(text, i, part)) return i;
        if (i >= text.size()) return std::string::npos;
        DecodeUtf8(text, i);
    }
}

size_t LastIndexOf(std::string_view text, std::string_view part, StringComparison comparison) {
    if (comparison == StringComparison::Ordinal) return text.rfind(part);
    size_t found = std::string::npos;
    size_t from = 0;
    while (from <= text.size()) {
        const size_t at = IndexOf(text.substr(from), part, comparison);
        if (at == std::string::npos) break;
        found = from + at;
        // Only an empty part can match at the end, and there is no code point left to decode
        // there.
        if (from + at >= text.size()) break;
        size_t next = from + at;
        DecodeUtf8(text, next);
        // The search resumes one code point after the match's start, not after its end, so
        // overlapping matches count: "aa" in "aaa" is found at 0, then at 1, and 1 is returned.
        from = next;
    }
    return found;
}

bool StartsWith(std::string_view text, std::string_view prefix, StringComparison comparison) {
    // substr shortens the count to what is available, so a text shorter than the prefix simply
    // compares unequal.
    if (comparison == StringComparison::Ordinal) return text.substr(0, prefix.size()) == prefix;
    return MatchesIgnoreCaseAt(text, 0, prefix);
}

bool EndsWith(std::string_view text, std::string_view suffix, StringComparison comparison) {
    if (comparison == StringComparison::Ordinal) {
        return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
    }
    // Compare code points from the back.
    const std::u32string t = Utf8ToCodePoints(text);
    const std::u32string s = Utf8ToCodePoints(suffix);
    // Keeps the unsigned subtraction below from wrapping. With 5 and 2 code points, the loop
    // compares positions 3 and 4 of the text.
    if (s.size() > t.size()) return false;
    for (size_t k = 0; k < s.size(); ++k) {
        if (ToUpperInvariant(t[t.size() - s.size() + k]) != ToUpperInvariant(s[k])) return false;
    }
    return true;
}

bool Contains(std::string_view text, std::string_view part, StringComparison comparison) {
    return IndexOf(text, part, comparison) != std::string::npos;
}

std::vector<std::string> Split(std::string_view text, char separator, SplitOptions options) {
    return Split(text, std::string_view(&separator, 1), options);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator, SplitOptions options) {
    std::vector<std::string> parts;
    // find would match an empty separator at `start` itself and the loop would never advance.
    if (separator.empty()) {
        parts.emplace_back(text);
        return Finish(std::move(parts), options);
    }
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            // The remainder is added even when empty, so "a," gives "a" and "", and an empty text
            // gives one empty piece before filtering.
            parts.emplace_back(text.substr(start));
            break;
        }
        parts.emplace_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    return Finish(std::move(parts), options);
}

std::vector<std::string> SplitAny(std::string_view text, std::string_view separators, SplitOptions options) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find_first_of(separators, start);
        if (at == std::string_view::npos || separators.empty()) {
            parts.emplace_back(text.substr(start));
            break;
        }
        parts.emplace_back(text.substr(start, at - start));
        // Skipping one byte is enough because separators are ASCII, and an ASCII byte never occurs
        // inside a multi-byte UTF-8 sequence.
        start = at + 1;
    }
    return Finish(std::move(parts), options);
}

std::string Join(std::string_view separator, const std::vector<std::string>& parts) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += separator;
        out += parts[i];
    }
    return out;
}

std::string Trim(std::string_view text) {
    const size_t start = TrimmedStart(text);
    return std::string(text.substr(start, TrimmedEnd(text, start) - start));
}

std::string TrimStart(std::string_view text) {
    return std::string(text.substr(TrimmedStart(text)));
}

std::string TrimEnd(std::string_view text) {
    return std::string(text.substr(0, TrimmedEnd(text, 0)));
}

std::string Trim(std::string_view text, std::u32string_view chars) {
    // Decoding lets the end be trimmed by index, but the result is re-encoded, so ill-formed bytes
    // come back as U+FFFD.
    const std::u32string cps = Utf8ToCodePoints(text);
    size_t b = 0, e = cps.size();
    while (b < e && chars.find(cps[b]) != std::u32string_view::npos) ++b;
    while (e > b && chars.find(cps[e - 1]) != std::u32string_view::npos) --e;
    return CodePointsToUtf8(std::u32string_view(cps).substr(b, e - b));
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    if (from.empty()) throw ArgumentException("String cannot be of zero length.", "oldValue");
    std::string out;
    out.reserve(text.size());
    size_t start = 0;
    while (true) {
        const size_t at = text.find(from, start);
        if (at == std::string_view::npos) break;
        out.append(text.substr(start, at - start));
        out.append(to);
        // Continues after the match in the source, so inserted text is never searched again:
        // replacing "aa" by "b" in "aaa" gives "ba".
        start = at + from.size();
    }
    out.append(text.substr(start));
    return out;
}

std::string Reverse(std::string_view text) {
    std::u32string cps = Utf8ToCodePoints(text);
    // Reversing code points rather than bytes keeps each multi-byte sequence intact.
    return CodePointsToUtf8(std::u32string(cps.rbegin(), cps.rend()));
}

bool IsNullOrWhiteSpace(std::string_view text) {
    // An empty view also passes, since both sides are 0.
    return TrimmedStart(text) == text.size();
}

}  // namespace engine
