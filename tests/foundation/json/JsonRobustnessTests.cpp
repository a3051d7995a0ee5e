/*
 * Feeds malformed, cut-off and random JSON to Json::Deserialize and pins how each kind of damage
 * surfaces. Broken structure gives an empty value for the enclosing level, while text that runs
 * out where a token is due throws JsonParseException. Most cases read through Plain into an
 * untyped Any, and some repeat with Sample so the typed reader meets the same input.
 */
#include <gtest/gtest.h>

#include <random>

#include "foundation/Json/Json.h"
#include "tests/foundation/json/JsonTestTypes.h"

using engine::Any;
using Ondrel::Json;
using Ondrel::JsonArray;
using Ondrel::JsonParseException;
using namespace JsonTests;

namespace {

Any Plain(std::string_view text) {
    return Json::Deserialize(text, engine::TypeOf<Any>());
}

}  // namespace

TEST(JsonRobustness, MalformedStructureGivesNullForTheEnclosingValue) {
    // Adjacent literals join, so the fourth entry is the single text {"a":1, with a trailing
    // blank.
    const char* nulls[] = {
        R"({"a" 1})",    // missing colon
        R"({"a":1 x})",  // an unexpected word
        R"([1, nope])",  // the same in an array
        R"({"a":1,)"
        " ",       // ends after white space where a member is expected
        R"([:])",  // a colon where an element is expected
        "nope",
        ":",
        "null",
        "]",
    };
    for (const char* text : nulls) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Plain(text).has_value());
    }
    EXPECT_FALSE(Json::Deserialize<std::shared_ptr<Sample>>(R"({1:2})"));  // a field name that is not a string
    EXPECT_FALSE(Json::Deserialize<std::shared_ptr<Sample>>(R"({"count" 2})"));
    // An absent text gives an empty result, unlike the empty string, which throws in the next
    // test.
    EXPECT_FALSE(Json::Deserialize(nullptr, engine::TypeOf<Any>()).has_value());
    EXPECT_FALSE(Json::Deserialize(std::nullopt, engine::TypeOf<Sample>()).has_value());

    // The outer levels go on with whatever follows the broken value.
    const JsonArray outer = std::any_cast<JsonArray>(Plain(R"([{"x" 1},2])"));
    // The object stops at the missing colon, leaving 1},2] to the array: null for the object, then
    // 1, null for the stray brace, and 2.
    ASSERT_EQ(outer.size(), 4u);
    EXPECT_FALSE(outer[0].has_value());
    EXPECT_EQ(std::any_cast<int>(outer[1]), 1);
    EXPECT_FALSE(outer[2].has_value());
    EXPECT_EQ(std::any_cast<int>(outer[3]), 2);
}

TEST(JsonRobustness, TextEndingWhereATokenIsExpectedIsAParseError) {
    const std::string deep(Ondrel::JSONParser::MaxDepth + 1, '[');
    const std::string deepObjects = [] {
        std::string s;
        // Counting from 0 through MaxDepth opens MaxDepth + 1 objects, one past the limit.
        for (int i = 0; i <= Ondrel::JSONParser::MaxDepth; ++i) s += "{\"a\":";
        return s;
    }();
    const std::string errors[] = {"", "[1,2", R"({"a":)", R"({"a":1)", "\"\\u12", deep, deepObjects};
    for (const std::string& text : errors) {
        SCOPED_TRACE(text.substr(0, 20));
        EXPECT_THROW(Plain(text), JsonParseException);
        EXPECT_THROW(Json::Deserialize(text, engine::TypeOf<Sample>()), JsonParseException);
    }
    // Nesting up to the limit reads.
    const std::string limit =
        std::string(Ondrel::JSONParser::MaxDepth, '[') + std::string(Ondrel::JSONParser::MaxDepth, ']');
    EXPECT_TRUE(Plain(limit).has_value());
}

TEST(JsonRobustness, UnicodeWhiteSpaceSeparatesTokens) {
    // The separators are U+00A0, U+3000 and U+2028 in UTF-8. The blank before 2 also ends the hex
    // escape, which would otherwise take in the digit.
    const JsonArray read = std::any_cast<JsonArray>(Plain("\xC2\xA0[1\xE3\x80\x80,\xE2\x80\xA8 2]"));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(std::any_cast<int>(read[0]), 1);
    EXPECT_EQ(std::any_cast<int>(read[1]), 2);
}

TEST(JsonRobustness, TruncatedAndRandomInputNeverCrashes) {
    const std::string document =
        R"({"count":3,"name":"a\u00e9\"b","tags":["x","y"],"byNumber":{1:"one"},"liquid":"Fire",)"
        R"("inner":{"level":2},"extra":[1.5,-2,true,false,null,{"__type":"DateTime","iso":"2020-01-01T00:00:00Z"}]})";
    // Results are ignored; engine::Exception is an accepted outcome, and an exception of another
    // type escapes and fails the test.
    const auto tryParse = [](std::string_view text) {
        for (const engine::TypeId type : {engine::TypeOf<Any>(), engine::TypeOf<Sample>()}) {
            try {
                Json::Deserialize(text, type);
            } catch (const engine::Exception&) {
            }
        }
    };
    // Covers each prefix, from the empty text to the whole document.
    for (std::size_t n = 0; n <= document.size(); ++n) tryParse(std::string_view(document).substr(0, n));

    const std::string alphabet = "{}[],:\"\\u0123456789abcdefnulltrue-.eE \t\n\xC2\xA0\xFF";
    // The fixed seed repeats the same texts on each run, so a failure can be reproduced.
    std::mt19937 random(2024);
    for (int i = 0; i < 3000; ++i) {
        std::string text(random() % 64, ' ');
        for (char& c : text)
            c = (random() % 4 == 0) ? static_cast<char>(random() % 256) : alphabet[random() % alphabet.size()];
        tryParse(text);
        // Mutations of the valid document reach deeper into the typed reader.
        std::string mutated = document;
        // Positions may coincide, so at most three bytes change.
        for (int k = 0; k < 3; ++k) mutated[random() % mutated.size()] = alphabet[random() % alphabet.size()];
        tryParse(mutated);
    }
}
