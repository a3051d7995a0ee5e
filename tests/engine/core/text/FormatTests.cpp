/*
 * Pins the text produced by the placeholder formatter for integers, floating-point values, strings
 * and user types, along with the formats it must refuse. Tests build rows of expected and actual
 * text and hand them to a shared helper that reports mismatches by row. Small local types cover
 * different ways a type can supply its own text. The last test changes the shared display culture
 * and must reset it, since later display formatting would otherwise use the changed separators.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/base/Exceptions.h"
#include "engine/core/text/Format.h"
#include "engine/core/text/NumberFormat.h"

using namespace engine;

namespace {

// The actual text is computed while the row list is being built, before any comparison, so a
// Format call that throws ends the whole test. Since actual is a std::string, EXPECT_EQ compares
// characters, not pointers.
struct Row {
    const char* expected;
    std::string actual;
};

// Covers a type whose ToString takes no format.
struct Named {
    std::string name;
    std::string ToString() const { return "<" + name + ">"; }
};

// Covers a type that receives the text after the colon: "{0}" passes an empty format and gives
// "plain", while "{0:yyyy}" hands over "yyyy".
struct Stamp {
    int value;
    std::string ToString(std::string_view format) const { return format.empty() ? "plain" : std::string(format); }
};

}  // namespace

namespace pipes {
struct Valve {
    int id;
};
// A free function in the type's own namespace, which argument-dependent lookup can find from a
// call made elsewhere.
std::string ToString(const Valve& v) {
    return "valve#" + std::to_string(v.id);
}
}  // namespace pipes

namespace {

// A failure is reported from the same source line whichever row caused it, so the zero-based row
// number is what identifies it. EXPECT_EQ lets the remaining rows run.
void ExpectRows(std::initializer_list<Row> rows) {
    int line = 0;
    for (const Row& r : rows) {
        EXPECT_EQ(r.expected, r.actual) << "row " << line;
        ++line;
    }
}

}  // namespace

TEST(FormatTest, IntegerSpecifiers) {
    // Precision is a minimum digit count, so 511 with X2 stays 1FF, and the sign is not counted:
    // -5 with D2 is -05. Negative numbers in hex take the width of their own type, hence FFFF for
    // int16_t and eight digits for int. Custom zeros fill from the right, so 1234 through 00-00
    // becomes 12-34. uint8_t prints as a number, not a character.
    ExpectRows({
        {"5", Format("{0}", 5)},
        {"-7", Format("{0}", -7)},
        {"9223372036854775807", Format("{0}", std::numeric_limits<int64_t>::max())},
        {"-9223372036854775808", Format("{0}", std::numeric_limits<int64_t>::min())},
        {"18446744073709551615", Format("{0}", std::numeric_limits<uint64_t>::max())},
        {"0A", Format("{0:X2}", 10)},
        {"FF", Format("{0:X2}", 255)},
        {"1FF", Format("{0:X2}", 511)},
        {"00ff", Format("{0:x4}", 255)},
        {"FFFFFFFF", Format("{0:X}", -1)},
        {"FFFF", Format("{0:X}", int16_t{-1})},
        {"FFFFFFFFFFFFFFFF", Format("{0:X}", int64_t{-1})},
        {"#FF0000FF", Format("#{0:X2}{1:X2}{2:X2}{3:X2}", uint8_t{255}, uint8_t{0}, uint8_t{0}, uint8_t{255})},
        {"05", Format("{0:D2}", 5)},
        {"-05", Format("{0:D2}", -5)},
        {"123", Format("{0:D2}", 123)},
        {"100:00:00", Format("{0:D2}:{1:D2}:{2:D2}", 100, 0, 0)},
        {"36:05:09", Format("{0:D2}:{1:D2}:{2:D2}", 36, 5, 9)},
        {"5.00", Format("{0:F2}", 5)},
        {"1,234,567", Format("{0:N0}", 1234567)},
        {"1,234,567", Format("{0:#,##0}", 1234567)},
        {"12-34", Format("{0:00-00}", 1234)},
        {"007", Format("{0:000}", 7)},
        {"1.2E+03", Format("{0:G2}", 1234)},
    });
}

// Rounding works on decimal digits: 2.675 gives 2.68 although the stored double lies slightly
// below it. A # drops a zero that a 0 would keep, so 1.999 rounds to 2.0 and prints as 2. A
// negative value that rounds to zero loses its minus sign in custom and F forms, while R keeps -0.
// In a three-part pattern the second part serves negative values and supplies its own sign marks,
// as in (1.50).
TEST(FormatTest, FloatingSpecifiersAndRounding) {
    // R gives the shortest digits that read back to the same value, which depends on the type. It
    // turns to exponent form at 1E+15 for double but at 1E+07 for float, and for small values
    // below 0.0001.
    ExpectRows({
        // Custom patterns round half away from zero (unlike RoundToInt's halves to even).
        {"3", Format("{0:0}", 2.5)},
        {"4", Format("{0:0}", 3.5)},
        {"-3", Format("{0:0}", -2.5)},
        {"0", Format("{0:0}", -0.4)},
        {"2", Format("{0:0}", 1.949f)},
        // The money abbreviation: value / 1000^power - 0.001 in single precision.
        {"1.9K", Format("{0:#.#}{1}", 1950 / 1000.0f - 0.001f, "K")},
        {"2K", Format("{0:#.#}{1}", 1999 / 1000.0f - 0.001f, "K")},
        {"1.2K", Format("{0:#.#}{1}", 1234 / 1000.0f - 0.001f, "K")},
        {"15K", Format("{0:#.#}{1}", 15000 / 1000.0f - 0.001f, "K")},
        {"", Format("{0:#.#}", 0.0)},
        {"1.3", Format("{0:0.0}", 1.25)},
        {"0.0", Format("{0:0.0}", -0.04)},
        {"25%", Format("{0:0%}", 0.25)},
        {"(1.50)", Format("{0:0.00;(0.00);zero}", -1.5)},
        {"zero", Format("{0:0.00;(0.00);zero}", 0.0)},
        {"1.5000000000", Format("{0:f10}", 1.5)},
        {"3.14", Format("{0:F2}", 3.14159)},
        {"2.68", Format("{0:F2}", 2.675)},
        {"0.13", Format("{0:F2}", 0.125)},
        {"1", Format("{0:F0}", 0.5)},
        {"0.00", Format("{0:F2}", -0.001)},
        {"1,234.50", Format("{0:N2}", 1234.5)},
        {"1.235E+004", Format("{0:E3}", 12345.678)},
        {"25.6 %", Format("{0:P1}", 0.256)},
        // Round-trip forms.
        {"0.10000000000000001", Format("{0:G17}", 0.1)},
        {"0.33333333333333331", Format("{0:G17}", 1.0 / 3.0)},
        {"100", Format("{0:G17}", 100.0)},
        {"1.0000000000000001E-05", Format("{0:G17}", 1e-5)},
        {"1E-05", Format("{0:R}", 1e-5f)},
        {"1E-05", Format("{0:R}", 1e-5)},
        {"0.0001", Format("{0:R}", 0.0001)},
        {"0.1", Format("{0}", 0.1f)},
        {"0.1", Format("{0}", 0.1)},
        {"1.5", Format("{0:R}", 1.5)},
        {"-60", Format("{0:R}", -60.0)},
        {"123456789012345", Format("{0:R}", 123456789012345.0)},
        {"1E+15", Format("{0:R}", 1e15)},
        {"1234567", Format("{0:R}", 1234567.0f)},
        {"1E+07", Format("{0:R}", 1e7f)},
        {"3.4028235E+38", Format("{0:R}", std::numeric_limits<float>::max())},
        {"1.7976931348623157E+308", Format("{0:R}", std::numeric_limits<double>::max())},
        {"5E-324", Format("{0:R}", std::numeric_limits<double>::denorm_min())},
        {"-0", Format("{0:R}", -0.0)},
        {"NaN", Format("{0}", std::nan(""))},
        {"Infinity", Format("{0}", std::numeric_limits<double>::infinity())},
        {"-Infinity", Format("{0:F2}", -std::numeric_limits<float>::infinity())},
    });
}

// The specifier is applied first and the padding afterwards: 10 with {0,4:X2} becomes 0A and then
// gets two spaces. A negative width aligns left, and text longer than the width is kept whole.
TEST(FormatTest, LayoutArgumentsAndBraces) {
    // Width counts characters, not UTF-8 bytes: the two Cyrillic letters take four bytes yet still
    // get two spaces. Doubled braces print one brace, and a numeric specifier on a string is
    // ignored.
    ExpectRows({
        {"   42", Format("{0,5}", 42)},
        {"42   |", Format("{0,-5}|", 42)},
        {"abcdef", Format("{0,3}", "abcdef")},
        {"  жж", Format("{0,4}", "жж")},
        {"  0A", Format("{0,4:X2}", 10)},
        {"{7}", Format("{{{0}}}", 7)},
        {"+25", Format("+{0}", 25)},
        {"x3", Format("x{0}", 3)},
        {"3/10", Format("{0}/{1}", 3, 10)},
        {"ba", Format("{1}{0}", "a", std::string("b"))},
        {"True False", Format("{0} {1}", true, false)},
        {"ab", Format("{0:D2}", "ab")},
        {"c", Format("{0}", 'c')},
        {"<pipe>", Format("{0}", Named{"pipe"})},
        {"plain yyyy", Format("{0} {0:yyyy}", Stamp{1})},
        {"valve#3", Format("{0}", pipes::Valve{3})},
        {"no args", Format("no args")},
        {"State: set from Idle (2) to Run ('go')",
         Format("State: set from {0} ({1}) to {2} ('{3}')", "Idle", 2, "Run", "go")},
    });
}

TEST(FormatTest, MalformedFormatsThrow) {
    // These are all tried with a single argument, so "{1}" is out of range while the others are
    // broken in their syntax, the last by an unclosed quote.
    const std::string formats[] = {"{0", "{0}}", "a}b", "{x}", "{}", "{0,}", "{0,-}", "{0:D2", "{1}", "{0:'abc}"};
    for (const std::string& f : formats) {
        EXPECT_THROW(Format(f, 1.5), FormatException) << f;
    }
    // D and X require an integer and R a floating-point value; a mismatch throws instead of
    // converting the argument.
    EXPECT_THROW(Format("{0:D2}", 1.5), FormatException);
    EXPECT_THROW(Format("{0:X2}", 1.5f), FormatException);
    EXPECT_THROW(Format("{0:R}", 3), FormatException);
    EXPECT_THROW(Format("{0:Q3}", 3), FormatException);
    EXPECT_THROW(Format("{0:F999999999}", 1.5), FormatException);  // stored formats cannot ask for a huge text
    // EXPECT_THROW cannot look at the message, so the exception is caught by hand, and FAIL covers
    // the case where nothing is thrown.
    try {
        Format("{2}", 1);
        FAIL();
    } catch (const FormatException& e) {
        EXPECT_STREQ(
            "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.",
            e.what());
    }
}

TEST(FormatTest, DisplayCultureChangesOnlyDisplayText) {
    NumberCulture comma;
    comma.decimalSeparator = ",";
    comma.groupSeparator = ".";
    // This setting outlives the local object and affects later FormatDisplay calls. The checks
    // before the reset are EXPECT, not ASSERT, so a failed one still lets ResetDisplay run.
    NumberCulture::SetDisplay(comma);
    // About 1.949, which one optional decimal place shows as 1.9.
    const float x = 1950 / 1000.0f - 0.001f;
    EXPECT_EQ("1,9K", FormatDisplay("{0:#.#}{1}", x, "K"));
    // Plain Format ignores the display culture, so text meant for storage keeps the point.
    EXPECT_EQ("1.9K", Format("{0:#.#}{1}", x, "K"));
    EXPECT_EQ("1.234,50", FormatNumber(1234.5, "N2", NumberCulture::Display()));
    NumberCulture::ResetDisplay();
    EXPECT_EQ("1.9K", FormatDisplay("{0:#.#}{1}", x, "K"));
}
