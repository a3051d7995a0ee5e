#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/base/Log.h"
#include "engine/core/text/NumberFormat.h"
#include "foundation/Json/Json.h"
#include "tests/foundation/json/JsonTestTypes.h"

using engine::Any;
using Ondrel::Json;
using Ondrel::JsonArray;
using Ondrel::JsonObject;
using Ondrel::JSONSerializer;
using namespace JsonTests;

TEST(JsonWrite, StringFormEscapesEveryCodeUnitOutsidePrintableAscii) {
    struct Case {
        std::string text;
        const char* expected;
    };
    const Case cases[] = {
        {"plain / text", R"("plain / text")"},
        {"\"\\\b\f\n\r\t", R"("\"\\\b\f\n\r\t")"},
        {std::string("\x01\x0b\x1f\x7f", 4), R"("\u0001\u000b\u001f\u007f")"},
        {std::string("nul\0x", 5), R"("nul\u0000x")"},
        {"\xC3\xA9", R"("\u00e9")"},
        {"\xE2\x82\xAC", R"("\u20ac")"},
        {"\xF0\x9F\x98\x80", R"("\ud83d\ude00")"},
        {"\xFF", R"("\ufffd")"},  // a byte that is not UTF-8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        const std::string written = Json::Serialize(c.text);
        EXPECT_EQ(written, c.expected);
        if (c.text != "\xFF") {
            EXPECT_EQ(Json::Deserialize<std::string>(written), c.text);
        }
    }
}

TEST(JsonWrite, EscapesAreFoundAtEveryPositionOfShortAndLongStrings) {
    // The writer copies runs of plain characters a word at a time: every special character must be
    // caught wherever it falls in the word or in the short tail, and the plain neighbours kept.
    struct Special {
        std::string text;
        const char* escaped;
    };
    const Special specials[] = {{"\"", "\\\""},
                                {"\\", "\\\\"},
                                {"\n", "\\n"},
                                {"\x1f", "\\u001f"},
                                {"\x7f", "\\u007f"},
                                {"\xC3\xA9", "\\u00e9"},
                                {std::string(1, '\0'), "\\u0000"}};
    for (std::size_t length = 0; length <= 19; ++length) {
        for (std::size_t at = 0; at <= length; ++at) {
            for (const Special& special : specials) {
                std::string text, expected = "\"";
                for (std::size_t i = 0; i < length; ++i) {
                    if (i == at) {
                        text += special.text;
                        expected += special.escaped;
                    }
                    // Neighbours next to the byte values the word test must not flag.
                    const char plain = "a ~!#[]^"[i % 8];
                    text += plain;
                    expected += plain;
                }
                if (at == length) {
                    text += special.text;
                    expected += special.escaped;
                }
                ASSERT_EQ(Json::Serialize(text), expected + "\"") << "length " << length << " at " << at;
            }
        }
    }
}

TEST(JsonWrite, FloatsAsShortestRoundTripText) {
    struct Case {
        float value;
        const char* expected;
    };
    const Case cases[] = {{0.1f, "0.1"},          {1e-05f, "1E-05"},      {0.0001f, "0.0001"},
                          {1e7f, "1E+07"},        {1234567.f, "1234567"}, {12345678.f, "12345678"},
                          {-0.f, "-0"},           {2.5f, "2.5"},          {3.f, "3"},
                          {-1.5e-10f, "-1.5E-10"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(Json::Serialize(c.value), c.expected);
    }
    EXPECT_EQ(Json::Serialize(0.1), "0.1");
    EXPECT_EQ(Json::Serialize(1e15), "1E+15");
    EXPECT_EQ(Json::Serialize(123456789012345.0), "123456789012345");

    // Short decimals (the common case, written without the general formatter) and their neighbours
    // one step either side, at every magnitude they cover, agree with the engine's "R" format.
    std::mt19937 decimals(11);
    for (int i = 0; i < 20000; ++i) {
        const int scale = static_cast<int>(decimals() % 12);
        const double m = static_cast<double>(decimals() % 20000000);
        const float f = static_cast<float>(m / std::pow(10.0, scale));
        for (const float v : {f, std::nextafter(f, 0.f), std::nextafter(f, 1e30f), -f}) {
            std::string text;
            JSONSerializer::AppendRoundTrip(text, v);
            ASSERT_EQ(text, engine::FormatNumber(v, "R")) << m << "e-" << scale;
        }
    }
    for (int e = -12; e <= 25; ++e) {  // powers of two: the rounding interval is lopsided there
        const float v = std::ldexp(1.f, e);
        for (const float w : {v, std::nextafter(v, 0.f), std::nextafter(v, 1e30f)}) {
            std::string text;
            JSONSerializer::AppendRoundTrip(text, w);
            ASSERT_EQ(text, engine::FormatNumber(w, "R")) << w;
        }
    }

    // The fast writer agrees with the engine's "R" format everywhere.
    std::mt19937 random(7);
    for (int i = 0; i < 20000; ++i) {
        std::uint32_t fbits = random();
        std::uint64_t dbits = (static_cast<std::uint64_t>(random()) << 32) | random();
        float f;
        double d;
        std::memcpy(&f, &fbits, sizeof f);
        std::memcpy(&d, &dbits, sizeof d);
        std::string fastF, fastD;
        JSONSerializer::AppendRoundTrip(fastF, f);
        JSONSerializer::AppendRoundTrip(fastD, d);
        // ...but for values that are not finite, which are written as 0.
        ASSERT_EQ(fastF, std::isfinite(f) ? engine::FormatNumber(f, "R") : "0") << fbits;
        ASSERT_EQ(fastD, std::isfinite(d) ? engine::FormatNumber(d, "R") : "0") << dbits;
    }
}

TEST(JsonWrite, NumbersWithoutAFiniteValueNeverDiscardTheirNeighbours) {
    // A value that overflowed (or a NaN) is written as the 0 the reader gives for any number it cannot
    // hold; its neighbours survive the round trip in plain and typed reads alike.
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<float> values{1.5f, inf, -inf, std::numeric_limits<float>::quiet_NaN(), 2.f};
    engine::CaptureLog captured;
    const std::string text = Json::Serialize(values);  // the list type is first named here
    EXPECT_EQ(text, "[1.5,0,0,0,2]");
    EXPECT_EQ(captured->Count(engine::LogLevel::Warning), 3u);
    EXPECT_EQ(Json::Deserialize<std::vector<float>>(text), (std::vector<float>{1.5f, 0.f, 0.f, 0.f, 2.f}));
    const Any plain = Json::Deserialize(text, engine::TypeOf<Any>());
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(std::any_cast<const JsonArray&>(plain).size(), 5u);
    EXPECT_EQ(Json::Serialize(std::numeric_limits<double>::infinity()), "0");

    // A number read beyond the float range is 0 too, so what is written reads back the same.
    const auto read = Json::Deserialize<std::vector<float>>("[1,1e39,3]");
    EXPECT_EQ(read, (std::vector<float>{1.f, 0.f, 3.f}));
    EXPECT_EQ(Json::Serialize(read), "[1,0,3]");
}

TEST(JsonWrite, FloatWrittenInExponentFormReadsBackByTargetType) {
    const std::string text = Json::Serialize(1e-05f);
    EXPECT_EQ(std::any_cast<int>(Json::Deserialize(text, engine::TypeOf<Any>())), 0);
    EXPECT_EQ(Json::Deserialize<float>(text), 1e-05f);
}

TEST(JsonWrite, ClassesAsFieldMapsSkippingNulls) {
    Sample sample;
    sample.name = "n";
    sample.liquid = Liquid::Fire;
    sample.tags = {"t"};
    sample.numbers = {1, 2};
    sample.byNumber = {{2, "b"}, {1, "a"}};
    sample.byLiquid = {{Liquid::Acid, 3}};
    sample.extra = Any(JsonArray{Any(1), Any()});
    const std::string expected =
        R"({"count":5,"small":0,"name":"n","ratio":0,"precise":0,"big":0,"byte":0,"isOn":false,"liquid":2,)"
        R"("id":"00000000-0000-0000-0000-000000000000","tags":["t"],"numbers":[1,2],"byNumber":{1:"a",2:"b"},)"
        R"("byLiquid":{1:3},"innerValue":{"level":0,"label":""},"extra":[1,null]})";
    EXPECT_EQ(Json::Serialize(sample), expected);
    // Read back, then written again, the text is the same.
    EXPECT_EQ(Json::Serialize(Json::Deserialize<Sample>(expected)), expected);

    Derived derived;
    derived.inner = std::make_shared<Inner>(Inner{7, "x"});
    // Base class fields come first.
    const std::string derivedText = Json::Serialize(std::make_shared<Derived>(derived));
    EXPECT_NE(derivedText.find(R"("inner":{"level":7,"label":"x"})"), std::string::npos);
    EXPECT_EQ(derivedText.substr(derivedText.size() - 15), R"("extraLevel":1})");
}

TEST(JsonWrite, EnumNamesOnlyForTheNextSerialize) {
    JSONSerializer::SerializeEnumAsString = true;
    EXPECT_EQ(Json::Serialize(Liquid::Acid), R"("Acid")");
    EXPECT_FALSE(JSONSerializer::SerializeEnumAsString);
    EXPECT_EQ(Json::Serialize(Liquid::Acid), "1");
    EXPECT_EQ(Json::Deserialize<Liquid>(R"("Acid")"), Liquid::Acid);
}

TEST(JsonWrite, StoredPoolStateInFieldOrder) {
    const std::string stored =
        R"({"reserved":{},"selected":{"AllPlumbers":"plumber_plumber","AllConnectors":"connector_default"},)"
        R"("received":[],"skipped":[],"loops":{"chest_room":0}})";
    const PoolState state = Json::Deserialize<PoolState>(stored);
    EXPECT_EQ(state.selected.At("AllConnectors"), "connector_default");
    EXPECT_EQ(state.loops.At("chest_room"), 0);
    EXPECT_EQ(Json::Serialize(state), stored);
}

TEST(JsonWrite, CurvesAndKeyFramesRoundTrip) {
    engine::anim::AnimationCurve curve;
    curve.AddKey(engine::anim::Keyframe(0.f, 1.f, 0.5f, -0.5f));
    curve.AddKey(engine::anim::Keyframe(2.f, 3.25f));
    const std::string text = Json::Serialize(curve);
    EXPECT_EQ(text,
              R"({"__type":"AnimationCurve","keys":[{"inTangent":0.5,"outTangent":-0.5,"inWeight":0,"outWeight":0,)"
              R"("weightedMode":0,"time":0,"value":1},{"inTangent":0,"outTangent":0,"inWeight":0,"outWeight":0,)"
              R"("weightedMode":0,"time":2,"value":3.25}]})");
    EXPECT_EQ(Json::Deserialize<engine::anim::AnimationCurve>(text), curve);
    EXPECT_THROW(Json::Deserialize<engine::anim::AnimationCurve>(R"({"__type":"AnimationCurve","keys":[1]})"),
                 engine::InvalidCastException);
}

TEST(JsonWrite, TextsPastTheKeptBufferComeOutWholeAndTheNextWriteIsFresh) {
    // A text longer than the buffer a thread keeps is handed out as it is; the writes after it start
    // from an empty buffer.
    const std::string big(5 * 1024 * 1024, 'a');
    const std::string first = Json::Serialize(big);
    EXPECT_EQ(first.size(), big.size() + 2);
    EXPECT_EQ(first.front(), '"');
    EXPECT_EQ(first.back(), '"');
    EXPECT_EQ(Json::Serialize(std::vector<int>{1, 2}), "[1,2]");
    EXPECT_EQ(Json::Serialize(big), first);
}
