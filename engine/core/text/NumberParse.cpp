/*
 * Reads integers and floating-point numbers by checking the characters first and leaving the
 * conversion to from_chars. Integers go through TryParseInteger; floating-point text passes
 * through Normalise, which rewrites it for from_chars. The Try functions return false on failure
 * and leave the result untouched, while the Parse functions run the same code through OrThrow,
 * which turns false into an exception. The accepted symbols are fixed here and do not depend on
 * the display culture.
 */
#include "engine/core/text/NumberParse.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

#include "engine/core/base/Exceptions.h"

namespace engine {

namespace {

constexpr const char* kBadFormat = "Input string was not in a correct format.";

std::string_view TrimNumber(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && IsNumberWhiteSpace(text[b])) ++b;
    while (e > b && IsNumberWhiteSpace(text[e - 1])) --e;
    // The result is a view into the caller's text, and is empty when there is nothing but white
    // space.
    return text.substr(b, e - b);
}

// Folds only A to Z, independent of locale; other bytes must match exactly.
bool EqualsAsciiIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Validates the text and rewrites it into the plain form from_chars reads ("-123.45e-6").
// decimalExponent receives roughly where the leading digit sits, to tell overflow from underflow.
bool Normalise(std::string_view s, std::string& out, bool& allZero, long long& decimalExponent) {
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-') out += '-';
        ++i;
    }
    bool anyDigit = false;
    allZero = true;
    long long intDigits = 0, leadingFracZeros = 0;
    bool seenNonZero = false;
    // Commas are dropped once a digit has been seen, with no check on group size, so "1,234" and
    // "12,34" both read as 1234. After the point a comma ends the digits and the text is refused.
    while (i < s.size() && ((s[i] >= '0' && s[i] <= '9') || (s[i] == ',' && anyDigit))) {
        if (s[i] != ',') {
            out += s[i];
            anyDigit = true;
            if (s[i] != '0') seenNonZero = true;
            if (seenNonZero) ++intDigits;
        }
        ++i;
    }
    if (i < s.size() && s[i] == '.') {
        out += '.';
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            if (s[i] != '0') seenNonZero = true;
            if (!seenNonZero) ++leadingFracZeros;
            out += s[i++];
            anyDigit = true;
        }
    }
    // Digits on either side of the point are enough, so "5." and ".5" pass but "." alone does not.
    if (!anyDigit) return false;
    allZero = !seenNonZero;
    long long exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        out += 'e';
        ++i;
        bool negativeExp = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            negativeExp = s[i] == '-';
            if (negativeExp) out += '-';
            ++i;
        }
        const size_t start = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            // The cap keeps this estimate from overflowing on a very long exponent; the output
            // text still receives every digit.
            if (exponent < 100000000) exponent = exponent * 10 + (s[i] - '0');
            out += s[i++];
        }
        // An 'e' without digits is refused here, because from_chars would simply stop before it.
        if (i == start) return false;
        if (negativeExp) exponent = -exponent;
    }
    if (i != s.size()) return false;
    // "123" gives 3, "0.001" gives -2 and "1e-400" gives -399. The sign of this number is what
    // matters after a range error.
    decimalExponent = (intDigits > 0 ? intDigits : -leadingFracZeros) + exponent;
    return true;
}

template <class F>
bool TryParseFloating(std::string_view text, F& result) {
    const std::string_view s = TrimNumber(text);
    if (s.empty()) return false;
    const bool negative = s[0] == '-';
    const std::string_view body = (s[0] == '-' || s[0] == '+') ? s.substr(1) : s;
    if (EqualsAsciiIgnoreCase(body, "infinity") || body == "\xE2\x88\x9E") {  // U+221E
        result = negative ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity();
        return true;
    }
    // A sign before "nan" is accepted and has no effect.
    if (EqualsAsciiIgnoreCase(body, "nan")) {
        result = std::numeric_limits<F>::quiet_NaN();
        return true;
    }
    std::string plain;
    bool allZero = true;
    long long decimalExponent = 0;
    if (!Normalise(s, plain, allZero, decimalExponent)) return false;
    // Converted directly as F, so a float is not rounded once to double and then again.
    F value{};
    const auto r = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (r.ptr != plain.data() + plain.size()) return false;
    if (r.ec == std::errc::result_out_of_range) {
        // Range errors still succeed: "1e400" as a double becomes infinity and "1e-400" becomes
        // zero, each with the sign of the text. allZero is tested because "0e999" has a positive
        // estimate yet is zero.
        if (allZero || decimalExponent <= 0) {
            value = negative ? -F(0) : F(0);
        } else {
            value = negative ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity();
        }
    } else if (r.ec != std::errc()) {
        return false;
    }
    result = value;
    return true;
}

template <class T>
T OrThrow(std::string_view text, bool (*tryParse)(std::string_view, T&), const char* typeName) {
    T value{};
    if (tryParse(text, value)) return value;
    // Tell an out-of-range integer from bad text, as the messages differ.
    const std::string_view s = TrimNumber(text);
    bool digitsOnly = !s.empty();
    // A sign is skipped only when something follows it, so a lone "-" counts as bad text.
    for (size_t i = (s.size() > 1 && (s[0] == '-' || s[0] == '+')) ? 1 : 0; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') digitsOnly = false;
    }
    // Plain digits can fail only by range, so "3000000000" as an Int32 gets the range message and
    // "12x" the general one. Both are FormatException.
    if (digitsOnly && std::is_integral_v<T>) {
        throw FormatException(std::string("Value was either too large or too small for an ") + typeName + ".");
    }
    throw FormatException(kBadFormat);
}

}  // namespace

template <std::integral T>
bool TryParseInteger(std::string_view text, T& result) {
    std::string_view s = TrimNumber(text);
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return false;
    // No commas, point or exponent are allowed here, and a second sign fails as well.
    for (char c : s) {
        if (c < '0' || c > '9') return false;
    }
    uint64_t magnitude = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), magnitude);
    // Digits beyond the uint64_t range fail here, before the narrower limit of T is applied.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
    if (negative) {
        if constexpr (std::is_signed_v<T>) {
            // The negative side reaches one further than the positive: for int8_t the limit is
            // 128, so "-128" passes and "-129" fails. The minimum is returned directly because its
            // magnitude does not fit in T.
            const uint64_t limit = static_cast<uint64_t>(std::numeric_limits<T>::max()) + 1;
            if (magnitude > limit) return false;
            result = magnitude == limit ? std::numeric_limits<T>::min() : static_cast<T>(-static_cast<T>(magnitude));
        } else {
            // For unsigned types "-0" is accepted as zero and other negatives fail.
            if (magnitude != 0) return false;
            result = 0;
        }
        return true;
    }
    if (magnitude > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
    result = static_cast<T>(magnitude);
    return true;
}

// The template body lives in this source file, so other files can link only to the types
// instantiated here; a further integer type needs its own line.
template bool TryParseInteger<int8_t>(std::string_view, int8_t&);
template bool TryParseInteger<uint8_t>(std::string_view, uint8_t&);
template bool TryParseInteger<int16_t>(std::string_view, int16_t&);
template bool TryParseInteger<uint16_t>(std::string_view, uint16_t&);
template bool TryParseInteger<int32_t>(std::string_view, int32_t&);
template bool TryParseInteger<uint32_t>(std::string_view, uint32_t&);
template bool TryParseInteger<int64_t>(std::string_view, int64_t&);
template bool TryParseInteger<uint64_t>(std::string_view, uint64_t&);

bool TryParseInt(std::string_view text, int32_t& result) {
    return TryParseInteger(text, result);
}
bool TryParseInt64(std::string_view text, int64_t& result) {
    return TryParseInteger(text, result);
}
bool TryParseFloat(std::string_view text, float& result) {
    return TryParseFloating(text, result);
}
bool TryParseDouble(std::string_view text, double& result) {
    return TryParseFloating(text, result);
}

// OrThrow takes a plain function pointer, so the Try function passed in decides what counts as
// valid, and the name appears only in the range message.
int32_t ParseInt(std::string_view text) {
    return OrThrow<int32_t>(text, &TryParseInt, "Int32");
}
int64_t ParseInt64(std::string_view text) {
    return OrThrow<int64_t>(text, &TryParseInt64, "Int64");
}
float ParseFloat(std::string_view text) {
    return OrThrow<float>(text, &TryParseFloat, "Single");
}
double ParseDouble(std::string_view text) {
    return OrThrow<double>(text, &TryParseDouble, "Double");
}

}  // namespace engine
