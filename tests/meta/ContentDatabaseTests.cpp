// The content database: lookups by exact id, rewards built from entries, and whether every item of
// the six game lists is owned.
#include "PoolFixture.h"

#include "engine/core/base/Exceptions.h"
#include "meta/Content/DefaultContentDatabase.h"
#include "meta/Rewards/ChestRewardId.h"
#include "meta/Rewards/Reward.h"
#include "tests/support/World.h"

namespace metatest {
namespace {

using Modules::UiKit::Rewards::Reward;
using Modules::UiKit::Rewards::RewardType;
using ContentTest = PoolFixture;

// Ids are compared exactly, so "A" does not find "a", and the empty string is an ordinary id that
// an entry may hold. When ids repeat, the position in items decides, which makes the order of that
// list part of the result.
TEST_F(ContentTest, GetReturnsTheFirstExactMatch) {
    auto db = std::make_shared<CustomContentDatabase>();
    // The two "a" entries differ only in their skin, so the skin name read below tells which of
    // them was found.
    db->items = {MakeItem("a", InventoryItemType::Pet, "Dove"), MakeItem("a", InventoryItemType::Pet, "Bat"),
                 MakeItem("", InventoryItemType::Pet, "Fish")};
    auto first = std::dynamic_pointer_cast<CustomContentItem>(db->Get("a"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->SkinTypeName(), "Dove");
    EXPECT_EQ(db->Get("A"), nullptr);
    EXPECT_EQ(db->Get("")->DisplayName(), "Fish");
    // This drops the entry with the empty id. The same lookup must then give null, so Get has to
    // follow the current list and not an earlier answer.
    db->items.pop_back();
    EXPECT_EQ(db->Get(""), nullptr);
}

TEST_F(ContentTest, RewardsFromPoolEntriesAndCurrency) {
    auto item = MakeItem("A");
    item->isPremium = true;
    item->icon = "some-guid";  // a link alone gives no icon
    // The first match wins a lookup, so the premium A goes to the front, ahead of any other entry
    // with that id.
    database->items.insert(database->items.begin(), item);
    MakePool({{"L", {"A"}}}, true);
    auto reward = Reward::CreateFromPool("m", {"L"}, false, true);
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->Type, RewardType::Content);
    EXPECT_EQ(reward->Id, "A");
    EXPECT_TRUE(reward->IsPremium);
    EXPECT_EQ(reward->Amount, 0);
    EXPECT_EQ(reward->Icon, nullptr);
    // Building a reward from the pool changes saved state: the drawn id stays reserved under the
    // placement name "m".
    EXPECT_EQ(std::dynamic_pointer_cast<RewardsPool>(RewardsPool::Service())->SavedData().GetReservedReward("m"), "A");
    // An id that the database does not know gives a null reward, so callers must check the result
    // before using it.
    EXPECT_EQ(Reward::CreateFromRewardInfo(RewardInfo("missing")), nullptr);

    auto coins = Reward::CreateCurrencyReward(50, nullptr);
    EXPECT_EQ(coins->Type, RewardType::Currency);
    EXPECT_EQ(coins->Amount, 50);
    EXPECT_EQ(coins->Id, "");
}

// A content reward gives its own id only if the database knows it, otherwise an empty string. A
// currency reward gives "soft_" followed by its amount, so 25 becomes "soft_25" and 0 still gives
// a usable id.
TEST_F(ContentTest, ChestRewardIds) {
    Reward known;
    known.Type = RewardType::Content;
    known.Id = "B";
    Reward unknown = known;
    unknown.Id = "missing";
    EXPECT_EQ(Sprocklet::Meta::GetChestRewardId(known), "B");
    EXPECT_EQ(Sprocklet::Meta::GetChestRewardId(unknown), "");
    EXPECT_EQ(Sprocklet::Meta::GetChestRewardId(*Reward::CreateCurrencyReward(0, nullptr)), "soft_0");
    EXPECT_EQ(Sprocklet::Meta::GetChestRewardId(*Reward::CreateCurrencyReward(25, nullptr)), "soft_25");
}

TEST_F(ContentTest, AllItemsReceivedCoversOnlyTheSixLists) {
    ListSpec spec;
    // Each list is added even when it stays empty, because a list that is absent from the pool
    // makes the check throw, while an empty one counts as complete.
    for (const auto& listId : database->AllRewardLists()) spec.push_back({listId, {}});
    spec[0].second = {"A", "B"};
    spec[4].second = {"C"};
    spec.push_back({"Extra", {"D"}});
    auto pool = MakePool(spec, true);
    EXPECT_FALSE(database->IsAllItemsReceived());
    for (const char* id : {"A", "B"}) pool->MarkAsReceived(id);
    EXPECT_FALSE(database->IsAllItemsReceived());
    pool->MarkAsReceived("C");
    EXPECT_TRUE(database->IsAllItemsReceived()) << "D of another list does not count";
    EXPECT_TRUE(database->items.front()->IsReceived());

    // Everything was owned a moment ago, so the exception comes from the removed list alone.
    pool->rewards.Remove("PremiumPets");
    EXPECT_THROW(database->IsAllItemsReceived(), engine::KeyNotFoundException);
}

}  // namespace
}  // namespace metatest

namespace metatest {
namespace {

using Modules::General::HelperClasses::AssetLink;

// The kit's general item loads what its links name: sprites from textures, templates as previews.
TEST(KitContentItem, LinksGiveIconsAndAPreviewOnlyOfTheirKind) {
    engine::testing::World world;
    auto item = std::make_shared<Modules::UiKit::ContentItem>();
    item->id = "pet_dove";
    item->icon = AssetLink(std::string("Assets/Resources/Tests/Render/Swatch.png"));
    item->previewObject = AssetLink(std::string("Assets/Resources/Tests/Blueprints/Preview.json"));
    // The inactive icon links to a template on purpose: a link that resolves to the wrong kind of
    // asset must give null, not a sprite.
    item->inactiveIcon = AssetLink(std::string("Assets/Resources/Tests/Blueprints/Preview.json"));

    auto icon = item->GetIcon();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->NormalizedPivot(), engine::Vector2(0.5f, 0.5f));
    auto preview = item->GetPreviewObject();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->Name(), "Preview");
    EXPECT_EQ(item->GetInactiveIcon(), nullptr) << "a template is no icon";

    auto bare = std::make_shared<Modules::UiKit::ContentItem>();
    EXPECT_EQ(bare->GetIcon(), nullptr);
    EXPECT_EQ(bare->GetPreviewObject(), nullptr);
    bare->previewObject = AssetLink(std::string("Assets/Resources/Tests/Render/Swatch.png"));
    EXPECT_EQ(bare->GetPreviewObject(), nullptr) << "a texture is no preview";

    Modules::UiKit::DefaultContentDatabase database;
    // The second item never got an id, so it is the one that a lookup of the empty string finds.
    database.items = {item, bare};
    EXPECT_EQ(database.Get("pet_dove"), item);
    EXPECT_EQ(database.Get(""), bare);
    EXPECT_EQ(database.Get("missing"), nullptr);
}

}  // namespace
}  // namespace metatest
