#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/platform/json/JsonValue.h"

using namespace engine::platform;

namespace {

TEST(Json, ParsesAndWritesCompactlyInInsertionOrder) {
    const std::string text = R"({ "zeta": 1, "alpha": [true, null, -2.5, "x\u00e9"], "mid": {"b": 2, "a": 1} })";
    const JsonValue doc = JsonValue::Parse(text);
    EXPECT_EQ(doc.Dump(), R"({"zeta":1,"alpha":[true,null,-2.5,"xé"],"mid":{"b":2,"a":1}})");
    EXPECT_EQ(doc.Find("zeta")->AsInt(), 1);
    EXPECT_EQ(doc.Find("alpha")->Size(), 4u);
    EXPECT_EQ((*doc.Find("alpha"))[3].AsString(), "x\xC3\xA9");
    EXPECT_EQ(doc.Find("missing"), nullptr);
    EXPECT_EQ(JsonValue::Parse(doc.Dump()), doc);  // the writer's output reads back the same

    JsonValue built;
    built["spins_order"].Add(3);
    built["spins_order"].Add(1);
    built["name"] = "a\"b\\c\n";
    built["ratio"] = 0.1;
    built["big"] = int64_t{9007199254740993};
    built.Set("spins_order", JsonValue(JsonValue::ArrayItems{2, 0}));  // replaced in place
    EXPECT_EQ(built.Dump(), R"({"spins_order":[2,0],"name":"a\"b\\c\n","ratio":0.1,"big":9007199254740993})");
    EXPECT_TRUE(built.Remove("name"));
    EXPECT_FALSE(built.Contains("name"));
}

TEST(Json, NumbersKeepTheirKind) {
    EXPECT_TRUE(JsonValue::Parse("3").IsInteger());
    EXPECT_TRUE(JsonValue::Parse("3.0").IsNumber());
    EXPECT_FALSE(JsonValue::Parse("3.0").IsInteger());
    EXPECT_EQ(JsonValue::Parse("3.0").AsInt(), 3);
    EXPECT_THROW(JsonValue::Parse("3.5").AsInt(), engine::InvalidCastException);
    EXPECT_EQ(JsonValue::Parse("-9223372036854775808").AsInt(), std::numeric_limits<int64_t>::min());
    EXPECT_THROW(JsonValue::Parse("1e400"), JsonParseError);  // beyond double range
    EXPECT_EQ(JsonValue(std::nan("")).Dump(), "null");
    EXPECT_THROW(JsonValue("text").AsDouble(), engine::InvalidCastException);
    EXPECT_THROW(JsonValue::Parse("[1]")[1], engine::ArgumentOutOfRangeException);
}

TEST(Json, MalformedTextThrowsACatchableParseError) {
    const char* bad[] = {"",      "{",       "{\"a\":}", "[1,]", "{'a':1}",      "nul",
                         "[1] x", "// c\n1", "\"\xff\"", "01",   "\"tab\there\""};
    for (const char* text : bad) {
        try {
            JsonValue::Parse(text);
            ADD_FAILURE() << "parsed: " << text;
        } catch (const JsonParseError& e) {
            EXPECT_FALSE(std::string(e.what()).empty());
        }
    }
    // A NUL byte ends the text for the library; for JSON it is a stray byte wherever it stands.
    for (const std::string& text : {std::string("123\0", 4), std::string("[1]\0", 4), std::string("\0", 1),
                                    std::string("\"a\0b\"", 5), std::string("{\"a\":1}\0{", 9)})
        EXPECT_THROW(JsonValue::Parse(text), JsonParseError) << text.size();
    // Hostile nesting is refused, not followed down the stack.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_THROW(JsonValue::Parse(deep), JsonParseError);
    const std::string fine = std::string(100, '[') + std::string(100, ']');
    EXPECT_NO_THROW(JsonValue::Parse(fine));
    // The parse error is also a format error to callers that only know the engine's kinds.
    EXPECT_THROW(JsonValue::Parse("{"), engine::FormatException);
}

TEST(Json, LargeObjectsKeepOrderDuplicateAndEditRules) {
    // Past the indexed size: a repeated key keeps its first place and takes the last value.
    std::string text = "{";
    for (int i = 0; i < 40; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    text += "\"k3\":99}";
    JsonValue doc = JsonValue::Parse(text);
    ASSERT_EQ(doc.Size(), 40u);
    EXPECT_EQ(doc.Find("k3")->AsInt(), 99);
    EXPECT_EQ(doc.Members()[3].first, "k3");
    EXPECT_EQ(doc.Find("k39")->AsInt(), 39);
    EXPECT_EQ(doc.Find("k40"), nullptr);

    EXPECT_TRUE(doc.Remove("k0"));
    EXPECT_EQ(doc.Find("k1")->AsInt(), 1);
    EXPECT_EQ(doc.Members()[0].first, "k1");
    doc["new"] = 7;
    EXPECT_EQ(doc.Members().back().first, "new");
    // Members handed out for editing: lookups follow the edit.
    doc.Members()[0].first = "renamed";
    EXPECT_EQ(doc.Find("k1"), nullptr);
    EXPECT_EQ(doc.Find("renamed")->AsInt(), 1);
    // A copy looks up in its own members.
    const JsonValue copy = doc;
    doc.Remove("renamed");
    EXPECT_EQ(copy.Find("renamed")->AsInt(), 1);
    EXPECT_EQ(copy, JsonValue::Parse(copy.Dump()));
}

TEST(Json, NestingLimitIsExact) {
    const int limit = JsonValue::kMaxDepth;
    EXPECT_NO_THROW(JsonValue::Parse(std::string(limit, '[') + std::string(limit, ']')));
    EXPECT_THROW(JsonValue::Parse(std::string(limit + 1, '[') + std::string(limit + 1, ']')), JsonParseError);
    EXPECT_NO_THROW(JsonValue::Parse(std::string(limit - 1, '[') + "{\"a\":1}" + std::string(limit - 1, ']')));
}

TEST(Json, InvalidUtf8IsWrittenAsAReplacementCharacter) {
    EXPECT_EQ(JsonValue(std::string("a\xff")).Dump(), "\"a\xEF\xBF\xBD\"");
}

}  // namespace
