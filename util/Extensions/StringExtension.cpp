/*
 * Number parsing with a fallback, digit shortening, character filtering, case conversion and
 * predicate searches over byte strings. The functions hold no state and return new values, so the
 * caller's text is never changed. Most work byte by byte; the snake_case conversion alone goes
 * through code points and back to UTF-8.
 */
#include "util/Extensions/StringExtension.h"

#include "engine/core/text/NumberParse.h"
#include "engine/core/text/Unicode.h"
#include "engine/core/text/Utf.h"

int StringExtension::ParseInt(std::string_view text, int defaultValue) {
    int value = 0;
    return engine::TryParseInt(text, value) ? value : defaultValue;
}

float StringExtension::ParseFloat(std::string_view text, float defaultValue) {
    float value = 0.f;
    return engine::TryParseFloat(text, value) ? value : defaultValue;
}

std::uint16_t StringExtension::ParseUShort(std::string_view text, std::uint16_t defaultValue) {
    std::uint16_t value = 0;
    return engine::TryParseInteger<std::uint16_t>(text, value) ? value : defaultValue;
}

namespace {

bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// Shortens the run of n digits that starts at `start`: its last k digits give way to the suffix,
// keeping the first of them as one decimal when at most two leading digits remain.
void ShortenRun(std::string& s, size_t start, size_t n) {
    // Also covers n == 0, which the caller passes for each non-digit that has no digits right
    // after it.
    if (n <= 3) return;
    // Four to six digits lose three and become thousands; seven or more lose six, so 1234567890
    // becomes 1234M.
    const size_t k = n < 7 ? 3 : 6;
    const size_t p = start + n - k;
    std::string replacement;
    // For "12345", k is 3 and p is 2, two digits lead and s[2] is '3', giving "12.3k". "123456"
    // has three leading digits and gives "123k"; a zero decimal is left out, so "1050000" gives
    // "1M".
    if (n - k <= 2 && s[p] != '0') {
        replacement += '.';
        replacement += s[p];
    }
    replacement += n > 6 ? 'M' : 'k';
    s.replace(p, k, replacement);
}

}  // namespace

std::string StringExtension::GetShortNumberForm(std::string_view text) {
    std::string s(text);
    size_t n = 0;
    // From the end, so edits never move a run still to be visited.
    for (size_t i = s.size(); i-- > 0;) {
        if (IsAsciiDigit(s[i])) {
            ++n;
            // A run that reaches the start has no non-digit before it to close it, so it is closed
            // here.
            if (i == 0) ShortenRun(s, 0, n);
            continue;
        }
        ShortenRun(s, i + 1, n);
        n = 0;
    }
    return s;
}

std::string StringExtension::RemoveChars(std::string_view text, char character) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != character) out += c;
    return out;
}

std::string StringExtension::RemoveCharsControl(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // The cast keeps bytes from 128 up, which would be negative where char is signed, so
    // multi-byte UTF-8 text survives. Tabs and carriage returns go.
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 32 || c == ASCII_NL) out += c;
    return out;
}

std::string StringExtension::PascalToSnakeCase(std::string_view text) {
    std::u32string points = engine::Utf8ToCodePoints(text);
    std::u32string out;
    out.reserve(points.size() + STANDARD_VARIABLE_NAME_MAX_WORDS_COUNT);
    // Built back to front: the underscore is appended after its capital and lands before it once
    // reversed. "MyName" collects as "eman_ym" and returns as "my_name".
    for (size_t i = points.size(); i-- > 0;) {
        const char32_t c = points[i];
        if (!engine::IsUpper(c)) {
            out += c;
            continue;
        }
        out += engine::ToLowerInvariant(c);
        if (i != 0) out += static_cast<char32_t>(UNDERSCORE_SYMBOL);
    }
    return engine::CodePointsToUtf8(std::u32string(out.rbegin(), out.rend()));
}

std::string StringExtension::ReplaceLastOccurrence(std::string_view source, std::string_view find,
                                                   std::string_view replace) {
    // rfind on an empty string would match at the end of the source and append the replacement, so
    // an empty search counts as absent.
    const size_t at = find.empty() ? std::string_view::npos : source.rfind(find);
    if (at == std::string_view::npos) return std::string(source);
    std::string out(source.substr(0, at));
    out.append(replace).append(source.substr(at + find.size()));
    return out;
}

int StringExtension::IndexOf(std::string_view text, const std::function<bool(char)>& predicate) {
    for (size_t i = 0; i < text.size(); ++i)
        if (predicate(text[i])) return static_cast<int>(i);
    return -1;
}

int StringExtension::LastIndexOf(std::string_view text, const std::function<bool(char)>& predicate) {
    for (size_t i = text.size(); i-- > 0;)
        if (predicate(text[i])) return static_cast<int>(i);
    return -1;
}
