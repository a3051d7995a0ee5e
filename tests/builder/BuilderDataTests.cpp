// The builder's content asset: lookups, the authoring checks and how loading reports faulty data.
#include "BuilderFixture.h"
#include "engine/content/ContentCheck.h"

namespace buildertest {
namespace {

using BuilderDataTest = BuilderWorld;

// Builds a variant that passes the checks by default; a test then spoils one thing, such as
// passing an empty id.
ItemVariant Variant(const std::string& id, ItemUnlockType type = ItemUnlockType::Hammers) {
    ItemVariant v;
    v.variantId = id;
    v.unlockType = type;
    return v;
}

TEST(BuilderAuthoringChecks, DuplicatesAndVariants) {
    const std::vector<std::string> twice{"a", "b", "a"};
    const std::vector<std::string> distinct{"a", "b"};
    const std::vector<std::string> empty;
    // The checks return true for good data, so false here means that the second "a" was found.
    EXPECT_FALSE(BuilderData::CheckForDuplicates(&twice));
    EXPECT_TRUE(BuilderData::CheckForDuplicates(&distinct));
    EXPECT_TRUE(BuilderData::CheckForDuplicates(&empty));
    EXPECT_TRUE(BuilderData::CheckForDuplicates(nullptr)) << "a missing list is valid";

    ItemData a, b;
    a.id = "A";
    b.id = "A";
    EXPECT_FALSE(BuilderData::CheckItemsOrderDuplicates({a, b}));
    b.id = "B";
    EXPECT_TRUE(BuilderData::CheckItemsOrderDuplicates({a, b}));
    EXPECT_TRUE(BuilderData::CheckItemsOrderDuplicates({}));

    // Variants are stricter than the lists above: an empty list fails here, while an empty order
    // or id list passes, because an item needs at least one variant.
    EXPECT_FALSE(ItemData::ValidateVariants({}));
    EXPECT_FALSE(ItemData::ValidateVariants({Variant("x"), Variant("y"), Variant("x")}));
    EXPECT_FALSE(ItemData::ValidateVariants({Variant("x"), Variant("")})) << "an authored null has no id";
    EXPECT_TRUE(ItemData::ValidateVariants({Variant("x"), Variant("y", ItemUnlockType::RewardedVideo)}));
}

TEST_F(BuilderDataTest, LoadsTheAuthoredAssetByTypeName) {
    // The argument is the inside of a JSON object, so the generated item list is spliced between
    // two raw strings and the second one has to begin with a comma.
    WriteBuilderData(R"("itemsUnlockOrder": )" + Items({{"A", 10, {"a1", "a2"}}, {"B", 5, {"b1"}}}) +
                     R"(, "locationIds": ["home", "park"], "locationIdsUnlockedByDefault": ["home"],
                        "trophiesTypes": [["cup", {"title": "Cup"}], ["bell", {"title": "Bell"}]],
                        "trophiesLocationId": "park",
                        "scrollData": {"widthSensitivity": 2.5, "inertia": 0.1, "inertiaStopSpeed": 0.05})");
    const auto data = BuilderData::Instance();
    EXPECT_EQ(data->GetAllItemIds(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(data->GetItemData("B").Price(), 5);
    ASSERT_EQ(data->GetItemData("A").Variants().size(), 2u);
    EXPECT_EQ(data->GetItemData("A").Variants()[1].VariantId(), "a2");
    EXPECT_EQ(data->LocationIdsUnlockedByDefault(), (std::vector<std::string>{"home"}));
    // The trophies are authored as an array of key and value pairs, which keeps "cup" before
    // "bell"; sorting by key would give "bell" first.
    EXPECT_EQ(data->TrophyTypes(), (std::vector<std::string>{"cup", "bell"})) << "dictionary order";
    ASSERT_NE(data->GetTrophyData("bell"), nullptr);
    EXPECT_EQ(data->GetTrophyData("bell")->title, "Bell");
    EXPECT_EQ(data->GetTrophyData("mug"), nullptr);
    EXPECT_EQ(data->TrophiesLocationId(), "park");
    EXPECT_FLOAT_EQ(data->ScrollData().WidthSensitivity(), 2.5f);
    EXPECT_FLOAT_EQ(data->ScrollData().InertiaStopSpeed(), 0.05f);
    // Valid data must load without a single error in the log, which the fault test further down
    // relies on when it reads logged faults as a sign of bad data.
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0u) << LogText();
}

TEST_F(BuilderDataTest, AMissingAssetGivesAnEmptyDefault) {
    // No asset is written into this test's content root, so the lookup finds no file and must
    // still return an object whose lists can be read.
    const auto data = BuilderData::Instance();
    EXPECT_TRUE(data->ItemsUnlockOrder().empty());
    EXPECT_TRUE(data->LocationIds().empty());
    EXPECT_TRUE(data->TrophyTypes().empty());
}

TEST_F(BuilderDataTest, GetItemDataRefusesAnUnknownOrRepeatedId) {
    WriteBuilderData(R"("itemsUnlockOrder": )" + Items({{"A", 1, {"a"}}, {"A", 2, {"b"}}, {"C", 3, {"c"}}}));
    const auto data = BuilderData::Instance();
    // "A" stands twice in the order, yet the load goes through and "C" is still found; only a
    // lookup of the repeated id itself throws.
    EXPECT_EQ(data->GetItemData("C").Price(), 3);
    EXPECT_THROW(data->GetItemData("Z"), engine::InvalidOperationException);
    // With prices 1 and 2 under the same id there is no single right answer, so the lookup throws
    // instead of returning the first match.
    EXPECT_THROW(data->GetItemData("A"), engine::InvalidOperationException);
}

TEST_F(BuilderDataTest, TrophyBlueprintByOneBasedLevel) {
    WriteBuilderData(R"("trophiesTypes": [["cup", {"title": "Cup",
                        "levels": [{"assetGUID": "g1"}, {"assetGUID": "g2"}, {"assetGUID": "g3"}]}]])");
    const auto data = BuilderData::Instance();
    // Levels run from 1 to the number of authored entries, here 3, so 0, -1 and 4 are all out of
    // range and give null instead of throwing; an unknown trophy does the same.
    EXPECT_EQ(data->GetTrophyBlueprint("cup", 0), nullptr);
    EXPECT_EQ(data->GetTrophyBlueprint("cup", -1), nullptr);
    EXPECT_EQ(data->GetTrophyBlueprint("cup", 4), nullptr);
    EXPECT_EQ(data->GetTrophyBlueprint("mug", 1), nullptr);
    ASSERT_NE(data->GetTrophyBlueprint("cup", 1), nullptr);
    EXPECT_EQ(data->GetTrophyBlueprint("cup", 1)->AssetGUID(), "g1");
    // Level 3 maps to index 2, the last entry, which shows that the upper bound is inclusive.
    EXPECT_EQ(data->GetTrophyBlueprint("cup", 3)->AssetGUID(), "g3");
}

// The content check (and any load) names every authoring fault before the builder ever runs.
TEST_F(BuilderDataTest, TheContentCheckReportsEveryAuthoringFault) {
    // Each fault has its own entry: "A" repeats an item id, "E" has no variants, "R" repeats a
    // variant id, "N" uses the unlock type None, and "home" is listed twice. One pass must report
    // all five, so the check may not stop at the first fault.
    WriteBuilderData(R"("itemsUnlockOrder": [
          {"id": "A", "price": 1, "variants": [{"variantId": "a", "unlockType": "Hammers"}]},
          {"id": "A", "price": 2, "variants": [{"variantId": "b", "unlockType": "RewardedVideo"}]},
          {"id": "E", "price": 3, "variants": []},
          {"id": "R", "price": 4, "variants": [{"variantId": "r", "unlockType": "Hammers"},
                                               {"variantId": "r", "unlockType": "Hammers"}]},
          {"id": "N", "price": 5, "variants": [{"variantId": "n", "unlockType": "None"}]}],
        "locationIds": ["home", "home"])");
    const auto report = engine::content::ContentCheck::CheckFile(root.string(), "BuilderData");
    const std::string text = report.ToString();
    for (const char* expected :
         {"an item id occurs twice in itemsUnlockOrder", "item 'E': its variants are empty",
          "item 'R': its variants are empty, miss an id or repeat one",
          "item 'N': variant 'n' has the unlock type None", "a location id occurs twice in locationIds"})
        EXPECT_NE(text.find(expected), std::string::npos) << "missing: " << expected << "\n" << text;
    // The two "A" items share an id but each has one valid variant, so the repeated item id must
    // not also be reported as a variant fault.
    EXPECT_EQ(text.find("item 'A': its variants"), std::string::npos) << text;

    // At run time the same faults are logged and the data is still there to use.
    const auto data = BuilderData::Instance();
    EXPECT_TRUE(log->Contains("variant 'n' has the unlock type None")) << LogText();
    // All five items are kept, faulty ones included, so code that reads the data at run time can
    // still meet a repeated id or an empty variant list.
    EXPECT_EQ(data->ItemsUnlockOrder().size(), 5u);
}

TEST_F(BuilderDataTest, SoundDataPassesTheContentCheck) {
    // "home" appears in both location lists on purpose: the duplicate check works within one list,
    // and an unlocked location is also named in the full list.
    WriteBuilderData(R"("itemsUnlockOrder": )" + Items({{"A", 10, {"a1", "a2"}}}) +
                     R"(, "locationIds": ["home"], "locationIdsUnlockedByDefault": ["home"])");
    const auto report = engine::content::ContentCheck::CheckFile(root.string(), "BuilderData");
    EXPECT_TRUE(report.IsClean()) << report.ToString();
}

}  // namespace
}  // namespace buildertest
