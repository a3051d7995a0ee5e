#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/base/Clock.h"
#include "engine/core/text/DateTime.h"
#include "engine/core/text/NumberParse.h"
#include "foundation/Json/Json.h"
#include "tests/foundation/json/JsonTestTypes.h"

using engine::Any;
using Ondrel::Json;
using Ondrel::JsonArray;
using Ondrel::JsonObject;
using namespace JsonTests;

namespace {

Any Plain(std::string_view text) {
    return Json::Deserialize(text, engine::TypeOf<Any>());
}

}  // namespace

TEST(JsonRead, PlainDocumentHoldsIntsFloatsAndAnArrayOfValues) {
    const std::string text = R"({"a":1,"b":[1,2.5,"x",true,null]})";
    const Any value = Plain(text);
    const JsonObject& map = std::any_cast<const JsonObject&>(value);
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(std::any_cast<int>(map.At("a")), 1);
    // An array read as a plain value is an array of values, not a list.
    const JsonArray& b = std::any_cast<const JsonArray&>(map.At("b"));
    ASSERT_EQ(b.size(), 5u);
    EXPECT_EQ(std::any_cast<int>(b[0]), 1);
    EXPECT_EQ(std::any_cast<float>(b[1]), 2.5f);
    EXPECT_EQ(std::any_cast<std::string>(b[2]), "x");
    EXPECT_EQ(std::any_cast<bool>(b[3]), true);
    EXPECT_FALSE(b[4].has_value());
    EXPECT_EQ(Json::Serialize(value), text);
}

TEST(JsonRead, NumberWordsByRequestedType) {
    struct Case {
        const char* text;
        engine::TypeId type;
        Any expected;
    };
    const Case cases[] = {
        {"3.0", engine::TypeOf<int>(), Any(0)},  // not an int word
        {"7", engine::TypeOf<int>(), Any(7)},
        {"-2147483648", engine::TypeOf<int>(), Any(std::numeric_limits<int>::min())},
        {"2147483648", engine::TypeOf<int>(), Any(0)},  // out of range
        {"300", engine::TypeOf<unsigned char>(), Any(static_cast<unsigned char>(0))},
        {"-5", engine::TypeOf<unsigned int>(), Any(0u)},
        {"9000000000", engine::TypeOf<long long>(), Any(9000000000LL)},
        // 16-bit ints take the untyped rule: an int (or a float), never a 16-bit value.
        {"-12", engine::TypeOf<short>(), Any(-12)},
        {"1.5", engine::TypeOf<unsigned short>(), Any(1.5f)},
        // Beyond the float range, or spelled as infinity: does not parse, so 0.
        {"1e39", engine::TypeOf<float>(), Any(0.f)},
        {"-1e39", engine::TypeOf<float>(), Any(0.f)},
        {"1e309", engine::TypeOf<double>(), Any(0.0)},
        {"-Infinity", engine::TypeOf<float>(), Any(0.f)},
        {"1E-05", engine::TypeOf<float>(), Any(1e-05f)},
        {"2.5e3", engine::TypeOf<double>(), Any(2500.0)},
        {"1.2.3", engine::TypeOf<float>(), Any(0.f)},
        {"2", engine::TypeOf<Liquid>(), Any(Liquid::Fire)},
        // Plain numbers: a '.' makes a float, anything else an int (0 when it does not read).
        {"2.5", engine::TypeOf<Any>(), Any(2.5f)},
        {"-7", engine::TypeOf<Any>(), Any(-7)},
        {"1e5", engine::TypeOf<Any>(), Any(0)},
        {"1E-05", engine::TypeOf<Any>(), Any(0)},
        {"99999999999", engine::TypeOf<Any>(), Any(0)},
        {"-", engine::TypeOf<Any>(), Any(0)},
        {"2147483647", engine::TypeOf<Any>(), Any(2147483647)},
        {"-2147483649", engine::TypeOf<Any>(), Any(0)},
        {"-0", engine::TypeOf<Any>(), Any(0)},
        {"007", engine::TypeOf<Any>(), Any(7)},
        {"12abc", engine::TypeOf<Any>(), Any(0)},
        {"1.", engine::TypeOf<Any>(), Any(1.f)},
        {"45.123000", engine::TypeOf<Any>(), Any(45.123f)},
        {"-0.50", engine::TypeOf<Any>(), Any(-0.5f)},
        {"3.25x", engine::TypeOf<Any>(), Any(0.f)},
        {"1.2.3", engine::TypeOf<Any>(), Any(0.f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Any read = Json::Deserialize(c.text, c.type);
        ASSERT_EQ(read.type(), c.expected.type());
        EXPECT_EQ(Json::Serialize(read), Json::Serialize(c.expected));
    }
}

TEST(JsonRead, ClassFieldsByNameWithExactTypesOnly) {
    Sample::shared = 0;
    const auto sample = Json::Deserialize<std::shared_ptr<Sample>>(
        R"({"unknown":{"deep":[1,{"x":2}]},"name":"valve","count":3.0,"ratio":0.5,"precise":0.1,)"
        R"("isOn":true,"small":4,"byte":200,"big":-9000000000,"shared":12,"tags":["a","b"],)"
        R"("numbers":[4,5],"extra":[1,"two"],"inner":{"level":2,"label":"in"},"innerValue":{"level":3}})");
    ASSERT_TRUE(sample);
    EXPECT_EQ(sample->name, "valve");
    EXPECT_EQ(sample->count, 0);  // "3.0" is not an int
    EXPECT_EQ(sample->ratio, 0.5f);
    EXPECT_EQ(sample->precise, 0.1);
    EXPECT_TRUE(sample->isOn);
    EXPECT_EQ(sample->small, 0);  // a 16-bit field is never set from a number (it reads as an int)
    EXPECT_EQ(sample->byte, 200);
    EXPECT_EQ(sample->big, -9000000000LL);
    EXPECT_EQ(Sample::shared, 12);  // class-level fields are found too
    EXPECT_EQ(sample->tags, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(sample->numbers, (Ondrel::Array<int>{4, 5}));
    EXPECT_EQ(std::any_cast<const JsonArray&>(sample->extra).size(), 2u);
    ASSERT_TRUE(sample->inner);
    EXPECT_EQ(sample->inner->level, 2);
    EXPECT_EQ(sample->inner->label, "in");
    EXPECT_EQ(sample->innerValue.level, 3);
    Sample::shared = 0;
}

TEST(JsonRead, MismatchedOrNullValuesLeaveFieldsAsConstructed) {
    const auto sample = Json::Deserialize<std::shared_ptr<Sample>>(
        R"({"count":"seven","name":null,"ratio":true,"tags":{"a":1},"inner":[1],"liquid":{"x":1}})");
    ASSERT_TRUE(sample);
    EXPECT_EQ(sample->count, 5);
    EXPECT_EQ(sample->name, "unset");
    EXPECT_EQ(sample->ratio, 0.f);
    EXPECT_TRUE(sample->tags.empty());
    EXPECT_FALSE(sample->inner);
    EXPECT_EQ(sample->liquid, Liquid::Water);
}

TEST(JsonRead, InheritedFieldsAreSetOnTheBase) {
    const auto derived = Json::Deserialize<std::shared_ptr<Derived>>(R"({"extraLevel":4,"count":9})");
    ASSERT_TRUE(derived);
    EXPECT_EQ(derived->extraLevel, 4);
    EXPECT_EQ(derived->count, 9);
}

TEST(JsonRead, EnumsByNameOrNumberAndGuids) {
    const auto sample = Json::Deserialize<Sample>(
        R"({"liquid":"Acid","id":"0f8fad5b-d9cb-469f-a165-70867728950e","byLiquid":{"Fire":1,"0":2}})");
    EXPECT_EQ(sample.liquid, Liquid::Acid);
    EXPECT_EQ(sample.id.ToString(), "0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(sample.byLiquid.at(Liquid::Fire), 1);
    EXPECT_EQ(sample.byLiquid.at(Liquid::Water), 2);
    EXPECT_THROW(Json::Deserialize<Sample>(R"({"liquid":"Lava"})"), engine::ArgumentException);
    EXPECT_THROW(Json::Deserialize<Sample>(R"({"id":"not-a-guid"})"), engine::FormatException);
}

TEST(JsonRead, IntKeyedMapsAcceptBareAndQuotedKeys) {
    const auto map = Json::Deserialize<std::map<int, std::string>>(R"({1:"a","2":"b",3:"c",1:"z"})");
    EXPECT_EQ(map, (std::map<int, std::string>{{1, "z"}, {2, "b"}, {3, "c"}}));
    EXPECT_THROW((Json::Deserialize<std::map<int, std::string>>(R"({"x":"a"})")), engine::FormatException);
    // A plain map converts number keys to text.
    const JsonObject plain = std::any_cast<JsonObject>(Plain(R"({1:2,"b":3,"b":4})"));
    ASSERT_EQ(plain.size(), 2u);
    EXPECT_EQ(plain.begin()->first, "1");
    EXPECT_EQ(std::any_cast<int>(plain.At("b")), 4);  // a repeated key overwrites in place
}

TEST(JsonRead, RepeatedNamesKeepTheirFirstPlaceAndTakeTheLastValue) {
    // Small objects and large ones (past the direct comparison of names) alike; names of one length
    // and first letter, and the empty name, are told apart.
    // Beside a converter's object the text takes the reader that runs converters as it goes.
    const std::pair<int, bool> cases[] = {{0, false}, {30, false}, {0, true}, {30, true}};
    for (const auto& [fillers, isBesideConverter] : cases) {
        SCOPED_TRACE(testing::Message() << fillers << (isBesideConverter ? " beside a converter" : ""));
        std::string text = R"({"ab":1,"ac":2,"":3,"ab":4)";
        for (int i = 0; i < fillers; ++i) text += ",\"f" + std::to_string(i) + "\":" + std::to_string(i);
        text += R"(,"":5,"ac":6,"ad":7})";
        if (isBesideConverter) text = "[" + text + R"(,{"__type":"Unknown"}])";
        const Any read = Plain(text);
        const Any& value = isBesideConverter ? std::any_cast<const JsonArray&>(read)[0] : read;
        const JsonObject& map = std::any_cast<const JsonObject&>(value);
        ASSERT_EQ(map.size(), static_cast<std::size_t>(4 + fillers));
        auto it = map.begin();
        EXPECT_EQ(it->first, "ab");
        EXPECT_EQ(std::any_cast<int>(it->second), 4);
        EXPECT_EQ((++it)->first, "ac");
        EXPECT_EQ(std::any_cast<int>(it->second), 6);
        EXPECT_EQ((++it)->first, "");
        EXPECT_EQ(std::any_cast<int>(it->second), 5);
        EXPECT_EQ((map.end() - 1)->first, "ad");
        EXPECT_EQ(std::any_cast<int>(map.At("ad")), 7);
    }
}

TEST(JsonRead, EscapedNamesRepeatTheirPlainSpelling) {
    // Short names are compared as whole words: written from the text or unescaped, past their end alike.
    for (const char* text :
         {R"({"ab":1,"a\u0062":2})", R"({"a\u0062":1,"ab":2})", R"({"name_8ch":1,"name\u005f8ch":2})"}) {
        SCOPED_TRACE(text);
        const JsonObject map = std::any_cast<JsonObject>(Plain(text));
        ASSERT_EQ(map.size(), 1u);
        EXPECT_EQ(std::any_cast<int>(map.begin()->second), 2);
        const Ondrel::JsonValue document = Json::Parse(text);
        ASSERT_EQ(document.Size(), 1u);
        EXPECT_EQ(document.ValueAt(0).AsInt(), 2);
    }
}

TEST(JsonRead, GuidsFileIsAStringToStringMap) {
    const auto guids = Json::Deserialize<std::map<std::string, std::string>>(
        "{\n  \"6a1e\": \"Assets/Resources/Skins/plumber.prefab\",\n  \"77b0\": \"Assets/StreamingAssets/a.ogg\"\n}\n");
    EXPECT_EQ(guids.size(), 2u);
    EXPECT_EQ(guids.at("6a1e"), "Assets/Resources/Skins/plumber.prefab");
    // A value of another type in the typed map is the caller's error to handle.
    EXPECT_THROW((Json::Deserialize<std::map<std::string, std::string>>(R"({"a":1})")), engine::InvalidCastException);
}

TEST(JsonRead, StringTablesAndListsReadLikeAnyOtherTypedCollection) {
    // Strings go straight into these containers; a number key still converts and a repeated key
    // still overwrites in place.
    const char* text = R"({"a":"x",1:"n","a":"y","b":"\u00e9"})";
    const auto table = Json::Deserialize<Ondrel::Dictionary<std::string, std::string>>(text);
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table.begin()->first, "a");
    EXPECT_EQ(table.At("a"), "y");
    EXPECT_EQ(table.At("1"), "n");
    EXPECT_EQ(table.At("b"), "\xC3\xA9");
    const auto sorted = Json::Deserialize<std::map<std::string, std::string>>(text);
    EXPECT_EQ(sorted, (std::map<std::string, std::string>{{"1", "n"}, {"a", "y"}, {"b", "\xC3\xA9"}}));
    EXPECT_EQ(Json::Deserialize<std::vector<std::string>>(R"(["a" , "b\"c",,"d"])"),
              (std::vector<std::string>{"a", "b\"c", "d"}));
    EXPECT_TRUE(Json::Deserialize<std::vector<std::string>>(R"(["a", "b" )").empty());  // unclosed: null
    EXPECT_THROW(Json::Deserialize<std::vector<std::string>>(R"(["a", "b")"), Ondrel::JsonParseException);
}

TEST(JsonRead, StringEscapes) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {R"("\u00e9")", "\xC3\xA9"},
        {R"("\u00E9\u0041")",
         "\xC3\xA9"
         "A"},
        {R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"},  // a surrogate pair joins into one character
        {R"("\ud83dx")", "\xEF\xBF\xBDx"},          // a lone half becomes the replacement character
        {R"("\"\\\/\b\f\n\r\t")", "\"\\/\b\f\n\r\t"},
        {R"("a\qb")", "ab"},   // an unknown escape drops both characters
        {R"("open)", "open"},  // the string ends with the text
        {"\"tail\\", "tail"},
        {"\"caf\xC3\xA9\"", "caf\xC3\xA9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(std::any_cast<std::string>(Plain(c.text)), c.expected);
    }
    EXPECT_THROW(Plain(R"("\uzz12")"), engine::FormatException);
}

TEST(JsonRead, DateTimeThroughItsConverter) {
    // Two hours east of UTC, so that local and universal times differ.
    engine::Clock::UseVirtual()->SetLocalOffsetTicks(2 * engine::TimeSpan::TicksPerHour);
    const engine::DateTime moment(2021, 3, 4, 5, 6, 7, 890, engine::DateTimeKind::Utc);
    const std::string text = Json::Serialize(moment);
    EXPECT_EQ(text, R"({"__type":"DateTime","iso":"2021-03-04T05:06:07Z"})");
    const engine::DateTime read = Json::Deserialize<engine::DateTime>(text);
    EXPECT_EQ(read.Kind(), engine::DateTimeKind::Local);
    EXPECT_EQ(read.Hour(), 7);
    // The sub-second part is lost.
    EXPECT_EQ(read.ToUniversalTime(), engine::DateTime(2021, 3, 4, 5, 6, 7, engine::DateTimeKind::Utc));
    // A plain read turns the marked map into the date as well.
    EXPECT_EQ(Plain(text).type(), typeid(engine::DateTime));
    engine::Clock::UseSystem();
}

// A converter runs as soon as its object is read: its error comes before any later one of the text,
// and it runs even where the enclosing value then turns out malformed (and so null).
TEST(JsonRead, ConverterObjectsRunAsSoonAsTheyAreRead) {
    const auto outcome = [](std::string_view text) {
        try {
            const Any value = Plain(text);
            return std::string(value.has_value() ? value.type().name() : "null");
        } catch (const engine::Exception& e) {
            return std::string(e.KindName());
        }
    };
    const std::string bad = R"({"__type":"DateTime","iso":5})";
    const std::string good = R"({"__type":"DateTime","iso":"2021-03-04T05:06:07Z"})";
    const std::string invalidCast = outcome(bad);
    EXPECT_NE(invalidCast, "null");
    EXPECT_NE(invalidCast, "JsonParseException");
    const std::pair<std::string, std::string> cases[] = {
        {"[" + bad + ",", invalidCast},            // before the end of the text
        {"[" + bad + ":]", invalidCast},           // before the malformed array
        {"[" + good + ":]", "null"},               // run, then the array is null
        {"[" + good + ",", "JsonParseException"},  // run, then the text ends
        {"[1,{\"__type\":\"Unknown\"},2", "JsonParseException"},
        {"[" + good + "]", typeid(JsonArray).name()},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(outcome(text), expected) << text;
}

// Plain trees take their containers' blocks from the reading thread and give them back to whichever
// thread frees them, also after the reading thread has ended.
TEST(JsonRead, PlainTreesOutliveAndCrossTheirThreads) {
    std::string text = "[";
    for (int i = 0; i < 2000; ++i) text += (i ? "," : "") + std::string(R"({"a":[1,2,{"b":"c"}],"d":{"e":[]}})");
    text += "]";
    const std::string expected = Json::Serialize(Plain(text));
    Any fromThread;
    std::thread reader([&] { fromThread = Plain(text); });
    reader.join();
    EXPECT_EQ(Json::Serialize(fromThread), expected);
    for (int round = 0; round < 3; ++round) {
        std::thread releaser([value = std::move(fromThread)]() mutable { value.reset(); });
        releaser.join();
        fromThread = Plain(text);  // this thread's lists are reused, then given away again
        const JsonObject copy = std::any_cast<const JsonObject&>(std::any_cast<const JsonArray&>(fromThread)[5]);
        EXPECT_EQ(Json::Serialize(copy), R"({"a":[1,2,{"b":"c"}],"d":{"e":[]}})");
    }
    EXPECT_EQ(Json::Serialize(fromThread), expected);
}

// The containers of a tree share slabs: a part kept out of a tree stays whole while the rest is freed
// (also on two threads at once) and the slabs around it are cut again for new trees.
TEST(JsonRead, PlainTreePartsOutliveTheTreeTheySharedSlabsWith) {
    std::string text = "[";
    for (int i = 0; i < 3000; ++i)
        text += (i ? "," : "") + std::string(R"({"id":)") + std::to_string(i) + R"(,"tags":["a","b"],"at":{"x":1}})";
    text += "]";
    std::vector<std::pair<int, Any>> kept;
    for (int round = 0; round < 4; ++round) {
        Any tree = Plain(text);
        JsonArray& records = *std::any_cast<JsonArray>(&tree);
        const int at = 100 + round * 700;
        kept.emplace_back(at, std::move(records[static_cast<std::size_t>(at)]));
        // The two halves let go at the same time, on two threads.
        JsonArray firstHalf(std::make_move_iterator(records.begin()), std::make_move_iterator(records.begin() + 1500));
        std::thread other([half = std::move(firstHalf)]() mutable { half.clear(); });
        tree.reset();
        other.join();
    }
    for (int i = 0; i < 20; ++i) Plain(text);  // the freed slabs taken and cut again
    for (const auto& [id, record] : kept)
        EXPECT_EQ(Json::Serialize(record), R"({"id":)" + std::to_string(id) + R"(,"tags":["a","b"],"at":{"x":1}})");
}

// Trees let go in a thread's last moments, after its pool has gone, are freed, and containers made
// there still take blocks.
TEST(JsonRead, PlainTreesFreedAndCopiedAsTheirThreadEnds) {
    struct AtThreadEnd {
        Any tree;
        ~AtThreadEnd() {
            // Only the containers here: the reader's and writer's own thread state may be gone too.
            const JsonArray copy = std::any_cast<const JsonArray&>(tree);
            tree.reset();
            EXPECT_EQ(copy.size(), 2u);
            if (copy.size() == 2) {
                const JsonObject& second = std::any_cast<const JsonObject&>(copy[1]);
                EXPECT_EQ(std::any_cast<const std::string&>(second.At("c")), "d");
            }
        }
    };
    std::thread reader([] {
        thread_local AtThreadEnd atEnd;  // made before the pool, so destroyed after it
        atEnd.tree = Plain(R"([{"a":{"b":[1,2,3]}},{"c":"d"}])");
        Plain(R"({"x":[{"y":1}]})");
    });
    reader.join();
}

#if defined(__GLIBC__)
// Every slab goes back once its blocks are freed: reading and freeing trees over and over holds no
// more memory than one tree does.
TEST(JsonRead, PlainTreesReadOverAndOverHoldNoMoreMemory) {
    std::string text = "[";
    for (int i = 0; i < 2000; ++i) text += (i ? "," : "") + std::string(R"({"a":[1,2],"b":{"c":"long enough text"}})");
    text += "]";
    for (int i = 0; i < 3; ++i) Plain(text);
    const std::size_t before = mallinfo2().uordblks;
    for (int i = 0; i < 200; ++i) {
        Any tree = Plain(text);
        // A part moved out and dropped later pins nothing after it goes.
        Any part = std::move((*std::any_cast<JsonArray>(&tree))[7]);
        tree.reset();
    }
    const std::size_t after = mallinfo2().uordblks;
    EXPECT_LT(after, before + 512 * 1024) << before << " -> " << after;
}
#endif

TEST(JsonRead, FloatWordsReadAsTheInvariantParserReadsThem) {
    // The reader's shortcuts for short decimals must agree with the full invariant parser.
    std::mt19937 random(11);
    for (int i = 0; i < 20000; ++i) {
        std::string word = random() % 3 == 0 ? "-" : "";
        const int whole = static_cast<int>(random() % 12), fraction = static_cast<int>(random() % 14);
        for (int k = 0; k <= whole; ++k) word += static_cast<char>('0' + random() % 10);
        if (fraction) word += '.';
        for (int k = 0; k < fraction; ++k) word += static_cast<char>('0' + random() % 10);
        if (random() % 8 == 0) word += "e" + std::to_string(static_cast<int>(random() % 80) - 40);
        float expectedFloat = 0;
        double expectedDouble = 0;
        ASSERT_TRUE(engine::TryParseFloat(word, expectedFloat)) << word;
        ASSERT_TRUE(engine::TryParseDouble(word, expectedDouble)) << word;
        // A word beyond the range does not parse: 0.
        if (!std::isfinite(expectedFloat)) expectedFloat = 0;
        ASSERT_EQ(Json::Deserialize<float>(word), expectedFloat) << word;
        ASSERT_EQ(Json::Deserialize<double>(word), expectedDouble) << word;
        // A plain value with a point is the same float, alone or inside an array.
        if (fraction && word.find('e') == std::string::npos) {
            ASSERT_EQ(std::any_cast<float>(Plain(word)), expectedFloat) << word;
            const Any inArray = Plain("[" + word + "]");
            ASSERT_EQ(std::any_cast<float>(std::any_cast<const JsonArray&>(inArray)[0]), expectedFloat) << word;
        }
    }
}
