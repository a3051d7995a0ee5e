/*
 * Checks two containers that move values between a stored form and a runtime form. The dictionary
 * is authored as a list of keys and a list of values, and its map is built from them by
 * OnAfterLoad, so the lists must be filled before that call. The serialized value picks a kind
 * from the runtime type it is given and hands back a value of that same type.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "foundation/General/SerializableDictionary.h"
#include "foundation/Serialization/SerializedValue.h"

using Modules::General::SerializableDictionary;
using Serialization::SerializedType;
using Serialization::SerializedValue;

TEST(SerializableDictionary, RebuildsTheMapFromTheStoredLists) {
    struct Case {
        std::vector<std::string> keys;
        std::vector<int> values;
        std::map<std::string, int> expected;
    };
    const Case cases[] = {
        {{"a", "b", "a"}, {1, 2, 3}, {{"a", 3}, {"b", 2}}},  // a repeated key keeps the later value
        {{"a", "b", "c"}, {1, 2}, {{"a", 1}, {"b", 2}}},     // a key without a value is dropped
        {{"a"}, {1, 2, 3}, {{"a", 1}}},                      // values beyond the last key are ignored
        {{}, {}, {}},
    };
    for (const auto& c : cases) {
        SerializableDictionary<std::string, int> dictionary;
        dictionary.keysList = c.keys;
        dictionary.valuesList = c.values;
        dictionary.OnAfterLoad();
        // Copied into a sorted map so that only the contents are compared; order has its own test
        // below.
        const std::map<std::string, int> rebuilt(dictionary.begin(), dictionary.end());
        EXPECT_EQ(rebuilt, c.expected);
    }
}

// An added entry lives in the map alone. Storing does not write it to the lists, so the next
// rebuild drops it.
TEST(SerializableDictionary, RuntimeChangesAreNotStored) {
    SerializableDictionary<std::string, int> dictionary;
    dictionary.keysList = {"a"};
    dictionary.valuesList = {1};
    dictionary.OnAfterLoad();
    dictionary.Add("b", 2);
    // A refused duplicate leaves the first value, 2, in place.
    EXPECT_THROW(dictionary.Add("b", 3), engine::ArgumentException);
    EXPECT_EQ(dictionary["b"], 2);
    dictionary.OnBeforeStore();
    // Content reloads through the registry's field and hook names.
    const auto& type = engine::TypeOf<SerializableDictionary<std::string, int>>().Info();
    ASSERT_NE(type.FindField("keysList"), nullptr);
    ASSERT_NE(type.FindMethod("OnAfterLoad"), nullptr);
    dictionary.OnAfterLoad();
    EXPECT_FALSE(dictionary.ContainsKey("b"));
    // Indexing a missing key throws, while Get returns the fallback it was passed.
    EXPECT_THROW(dictionary["b"], engine::KeyNotFoundException);
    EXPECT_EQ(dictionary.Get("b", 9), 9);
    EXPECT_TRUE(dictionary.ContainsValue(1));
}

TEST(SerializedValue, KindFollowsTheExactRuntimeType) {
    struct Case {
        engine::Any value;
        SerializedType kind;
    };
    const Case cases[] = {
        {true, SerializedType::Boolean},
        {int32_t(5), SerializedType::Integer},
        {2.5f, SerializedType::Float},
        {std::string("text"), SerializedType::String},
        {engine::Vector2(1, 2), SerializedType::Vector2},
        {engine::Vector3(1, 2, 3), SerializedType::Vector3},
    };
    for (const auto& c : cases) {
        SerializedValue slot(c.value, "name");
        EXPECT_EQ(slot.parameterType, c.kind);
        EXPECT_EQ(slot.Value().type(), c.value.type());
    }
    EXPECT_EQ(engine::AnyCast<int32_t>(SerializedValue(engine::Any(int32_t(7)), "n").Value()), 7);
    // 3.0 is a double, and only float has a kind, so it is refused and not narrowed.
    EXPECT_THROW(SerializedValue(engine::Any(3.0), "double"), engine::KeyNotFoundException);

    // Kinds without a field hold nothing.
    SerializedValue generic;
    generic.parameterType = SerializedType::Generic;
    generic.SetValue(engine::Any(1));
    EXPECT_FALSE(generic.Value().has_value());
}

TEST(SerializableDictionary, KeepsInsertionOrderSoTheLastEntryIsTheLastAuthored) {
    SerializableDictionary<std::string, int> dictionary;
    dictionary.keysList = {"c", "a", "b", "a"};
    dictionary.valuesList = {1, 2, 3, 4};
    dictionary.OnAfterLoad();
    EXPECT_EQ(dictionary.Keys(), (std::vector<std::string>{"c", "a", "b"})) << "a repeated key keeps its first place";
    // The second "a" overwrites 2 with 4 in the middle slot, so the order stays c, a, b.
    EXPECT_EQ(dictionary.Values(), (std::vector<int>{1, 4, 3}));
    EXPECT_EQ(dictionary.Count(), 3);

    // Removing a key gives up its place. Setting it again appends it, which moves "c" from first
    // to last.
    dictionary.Remove("c");
    dictionary.Set("c", 9);
    std::vector<std::pair<std::string, int>> pairs(dictionary.begin(), dictionary.end());
    EXPECT_EQ(pairs.back(), (std::pair<std::string, int>{"c", 9}));
}
