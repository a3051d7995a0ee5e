// The chests: the best prize's row, coin prizes, and the skin-type rotation of the single chest.
#include "ShopFixture.h"

#include "engine/core/math/Random.h"
#include "services/Chests/ChestsServiceImpl.h"

namespace shoptest {
namespace {

using Vexo::Services::CoinsRewardItem;
using Vexo::Services::NineChests;
using ChestsTest = ShopFixture;

// The row is the first whose running sum of weights reaches r. With {1, 1, 1} the sums are 1, 2
// and 3: r = 1.5 passes the first and stops at row 1, while r = 1 already stops at row 0. No
// weights give -1, which callers must handle.
TEST(NineChestsRows, BestPrizeRowByWeights) {
    struct Case {
        std::vector<float> weights;
        float r;
        int row;
    };
    const Case cases[] = {
        {{1, 0, 0}, 0.f, 0},  {{1, 0, 0}, 1.f, 0}, {{0, 0, 5}, 0.f, 0},  // r = 0 reaches a zero first row
        {{0, 0, 5}, 0.1f, 2}, {{0, 0, 5}, 5.f, 2}, {{1, 1, 1}, 1.f, 0},  // a boundary goes to the earlier row
        {{1, 1, 1}, 1.5f, 1}, {{1, 1, 1}, 3.f, 2}, {{}, 0.f, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(NineChests::BestPrizeRow(c.weights, c.r), c.row) << c.r;
}

TEST_F(ChestsTest, BestPrizeChestAndCommonPrizes) {
    // Only the last row has weight, so the best prize must lie in chests 6 to 8, three to a row.
    chestsData->nineChestsSettings.chanceWeights = {0, 0, 5};
    chestsData->nineChestsSettings.commonPrizes = {CoinsRewardItem(10), CoinsRewardItem(20), CoinsRewardItem(30)};
    auto chests = ServicesHub::Instance().Chests();
    // A fixed seed makes the 50 draws the same on every run. A draw of exactly 0 would land in the
    // first row in spite of its zero weight.
    engine::Random::InitState(7);
    for (int i = 0; i < 50; ++i) {
        const int chest = chests->NineChests().BestPrizeOpenIndex();
        EXPECT_TRUE(chest >= 6 && chest <= 8) << chest;
    }
    // Five are asked for but three are configured, so three come back, worth 10 + 20 + 30 = 60.
    const auto all = chests->NineChests().GetCommonItems(5);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->RewardAmount() + all[1]->RewardAmount() + all[2]->RewardAmount(), 60) << "distinct prizes";
    // A request for none still yields one prize.
    EXPECT_EQ(chests->NineChests().GetCommonItems(0).size(), 1u);
    EXPECT_EQ(chests->NineChests().GetTopCommonItem(), nullptr);

    NineChests empty(ServicesHub::Instance().PrefsService(), *MakeShop(), nullptr);
    EXPECT_TRUE(empty.GetCommonItems(3).empty());
    // With no weights the row lookup gives -1, yet the chest index must still be a valid one, here
    // in the first row.
    const int chest = empty.BestPrizeOpenIndex();
    EXPECT_TRUE(chest >= 0 && chest <= 2);
    EXPECT_EQ(empty.GetBestPrize(), nullptr) << "no best-prize types";
}

// The stored index names the type to ask next and moves on after a reward: Plumber at 0 leaves 1,
// Pet at 1 wraps back to 0.
TEST_F(ChestsTest, SingleChestRotatesThroughItsSkinTypes) {
    chestsData->singleChestSettings.rewards = {InventoryItemType::Plumber, InventoryItemType::Pet};
    shopData->rewardItems.Set(InventoryItemType::Pet, Paths("Pet", {"Dove"}));
    auto shop = MakeShop();
    auto chests = ServicesHub::Instance().Chests();
    auto first = chests->SingleChest().GetRewardItem();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->CreateInventoryItem()->ItemType(), InventoryItemType::Plumber);
    EXPECT_EQ(chests->SingleChest().RewardIndex(), 1);
    auto second = chests->SingleChest().GetRewardItem();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->CreateInventoryItem()->ItemType(), InventoryItemType::Pet);
    EXPECT_EQ(chests->SingleChest().RewardIndex(), 0);

    // Every skin owned: each type is asked once and the start is stored again.
    shop->OpenAllItems();
    // Starts at the second type, so the search has to wrap: Pet, then Plumber, and both have
    // nothing left. After two steps the index is 1 again.
    chests->SingleChest().SetRewardIndex(1);
    EXPECT_EQ(chests->SingleChest().GetRewardItem(), nullptr);
    EXPECT_EQ(chests->SingleChest().RewardIndex(), 1);
}

}  // namespace
}  // namespace shoptest
