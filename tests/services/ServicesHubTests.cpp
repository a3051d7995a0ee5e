/*
 * Runs the services through the shared ServicesHub instead of building them by hand. Repeated
 * requests must return the same object, and the services must work on one event bus and one
 * preferences store, so an event or a value set through one shows up in another. A service without
 * a registration raises an exception when it is requested. The last test also needs the game's
 * shipped content, since it builds the shop and the chests from it.
 */
#include <gtest/gtest.h>

#include "ServicesTestWorld.h"
#include "engine/core/base/Log.h"
#include "engine/platform/prefs/Preferences.h"
#include "services/Chests/ChestsServiceImpl.h"
#include "services/Hub/ServicesHub.h"
#include "services/Shop/IShopService.h"

using Vexo::Services::ServicesHub;

namespace ServicesTest {

using ServicesHubTest = ServicesWorld;

TEST_F(ServicesHubTest, OneHubWhoseServicesAreBuiltOnceAndShared) {
    ServicesHub& hub = ServicesHub::Instance();
    EXPECT_EQ(&ServicesHub::Instance(), &hub);
    auto player = hub.PlayerDataService();
    EXPECT_EQ(hub.PlayerDataService(), player);
    EXPECT_EQ(hub.PrefsService(), hub.PrefsService());
    ASSERT_NE(hub.GameEventService(), nullptr);
    ASSERT_NE(hub.TimeService(), nullptr);
    ASSERT_NE(hub.InventoryService(), nullptr);
    ASSERT_NE(hub.CurrencyService(), nullptr);

    // The player data listens to the hub's own bus.
    hub.GameEventService()->ResultEvents().PrepareResultEnter();
    EXPECT_EQ(player->MatchesPlayed(), 1);
}

TEST_F(ServicesHubTest, AServiceNobodyRegisteredRaisesTheContainersError) {
    ServicesHub& hub = ServicesHub::Instance();
    try {
        hub.LevelService();
        ADD_FAILURE() << "no level service is registered here";
    } catch (const engine::InvalidOperationException& e) {
        // Compared as exact text, so the test depends on the service's dotted type name as well as
        // on the wording.
        EXPECT_STREQ(e.what(), "There is no service of type 'Vexo.Services.ILevelService'.");
    }
    EXPECT_THROW(hub.Input(), engine::InvalidOperationException);
}

// Over the game's own content: the data hub's shop data and its reward assets.
TEST_F(ServicesHubTest, AFreshStoreGetsTheShopsStartingItemsAndTheChestsShareTheShop) {
    // Starts before the hub is first used here, so the zero errors expected at the end cover
    // building the shop and the chests too.
    engine::CaptureLog log;
    ServicesHub& hub = ServicesHub::Instance();
    // Stars and level are set before the shop is first requested; the reads below show that
    // building the shop leaves both in place.
    hub.CurrencyService()->EarnStars(3);
    hub.PlayerDataService()->SetCurrentLevel(2);
    auto shop = hub.ShopService();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(hub.ShopService(), shop);
    // Requesting the shop is enough to store the starting items, as a JSON array of strings; the
    // test never adds one itself.
    EXPECT_EQ(engine::platform::Preferences::GetString("inventory_items"), R"(["1_1_1","2_1_1"])");
    EXPECT_EQ(engine::platform::Preferences::GetInt("stars_amount", 0), 3) << "one store for every service";
    EXPECT_EQ(engine::platform::Preferences::GetInt("current_level", 0), 2);
    EXPECT_GT(shop->GetItems(Vexo::Services::InventoryItemType::Plumber).size(), 1u) << "the shipped reward assets";
    EXPECT_GT(shop->GetItems(Vexo::Services::InventoryItemType::Pet).size(), 0u);

    auto chests = hub.Chests();
    ASSERT_NE(chests, nullptr);
    auto prize = chests->SingleChest().GetRewardItem();
    ASSERT_NE(prize, nullptr) << "the shipped chests data lists skin types";
    ASSERT_NE(prize->CreateInventoryItem(), nullptr);
    // The prize comes from the chests and is offered to the shop. A result other than null means
    // that the shop knows the item, so both work on the same set of skins.
    EXPECT_FALSE(shop->TryUnlockItem(prize->CreateInventoryItem(), false) == nullptr) << "a skin of the hub's shop";
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0u)
        << ::testing::PrintToString(log->Messages(engine::LogLevel::Error));
}

}  // namespace ServicesTest
