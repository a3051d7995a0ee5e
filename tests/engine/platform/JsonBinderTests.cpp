/*
 * Registers a few small types and checks how JsonBinder turns them into JSON and back. The
 * registrations drive both directions: they give the member names, the order of writing and the
 * enum names. Reading starts from a default-constructed object and overwrites only the members
 * present in the text, so the initial values in these types are part of the expectations. Bad
 * shapes end in a FormatException that begins with the path to the value.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/platform/json/JsonBinder.h"

using namespace engine::platform;

namespace bindtest {

// The gap makes Lava's number 3 differ from its position 1, so writing the position by mistake
// would show.
enum class Liquid { Water = 0, Lava = 3 };
ENGINE_REGISTER_TYPE_INLINE(Liquid) {
    r.Name("Fixture.Json.Liquid").Value("Water", Liquid::Water).Value("Lava", Liquid::Lava);
}

// The defaults are neither zero nor empty, so a default that was kept can be told from a cleared
// field.
struct Inner {
    int a = 1;
    std::string s = "d";
};
ENGINE_REGISTER_TYPE_INLINE(Inner) {
    r.Name("Fixture.Json.Inner").Field("a", &Inner::a).Field("s", &Inner::s);
}

struct Base {
    int baseField = 5;
};
ENGINE_REGISTER_TYPE_INLINE(Base) {
    r.Name("Fixture.Json.Base").Field("baseField", &Base::baseField);
}

// One field for each kind the binder handles here: numbers, flag, enum, list, map, nested object
// and shared pointer. The static member checks that per-type state stays out of the JSON.
struct Record : Base {
    int count = 0;
    float ratio = 0.5f;
    bool on = false;
    Liquid liquid = Liquid::Water;
    std::vector<int> list;
    std::map<std::string, Inner> byName;
    Inner inner;
    std::shared_ptr<Inner> ref;
    static inline int shared = 9;
};
// The order of these calls is the order of the written members, with those of the base in front.
ENGINE_REGISTER_TYPE_INLINE(Record) {
    r.Name("Fixture.Json.Record")
        .Base<Base>()
        .Field("count", &Record::count)
        .Field("ratio", &Record::ratio)
        .Field("on", &Record::on)
        .Field("liquid", &Record::liquid)
        .Field("list", &Record::list)
        .Field("byName", &Record::byName)
        .Field("inner", &Record::inner)
        .Field("ref", &Record::ref)
        .StaticField("shared", &Record::shared);
}

// Can point to itself, which makes the smallest possible cycle.
struct Node {
    std::shared_ptr<Node> next;
};
ENGINE_REGISTER_TYPE_INLINE(Node) {
    r.Name("Fixture.Json.Node").Field("next", &Node::next);
}

}  // namespace bindtest

namespace {

using bindtest::Inner;
using bindtest::Liquid;
using bindtest::Record;

TEST(JsonBinder, WritesFieldsInDeclarationOrderBaseFirst) {
    Record rec;
    rec.count = 3;
    rec.ratio = 0.25f;
    rec.on = true;
    rec.liquid = Liquid::Lava;
    rec.list = {3, 1, 2};
    rec.byName["zed"] = Inner{7, "z"};
    rec.byName["amy"] = Inner{8, "a"};
    // The map comes out sorted by key, "amy" before "zed" despite the order of insertion, while
    // the list keeps 3, 1, 2. The enum is written as its number, a null pointer as null, and the
    // static member not at all.
    EXPECT_EQ(JsonBinder::Serialize(rec),
              R"({"baseField":5,"count":3,"ratio":0.25,"on":true,"liquid":3,"list":[3,1,2],)"
              R"("byName":{"amy":{"a":8,"s":"a"},"zed":{"a":7,"s":"z"}},"inner":{"a":1,"s":"d"},"ref":null})");
    EXPECT_EQ(JsonBinder::Serialize(std::vector<int>{3, 1}), "[3,1]");  // the stored spin order's form
}

TEST(JsonBinder, ReadsBackWithDefaultsForMissingMembers) {
    // The enum is given by name here, though it is written as a number. The unknown member is
    // skipped, and baseField may come last because order does not matter when reading.
    const auto rec = JsonBinder::Deserialize<Record>(
        R"({"count":4,"liquid":"Lava","list":[5],"byName":{"k":{"a":2}},"ref":{"s":"r"},"unknown":[1,2],"baseField":1})");
    EXPECT_EQ(rec.count, 4);
    EXPECT_EQ(rec.baseField, 1);
    EXPECT_EQ(rec.ratio, 0.5f);  // constructor default kept
    EXPECT_EQ(rec.liquid, Liquid::Lava);
    EXPECT_EQ(rec.list, std::vector<int>{5});
    ASSERT_EQ(rec.byName.count("k"), 1u);
    EXPECT_EQ(rec.byName.at("k").a, 2);
    // Map entries also start from their defaults: only "a" was given, so "s" stays "d".
    EXPECT_EQ(rec.byName.at("k").s, "d");
    ASSERT_NE(rec.ref, nullptr);
    EXPECT_EQ(rec.ref->s, "r");
    EXPECT_EQ(Record::shared, 9);

    Record round;
    round.list = {1, 2};
    round.ref = std::make_shared<Inner>(Inner{4, "q"});
    const auto back = JsonBinder::Deserialize<Record>(JsonBinder::Serialize(round));
    // Comparing the text avoids the need for an equality operator and compares what ref points to,
    // not its address.
    EXPECT_EQ(JsonBinder::Serialize(back), JsonBinder::Serialize(round));
    EXPECT_EQ(JsonBinder::Deserialize<std::vector<int>>("[4,5]"), (std::vector<int>{4, 5}));
}

TEST(JsonBinder, WrongShapesThrowAFormatErrorNamingThePath) {
    // Numbers must fit the field exactly: 1.5 has a fraction, and 3000000000 exceeds the 32-bit
    // int maximum of 2147483647. List positions and map keys appear in the path, as in "$.list[1]"
    // and "$.byName.k.a".
    struct Case {
        const char* json;
        const char* path;
    } cases[] = {
        {R"({"count":"three"})", "$.count"},
        {R"({"count":1.5})", "$.count"},
        {R"({"count":3000000000})", "$.count"},
        {R"({"list":[1,"x"]})", "$.list[1]"},
        {R"({"byName":{"k":{"a":true}}})", "$.byName.k.a"},
        {R"({"liquid":"Steam"})", "$.liquid"},
        {R"({"on":1})", "$.on"},
        {R"([1])", "$"},
    };
    for (const auto& c : cases) {
        try {
            JsonBinder::Deserialize<Record>(c.json);
            ADD_FAILURE() << "read: " << c.json;
        } catch (const engine::FormatException& e) {
            // A match at position 0 means the message starts with the path. The added colon keeps
            // "$" from matching a longer path such as "$.count".
            EXPECT_EQ(std::string(e.what()).rfind(c.path + std::string(":"), 0), 0u) << e.what();
        }
    }
    // Text that is not JSON at all fails in the parser, before there is a path to name.
    EXPECT_THROW(JsonBinder::Deserialize<Record>("{"), JsonParseError);
}

TEST(JsonBinder, CyclicGraphsAreRefused) {
    auto a = std::make_shared<bindtest::Node>();
    // The node now owns itself, so following the pointers would never end, and its count cannot
    // reach zero by itself.
    a->next = a;
    EXPECT_THROW(JsonBinder::ToJson(a), engine::FormatException);
    a->next = nullptr;  // break the cycle
}

}  // namespace
