// Reward items and the per-type reward rotation.
#include "ShopFixture.h"

#include <limits>

#include "services/Currency/ICurrencyService.h"
#include "services/Events/CurrencyEvents.h"
#include "services/Prefs/PrefsKeys.h"
#include "services/Rewards/CurrencyRewardItems.h"
#include "services/Rewards/RewardItemsController.h"
#include "services/Rewards/SkinRewardItemAssets.h"

namespace shoptest {
namespace {

using PlumberSkinType = Sprocklet::Upgrade::PlumberSkinType;
using RotationTest = ShopFixture;

const PlumberSkinType kPlumbers[] = {PlumberSkinType::Mario, PlumberSkinType::PlumberGirl, PlumberSkinType::Chemist,
                                     PlumberSkinType::Homeless, PlumberSkinType::Lumberjack};

// The index of a plumber item in the reward list, -1 for null.
int IndexOf(const Vexo::Services::RewardItemsController::RewardItemPtr& item) {
    if (!item) return -1;
    const auto skin = item->CreateInventoryItem()->AsPlumberSkin();
    for (int i = 0; i < 5; ++i)
        if (kPlumbers[i] == skin) return i;
    return -2;
}

int StoredCursor() {
    return Preferences::GetInt("reward_plumber_index", -99);
}

TEST_F(RotationTest, AFreshStoreRotatesFromTheSecondItem) {
    auto shop = MakeShop();
    std::vector<int> drawn;
    for (int i = 0; i < 6; ++i) {
        drawn.push_back(IndexOf(shop->RewardItemsController().GetNextRewardItem(InventoryItemType::Plumber)));
        EXPECT_EQ(StoredCursor(), drawn.back());
    }
    EXPECT_EQ(drawn, (std::vector<int>{1, 2, 3, 4, 0, 1}));
}

TEST_F(RotationTest, OwnedAndReservedItemsArePassedOver) {
    struct Case {
        std::vector<int> owned;
        int cursor;
        int reserved;
        int expected;
        int storedCursor;
    };
    const Case cases[] = {
        {{2, 3}, 1, -1, 4, 4},
        {{0, 1, 2, 3, 4}, 1, -1, -1, 1},  // a full lap ends on the item before the start
        {{}, 1, 2, 3, 3},                 // the reserved gift is never drawn by the rotation...
        {{0, 1, 3, 4}, 1, 2, 2, 1},       // ...unless nothing else is left
        {{}, 1, 7, 3, 3},                 // a reservation past the end of a shortened list is reduced (7 -> 2)
        {{0, 1, 3, 4}, 1, 7, 2, 1},
        {{}, std::numeric_limits<int>::max(), -1, 3, 3},  // the next index is computed without wrapping
    };
    for (const Case& c : cases) {
        SetUp();
        auto shop = MakeShop();
        for (int i : c.owned) ASSERT_TRUE(shop->TryUnlockItem(kPlumbers[i], false));
        Preferences::SetInt("reward_plumber_index", c.cursor);
        Preferences::SetInt("special_reward_plumber_index", c.reserved);
        EXPECT_EQ(IndexOf(shop->RewardItemsController().GetNextRewardItem(InventoryItemType::Plumber)), c.expected)
            << "reserved " << c.reserved << ", owned " << c.owned.size();
        EXPECT_EQ(StoredCursor(), c.storedCursor);
    }
}

TEST_F(RotationTest, SpecialItemReservesTheNextOne) {
    auto shop = MakeShop();
    auto& controller = shop->RewardItemsController();
    EXPECT_EQ(IndexOf(controller.GetSpecialRewardItem(InventoryItemType::Plumber)), 1);
    EXPECT_EQ(controller.GetSpecialRewardItemIndex(InventoryItemType::Plumber), 1);
    EXPECT_EQ(IndexOf(controller.GetSpecialRewardItem(InventoryItemType::Plumber)), 1) << "kept while not owned";
    EXPECT_EQ(IndexOf(controller.GetNextRewardItem(InventoryItemType::Plumber)), 2);
}

TEST_F(RotationTest, EmptyListsGiveNothing) {
    shopData->rewardItems.Set(InventoryItemType::Pet, {});
    auto shop = MakeShop();
    EXPECT_EQ(shop->RewardItemsController().GetNextRewardItem(InventoryItemType::Pet), nullptr);
    EXPECT_EQ(shop->RewardItemsController().GetSpecialRewardItem(InventoryItemType::Pet), nullptr);
    EXPECT_EQ(shop->RewardItemsController().GetMaxGiftProgress(), 0) << "no gift sequence";
}

TEST_F(RotationTest, RewardItemsGiveWhatTheyHold) {
    auto shop = MakeShop();
    std::vector<std::string> changes;
    Sprocklet::Services::Events::CurrencyEvents::MoneyChanged().Add(
        engine::Owner::Global(), [&](int now, int before, const std::string& category, const std::string& id) {
            changes.push_back(std::to_string(before) + ">" + std::to_string(now) + " " + category + "/" + id);
        });
    Sprocklet::Data::Shop::RewardItem::CoinsRewardItem coins(50);
    Sprocklet::Data::Shop::RewardItem::TicketsRewardItem tickets(7);
    EXPECT_TRUE(coins.TryGive());
    EXPECT_TRUE(tickets.TryGive());
    EXPECT_EQ(changes, (std::vector<std::string>{"0>50 single_chest/coins_chest", "50>57 ticket/ticket"}));
    EXPECT_EQ(coins.GetRewardName(), "coins_50");
    EXPECT_EQ(tickets.GetRewardName(), "tickets_7");

    auto skin = shopData->GetRewardItems(InventoryItemType::Plumber).front();
    EXPECT_EQ(skin->RewardAmount(), 1);
    EXPECT_EQ(skin->GetRewardName(), "Plumber");
    EXPECT_TRUE(skin->TryGive());
    EXPECT_FALSE(skin->TryGive()) << "owned now";
    EXPECT_EQ(ServicesHub::Instance().PlayerDataService()->Skins().PlumberSkin(), PlumberSkinType::Mario);
}

TEST_F(RotationTest, SkinIconsComeFromTheShopIconPaths) {
    // Sprites of the fixture's root: the shop icon of Mario and the not-yet-owned look of the Dove.
    const auto root = std::filesystem::path(ContentRoot()) / "Textures";
    std::filesystem::create_directories(root / "Shop");
    std::filesystem::create_directories(root / "Result");
    std::filesystem::copy_file(std::filesystem::path(GAME_SOURCE_DIR) / "content/Tests/Render/Swatch.png",
                               root / "Shop/Shop_Icons_Plumber_Mario.png",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(std::filesystem::path(GAME_SOURCE_DIR) / "content/Tests/Render/Swatch.png",
                               root / "Result/Result_Icons_Pet_Dove.png",
                               std::filesystem::copy_options::overwrite_existing);
    using namespace Sprocklet::Data::Shop::RewardItem;
    auto mario =
        std::dynamic_pointer_cast<PlumberSkinRewardItemAsset>(shopData->GetRewardItems(InventoryItemType::Plumber)[0]);
    auto dove = std::dynamic_pointer_cast<PetRewardItemAsset>(shopData->GetRewardItems(InventoryItemType::Pet)[0]);
    ASSERT_TRUE(mario && dove);
    EXPECT_NE(mario->GetIcon(), nullptr);
    EXPECT_EQ(mario->GetIconUnknown(), nullptr);
    EXPECT_EQ(dove->GetIcon(), nullptr);
    EXPECT_NE(dove->GetIconUnknown(), nullptr);
}

}  // namespace
}  // namespace shoptest
