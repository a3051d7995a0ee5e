/*
 * Checks that numbers written as text read back to the identical value and that the parsers accept
 * and refuse the right input. The round-trip test formats chosen edge values and seeded random bit
 * patterns, parses the text and compares raw bits. The table tests for integers and floating-point
 * numbers preset the output, so they also show that a failed Try call does not write to it, while
 * the throwing variants are checked by exception and, for integers, by message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "engine/core/base/Exceptions.h"
#include "engine/core/text/NumberFormat.h"
#include "engine/core/text/NumberParse.h"

using namespace engine;

namespace {

// Comparing bits tells -0.0 from 0.0, which == does not. F and Bits must have the same size,
// because the copy reads sizeof(Bits) bytes from v; memcpy avoids the undefined behaviour of a
// pointer cast.
template <class F, class Bits>
Bits BitsOf(F v) {
    Bits b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// The reverse of BitsOf, with the same size requirement.
template <class F, class Bits>
F FromBits(Bits b) {
    F v;
    std::memcpy(&v, &b, sizeof v);
    return v;
}

}  // namespace

TEST(NumberParseTest, RoundTripFormsReadBackExactly) {
    // The fixed seed makes the run repeatable, so a failing value turns up again.
    std::mt19937_64 rng(12345);
    // Includes the smallest subnormal and smallest normal double, values around the switch to
    // exponent form, and 2^53 + 1, which no double can hold and which is therefore already rounded
    // in the literal.
    std::vector<double> doubles = {0.1,
                                   1.0 / 3.0,
                                   M_PI,
                                   1e-300,
                                   5e-324,
                                   2.2250738585072014e-308,
                                   std::numeric_limits<double>::max(),
                                   -123.456,
                                   9007199254740993.0,
                                   1e15,
                                   1e16,
                                   0.0001,
                                   1e-5,
                                   -0.0};
    std::vector<float> floats = {
        0.1f,        1e-5f, 1.949f, std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(),
        16777217.0f, -3.75f};
    // Random bits spread over the exponent range far better than random numbers from an interval
    // would. Infinities and NaNs are skipped, as a NaN's bits need not survive a trip through
    // text.
    for (int i = 0; i < 4000; ++i) {
        const double d = FromBits<double, uint64_t>(rng());
        if (std::isfinite(d)) doubles.push_back(d);
        const float f = FromBits<float, uint32_t>(static_cast<uint32_t>(rng()));
        if (std::isfinite(f)) floats.push_back(f);
    }
    for (double d : doubles) {
        // The empty specifier is the default form, which has to round-trip as well.
        for (const char* spec : {"R", "G17", ""}) {
            const std::string text = FormatNumber(d, spec);
            double back = 0;
            ASSERT_TRUE(TryParseDouble(text, back)) << text;
            // The inner parentheses keep the comma in the template arguments from splitting the
            // macro's arguments. ASSERT stops at the first bad value instead of reporting
            // thousands.
            ASSERT_EQ((BitsOf<double, uint64_t>(d)), (BitsOf<double, uint64_t>(back))) << spec << " " << text;
        }
    }
    for (float f : floats) {
        const std::string text = FormatNumber(f, "R");
        ASSERT_EQ((BitsOf<float, uint32_t>(f)), (BitsOf<float, uint32_t>(ParseFloat(text)))) << text;
    }
}

TEST(NumberParseTest, Integers) {
    struct Case {
        const char* text;
        bool ok;
        int32_t value;
    };
    // Surrounding whitespace, a plus sign and leading zeros are fine, but a gap after the sign or
    // between digits is not. Digits must be ASCII, so the Arabic-Indic row fails.
    const Case cases[] = {
        {"42", true, 42},
        {" 42 ", true, 42},
        {"\t+7\n", true, 7},
        {"-2147483648", true, INT32_MIN},
        {"2147483647", true, INT32_MAX},
        {"0012", true, 12},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"", false, 0},
        {"  ", false, 0},
        {"-", false, 0},
        {"1e3", false, 0},
        {"3.0", false, 0},
        {"12a", false, 0},
        {"- 1", false, 0},
        {"1 2", false, 0},
        {"0x10", false, 0},
        {"١٢", false, 0},
    };
    for (const Case& c : cases) {
        int32_t v = -99;
        EXPECT_EQ(c.ok, TryParseInt(c.text, v)) << c.text;
        // On failure the preset -99 must still be there.
        EXPECT_EQ(c.ok ? c.value : -99, v) << c.text;
    }
    int64_t big = 0;
    EXPECT_TRUE(TryParseInt64("-9223372036854775808", big));
    EXPECT_EQ(INT64_MIN, big);
    EXPECT_FALSE(TryParseInt64("9223372036854775808", big));
    // The limits come from the target type: 256 is one too many for uint8_t, and -1 is refused
    // while -0 is simply zero.
    uint8_t byte = 0;
    EXPECT_FALSE(TryParseInteger("256", byte));
    EXPECT_FALSE(TryParseInteger("-1", byte));
    EXPECT_TRUE(TryParseInteger("-0", byte));
    uint64_t u = 0;
    EXPECT_TRUE(TryParseInteger("18446744073709551615", u));
    EXPECT_EQ(UINT64_MAX, u);

    EXPECT_EQ(-17, ParseInt(" -17"));
    try {
        ParseInt("abc");
        FAIL();
    } catch (const FormatException& e) {
        EXPECT_STREQ("Input string was not in a correct format.", e.what());
    }
    // Bad syntax and a value out of range throw the same exception type, so the message is what
    // tells them apart.
    try {
        ParseInt("99999999999");
        FAIL();
    } catch (const FormatException& e) {
        EXPECT_STREQ("Value was either too large or too small for an Int32.", e.what());
    }
    EXPECT_THROW(ParseInt64(""), FormatException);
}

TEST(NumberParseTest, Floating) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // Size is not an error here: 1e400 succeeds as infinity and 1e-400 as zero. A zero stays zero
    // even with an exponent too big for 32 bits. Commas are accepted between digits, as in
    // 1,000.5, but not in front, and "inf" is no substitute for the full word.
    const Case cases[] = {
        {"1E-05", true, 1e-5}, {"1,000.5", true, 1000.5}, {" -2.5e3 ", true, -2500}, {".5", true, 0.5},
        {"5.", true, 5},       {"+3", true, 3},           {"Infinity", true, inf},   {"-infinity", true, -inf},
        {"1e400", true, inf},  {"-1e400", true, -inf},    {"1e-400", true, 0},       {"0e999999999999", true, 0},
        {"", false, 0},        {"abc", false, 0},         {"1.2.3", false, 0},       {"0x10", false, 0},
        {"inf", false, 0},     {"1e", false, 0},          {",5", false, 0},          {".", false, 0},
        {"1e+", false, 0},     {"1 000", false, 0},       {"--1", false, 0},
    };
    for (const Case& c : cases) {
        double v = -99;
        EXPECT_EQ(c.ok, TryParseDouble(c.text, v)) << c.text;
        EXPECT_EQ(c.ok ? c.value : -99, v) << c.text;
    }
    // NaN is unequal to itself, so it cannot be a row in the table above.
    double nan = 0;
    EXPECT_TRUE(TryParseDouble("NaN", nan));
    EXPECT_TRUE(std::isnan(nan));
    float f = 0;
    EXPECT_TRUE(TryParseFloat("3.4028236e38", f));  // beyond float range: an infinity, as for doubles
    EXPECT_TRUE(std::isinf(f));
    // Parsing straight to float must give the same value as the compiler's literal.
    EXPECT_EQ(1.949f, ParseFloat("1.949"));
    EXPECT_THROW(ParseDouble("1,2,x"), FormatException);
    EXPECT_THROW(ParseFloat(" "), FormatException);
}
