// Data assets: constructor defaults overlaid with the authored fields, every field kind, shared
// and cached; serialized dictionaries rebuilt by their rules.
#include <gtest/gtest.h>

#include <memory>

#include "ContentTestTypes.h"

namespace contenttest {
namespace {

using Pairs = std::vector<std::pair<std::string, int>>;

template <class D>
Pairs PairsOf(const D& d) {
    return Pairs(d.begin(), d.end());
}

TEST(ContentDataAsset, AuthoredFieldsOverlayTheConstructorDefaults) {
    ContentWorld w;
    auto data = ContentManager::Load<PumpData>("Tests/Data/Data_Pump");
    ASSERT_TRUE(data) << LogText(w.log);
    EXPECT_EQ(w.log->Count(LogLevel::Error), 0u) << LogText(w.log);
    // Authored.
    EXPECT_EQ(data->title, "Big pump");
    EXPECT_EQ(data->level, 3);
    EXPECT_EQ(data->liquid, Liquid::Lava);
    EXPECT_EQ(data->tint.ToColor32(), Color32(255, 0, 0, 128));
    EXPECT_EQ(data->tags, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(data->limit.has_value()) << "null empties an optional";
    EXPECT_FLOAT_EQ(data->curve.Evaluate(0.5f), 1.f);
    EXPECT_EQ(data->curve.PostWrapMode(), anim::WrapMode::Loop);
    EXPECT_EQ(data->gradient.Mode(), anim::GradientMode::Fixed);
    EXPECT_EQ(data->gradient.ColorKeys().size(), 2u);
    // Missing fields keep the defaults, nested records too (count 7 is the owner's default).
    EXPECT_FLOAT_EQ(data->power, 1.5f);
    EXPECT_EQ(data->offset, Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(data->tuning.speed, 5.f);
    EXPECT_EQ(data->tuning.count, 7);
    // List elements start from the element type's defaults; enums read by number too.
    ASSERT_EQ(data->stages.size(), 2u);
    EXPECT_EQ(data->stages[0].count, 1);
    EXPECT_FLOAT_EQ(data->stages[0].speed, 2.f);
    EXPECT_EQ(data->stages[1].liquid, Liquid::Sand);
    EXPECT_EQ(data->afterLoadCalls, 1);
    // An asset reference to another data asset.
    ASSERT_TRUE(data->next);
    EXPECT_EQ(data->next->title, "Small pump");
    EXPECT_EQ(data->next, ContentManager::Load<PumpData>("Tests/Data/Data_Pump_Small"));
}

TEST(ContentDataAsset, RepeatedLoadsShareOneObject) {
    ContentWorld w;
    auto first = ContentManager::Load<PumpData>("Tests/Data/Data_Pump");
    EXPECT_EQ(first, ContentManager::Load<PumpData>("Tests/Data/Data_Pump"));
    EXPECT_EQ(first->afterLoadCalls, 1);
}

TEST(ContentDataAsset, DictionaryRebuildRules) {
    struct Case {
        std::vector<std::string> keys;
        std::vector<int> values;
        Pairs expected;
    };
    const Case cases[] = {
        {{"a", "b", "a"}, {1, 2, 3}, {{"a", 3}, {"b", 2}}},  // a later duplicate wins, first position kept
        {{"a", "b", "c"}, {1, 2}, {{"a", 1}, {"b", 2}}},     // keys without values are dropped
        {{"a"}, {1, 2, 3}, {{"a", 1}}},                      // values beyond the last key are ignored
        {{}, {}, {}},
    };
    for (const Case& c : cases) {
        SerializedDictionary<std::string, int> d;
        d.keysList = c.keys;
        d.valuesList = c.values;
        d.Set("stale", 9);
        d.OnAfterLoad();
        EXPECT_EQ(PairsOf(d), c.expected);
    }
}

TEST(ContentDataAsset, DictionaryRemoveKeepsOrderAndCopiesStandAlone) {
    SerializedDictionary<std::string, int> d;
    for (const char* k : {"a", "b", "c", "d"}) d.Set(k, static_cast<int>(k[0]));
    EXPECT_TRUE(d.Remove("b"));
    EXPECT_FALSE(d.Remove("b"));
    d.Set("b", 7);  // a re-added key goes last
    d.Set("a", 1);  // replacing keeps the place
    EXPECT_EQ(PairsOf(d), (Pairs{{"a", 1}, {"c", 'c'}, {"d", 'd'}, {"b", 7}}));

    // A copy must answer from its own pairs once the original changes or goes away.
    auto copy = std::make_unique<SerializedDictionary<std::string, int>>(d);
    SerializedDictionary<std::string, int> assigned;
    assigned = *copy;
    d.Remove("c");
    d.Set("a", 2);
    copy.reset();
    EXPECT_EQ(assigned.Get("a"), 1);
    EXPECT_TRUE(assigned.Remove("c"));
    EXPECT_EQ(PairsOf(assigned), (Pairs{{"a", 1}, {"d", 'd'}, {"b", 7}}));
}

TEST(ContentDataAsset, AuthoredDictionariesRebuildAndRunTimePairsAreNotStored) {
    ContentWorld w;
    auto data = ContentManager::Load<PumpData>("Tests/Data/Data_Pump");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->prices.Get("small"), 3);
    EXPECT_EQ(data->prices.Keys(), (std::vector<std::string>{"small", "big"}));
    EXPECT_THROW(data->prices.Get("none"), KeyNotFoundException);
    EXPECT_THROW(data->prices.Add("big", 1), ArgumentException);
    // The list-of-pairs form follows the same rules.
    auto small = data->next;
    EXPECT_EQ(PairsOf(small->prices), (Pairs{{"x", 5}, {"y", 2}}));

    // Run-time pairs live in the map only: a reload from the stored lists loses them.
    data->prices.Set("added", 4);
    EXPECT_EQ(data->prices.Count(), 3u);
    data->prices.OnBeforeStore();
    data->prices.OnAfterLoad();
    EXPECT_FALSE(data->prices.ContainsKey("added"));
}

}  // namespace
}  // namespace contenttest
