/*
 * Checks that screen and popup keys act as values: keys built separately from the same text are
 * equal, so a fresh key finds its entry in a hash map or a SerializableDictionary. Equality is
 * case-sensitive, and its general form refuses a key of another class. The keys also convert to
 * and from std::string, and their text fields can be found through the type registry.
 */
#include <gtest/gtest.h>

#include <string>
#include <unordered_map>

#include "foundation/General/SerializableDictionary.h"
#include "ui/UiKit/Ids/UiPopupType.h"
#include "ui/UiKit/Ids/UiScreenType.h"

using Modules::UiKit::UiPopupType;
using Modules::UiKit::UiScreenType;
using ScreenDefinition = UiScreenType::ScreenDefinition;
using PopupDefinition = UiPopupType::PopupDefinition;

TEST(ItemIds, CompareOrdinallyAndCaseSensitively) {
    const ScreenDefinition main(UiScreenType::Main);
    EXPECT_FALSE(main.Equals(std::make_shared<ScreenDefinition>("main").get()));
    EXPECT_FALSE(main == ScreenDefinition("main"));
    EXPECT_TRUE(main.Equals(&main));
    EXPECT_TRUE(main.Equals(std::make_shared<ScreenDefinition>("Main").get()));
    // The cast selects the overload for a typed pointer. Null is unequal to any key and must not
    // be dereferenced.
    EXPECT_FALSE(main.Equals(static_cast<const ScreenDefinition*>(nullptr)));

    // The general form takes only a key of exactly the same class.
    EXPECT_TRUE(main.Equals(engine::ObjectPtr::Make<ScreenDefinition>("Main")));
    EXPECT_FALSE(main.Equals(engine::ObjectPtr::Make<PopupDefinition>("Main")));
    EXPECT_FALSE(main.Equals(engine::ObjectPtr()));
}

TEST(ItemIds, EmptyKeysAreEqualAndHashToZero) {
    const ScreenDefinition a, b;
    EXPECT_TRUE(a.Equals(&b));
    EXPECT_TRUE(a == b);
    // A key without text has a fixed hash of 0, while other keys hash like their std::string.
    EXPECT_EQ(a.GetHashCode(), 0u);
    EXPECT_EQ(PopupDefinition().GetHashCode(), 0u);
    EXPECT_EQ(ScreenDefinition("Main").GetHashCode(), std::hash<std::string>{}("Main"));
}

TEST(ItemIds, AFreshKeyFindsAnEntryAddedUnderAnotherKeyObject) {
    std::unordered_map<PopupDefinition, int> pool;
    pool[PopupDefinition(UiPopupType::Settings)] = 7;
    EXPECT_EQ(pool.count(PopupDefinition("Settings")), 1u);

    Modules::General::SerializableDictionary<ScreenDefinition, int> table;
    table.keysList = {ScreenDefinition("Main"), ScreenDefinition("Ingame")};
    table.valuesList = {1, 2};
    // The two lists are parallel, and this call builds the lookup from them, so it must come
    // before any access by key.
    table.OnAfterLoad();
    EXPECT_EQ(table[ScreenDefinition(std::string(UiScreenType::Ingame))], 2);
    EXPECT_FALSE(table.ContainsKey(ScreenDefinition("ingame")));
}

TEST(ItemIds, ConvertBothWaysAndAreRegisteredForAuthoring) {
    const ScreenDefinition key = std::string("Roulette");
    const std::string back = key;
    EXPECT_EQ(back, "Roulette");
    const auto& info = engine::TypeOf<ScreenDefinition>().Info();
    EXPECT_EQ(info.FullName(), "Modules.UiKit.UiScreenType+ScreenDefinition");
    ASSERT_NE(info.FindField("screenType"), nullptr);
    ASSERT_NE(engine::TypeOf<PopupDefinition>().Info().FindField("popupType"), nullptr);
}
