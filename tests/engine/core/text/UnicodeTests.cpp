/*
 * Pins down the text layer's Unicode behaviour with literal examples: conversion between UTF-8,
 * UTF-16 and code points, case mapping, character classes, and the string helpers built for UTF-8
 * text. Ill-formed input is expected to turn into U+FFFD rather than raise an error. Case mapping
 * is one character to one character, and the case-insensitive comparisons are expected to work
 * beyond ASCII.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/base/Exceptions.h"
#include "engine/core/text/Strings.h"
#include "engine/core/text/Unicode.h"
#include "engine/core/text/Utf.h"

using namespace engine;

TEST(UtfTest, ConversionsRoundTrip) {
    const std::string text = "aж€\xF0\x9F\x98\x80";  // a, Cyrillic zhe, euro, U+1F600
    const std::u16string utf16 = Utf8ToUtf16(text);
    // The last character needs a surrogate pair: 0x1F600 - 0x10000 = 0xF600, whose upper ten bits
    // give 0xD83D and lower ten 0xDE00. That is why the text has 4 code points but 5 UTF-16 units.
    EXPECT_EQ((std::u16string{u'a', 0x0436, 0x20AC, 0xD83D, 0xDE00}), utf16);
    EXPECT_EQ(text, Utf16ToUtf8(utf16));
    EXPECT_EQ((std::u32string{U'a', 0x0436, 0x20AC, 0x1F600}), Utf8ToCodePoints(text));
    EXPECT_EQ(text, CodePointsToUtf8(Utf8ToCodePoints(text)));
    EXPECT_EQ(4u, CodePointCount(text));
    EXPECT_EQ(5u, Utf16Length(text));
    EXPECT_TRUE(IsValidUtf8(text));
    // Decoding damaged text also yields U+FFFD, so validity cannot be judged by looking for that
    // character in the result.
    EXPECT_TRUE(IsValidUtf8("\xEF\xBF\xBD"));  // a genuine U+FFFD
}

TEST(UtfTest, IllFormedInputBecomesReplacementCharacters) {
    struct Case {
        const char* bytes;
        std::u32string expected;
    };
    const std::u32string r(1, kReplacementCharacter);
    // The count of replacement characters matters, not just their presence. A truncated but so far
    // legal sequence collapses into one, while bytes that could never begin or continue a legal
    // sequence get one each.
    const Case cases[] = {
        {"\x80", r},                          // stray continuation
        {"a\xC3", U"a" + r},                  // cut short at the end
        {"\xC0\xAF", r + r},                  // overlong lead, then a stray
        {"\xED\xA0\x80", r + r + r},          // a surrogate in UTF-8
        {"\xF4\x90\x80\x80", r + r + r + r},  // beyond U+10FFFF
        {"\xE2\x82", r},                      // one maximal subpart
        {"\xE2\x82x", r + U"x"},              // the next byte starts afresh
        {"\xF0\x9F\x98", r},                  // four-byte form cut short
        {"\xFF\xFE", r + r},                  // bytes never used
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, Utf8ToCodePoints(c.bytes)) << c.bytes;
        EXPECT_FALSE(IsValidUtf8(c.bytes));
        EXPECT_TRUE(IsValidUtf8(SanitizeUtf8(c.bytes)));
    }
    // The literals are split because a hex escape takes every hex digit that follows, so an
    // adjacent "a" would become part of it.
    EXPECT_EQ(
        "\xEF\xBF\xBD"
        "a",
        Utf16ToUtf8(u"\xD800"
                    u"a"));  // lone high surrogate
    EXPECT_EQ("\xEF\xBF\xBD", Utf16ToUtf8(u"\xDC00"));
    std::string out;
    // The encoder applies the same rule to single values: one above U+10FFFF and one in the
    // surrogate range each append U+FFFD.
    AppendUtf8(out, 0x110000);
    AppendUtf8(out, 0xD800);
    EXPECT_EQ("\xEF\xBF\xBD\xEF\xBF\xBD", out);
}

TEST(UnicodeTest, CaseMappingAcrossScripts) {
    struct Case {
        const char* text;
        const char* upper;
        const char* lower;
    };
    // Mapping looks at one character at a time. Both sigma forms upper-case to Σ, but Σ
    // lower-cases to σ even at the end of a word. Characters without a single-character
    // counterpart, such as ŉ, stay as they are.
    const Case cases[] = {
        {"Привет, мир", "ПРИВЕТ, МИР", "привет, мир"},
        {"ёжик Ѓ ѣ ґ ӂ", "ЁЖИК Ѓ Ѣ Ґ Ӂ", "ёжик ѓ ѣ ґ ӂ"},
        {"Ελληνικά", "ΕΛΛΗΝΙΚΆ", "ελληνικά"},
        {"ΟΔΥΣΣΕΥΣ ς", "ΟΔΥΣΣΕΥΣ Σ", "οδυσσευσ ς"},
        {"straße ÀÉÎÕÜ ÿ", "STRASSE", nullptr},
        {"Łódź Čeština ŉ", "ŁÓDŹ ČEŠTINA ŉ", "łódź čeština ŉ"},
        {"ı İ", "ı İ", "ı İ"},  // left alone so keys stay ASCII
        {"ǅ", "Ǆ", "ǆ"},
        {"Ǯ Ș Ạ", "Ǯ Ș Ạ", "ǯ ș ạ"},
        {"Ａｂ", "ＡＢ", "ａｂ"},
        {"Հայ", "ՀԱՅ", "հայ"},
        {"مرحبا 123", "مرحبا 123", "مرحبا 123"},
        {"\xC3", "\xEF\xBF\xBD", "\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        // The "STRASSE" row is only a marker and its lower field is null, so it must be handled
        // before the general checks below read that field.
        if (std::string(c.upper) == "STRASSE") {
            // Simple mappings only: ß has no one-letter upper case.
            EXPECT_EQ("STRAßE ÀÉÎÕÜ Ÿ", ToUpperInvariant(c.text));
            EXPECT_EQ("straße àéîõü ÿ", ToLowerInvariant(c.text));
            continue;
        }
        EXPECT_EQ(c.upper, ToUpperInvariant(c.text)) << c.text;
        EXPECT_EQ(c.lower, ToLowerInvariant(c.text)) << c.text;
    }
    // The sound key starting with a Cyrillic letter keeps it.
    EXPECT_EQ("\xD0\xA1OINS_&_KEY", ToUpperInvariant("\xD1\x81oins_&_key"));
}

TEST(UnicodeTest, CasePairsAreConsistent) {
    // Every letter that lower-cases to another maps back, except the title-case digraphs.
    for (char32_t c = 0; c < 0x20000; ++c) {
        // For example, U+01C5 lower-cases to U+01C6, whose upper case is U+01C4, so the round trip
        // cannot return to the start.
        if (c == 0x01C5 || c == 0x01C8 || c == 0x01CB || c == 0x01F2) continue;
        const char32_t lower = ToLowerInvariant(c);
        if (lower != c) {
            // Only the direction from upper to lower and back is checked. The reverse does not
            // hold in general: ς goes to Σ and then to σ.
            ASSERT_EQ(c, ToUpperInvariant(lower)) << std::hex << static_cast<uint32_t>(c);
            ASSERT_TRUE(IsUpper(c));
            ASSERT_TRUE(IsLower(lower));
        }
    }
}

TEST(UnicodeTest, CharacterClasses) {
    for (char32_t c : {U' ', U'\t', U'\n', char32_t{0x00A0}, char32_t{0x2003}, char32_t{0x3000}, char32_t{0x85}}) {
        EXPECT_TRUE(IsWhiteSpace(c)) << static_cast<uint32_t>(c);
    }
    // U+200B is called a zero width space, but Unicode does not class it as white space.
    for (char32_t c : {U'a', U'_', char32_t{0x200B}, char32_t{0}}) EXPECT_FALSE(IsWhiteSpace(c));
    // Digits of other scripts count by their place in their own block: 0x0663 - 0x0660 = 3. A
    // non-digit gives -1, so zero stays a real value.
    EXPECT_EQ(3, DigitValue(0x0663));  // Arabic-Indic three
    EXPECT_EQ(7, DigitValue(U'7'));
    EXPECT_EQ(5, DigitValue(0x096B));  // Devanagari five
    EXPECT_EQ(-1, DigitValue(U'a'));
    for (char32_t c : {U'ж', U'Ω', char32_t{0x05D0}, char32_t{0x0627}, char32_t{0x0915}, char32_t{0x4E2D}, U'é'}) {
        EXPECT_TRUE(IsLetter(c)) << static_cast<uint32_t>(c);
    }
    for (char32_t c : {U'1', U'_', U' ', U'€', char32_t{0x0663}}) EXPECT_FALSE(IsLetter(c));
    EXPECT_TRUE(IsLetterOrDigit(0x0663));
}

TEST(StringsTest, ComparisonsAndAffixes) {
    EXPECT_TRUE(EndsWith("Sprite_INITIAL", "_initial", StringComparison::OrdinalIgnoreCase));
    // Without a comparison argument, case matters.
    EXPECT_FALSE(EndsWith("Sprite_INITIAL", "_initial"));
    EXPECT_TRUE(EndsWith("icon_Halo", "_halo", StringComparison::OrdinalIgnoreCase));
    EXPECT_TRUE(EndsWith("Привет", "ВЕТ", StringComparison::OrdinalIgnoreCase));
    // A suffix longer than the text must give false, not read before its start.
    EXPECT_FALSE(EndsWith("ab", "xab", StringComparison::OrdinalIgnoreCase));
    EXPECT_TRUE(StartsWith("ÄBC", "äb", StringComparison::OrdinalIgnoreCase));
    EXPECT_FALSE(StartsWith("ä", "äb", StringComparison::OrdinalIgnoreCase));
    EXPECT_TRUE(StartsWith("abc", ""));
    EXPECT_FALSE(StartsWith("\xD1\x81oins", "coins"));  // Cyrillic es is not Latin c
    EXPECT_TRUE(EqualsIgnoreCase("ÄBCж", "äbcЖ"));
    EXPECT_FALSE(EqualsIgnoreCase("abc", "abd"));
    EXPECT_LT(CompareOrdinal("a", "b"), 0);
    EXPECT_LT(CompareOrdinal("", "a"), 0);
    EXPECT_GT(CompareOrdinal("ab", "a"), 0);
    EXPECT_EQ(0, Compare("Straße", "STRAßE", StringComparison::OrdinalIgnoreCase));
    // UTF-16 order: a supplementary character sorts before U+FF61.
    EXPECT_LT(CompareOrdinal("\xF0\x9F\x98\x80", "\xEF\xBD\xA1"), 0);
    EXPECT_EQ(4u, IndexOf("abc_Жук", "жУ", StringComparison::OrdinalIgnoreCase));
    EXPECT_EQ(std::string::npos, IndexOf("abc", "x", StringComparison::OrdinalIgnoreCase));
    EXPECT_EQ(6u, LastIndexOf("abcabcabc", "ABC", StringComparison::OrdinalIgnoreCase));
    EXPECT_TRUE(Contains("Hello", "LL", StringComparison::OrdinalIgnoreCase));
}

TEST(StringsTest, SplitTrimReplaceReverse) {
    using V = std::vector<std::string>;
    // Empty entries are kept unless asked otherwise, so even an empty text splits into one empty
    // entry.
    EXPECT_EQ((V{"a", "", "b"}), Split("a,,b", ','));
    EXPECT_EQ((V{"a", "b"}), Split("a,,b", ',', SplitOptions::RemoveEmptyEntries));
    EXPECT_EQ((V{"a", "b c"}), Split(" a , b c ", ',', SplitOptions::TrimEntries));
    EXPECT_EQ((V{""}), Split("", ','));
    EXPECT_EQ((V{"1", "2", "3"}), Split("1::2::3", "::"));
    EXPECT_EQ((V{"3", "-4"}), Split("3  -4", ' ', SplitOptions::RemoveEmptyEntries));
    // Here each character of the second argument is a separator, whereas the string form of Split
    // above matches "::" as a whole.
    EXPECT_EQ((V{"a", "b", "c"}), SplitAny("a;b,c", ";,"));
    EXPECT_EQ("a-b", Join("-", V{"a", "b"}));
    // Trimming works on whole characters: the no-break space takes two bytes and U+3000 takes
    // three.
    EXPECT_EQ("x y", Trim(" \xC2\xA0x y\xE3\x80\x80 "));
    EXPECT_EQ("x ", TrimStart("\t x "));
    EXPECT_EQ("\t x", TrimEnd("\t x \n"));
    EXPECT_EQ("", Trim("   "));
    EXPECT_EQ("b", Trim("__b_", U"_"));
    EXPECT_TRUE(IsNullOrWhiteSpace(" \t"));
    EXPECT_EQ("bbbbbb", Replace("aaa", "a", "bb"));
    EXPECT_EQ("Cost 2.5k", Replace("Cost 2500", "2500", "2.5k"));
    // An empty search text has no meaningful match, so it is refused.
    EXPECT_THROW(Replace("a", "", "b"), ArgumentException);
    // Reversal goes by code point. Reversing bytes would break each multi-byte character.
    EXPECT_EQ("\xF0\x9F\x98\x80вба", Reverse("абв\xF0\x9F\x98\x80"));
    EXPECT_EQ("", Reverse(""));
}
