#include <gtest/gtest.h>

#include "ServicesTestWorld.h"
#include "engine/platform/prefs/Preferences.h"
#include "services/Hub/ServicesHub.h"
#include "services/Skins/Skins.h"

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
        EXPECT_STREQ(e.what(), "There is no service of type 'Vexo.Services.ILevelService'.");
    }
    EXPECT_THROW(hub.Input(), engine::InvalidOperationException);
}

TEST_F(ServicesHubTest, TheHubsServicesShareOneStore) {
    ServicesHub& hub = ServicesHub::Instance();
    hub.CurrencyService()->EarnStars(3);
    hub.PlayerDataService()->SetCurrentLevel(2);
    auto inventory = hub.InventoryService();
    for (const auto& item : Vexo::Services::Skins::StartingInventoryItems()) {
        if (item->ItemType() != Vexo::Services::InventoryItemType::Pet) inventory->TryAddItem(item, true);
    }
    EXPECT_EQ(engine::platform::Preferences::GetInt("stars_amount", 0), 3);
    EXPECT_EQ(engine::platform::Preferences::GetInt("current_level", 0), 2);
    EXPECT_EQ(hub.PrefsService()->GetString("inventory_items", ""), R"(["1_1_1","2_1_1"])");
}

}  // namespace ServicesTest
