// The game's three-item shop settings over the hub's services: the item type that moves one further
// per visit and skips exhausted types, the shop data's prices and coin offers, and how an opened offer
// is paid.
#include "MetaScreensFixture.h"
#include "screens/ThreeItemShop/MyThreeItemsShopScreenSettings.h"
#include "services/DataHub/DataHub.h"
#include "services/Shop/ShopData.h"

namespace screenstest {
namespace {

using Strings = std::vector<std::string>;

// One visit as the kit's shop asks: slots 2, 1, 0.
Strings Visit(MyThreeItemsShopScreenSettings& settings) {
    Strings lists;
    // The lists are gathered in the order asked, so slot 2's come first in the expected values
    // below. The three calls together count as one visit: the stored type moves once, not once per
    // slot.
    for (int slot : {2, 1, 0})
        for (const auto& list : settings.GetRewardsPoolListsSlot()(slot)) lists.push_back(list);
    return lists;
}

// The stored number is the type the next visit tries first: 0 connectors, 1 pets, 2 plumbers. The
// visit shows the first type from there with something left and stores the one after it, modulo 3.
// With 0 stored and both connector skins received, type 0 is skipped, pets (1) are shown and 2 is
// stored. When no type has anything left the walk ends where it began, so connectors are shown and
// 1 is stored.
TEST(ThreeItemShopSettings, EachVisitMovesOneItemTypeFurtherSkippingExhaustedTypes) {
    struct Case {
        const char* name;
        int stored;
        Strings received;
        Strings lists;
        int storedAfter;
    };
    const Strings pets{"PremiumPets", "ShopPets100", "ShopPets50"};
    const Strings connectors{"PremiumConnectors", "ShopConnectors100", "ShopConnectors50"};
    // The damaged -5 counts as type 1, because -5 + 6 = 1. C++'s own -5 % 3 gives -2, so a plain
    // remainder would not bring it into range.
    const std::vector<Case> cases{
        {"stored 1, nothing received: pets", 1, {}, pets, 2},
        {"both connector lists received: pets", 0, {"Chemist", "Ninja"}, pets, 2},
        {"only the default connectors received: still connectors", 0, {"Chemist"}, connectors, 1},
        {"everything received: the type it started from",
         0,
         {"Mario", "Chemist", "Homeless", "PlumberGirl", "Ninja", "Robber"},
         connectors,
         1},
        {"a damaged stored type wraps into range", -5, {}, pets, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets its own world, since the received marks sit in that world's pool and would
        // otherwise carry over into the next row.
        SettingsWorld f(ShopLists());
        MetaContent::Player().SetThreeItemsShopType(c.stored);
        for (const auto& id : c.received) f.content.pool->MarkAsReceived(id);
        MyThreeItemsShopScreenSettings settings;
        EXPECT_EQ(Visit(settings), c.lists);
        EXPECT_EQ(MetaContent::Player().ThreeItemsShopType(), c.storedAfter);
    }
}

// One settings object serves both visits. The first starts at 1, shows the pets and stores 2; the
// second starts from that 2, shows the plumbers and wraps to 0. A type fixed when the settings are
// built would fail here.
TEST(ThreeItemShopSettings, TheNextVisitOfTheRunUsesTheNextType) {
    SettingsWorld f(ShopLists());
    MetaContent::Player().SetThreeItemsShopType(1);
    MyThreeItemsShopScreenSettings settings;
    Visit(settings);
    EXPECT_EQ(Visit(settings), (Strings{"PremiumPlumbers", "ShopPlumbers100", "ShopPlumbers50"}));
    EXPECT_EQ(MetaContent::Player().ThreeItemsShopType(), 0);
    EXPECT_EQ(settings.CurrentItemsCount(), 6);
}

TEST(ThreeItemShopSettings, ASlotListThePoolLacksIsLoggedAndTheSlotOffersCoins) {
    SettingsWorld f;  // no shop lists
    MetaContent::Player().SetThreeItemsShopType(2);
    MyThreeItemsShopScreenSettings settings;
    EXPECT_EQ(Visit(settings), Strings{"PremiumPlumbers"}) << "the premium list is there, the two shop lists not";
    // One error for each missing shop list. The visit carries on past them, so the premium list
    // still comes back and the type goes from 2 to 0.
    EXPECT_EQ(f.log->Messages(engine::LogLevel::Error).size(), 2u);
    EXPECT_EQ(MetaContent::Player().ThreeItemsShopType(), 0) << "the rotation still moves on";
}

TEST(ThreeItemShopSettings, PricesAndCoinOffersComeFromTheShopData) {
    SettingsWorld f;
    auto shop = Sprocklet::Data::DataHub::Instance()->Shop<Vexo::Services::ShopData>();
    ASSERT_TRUE(shop);
    ASSERT_NE(shop->ShopBuyFirstSlotPrice(), shop->ShopBuySecondSlotPrice()) << "the data must tell them apart";
    MyThreeItemsShopScreenSettings settings;
    // Infos 0 and 2 share the first price and only info 1 has the second, so the order of the
    // infos matters and equal prices in the data would hide a mix-up.
    const auto infos = settings.RewardInfos();
    ASSERT_EQ(infos.size(), 3u);
    EXPECT_EQ(infos[0].price, shop->ShopBuyFirstSlotPrice());
    EXPECT_EQ(infos[1].price, shop->ShopBuySecondSlotPrice());
    EXPECT_EQ(infos[2].price, shop->ShopBuyFirstSlotPrice());
    // Slots 2 and 3 both pay the premium reward. Slot 3 has no entry among the three infos, yet
    // the reward callback still has to answer for it.
    const std::vector<int> coins{shop->ShopFirstSlot(), shop->ShopSecondSlot(), shop->ShopPremiumReward(),
                                 shop->ShopPremiumReward()};
    for (int slot = 0; slot < 4; ++slot) {
        auto reward = settings.GetRewardForSlot()(slot);
        ASSERT_TRUE(reward);
        EXPECT_EQ(reward->Amount, coins[static_cast<std::size_t>(slot)]) << slot;
        EXPECT_TRUE(reward->Icon) << "the shop data's coin icon";
    }
    EXPECT_EQ(settings.Placement(), "ThreeItemShopReward");
    EXPECT_TRUE(settings.CanUseAdsButtonAgainstInactive());
    EXPECT_TRUE(settings.ShouldSkipReservedReward());
    EXPECT_FALSE(settings.ShouldReserveReward());
}

TEST(ThreeItemShopSettings, CoinsAreEarnedAndSkinsSelectedAsTheShops) {
    SettingsWorld f;
    MyThreeItemsShopScreenSettings settings;
    const int before = Vexo::Services::ServicesHub::Instance().CurrencyService()->GetMoney();
    // The shop's name is booked twice beside the amount, and a coin reward must select no skin.
    settings.OnOpen()(Reward::CreateCurrencyReward(40, nullptr));
    EXPECT_EQ(f.bookings, Strings{"40:three_item_shop:three_item_shop"});
    EXPECT_EQ(settings.GetMoney()(), before + 40);
    EXPECT_EQ(f.selections, 0);

    // A skin takes the other path: it is marked as received in the pool, becomes the player's
    // plumber skin and is reported as selected once.
    settings.OnOpen()(f.content.Content("PlumberGirl"));
    EXPECT_TRUE(f.content.pool->IsReceived("PlumberGirl"));
    EXPECT_EQ(f.skins, Strings{"PlumberGirl:three_item_shop"});
    EXPECT_EQ(MetaContent::Player().Skins().PlumberSkin(), PlumberSkinType::PlumberGirl);
    EXPECT_EQ(f.selections, 1);
    EXPECT_EQ(f.bookings.size(), 1u) << "a skin pays no coins";

    // 40 earned less 15 spent leaves 25 above the start, so opening the skin in between did not
    // touch the balance.
    settings.SpendMoney()(15, "PlumberGirl");
    EXPECT_EQ(settings.GetMoney()(), before + 25);
}

TEST(ThreeItemShopSettings, TheShopIsOnOfferUntilEverythingIsReceivedAndClosingReleasesTheDraws) {
    SettingsWorld f;
    MyThreeItemsShopScreenSettings settings;
    EXPECT_TRUE(settings.IsShopAvailable());
    // This draw stays in the pool's cache. The assertion after it makes sure there is something to
    // release; without it the check after OnClose would also pass on a pool that had cached
    // nothing.
    f.content.pool->GetNextReward("three_item_shop_1", Modules::UiKit::Rewards::ListIds{"DefaultPlumbers"}, true,
                                  false);
    ASSERT_FALSE(f.content.pool->CachedRewards().empty());
    settings.OnClose()();
    EXPECT_TRUE(f.content.pool->CachedRewards().empty());
    for (const char* id : {"Mario", "Chemist", "Homeless", "PlumberGirl", "Ninja", "Robber"})
        f.content.pool->MarkAsReceived(id);
    EXPECT_FALSE(settings.IsShopAvailable());
}

}  // namespace
}  // namespace screenstest
