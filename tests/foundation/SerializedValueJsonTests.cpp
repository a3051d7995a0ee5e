/*
 * Checks values kept as JSON text beside a type name, and the field tools that find marked fields,
 * compare two objects and apply the differences to a third. The sample types are registered by
 * name, and their fields are marked during static initialization, before the tests look them up.
 * Text flows from SetValue or OnBeforeStore into the stored strings and back through OnAfterLoad.
 * Differences flow from two objects into name and text pairs, which ApplyValue writes onto another
 * object. The last test loads a dictionary from a content file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentManager.h"
#include "engine/content/ContentPaths.h"
#include "engine/core/base/Log.h"
#include "foundation/General/SerializableDictionary.h"
#include "foundation/Serialization/FieldAttributes.h"
#include "foundation/Serialization/JSONSerializedValue.h"
#include "foundation/Serialization/SerializeUtility.h"
#include "tests/support/TempDir.h"
#include "tests/support/World.h"

using namespace Serialization;

namespace SerializedJsonTests {

struct Payload {
    int level = 1;
    std::string label = "none";
};
ENGINE_REGISTER_TYPE_INLINE(Payload) {
    r.Name("SerializedJsonTests.Payload").Field("level", &Payload::level).Field("label", &Payload::label);
}

// Attributes marking the fields a difference is taken over.
struct TrackedAttribute {};
ENGINE_REGISTER_TYPE_INLINE(TrackedAttribute) {
    r.Name("SerializedJsonTests.TrackedAttribute");
}
// Lets the tests ask for the base attribute and see whether a field marked with a derived one is
// found too.
struct StrictlyTrackedAttribute : TrackedAttribute {};
ENGINE_REGISTER_TYPE_INLINE(StrictlyTrackedAttribute) {
    r.Name("SerializedJsonTests.StrictlyTrackedAttribute").Base<TrackedAttribute>();
}

struct Machine {
    virtual ~Machine() = default;
    int speed = 1;
    std::string title = "base";
};
ENGINE_REGISTER_TYPE_INLINE(Machine) {
    r.Name("SerializedJsonTests.Machine").Field("speed", &Machine::speed).Field("title", &Machine::title);
}
// Adds one marked field that differs in the diff test, one marked field that stays equal, and a
// cache that is not stored.
struct Pump : Machine {
    float power = 1.5f;
    int cache = 0;
    std::vector<int> stages;
};
ENGINE_REGISTER_TYPE_INLINE(Pump) {
    r.Name("SerializedJsonTests.Pump")
        .Base<Machine>()
        .Field("power", &Pump::power)
        .Field("cache", &Pump::cache)
        .Field("stages", &Pump::stages);
}

// The constructor does the marking, and the constant below it makes that happen once at static
// initialization. The title of Machine is left unmarked on purpose, so that a change to it must
// not show up in a difference.
struct MarkFields {
    MarkFields() {
        FieldAttributes::Add<Machine, TrackedAttribute>("speed");
        FieldAttributes::Add<Pump, StrictlyTrackedAttribute>("power");
        FieldAttributes::Add<Pump, TrackedAttribute>("stages");
        FieldAttributes::Add<Pump, NonSerializedAttribute>("cache");
    }
};
const MarkFields marks;

// A data asset holding a dictionary authored as a list of pairs.
struct PriceTable {
    Modules::General::SerializableDictionary<std::string, int> prices;
};
ENGINE_REGISTER_TYPE_INLINE(PriceTable) {
    r.Name("SerializedJsonTests.PriceTable").Field("prices", &PriceTable::prices);
}

// Turns field pointers into names so that a whole list, with its order, can be compared at once.
std::vector<std::string> Names(const std::vector<const engine::FieldInfo*>& fields) {
    std::vector<std::string> names;
    for (const auto* f : fields) names.push_back(f->name);
    return names;
}

}  // namespace SerializedJsonTests

using namespace SerializedJsonTests;

TEST(JSONSerializedValue, RoundTripsThroughTheStoredTextAndTypeName) {
    auto payload = std::make_shared<Payload>();
    payload->level = 4;
    // Holds a quote so that escaping is exercised in both directions.
    payload->label = "q\"x";
    struct Case {
        engine::Any value;
        std::string json;
        std::string type;
    };
    // 0.1f must come out as the short text 0.1 and not with the extra digits of its binary value.
    const Case cases[] = {
        {int32_t(5), "5", "int"},
        {std::string("a\"b"), "\"a\\\"b\"", "string"},
        {0.1f, "0.1", "float"},
        {true, "true", "bool"},
        {engine::ObjectPtr::From(payload), R"({"level":4,"label":"q\"x"})", "SerializedJsonTests.Payload"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        JSONSerializedValue stored;
        stored.SetValue(c.value);
        EXPECT_EQ(stored.json, c.json);
        EXPECT_EQ(stored.type, c.type);

        // What content stores is the two strings; loading reads the value back as that type.
        JSONSerializedValue loaded;
        // Only the two strings are carried over, so the value that appears after loading can come
        // from nowhere else.
        loaded.json = stored.json;
        loaded.type = stored.type;
        loaded.OnAfterLoad();
        ASSERT_TRUE(loaded.Value().has_value());
        EXPECT_EQ(JSONSerializedValue::TypeNameOf(loaded.Value()), c.type);
        // Writing the loaded value again must give the same text, or content would change each
        // time it is loaded and saved.
        loaded.OnBeforeStore();
        EXPECT_EQ(loaded.json, c.json);
    }

    // A class value changed after it was set is written again before the object is stored.
    JSONSerializedValue held;
    // The payload is shared, not copied: level is set to 9 through the outside pointer, and
    // OnBeforeStore picks that up.
    held.SetValue(payload);
    payload->level = 9;
    held.OnBeforeStore();
    EXPECT_EQ(held.json, R"({"level":9,"label":"q\"x"})");

    // Without a type name the text reads as plain values.
    JSONSerializedValue plain;
    plain.json = "[1,2]";
    plain.OnAfterLoad();
    EXPECT_EQ(plain.json, "[1,2]");
}

// Content that cannot be read must survive a load and a save. With no value set, OnBeforeStore has
// to leave both strings alone instead of writing an empty result over them.
TEST(JSONSerializedValue, UnreadableStoredValuesStayUnsetAndKeepTheirText) {
    struct Case {
        std::string json;
        std::string type;
        // Empty text means that nothing was stored, which is a normal state and logs no error,
        // unlike the other two rows.
        bool logsError;
    };
    const Case cases[] = {
        {"", "int", false},                                    // nothing stored
        {"5", "No.Such.Type", true},                           // a type that is not known
        {"{\"level\":", "SerializedJsonTests.Payload", true},  // text that ends early
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json + " as " + c.type);
        // A new capture for each row keeps the errors of one case out of the count of the next.
        engine::CaptureLog log;
        JSONSerializedValue value;
        value.json = c.json;
        value.type = c.type;
        value.OnAfterLoad();
        EXPECT_FALSE(value.Value().has_value());
        value.OnBeforeStore();
        EXPECT_EQ(value.json, c.json) << "the stored text is never lost";
        EXPECT_EQ(value.type, c.type);
        EXPECT_EQ(log->Count(engine::LogLevel::Error) > 0, c.logsError);
    }
}

TEST(SerializeUtility, DeepFieldsRunFromTheTypeToItsBasesWithoutUnstoredOnes) {
    const engine::TypeId pump = engine::TypeOf<Pump>();
    // Pump's own fields come first in registration order, then those of Machine. The cache is left
    // out because it is marked as not serialized.
    EXPECT_EQ(Names(SerializeUtility::GetDeepFields(pump)),
              (std::vector<std::string>{"power", "stages", "speed", "title"}));
    ASSERT_NE(SerializeUtility::GetDeepField(pump, "title"), nullptr);
    // The field is found through Pump but still reports the type that declares it.
    EXPECT_EQ(SerializeUtility::GetDeepField(pump, "title")->declaringType, engine::TypeOf<Machine>());
    EXPECT_NE(SerializeUtility::GetDeepField(pump, "cache"), nullptr) << "a single lookup sees every field";
    // title is an instance field, so a search limited to static fields does not return it.
    EXPECT_EQ(SerializeUtility::GetDeepField(pump, "title", BindingFlags::Static), nullptr);
    EXPECT_EQ(SerializeUtility::GetDeepField(pump, "missing"), nullptr);
}

// Of the five fields, speed, stages, title and cache are changed and power keeps its 1.5. Only
// speed and stages are both changed and marked.
TEST(SerializeUtility, FindsMarkedFieldsAndDiffsThemAsAppliableJson) {
    auto original = std::make_shared<Pump>();
    auto instance = std::make_shared<Pump>();
    instance->speed = 3;
    instance->title = "changed, but not marked";
    instance->stages = {1, 2};
    instance->cache = 7;

    const auto table =
        SerializeUtility::FindFields(engine::ObjectPtr::From(instance), engine::TypeOf<TrackedAttribute>());
    std::vector<std::string> names;
    for (const auto& [name, value] : table) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"power", "stages", "speed"})) << "derived attributes count";
    // With no attribute type given, no field is selected at all.
    EXPECT_TRUE(SerializeUtility::FindFields(engine::ObjectPtr::From(instance)).empty());

    engine::CaptureLog log;
    const auto diff = SerializeUtility::DiffFields(engine::ObjectPtr::From(original), engine::ObjectPtr::From(instance),
                                                   engine::TypeOf<TrackedAttribute>());
    // The entries carry the instance's values, not the original's, in the order of the field
    // search: stages from Pump before speed from Machine.
    EXPECT_EQ(diff, (std::vector<SerializedField>{{"stages", "[1,2]"}, {"speed", "3"}}));
    EXPECT_TRUE(log->Contains("speed : 3"));

    // Applying the differences to a fresh object reproduces the instance's marked fields.
    auto fresh = std::make_shared<Pump>();
    for (const auto& field : diff) field.ApplyValue(engine::ObjectPtr::From(fresh));
    EXPECT_EQ(fresh->speed, 3);
    EXPECT_EQ(fresh->stages, (std::vector<int>{1, 2}));
    // The changed title was not part of the difference, so the fresh object keeps its default.
    EXPECT_EQ(fresh->title, "base");
}

// A speed of 1 is the default and means that nothing was written. Text that parses but does not
// fit, a null and an unknown field name are passed over silently; only text that is not JSON logs
// an error.
TEST(SerializedField, AppliesOnlyReadableValuesOfTheFieldsType) {
    struct Case {
        SerializedField field;
        int speed;
        bool logsError;
    };
    const Case cases[] = {
        {{"speed", "12"}, 12, false},  {{"speed", "\"text\""}, 1, false},  // not a value of the field's type
        {{"speed", "null"}, 1, false}, {{"missing", "12"}, 1, false},     {{"speed", ""}, 1, true},  // unreadable text
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field.field + " = " + c.field.jsonValue);
        engine::CaptureLog log;
        auto pump = std::make_shared<Pump>();
        c.field.ApplyValue(engine::ObjectPtr::From(pump));
        EXPECT_EQ(pump->speed, c.speed);
        EXPECT_EQ(log->Count(engine::LogLevel::Error) > 0, c.logsError);
    }
    SerializedField({"speed", "3"}).ApplyValue(engine::ObjectPtr());  // no object: nothing happens
}

// The file stores the dictionary as pairs. The second "z" replaces 1 with 3 but keeps the first
// place, so the keys read z, a.
TEST(SerializableDictionary, ContentRebuildsItInAuthoredOrder) {
    namespace fs = std::filesystem;
    engine::testing::World world;
    engine::TypeRegistry::EnsureRegistered<PriceTable>();
    const test_support::TempDir scratch("foundation_dictionary");
    const fs::path& root = scratch.Dir();
    std::ofstream(root / "Data_Prices.json")
        << R"({"type": "SerializedJsonTests.PriceTable", "fields": {"prices": [["z", 1], ["a", 2], ["z", 3]]}})";
    const std::string previous = engine::content::ContentPaths::Root();
    engine::content::ContentPaths::SetRoot(root.string());
    auto table = engine::content::ContentManager::Load<PriceTable>("Data_Prices");
    // The root is restored before the assertion, because a failed ASSERT returns at once and would
    // leave later tests with the wrong root.
    engine::content::ContentPaths::SetRoot(previous);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->prices.Keys(), (std::vector<std::string>{"z", "a"}));
    EXPECT_EQ(table->prices["z"], 3);
}
