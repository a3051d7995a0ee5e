// The shop: the catalogue on a fresh store, unlocking, selecting, and bad reward paths.
#include "ShopFixture.h"

#include "engine/core/base/Exceptions.h"
#include "meta/Rewards/Reward.h"
#include "services/Chests/ChestsServiceImpl.h"
#include "services/Player/Skins.h"
#include "services/Shop/ShopUnlockObserver.h"
#include "tests/support/World.h"

namespace Vexo::Services {
// Reads the shop's private lookup.
struct ShopServiceInspector {
    static bool IsItemUnlocked(const ShopService& shop, const InventoryItem& item) { return shop.IsItemUnlocked(item); }
};
}  // namespace Vexo::Services

namespace shoptest {
namespace {

using Vexo::Services::InventoryItem;
using PlumberSkinType = Sprocklet::Upgrade::PlumberSkinType;
using ConnectorType = Sprocklet::Upgrade::ConnectorType;
using ShopTest = ShopFixture;

// Writes one token per entry in AllItems() order, with "+" after an unlocked one: an owned and a
// locked skin read "Plumber:Plumber+ Plumber:Mario ". Each token ends in a space, so an expected
// string needs the trailing space too.
std::string Catalogue(const Vexo::Services::IShopService& shop) {
    std::string text;
    for (const auto& entry : shop.AllItems()) text += Describe(*entry) + (entry->IsUnlocked ? "+ " : " ");
    return text;
}

TEST_F(ShopTest, AFreshStoreOwnsTheStartingItemsAndListsThemFirst) {
    int unlocked = 0;
    // The hub builds the shop on first request and the starting items are unlocked during that
    // build, so this subscription has to come before MakeShop(); added later, it would count 0.
    ServicesHub::Instance().GameEventService()->ShopEvents().ItemUnlocked.Add(engine::Owner::Global(),
                                                                              [&](const auto&) { ++unlocked; });
    auto shop = MakeShop();
    EXPECT_EQ(Preferences::GetString("inventory_items"), R"(["1_1_1","2_1_1"])");
    // Ten entries are expected: the two defaults, then the locked skins type by type in the order
    // of Data_Shop.json, five Plumber, two Connector and one Pet. Pet_None is listed in that data
    // but gets no entry.
    const std::string catalogue = Catalogue(*shop);
    EXPECT_EQ(catalogue,
              "Plumber:Plumber+ Connector:Default+ Plumber:Mario Plumber:PlumberGirl Plumber:Chemist "
              "Plumber:Homeless Plumber:Lumberjack Connector:Box Connector:Chest Pet:Dove ")
        << "no None entries";
    EXPECT_EQ(unlocked, 2);
    EXPECT_FALSE(shop->HasNewItems()) << "the starting items are taken";

    // The in-memory preferences survive NextRun() while the hub is replaced, so ownership can only
    // come back from the store. The new hub has its own events, which is why the counter is
    // subscribed again.
    NextRun();
    int unlockedLater = 0;
    ServicesHub::Instance().GameEventService()->ShopEvents().ItemUnlocked.Add(engine::Owner::Global(),
                                                                              [&](const auto&) { ++unlockedLater; });
    auto later = MakeShop();
    // The old shop is still held here, so its address cannot be reused and a different pointer
    // really means a different shop.
    ASSERT_NE(later, shop);
    EXPECT_EQ(unlockedLater, 0) << "a later run finds them owned";
    EXPECT_EQ(Catalogue(*later), catalogue);
    EXPECT_EQ(Preferences::GetString("inventory_items"), R"(["1_1_1","2_1_1"])");
}

TEST_F(ShopTest, TheHubsChestsShareTheHubsShop) {
    auto chests = ServicesHub::Instance().Chests();
    ASSERT_NE(chests, nullptr);
    EXPECT_EQ(ServicesHub::Instance().Chests(), chests);
    // The single chest draws through the hub's shop: what it gives is a catalogue skin.
    chestsData->singleChestSettings.rewards = {InventoryItemType::Plumber};
    // With the chest's rewards narrowed to Plumber, the prize can only be a Plumber skin, which
    // the index check below relies on.
    auto prize = chests->SingleChest().GetRewardItem();
    ASSERT_NE(prize, nullptr);
    ASSERT_TRUE(prize->TryGive());
    // Index 0 is the starting Plumber. An unlocked skin moves up behind the owned ones, so the
    // prize is at index 1 whichever skin was drawn.
    EXPECT_TRUE(MakeShop()->GetItems(InventoryItemType::Plumber)[1]->IsUnlocked);
}

TEST_F(ShopTest, RewardPathsThatGiveNoSkinAreSkippedWithAnError) {
    // Of these three paths the first has no file, the second loads a coin record instead of a
    // skin, and the third is good. The lists must be changed before MakeShop(), which builds the
    // catalogue from them.
    shopData->rewardItems.Set(InventoryItemType::Plumber, {"Shop/Missing", "Shop/Coins", "Shop/Plumber_Mario"});
    shopData->rewardItems.Remove(InventoryItemType::Pet);
    auto shop = MakeShop();
    ASSERT_TRUE(shop);
    // The two are the starting Plumber, which comes from the content database and not from these
    // paths, and Mario.
    EXPECT_EQ(shop->GetItems(InventoryItemType::Plumber).size(), 2u) << Catalogue(*shop);
    // Three things are broken: two Plumber paths and the removed Pet list. The check is a lower
    // bound, so further log lines about the same problems do not fail it.
    EXPECT_GE(log->Count(engine::LogLevel::Error), 3u);
}

TEST_F(ShopTest, UnlockingStoresTheItemAndMovesItAmongTheOwned) {
    auto shop = MakeShop();
    int unlocked = 0;
    // Subscribed after the shop is built, so the two starting unlocks are not counted and the
    // counter covers this test's calls alone.
    ServicesHub::Instance().GameEventService()->ShopEvents().ItemUnlocked.Add(engine::Owner::Global(),
                                                                              [&](const auto&) { ++unlocked; });
    EXPECT_FALSE(shop->TryUnlockItem(PlumberSkinType::Plumber, false)) << "owned";
    // Ninja is a valid skin value, but no reward path names it. A refused unlock gives back an
    // empty result and raises no event, as the zero count below confirms.
    EXPECT_FALSE(shop->TryUnlockItem(PlumberSkinType::Ninja, false)) << "not in the catalogue";
    EXPECT_EQ(unlocked, 0);

    auto entry = shop->TryUnlockItem(
        std::make_shared<InventoryItem>(InventoryItemType::Plumber, PlumberSkinType::Chemist, false), false);
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->IsUnlocked);
    EXPECT_TRUE(entry->IsNew);
    EXPECT_EQ(unlocked, 1);
    // Chemist stood at index 4, behind the two owned items, Mario and PlumberGirl. Unlocking moves
    // it to index 2, right after the owned ones, and the returned entry is the catalogue's own
    // object.
    EXPECT_EQ(shop->AllItems()[2], entry);
    EXPECT_EQ(Preferences::GetString("inventory_items"), R"(["1_1_1","2_1_1","1_5_0"])");
    EXPECT_TRUE(shop->HasNewItems(InventoryItemType::Plumber));
    EXPECT_FALSE(shop->HasNewItems(InventoryItemType::Pet));
    // Three means Chemist plus both starting items. HasNewItems() leaves the starting items out
    // because they are taken, while the highlight list still includes them, so the two answers can
    // differ.
    EXPECT_EQ(shop->GetItemsToHighlight().size(), 3u) << "the starting items were unlocked as new too";
    EXPECT_EQ(Vexo::Services::ShopServiceExtension::GetUnlockedCount(*shop, InventoryItemType::Plumber), 2);
}

TEST_F(ShopTest, UnlockingWithSelectionWearsTheSkinAndTellsThePool) {
    auto shop = MakeShop();
    std::vector<std::string> selections;
    ServicesHub::Instance().GameEventService()->LobbyEvents().SkinSelected.Add(
        engine::Owner::Global(), [&](const std::string& id, const std::string& category, const std::string& reason,
                                     int) { selections.push_back(id + "/" + category + "/" + reason); });
    // Selection needs a content item for the skin as well as a catalogue entry. The fixture adds
    // "plumber_mario" to the database, and that id is what the pool and the event carry.
    ASSERT_TRUE(shop->TryUnlockItem(PlumberSkinType::Mario, true));
    EXPECT_EQ(ServicesHub::Instance().PlayerDataService()->Skins().PlumberSkin(), PlumberSkinType::Mario);
    EXPECT_EQ(pool->GetSelectedItem("AllPlumbers"), "plumber_mario");
    EXPECT_EQ(selections, std::vector<std::string>{"plumber_mario/plumber/owned"});
    EXPECT_TRUE(shop->IsItemSelected(*shop->AllItems()[2]));

    // A skin the content database does not know is owned but not worn: the pool and the store agree.
    const size_t errors = log->Count(engine::LogLevel::Error);
    // Chemist has a reward asset but no content item, so the unlock succeeds and only the
    // selection fails, with exactly one error. Mario stays worn and no second event is raised.
    ASSERT_TRUE(shop->TryUnlockItem(PlumberSkinType::Chemist, true));
    EXPECT_EQ(ServicesHub::Instance().PlayerDataService()->Skins().PlumberSkin(), PlumberSkinType::Mario);
    EXPECT_EQ(pool->GetSelectedItem("AllPlumbers"), "plumber_mario");
    EXPECT_EQ(selections.size(), 1u);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), errors + 1);
    // Owned Plumber skins keep the order of their unlocking: Plumber, Mario, then Chemist at index
    // 2.
    EXPECT_TRUE(shop->GetItems(InventoryItemType::Plumber)[2]->IsUnlocked);
}

TEST_F(ShopTest, SelectingADefaultConnectorReportsItFree) {
    auto shop = MakeShop();
    std::vector<std::string> selections;
    ServicesHub::Instance().GameEventService()->LobbyEvents().SkinSelected.Add(
        engine::Owner::Global(),
        [&](const std::string& id, const std::string& category, const std::string& reason, int price) {
            selections.push_back(id + "/" + category + "/" + reason + "/" + std::to_string(price));
        });
    Modules::UiKit::Rewards::Reward reward;
    reward.Id = "connector_default";
    reward.Type = Modules::UiKit::Rewards::RewardType::Content;
    EXPECT_TRUE(shop->TrySelectItem(reward));
    // The 250 is the unlockPrice the fixture sets for the "AllConnectors" pool. It is reported
    // even though the reason is "free".
    EXPECT_EQ(selections, std::vector<std::string>{"connector_default/connector/free/250"});
    EXPECT_EQ(ServicesHub::Instance().PlayerDataService()->Skins().Connector(), ConnectorType::Default);
    EXPECT_EQ(pool->GetSelectedItem("AllConnectors"), "connector_default");
}

TEST_F(ShopTest, AnUnlockObserverCollectsUnlocksWhileEnabled) {
    // The observer lives on a scene object, so the world is declared before it is created.
    engine::testing::World world;
    auto shop = MakeShop();
    auto& observer = Vexo::Services::ShopUnlockObserver::Create("result");
    EXPECT_EQ(observer.GetSceneObject().Name(), "ShopUnlockObserver_result");
    EXPECT_TRUE(observer.GetSceneObject().IsPersistent());
    EXPECT_TRUE(observer.GetUnlockedItems(InventoryItemType::Plumber).empty());

    ASSERT_TRUE(shop->TryUnlockItem(PlumberSkinType::Mario, false));
    ASSERT_TRUE(shop->TryUnlockItem(ConnectorType::Box, false));
    // Deactivating the scene object stops the collecting. Chemist, unlocked in between, is not
    // added afterwards when the object is active again.
    observer.GetSceneObject().SetActive(false);
    ASSERT_TRUE(shop->TryUnlockItem(PlumberSkinType::Chemist, false));
    observer.GetSceneObject().SetActive(true);
    ASSERT_TRUE(shop->TryUnlockItem(PlumberSkinType::Homeless, false));

    std::vector<std::string> plumbers;
    for (const auto& entry : observer.GetUnlockedItems(InventoryItemType::Plumber))
        plumbers.push_back(Describe(*entry));
    EXPECT_EQ(plumbers, (std::vector<std::string>{"Plumber:Mario", "Plumber:Homeless"})) << "not while disabled";
    ASSERT_EQ(observer.GetUnlockedItems(InventoryItemType::Connector).size(), 1u);
    EXPECT_TRUE(observer.GetUnlockedItems(InventoryItemType::Pet).empty());
    observer.Clear();
    EXPECT_TRUE(observer.GetUnlockedItems(InventoryItemType::Plumber).empty());
}

TEST_F(ShopTest, AnItemIsUnlockedWhenItsEqualEntryIs) {
    auto shop = MakeShop();
    using Vexo::Services::ShopServiceInspector;
    // A separate object that is not part of the catalogue, so the lookup has to match by value and
    // not by pointer.
    const InventoryItem mario(InventoryItemType::Plumber, PlumberSkinType::Mario, false);
    EXPECT_FALSE(ShopServiceInspector::IsItemUnlocked(*shop, mario));
    ASSERT_TRUE(shop->TryUnlockItem(PlumberSkinType::Mario, false));
    EXPECT_TRUE(ShopServiceInspector::IsItemUnlocked(*shop, mario)) << "whether taken or not";
    EXPECT_TRUE(ShopServiceInspector::IsItemUnlocked(
        *shop, InventoryItem(InventoryItemType::Connector, ConnectorType::Default, true)));
    EXPECT_FALSE(ShopServiceInspector::IsItemUnlocked(
        *shop, InventoryItem(InventoryItemType::Plumber, PlumberSkinType::Ninja, false)))
        << "not in the catalogue";
}

TEST_F(ShopTest, SelectionQuestionsNeedASkinEntry) {
    auto shop = MakeShop();
    // The catalogue holds no None entries, so one is built by hand. Both questions throw for it
    // instead of answering false, and callers must pass a real skin entry.
    Vexo::Services::ShopItem notASkin(
        std::make_shared<InventoryItem>(InventoryItemType::None, Sprocklet::Upgrade::PetType::None, false));
    EXPECT_THROW(shop->IsItemSelectable(notASkin), engine::InvalidOperationException);
    EXPECT_THROW(shop->IsItemSelected(notASkin), engine::InvalidOperationException);
    EXPECT_TRUE(shop->IsItemSelectable(*shop->AllItems()[0]));
}

TEST_F(ShopTest, UnlockWithMoneyNeedsALockedRewardAndThePremiumSlotPrice) {
    shopData->premiumSlotReward = 100;
    auto shop = MakeShop();
    auto currency = ServicesHub::Instance().CurrencyService();
    // All three types still have locked rewards here, so the empty list comes from the money
    // alone. Earning 100, the exact slot price, is enough to make every type available.
    EXPECT_TRUE(shop->GetItemTypesUnlockWithMoneyAvailable().empty());
    currency->EarnMoney(100, "test", "test");
    EXPECT_EQ(shop->GetItemTypesUnlockWithMoneyAvailable(),
              (std::vector<InventoryItemType>{InventoryItemType::Plumber, InventoryItemType::Connector,
                                              InventoryItemType::Pet}));
    // Opening everything removes the other condition: no locked Plumber reward is left to buy.
    shop->OpenAllItems();
    EXPECT_FALSE(shop->IsUnlockWithMoneyAvailable(InventoryItemType::Plumber));
}

}  // namespace
}  // namespace shoptest
