#include <gtest/gtest.h>

#include <random>
#include <string>
#include <thread>
#include <vector>

#include "foundation/Json/Json.h"

using engine::Any;
using Ondrel::Json;
using Ondrel::JsonKind;
using Ondrel::JsonParseException;
using Ondrel::JsonValue;

namespace {

Any Plain(std::string_view text) {
    return Json::Deserialize(text, engine::TypeOf<Any>());
}

// The text of a read that may raise: what it wrote, or the kind of exception it raised.
template <class F>
std::string Outcome(F&& read) {
    try {
        return read();
    } catch (const engine::Exception& e) {
        return std::string("<") + e.KindName() + ">";
    }
}

}  // namespace

TEST(JsonDocument, ReadsEveryTextAsThePlainReaderDoes) {
    std::string manyMembers = "{";
    for (int i = 0; i < 20; ++i) manyMembers += "\"m" + std::to_string(i % 15) + "\":" + std::to_string(i) + ",";
    manyMembers += "\"m3\":\"last\"}";
    const std::string texts[] = {
        R"({"a":1,"b":[1,2.5,"x",true,null]})",
        // Malformed structure: null for the enclosing value, the outer levels go on after it.
        R"({"a" 1})",
        R"({"a":1 x})",
        R"([1, nope])",
        R"([:])",
        R"([{"x" 1},2])",
        "nope",
        ":",
        "]",
        "null",
        // Names: bare number keys, repeats in small and large objects, the empty name.
        R"({1:2,"b":3,"b":4})",
        R"({"ab":1,"":2,"ab":3,"":4})",
        R"({2.5:1})",
        manyMembers,
        // Number words as the plain reader takes them.
        "[2.5,-7,1e5,1E-05,99999999999,-,2147483647,-2147483649,-0,007,12abc,1.,45.123000,-0.50,3.25x,1.2.3]",
        "[0.1,16777217.5,123456789012345678901.5,1.00000000000000000001]",
        // Words, escapes, surrogates, unterminated strings and the lengths around the short form.
        "[true,false,null,truex,nul]",
        R"(["a\u00e9\"b\/\q\n\t","\ud83d\ude00","\ud800x","\udc00",""])",
        R"(["12345678","123456789","1234567890123456","12345678901234567"])",
        R"("abc)",
        R"("ab\)",
        "\"short\"",
        R"({"12345678":1,"12345678":2,"123456789":3,"123456789":4})",
        // White space, including the non-ASCII kinds, between tokens.
        "\xC2\xA0[1\xE3\x80\x80,\xE2\x80\xA8 2]",
        " { \"a\" :\t[ ] ,\n\"b\" : { } } ",
        // Errors: the end of the text where a token is expected, nesting past the limit, bad escapes.
        "",
        "[1,2",
        R"({"a":)",
        "\"\\u12",
        std::string(Ondrel::JSONParser::MaxDepth + 1, '['),
        R"("\uzzzz")",
        std::string(Ondrel::JSONParser::MaxDepth, '[') + std::string(Ondrel::JSONParser::MaxDepth, ']'),
        // A converter's object: kept as a map in the document, converted by ToAny.
        R"([{"__type":"DateTime","iso":"2020-01-01T00:00:00Z"},{"__type":"Unknown","x":1}])",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 40));
        const std::string expected = Outcome([&] { return Json::Serialize(Plain(text)); });
        EXPECT_EQ(Outcome([&] { return Json::Serialize(Json::Parse(text).ToAny()); }), expected);
        if (text.find("__type") == std::string::npos) {
            EXPECT_EQ(Outcome([&] { return Json::Serialize(Json::Parse(text)); }), expected);
        }
    }
    EXPECT_TRUE(Json::Parse(std::nullopt).IsNull());
    EXPECT_EQ(Json::Serialize(Json::Parse(R"([{"__type":"Unknown","x":1}])")), R"([{"__type":"Unknown","x":1}])");
}

TEST(JsonDocument, ValuesByKindPositionAndName) {
    const JsonValue root = Json::Parse(R"({"n":3,"f":0.5,"s":"long enough to be stored apart","e":"",)"
                                       R"("b":true,"z":null,"list":[1,"two",[]],"n":4})");
    ASSERT_TRUE(root.IsObject());
    ASSERT_EQ(root.Size(), 7u);
    EXPECT_EQ(root.NameAt(0), "n");
    EXPECT_EQ(root.ValueAt(0).AsInt(), 4);  // the repeat's value, in the first place
    EXPECT_EQ(root.Find("f")->AsFloat(), 0.5f);
    EXPECT_EQ(root.Find("s")->AsString(), "long enough to be stored apart");
    EXPECT_TRUE(root.Find("e")->IsString());
    EXPECT_TRUE(root.Find("b")->AsBool());
    ASSERT_TRUE(root.Find("z").has_value());  // present, and null
    EXPECT_TRUE(root.Find("z")->IsNull());
    EXPECT_FALSE(root.Find("missing").has_value());
    const JsonValue list = *root.Find("list");
    ASSERT_EQ(list.Size(), 3u);
    EXPECT_EQ(list[1].AsString(), "two");
    EXPECT_EQ(list[2].Kind(), JsonKind::Array);
    EXPECT_TRUE(list[3].IsNull());  // past the end
    // Another kind's reading gives the empty value.
    EXPECT_EQ(list[1].AsInt(), 0);
    EXPECT_EQ(root.Find("n")->AsString(), "");
    EXPECT_EQ(list.NameAt(0), "");
}

TEST(JsonDocument, ValuesOutliveTheirDocumentAndItsThread) {
    const std::string longText(200, 'q');
    JsonValue kept;
    {
        JsonValue root = Json::Parse("{\"a\":[\"" + longText + "\",\"short\"]}");
        kept = *root.Find("a");
    }
    // Other documents read meanwhile reuse the blocks their thread keeps, never the kept value's.
    for (int i = 0; i < 50; ++i) {
        const JsonValue other = Json::Parse("[\"" + std::string(300, static_cast<char>('a' + i % 20)) + "\"]");
        ASSERT_EQ(other[0].AsString().size(), 300u);
    }
    EXPECT_EQ(kept[0].AsString(), longText);
    EXPECT_EQ(kept[1].AsString(), "short");

    // A document read on one thread and let go on another, after the first has ended.
    JsonValue fromThread;
    std::thread reader([&] { fromThread = Json::Parse("{\"x\":\"" + longText + "\"}"); });
    reader.join();
    EXPECT_EQ(fromThread.Find("x")->AsString(), longText);
    std::thread releaser([value = std::move(fromThread)]() mutable { value = JsonValue(); });
    releaser.join();
}

// Without converter objects: the plain reader runs a converter as soon as its object is read, the
// document when ToAny meets it, after the whole text is read (which may then raise or give null first).
TEST(JsonDocument, TruncatedAndMutatedTextsReadAsThePlainReaderReadsThem) {
    const std::string document =
        R"({"count":3,"name":"a\u00e9\"b","tags":["x","y"],"byNumber":{1:"one"},"n":[1.5,-2,true,false,null],)"
        R"("deep":{"a":{"b":[{"c":"12345678"},{"c":"123456789"}]}},"s":"\ud83d\ude00 and some more"})";
    const auto check = [](std::string_view text) {
        const std::string expected = Outcome([&] { return Json::Serialize(Plain(text)); });
        ASSERT_EQ(Outcome([&] { return Json::Serialize(Json::Parse(text).ToAny()); }), expected) << text;
        ASSERT_EQ(Outcome([&] { return Json::Serialize(Json::Parse(text)); }), expected) << text;
    };
    for (std::size_t n = 0; n <= document.size(); ++n) check(std::string_view(document).substr(0, n));
    const std::string alphabet = "{}[],:\"\\u0123456789abcdefnulltrue-.eE \t\n\xC2\xA0\xFF";
    std::mt19937 random(77);
    for (int i = 0; i < 2000; ++i) {
        std::string mutated = document;
        for (int k = 0; k < 3; ++k) mutated[random() % mutated.size()] = alphabet[random() % alphabet.size()];
        check(mutated);
    }
}
