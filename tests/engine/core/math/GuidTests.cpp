/*
 * Tests creating, parsing, printing, ordering and hashing of identifiers. Parse and TryParse are
 * run on the same bad texts and must agree: one throws FormatException, the other returns false
 * and leaves an empty result. The text forms are checked in both directions against one
 * identifier. The hash values are fixed numbers, so a change in how the bytes are grouped into
 * words shows up here.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <unordered_set>

#include "engine/core/base/Exceptions.h"
#include "engine/core/math/Guid.h"

using engine::Guid;

TEST(Guid, NewGuidIsVersion4InLowerCaseDForm) {
    std::set<Guid> seen;
    for (int i = 0; i < 200; ++i) {
        const Guid g = Guid::NewGuid();
        const std::string text = g.ToString();
        ASSERT_EQ(text.size(), 36u);
        // In the 8-4-4-4-12 layout, index 14 is the first digit of the third group, which holds
        // the version.
        EXPECT_EQ(text[14], '4');
        // Index 19 opens the fourth group. The variant fixes its top two bits to 10, which leaves
        // 8, 9, a or b.
        EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos) << text;
        for (char c : text) EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || c == '-') << text;
        EXPECT_EQ(Guid::Parse(text), g);
        seen.insert(g);
    }
    EXPECT_EQ(seen.size(), 200u);
}

TEST(Guid, ParsesEveryTextForm) {
    const std::string d = "0f8fad5b-d9cb-469f-a165-70867728950e";
    const Guid expected = Guid::Parse(d);
    // Covers no dashes, braces, parentheses with upper-case digits, and white space around the
    // text.
    const char* forms[] = {"0f8fad5bd9cb469fa16570867728950e", "{0f8fad5b-d9cb-469f-a165-70867728950e}",
                           "(0F8FAD5B-D9CB-469F-A165-70867728950E)", "  0f8fad5b-d9cb-469f-a165-70867728950e\n"};
    for (const char* text : forms) EXPECT_EQ(Guid::Parse(text), expected) << text;
    EXPECT_EQ(expected.ToString("N"), "0f8fad5bd9cb469fa16570867728950e");
    EXPECT_EQ(expected.ToString("B"), "{" + d + "}");
    // The format letter is accepted in lower case as well.
    EXPECT_EQ(expected.ToString("p"), "(" + d + ")");
    EXPECT_EQ(Guid::ParseExact("0f8fad5bd9cb469fa16570867728950e", "N"), expected);
    // ParseExact doesn't fall back to other forms: dashed text is refused when "N" is asked for,
    // though Parse accepts it.
    EXPECT_THROW(Guid::ParseExact(d, "N"), engine::FormatException);
    EXPECT_THROW(expected.ToString("X"), engine::FormatException);
    EXPECT_EQ(Guid().ToString(), "00000000-0000-0000-0000-000000000000");
}

TEST(Guid, BadTextFailsWithoutReadingPastTheEnd) {
    // Most rows break a single rule: a digit short or over, a letter past f, a plus for a dash,
    // unmatched brackets, a dash moved while the length stays 36, or braces round the undashed
    // form.
    const char* bad[] = {"",
                         "{",
                         "(",
                         "{}",
                         "0f8fad5b-d9cb-469f-a165-70867728950",
                         "0f8fad5b-d9cb-469f-a165-70867728950e0",
                         "0f8fad5bd9cb469fa16570867728950g",
                         "0f8fad5b-d9cb-469f-a165+70867728950e",
                         "{0f8fad5b-d9cb-469f-a165-70867728950e)",
                         "0f8fad5b-d9cb-469fa-165-70867728950e",
                         "{0f8fad5bd9cb469fa16570867728950e}",
                         "not a guid at all, but 36 chars !!!"};
    for (const char* text : bad) {
        // Starts out non-empty, so the IsEmpty check proves that a failed parse overwrites the
        // result.
        Guid result = Guid::NewGuid();
        EXPECT_FALSE(Guid::TryParse(text, result)) << text;
        EXPECT_TRUE(result.IsEmpty());
        EXPECT_THROW(Guid::Parse(text), engine::FormatException) << text;
    }
    // A view into a larger buffer is read only within its bounds.
    const std::string buffer = "0f8fad5b-d9cb-469f-a165-70867728950eXYZ";
    Guid result;
    // The 35-character view lacks its last digit, although the buffer goes on with a valid "e".
    // Reading on past the view would wrongly succeed.
    EXPECT_FALSE(Guid::TryParse(std::string_view(buffer).substr(0, 35), result));
    EXPECT_TRUE(Guid::TryParse(std::string_view(buffer).substr(0, 36), result));
}

TEST(Guid, OrderFollowsTextAndHashIsStable) {
    const Guid a = Guid::Parse("00000000-0000-0000-0000-000000000001");
    const Guid b = Guid::Parse("00000000-0000-0000-0000-000000000100");
    const Guid c = Guid::Parse("f0000000-0000-0000-0000-000000000000");
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    // Known hashes: XOR of the identifier's four 32-bit words.
    EXPECT_EQ(Guid().GetHashCode(), 0);
    // The top bit of this word is set, so the hash is negative as a signed 32-bit number.
    EXPECT_EQ(c.GetHashCode(), static_cast<std::int32_t>(0xF0000000u));
    // The second and third groups form one word with the third on top, 0x00030002. The last eight
    // bytes are read lowest byte first: 04 00 00 00 is 4 and 00 00 00 05 is 0x05000000. Together
    // they give 0x05030007.
    EXPECT_EQ(Guid::Parse("00000001-0002-0003-0400-000000000005").GetHashCode(),
              static_cast<std::int32_t>(0x00000001u ^ 0x00030002u ^ 0x00000004u ^ 0x05000000u));
    std::unordered_set<Guid> set{a, b, a};
    // The repeated a must be dropped, which needs equality and the hash to agree.
    EXPECT_EQ(set.size(), 2u);
}
