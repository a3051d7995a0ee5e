/*
 * Turns floats, doubles and integers into text by reducing the value to decimal digits plus a
 * point position, then rounding and laying out those digits as characters. ParseSpec separates
 * standard letter forms from custom patterns; FormatFloating and FormatInteger then choose how
 * many digits to extract and which layout function receives them. Rounding after extraction works
 * on the digit string, so binary arithmetic cannot disturb it. The functions share no mutable
 * state, and the culture is passed along by reference.
 */
#include "engine/core/text/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <vector>

#include "engine/core/base/Exceptions.h"

namespace engine {

namespace {

constexpr const char* kBadSpecifier = "Format specifier was invalid.";
// Digits a custom or fixed form sees: what the value is "worth" in decimal.
constexpr int kDoubleCustomDigits = 15;
constexpr int kFloatCustomDigits = 7;
// Below these counts of digits before the point, the "R" and "G" forms stay positional.
constexpr int kDoubleGeneralDigits = 15;
constexpr int kFloatGeneralDigits = 7;

// value = 0.d1 d2 d3 ... x 10^scale; no trailing zeros; empty digits is zero.
struct Decimal {
    // Most significant digit first, and that one is non-zero, so the length is the number of
    // significant digits.
    std::string digits;
    // Where the point falls relative to the digits: "12345" with 4 is 1234.5, and "5" with -1 is
    // 0.05.
    int scale = 0;
    // Kept for zero as well, because General prints it and so gives "-0".
    bool negative = false;
    bool IsZero() const { return digits.empty(); }
};

void StripTrailingZeros(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
}

// Reads the output of to_chars in scientific form: "[-]d[.ddd]e[+-]xx".
Decimal FromScientific(const char* begin, const char* end) {
    Decimal d;
    const char* p = begin;
    if (p < end && *p == '-') {
        d.negative = true;
        ++p;
    }
    while (p < end && *p != 'e') {
        if (*p != '.') d.digits.push_back(*p);
        ++p;
    }
    int exponent = 0;
    // from_chars accepts a minus sign but not a plus, so the plus is stepped over.
    if (p < end) std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exponent);
    size_t first = d.digits.find_first_not_of('0');
    // Zero leaves scale at 0, so scale + decimals stays non-negative and RoundAt finds nothing to
    // cut.
    if (first == std::string::npos) {
        d.digits.clear();
        return d;
    }
    // The exponent counts from after the first digit and scale from before it: "1.2345e+03" gives
    // digits "12345" and scale 4.
    d.scale = exponent + 1;
    StripTrailingZeros(d);
    return d;
}

// significant <= 0: the shortest digits that read back to the same value.
template <class F>
Decimal DigitsOf(F value, int significant) {
    char buf[1200];
    // The value must be finite, since the letters of "inf" or "nan" would be taken for digits;
    // FormatFloating handles those earlier. Scientific precision counts the digits after the
    // point, hence significant - 1.
    std::to_chars_result r =
        significant <= 0 ? std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific)
                         : std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, significant - 1);
    Decimal d = FromScientific(buf, r.ptr);
    d.negative = std::signbit(value);
    return d;
}

// Keeps the integer exact up to the 20 digits of the largest uint64_t, where a detour through
// double could lose digits above 2^53.
Decimal DigitsOf(uint64_t magnitude, bool negative) {
    Decimal d;
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, magnitude);
    d.digits.assign(buf, r.ptr);
    d.negative = negative;
    if (magnitude == 0) {
        d.digits.clear();
        return d;
    }
    d.scale = static_cast<int>(d.digits.size());
    StripTrailingZeros(d);
    return d;
}

// Keeps the first `keep` digits, rounding half away from zero on the next one.
void RoundAt(Decimal& d, int keep) {
    const int len = static_cast<int>(d.digits.size());
    // Too few digits need no rounding; the layouts fill the gap with zeros through DigitAt.
    if (keep >= len) return;
    // The cut lies left of even the first digit's neighbour, so the value is below a tenth of the
    // rounding unit and becomes zero: 0.04 with no decimals has keep -1.
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    const bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (up) {
        // A carry runs left through the nines. 9.99 kept to two digits goes from "99" to "00" to
        // "100" with scale 2, which is 10. With keep at 0 the same path turns 0.5 into 1.
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
        if (i >= 0) {
            ++d.digits[i];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.scale;
        }
    }
    StripTrailingZeros(d);
}

// Indexes outside the stored digits read as '0', which supplies both the zero after the point in
// 0.05 and the trailing zeros of 1200.
char DigitAt(const Decimal& d, int index) {
    return index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[index] : '0';
}

void AppendGrouped(std::string& out, const std::string& intDigits, const NumberCulture& c) {
    const size_t n = intDigits.size();
    for (size_t i = 0; i < n; ++i) {
        out += intDigits[i];
        // Counting the digits still to come places separators from the right: 1234567 gets one
        // with 6 left and one with 3 left.
        const size_t rest = n - 1 - i;
        if (rest > 0 && rest % 3 == 0) out += c.groupSeparator;
    }
}

std::string IntegerPart(const Decimal& d) {
    // A value below 1 yields "0" here. Custom skips this call in that case, so that "#" can print
    // nothing.
    if (d.IsZero() || d.scale <= 0) return "0";
    std::string s;
    for (int i = 0; i < d.scale; ++i) s += DigitAt(d, i);
    return s;
}

// minDigits pads the exponent but never cuts it. General asks for 2, giving "1E+15", and
// Exponential for 3, giving "1E+015".
void AppendExponent(std::string& out, int exponent, char expChar, int minDigits, bool plusSign) {
    out += expChar;
    if (exponent < 0) {
        out += '-';
    } else if (plusSign) {
        out += '+';
    }
    std::string e = std::to_string(exponent < 0 ? -exponent : exponent);
    if (static_cast<int>(e.size()) < minDigits) out.append(minDigits - e.size(), '0');
    out += e;
}

// maxDigits only decides when to switch to scientific form; the caller must already have limited
// the digits.
std::string General(const Decimal& d, int maxDigits, char expChar, const NumberCulture& c) {
    std::string out;
    if (d.negative) out += c.negativeSign;
    if (d.IsZero()) return out + "0";
    int digPos = d.scale;
    bool scientific = false;
    // With a limit of 15, 1e14 has scale 15 and stays positional while 1e15 becomes "1E+15". On
    // the small side 0.0001 has scale -3 and stays, but 0.00001 becomes "1E-05".
    if (digPos > maxDigits || digPos < -3) {
        digPos = 1;
        scientific = true;
    }
    const int len = static_cast<int>(d.digits.size());
    int i = 0;
    if (digPos > 0) {
        for (int k = 0; k < digPos; ++k) out += i < len ? d.digits[i++] : '0';
    } else {
        out += '0';
    }
    if (i < len || digPos < 0) {
        out += c.decimalSeparator;
        // A negative digPos counts the zeros between the point and the first digit: 0.0012 has
        // scale -2, so two zeros precede "12".
        for (; digPos < 0; ++digPos) out += '0';
        while (i < len) out += d.digits[i++];
    }
    if (scientific) AppendExponent(out, d.scale - 1, expChar, 2, true);
    return out;
}

std::string Fixed(Decimal d, int decimals, bool grouped, const NumberCulture& c) {
    // The sum is the number of digits up to the last wanted decimal. For 9.999 with two decimals
    // it is 3, and the carry lifts scale to 2, so the code below must read the updated scale to
    // give "10.00".
    RoundAt(d, d.scale + decimals);
    std::string out;
    // Tested after rounding, so -0.001 with two decimals prints "0.00".
    if (d.negative && !d.IsZero()) out += c.negativeSign;
    const std::string intDigits = IntegerPart(d);
    if (grouped) {
        AppendGrouped(out, intDigits, c);
    } else {
        out += intDigits;
    }
    if (decimals > 0) {
        out += c.decimalSeparator;
        for (int i = 0; i < decimals; ++i) out += DigitAt(d, d.scale + i);
    }
    return out;
}

std::string Exponential(Decimal d, int precision, char expChar, const NumberCulture& c) {
    // One digit goes before the point and precision digits after it: 1234.5 with precision 2 keeps
    // "123" and prints "1.23E+003".
    RoundAt(d, precision + 1);
    std::string out;
    if (d.negative && !d.IsZero()) out += c.negativeSign;
    out += DigitAt(d, 0);
    if (precision > 0) {
        out += c.decimalSeparator;
        for (int i = 1; i <= precision; ++i) out += DigitAt(d, i);
    }
    // Zero has scale 0 and would otherwise show an exponent of -1.
    AppendExponent(out, d.IsZero() ? 0 : d.scale - 1, expChar, 3, true);
    return out;
}

// ---- custom patterns ----

// Splits a pattern into its ';' sections, honouring quotes and backslash escapes.
std::vector<std::string_view> Sections(std::string_view pattern) {
    std::vector<std::string_view> out;
    size_t start = 0;
    char quote = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char ch = pattern[i];
        if (quote) {
            // A backslash inside quotes is an ordinary character here, as it is in WalkPattern;
            // the two must agree on where quoted text ends.
            if (ch == quote) quote = 0;
        } else if (ch == '\'' || ch == '"') {
            quote = ch;
        } else if (ch == '\\') {
            ++i;
        } else if (ch == ';' && out.size() < 2) {
            // After two splits, further semicolons stay in the third section, where they are
            // written as plain characters.
            out.push_back(pattern.substr(start, i - start));
            start = i + 1;
        }
    }
    // At least one section is returned even for an empty pattern, so Custom can read the first
    // unchecked. The views point into the caller's pattern.
    out.push_back(pattern.substr(start));
    return out;
}

// Walks one section: `special` gets each character outside quotes, `literal` each quoted or escaped one.
template <class Special, class Literal>
void WalkPattern(std::string_view s, Special special, Literal literal) {
    // Analyse and Custom both use this walk, so the placeholders counted in the first pass are
    // exactly those filled in the second.
    for (size_t i = 0; i < s.size(); ++i) {
        const char ch = s[i];
        if (ch == '\'' || ch == '"') {
            const size_t close = s.find(ch, i + 1);
            // An open quote is reported here, not in Sections, which lets it run to the end of the
            // pattern.
            if (close == std::string_view::npos) {
                throw FormatException(std::string("Cannot find a matching quote character for the character '") + ch +
                                      "'.");
            }
            for (size_t k = i + 1; k < close; ++k) literal(s[k]);
            i = close;
        } else if (ch == '\\') {
            // A backslash at the very end has nothing to escape and is dropped.
            if (i + 1 < s.size()) literal(s[++i]);
        } else {
            special(ch);
        }
    }
}

// What one section asks for, gathered before any output because the first placeholder must know
// how many follow it.
struct PatternShape {
    int intPlaceholders = 0;
    int fracPlaceholders = 0;
    // -1 means no integer digit is forced. "#,##0" has four placeholders and 3 here, which forces
    // one digit.
    int firstIntZero = -1;  // index among integer placeholders
    // In "0.0#" this is 0, so 1 prints as "1.0" and 1.25 as "1.25".
    int lastFracZero = -1;  // index among fraction placeholders
    bool hasPoint = false;
    bool grouped = false;
    int scaleShift = 0;  // powers of ten from '%' and scaling commas
};

PatternShape Analyse(std::string_view s) {
    PatternShape shape;
    int pendingCommas = 0;  // commas after the last integer placeholder
    auto special = [&](char ch) {
        switch (ch) {
            case '0':
            case '#':
                if (shape.hasPoint) {
                    if (ch == '0') shape.lastFracZero = shape.fracPlaceholders;
                    ++shape.fracPlaceholders;
                } else {
                    // A comma means grouping only once another integer placeholder follows. Commas
                    // still pending at the point or the end divide by a thousand each, so "0,,"
                    // shows 1234567 as "1".
                    if (pendingCommas > 0 && shape.intPlaceholders > 0) shape.grouped = true;
                    pendingCommas = 0;
                    if (ch == '0' && shape.firstIntZero < 0) shape.firstIntZero = shape.intPlaceholders;
                    ++shape.intPlaceholders;
                }
                break;
            case '.':
                if (!shape.hasPoint) {
                    shape.hasPoint = true;
                    shape.scaleShift -= 3 * pendingCommas;
                    pendingCommas = 0;
                }
                break;
            case ',':
                if (!shape.hasPoint && shape.intPlaceholders > 0) ++pendingCommas;
                break;
            case '%':
                shape.scaleShift += 2;
                break;
            default:
                break;
        }
    };
    WalkPattern(s, special, [](char) {});
    if (!shape.hasPoint) shape.scaleShift -= 3 * pendingCommas;
    return shape;
}

// Rounds the value for this section; answers whether it is zero afterwards.
Decimal RoundForShape(Decimal d, const PatternShape& shape) {
    // The shift comes before rounding, so decimals are counted in the displayed value: 0.125 under
    // "0%" becomes 12.5 and then "13%".
    if (!d.IsZero()) d.scale += shape.scaleShift;
    RoundAt(d, d.scale + shape.fracPlaceholders);
    return d;
}

std::string Custom(const Decimal& value, std::string_view pattern, const NumberCulture& c) {
    const std::vector<std::string_view> sections = Sections(pattern);
    std::string_view section = sections[0];
    bool withSign = value.negative;
    // A negative section carries its own marking, so -5 under "0;(0)" gives "(5)". An empty one
    // falls back to the first section with the sign.
    if (value.negative && sections.size() >= 2 && !sections[1].empty()) {
        section = sections[1];
        withSign = false;
    }
    PatternShape shape = Analyse(section);
    Decimal d = RoundForShape(value, shape);
    // The choice depends on the rounded value: 0.4 under "0;(0);zero" prints "zero". Rounding
    // restarts from value because the new section may have other placeholders or scaling.
    if (d.IsZero() && sections.size() >= 3 && !sections[2].empty()) {
        section = sections[2];
        shape = Analyse(section);
        d = RoundForShape(value, shape);
        withSign = false;
    }
    if (d.IsZero()) withSign = false;

    // The integer digits, padded to the placeholders from the first '0' on.
    std::string intDigits = (d.IsZero() || d.scale <= 0) ? std::string() : IntegerPart(d);
    // Digits are forced from the first '0' rightwards, even over later '#' marks: "0##" has minInt
    // 3, so 7 prints as "007".
    const int minInt = shape.firstIntZero >= 0 ? shape.intPlaceholders - shape.firstIntZero : 0;
    if (static_cast<int>(intDigits.size()) < minInt) intDigits.insert(0, minInt - intDigits.size(), '0');
    std::string frac;
    for (int i = 0; i < shape.fracPlaceholders; ++i) frac += DigitAt(d, d.scale + i);
    const int minFrac = shape.lastFracZero + 1;
    while (static_cast<int>(frac.size()) > minFrac && frac.back() == '0') frac.pop_back();

    std::string out;
    if (withSign) out += c.negativeSign;
    const int totalInt = static_cast<int>(intDigits.size());
    // Digits are laid right-aligned onto the integer placeholders; the first one takes any overflow.
    int intIndex = 0;  // next digit of intDigits to emit
    int slot = 0;      // integer placeholders seen
    int fracSlot = 0;  // fraction placeholders seen
    bool afterPoint = false;
    // Writes digits up to index upTo, or nothing if that is already reached or negative. Under
    // "000-0000" the first placeholder of 12345678 takes two digits, giving "1234-5678"; a lone 5
    // under "###" waits for the last slot.
    auto emitDigit = [&](int upTo) {
        while (intIndex < upTo) {
            out += intDigits[intIndex++];
            // Padding zeros count for grouping too: 12 under "0,000" gives "0,012".
            const int rest = totalInt - intIndex;
            if (shape.grouped && rest > 0 && rest % 3 == 0) out += c.groupSeparator;
        }
    };
    auto special = [&](char ch) {
        switch (ch) {
            case '0':
            case '#':
                if (afterPoint) {
                    if (fracSlot < static_cast<int>(frac.size())) out += frac[fracSlot];
                    ++fracSlot;
                } else {
                    ++slot;
                    // Leave one digit for each integer placeholder still to come.
                    emitDigit(totalInt - (shape.intPlaceholders - slot));
                }
                break;
            case '.':
                if (!afterPoint) {  // later points are ignored
                    afterPoint = true;
                    // Flushes integer digits that had no placeholder, so ".0" shows 12.5 as
                    // "12.5".
                    emitDigit(totalInt);
                    // No surviving fraction digit means no point: 3 under "0.#" is "3".
                    if (!frac.empty()) out += c.decimalSeparator;
                }
                break;
            case ',':
                if (afterPoint) out += ',';  // a literal comma in the fraction
                break;
            default:
                // This also writes '%', whose scaling Analyse has already recorded.
                out += ch;
                break;
        }
    };
    WalkPattern(section, special, [&](char ch) { out += ch; });
    emitDigit(shape.intPlaceholders > 0 ? totalInt : intIndex);
    return out;
}

// ---- dispatch ----

struct Spec {
    bool isStandard = false;
    char letter = 0;
    int precision = -1;  // -1 when absent
};

Spec ParseSpec(std::string_view format) {
    Spec s;
    if (format.empty()) return s;
    const char first = format[0];
    if (!((first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z'))) return s;
    int precision = 0;
    for (size_t i = 1; i < format.size(); ++i) {
        // A non-digit after the letter makes the text a custom pattern: "F2" is standard, "F2 m"
        // is not.
        if (format[i] < '0' || format[i] > '9') return s;
        precision = precision * 10 + (format[i] - '0');
        // Two digits at most, so a stored format cannot ask for a billion zeros.
        if (i > 2) throw FormatException(kBadSpecifier);
    }
    s.isStandard = true;
    // The original case is kept because it selects the case of hex digits and of the exponent
    // mark.
    s.letter = first;
    // Absent and zero must stay distinct: "F" means two decimals, "F0" none.
    s.precision = format.size() > 1 ? precision : -1;
    return s;
}

char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string NonFinite(double value, const NumberCulture& c) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? c.negativeSign + "Infinity" : "Infinity";
}

// Forms shared by floats and integers once the value is in decimal digits.
std::string FormatDecimalSpec(const Decimal& exact, const Spec& spec, const NumberCulture& c) {
    switch (Upper(spec.letter)) {
        case 'F':
            return Fixed(exact, spec.precision < 0 ? 2 : spec.precision, false, c);
        case 'N':
            return Fixed(exact, spec.precision < 0 ? 2 : spec.precision, true, c);
        case 'E':
            return Exponential(exact, spec.precision < 0 ? 6 : spec.precision, spec.letter, c);
        case 'P': {
            // Moving the point two places multiplies by 100 without binary error: 0.1234 gives
            // "12.34 %".
            Decimal scaled = exact;
            if (!scaled.IsZero()) scaled.scale += 2;
            return Fixed(scaled, spec.precision < 0 ? 2 : spec.precision, true, c) + " %";
        }
        default:
            // Integers reach this with "R" or an unknown letter; FormatFloating rejects such
            // letters itself.
            throw FormatException(kBadSpecifier);
    }
}

template <class F>
std::string FormatFloating(F value, std::string_view format, const NumberCulture& c) {
    constexpr bool isFloat = std::is_same_v<F, float>;
    constexpr int customDigits = isFloat ? kFloatCustomDigits : kDoubleCustomDigits;
    constexpr int generalDigits = isFloat ? kFloatGeneralDigits : kDoubleGeneralDigits;
    const Spec spec = ParseSpec(format);
    if (spec.isStandard) {
        const char u = Upper(spec.letter);
        // Letters are checked before the finite test, so a bad one throws for NaN and infinity as
        // well.
        if (u == 'D' || u == 'X') throw FormatException(kBadSpecifier);
        if (u != 'R' && u != 'G' && u != 'F' && u != 'N' && u != 'E' && u != 'P') {
            throw FormatException(kBadSpecifier);
        }
    }
    if (!std::isfinite(value)) return NonFinite(static_cast<double>(value), c);
    if (!spec.isStandard && !format.empty()) return Custom(DigitsOf(value, customDigits), format, c);
    const char u = spec.isStandard ? Upper(spec.letter) : 'R';
    const char expChar = spec.isStandard && spec.letter == 'g' ? 'e' : 'E';
    if (u == 'R' || (u == 'G' && spec.precision <= 0)) {
        const Decimal d = DigitsOf(value, 0);
        // The limit grows with the digit count, so the 16 digits of 1234567890123456 stay
        // positional, while 1e15 has a single digit and goes scientific.
        return General(d, std::max(static_cast<int>(d.digits.size()), generalDigits), expChar, c);
    }
    if (u == 'G') return General(DigitsOf(value, spec.precision), spec.precision, expChar, c);
    // The value is cut to customDigits and then rounded again by the layout. The double nearest
    // 1.005 lies slightly below it, but its 15 digits read 1.005, so "F2" gives "1.01".
    return FormatDecimalSpec(DigitsOf(value, customDigits), spec, c);
}

// The decimal forms use magnitude and negative; bits holds the two's complement pattern and serves
// 'X' alone.
std::string FormatInteger(uint64_t magnitude, bool negative, uint64_t bits, int bitWidth, std::string_view format,
                          const NumberCulture& c) {
    const Spec spec = ParseSpec(format);
    const Decimal d = DigitsOf(magnitude, negative);
    // Must precede the custom branch: an empty format is not standard, and an empty pattern would
    // print no digits.
    if (format.empty()) return (negative ? c.negativeSign : std::string()) + std::to_string(magnitude);
    if (!spec.isStandard) return Custom(d, format, c);
    switch (Upper(spec.letter)) {
        case 'D': {
            std::string digits = std::to_string(magnitude);
            // Precision counts digits without the sign, so -5 with "D3" is "-005".
            if (spec.precision > static_cast<int>(digits.size())) digits.insert(0, spec.precision - digits.size(), '0');
            return (negative ? c.negativeSign : std::string()) + digits;
        }
        case 'X': {
            // Cuts the sign extension back to the type's own width, so an int8_t of -1 gives "FF".
            // Width 64 is handled apart because shifting by 64 is undefined.
            const uint64_t mask = bitWidth >= 64 ? ~uint64_t{0} : ((uint64_t{1} << bitWidth) - 1);
            const char* alphabet = spec.letter == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
            uint64_t v = bits & mask;
            std::string hex;
            // The body runs at least once, so zero gives "0".
            do {
                hex.insert(hex.begin(), alphabet[v & 0xF]);
                v >>= 4;
            } while (v != 0);
            if (spec.precision > static_cast<int>(hex.size())) hex.insert(0, spec.precision - hex.size(), '0');
            return hex;
        }
        case 'G': {
            if (spec.precision <= 0) return (negative ? c.negativeSign : std::string()) + std::to_string(magnitude);
            Decimal rounded = d;
            // 12345 with "G2" keeps "12" at scale 5, which exceeds 2 and prints as "1.2E+04".
            RoundAt(rounded, spec.precision);
            return General(rounded, spec.precision, spec.letter == 'g' ? 'e' : 'E', c);
        }
        default:
            return FormatDecimalSpec(d, spec, c);
    }
}

}  // namespace

namespace detail {

std::string FormatSignedInteger(int64_t value, int bitWidth, std::string_view format, const NumberCulture& culture) {
    const bool negative = value < 0;
    // Adding 1 before negating avoids overflow for the smallest int64_t, whose magnitude of 2^63
    // fits only the unsigned type.
    const uint64_t magnitude = negative ? static_cast<uint64_t>(-(value + 1)) + 1 : static_cast<uint64_t>(value);
    return FormatInteger(magnitude, negative, static_cast<uint64_t>(value), bitWidth, format, culture);
}

std::string FormatUnsignedInteger(uint64_t value, int bitWidth, std::string_view format, const NumberCulture& culture) {
    return FormatInteger(value, false, value, bitWidth, format, culture);
}

}  // namespace detail

std::string FormatNumber(double value, std::string_view format, const NumberCulture& culture) {
    return FormatFloating(value, format, culture);
}

// Kept apart from the double overload so that a float gets its own digit counts; widened to
// double, 0.1f would print as 0.10000000149011612.
std::string FormatNumber(float value, std::string_view format, const NumberCulture& culture) {
    return FormatFloating(value, format, culture);
}

}  // namespace engine
