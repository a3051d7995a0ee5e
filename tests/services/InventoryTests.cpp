/*
 * Checks how owned items are held in memory and kept in Preferences as a JSON array of
 * type_skin_taken texts such as 1_5_0. The service loads that list on first use, drops entries it
 * can't read or has already seen, and writes the cleaned list back. Unreadable data is copied to a
 * backup key so that the rewrite doesn't lose it. Items are equal when type and skin match,
 * whatever their taken flag, and adding, removing and loading rely on that. Some tests go through
 * the hub, whose shop adds the starting items.
 */
#include <gtest/gtest.h>

#include "ServicesTestWorld.h"
#include "engine/core/base/Log.h"
#include "engine/platform/prefs/Preferences.h"
#include "services/Hub/ServicesHub.h"
#include "services/Inventory/InventoryService.h"
#include "services/Player/Skins.h"
#include "services/Shop/IShopService.h"

using engine::platform::Preferences;
using Sprocklet::Upgrade::ConnectorType;
using Sprocklet::Upgrade::PetType;
using Sprocklet::Upgrade::PlumberSkinType;
using Vexo::Services::InventoryItem;
using Vexo::Services::InventoryItemType;
using Vexo::Services::InventoryService;
using Vexo::Services::Skins;

namespace ServicesTest {

class InventoryTest : public ServicesWorld {
protected:
    void SetUp() override {
        ServicesWorld::SetUp();
        inventory = std::make_shared<InventoryService>(prefs);
    }
    // The fallback text tells a missing key from a stored empty list, which reads as [].
    static std::string Stored() { return Preferences::GetString("inventory_items", "<absent>"); }
    static std::shared_ptr<InventoryItem> Plumber(PlumberSkinType skin, bool taken = false) {
        return std::make_shared<InventoryItem>(InventoryItemType::Plumber, skin, taken);
    }

    std::shared_ptr<InventoryService> inventory;
};

TEST_F(InventoryTest, AFreshStoreLoadsEmptyAndSavesAnEmptyArray) {
    // This call loads the list without writing anything, and having loaded is what allows the Save
    // below to write.
    EXPECT_TRUE(inventory->GetAllItems().empty());
    EXPECT_EQ(Stored(), "<absent>");
    inventory->Save();
    EXPECT_EQ(Stored(), "[]");
}

TEST_F(InventoryTest, TheStartingItemsTheHubsShopOwnsAreStoredCompactly) {
    engine::CaptureLog log;
    auto& hub = Vexo::Services::ServicesHub::Instance();
    // Asking the hub for its shop is what stores the items. 1_1_1 reads as plumber, skin 1, taken;
    // 2_1_1 as connector, skin 1, taken.
    ASSERT_NE(hub.ShopService(), nullptr);
    EXPECT_EQ(Stored(), R"(["1_1_1","2_1_1"])") << "the pet None is not in the catalogue";
    const auto& owned = hub.InventoryService()->GetAllItems();
    ASSERT_EQ(owned.size(), 2u);
    EXPECT_EQ(owned[0], Skins::StartingInventoryItems()[0]) << "the shop adds the starting objects themselves";
}

TEST_F(InventoryTest, AddingAnOwnedItemAgainChangesNothing) {
    EXPECT_TRUE(inventory->TryAddItem(Plumber(PlumberSkinType::Chemist), true));
    EXPECT_EQ(Stored(), R"(["1_5_0"])");
    // The marker replaces the stored text behind the service's back. A save would overwrite it, so
    // finding it again proves that none took place.
    Preferences::SetString("inventory_items", "marker");
    // Only the taken flag differs from the item added above, and equality ignores it, so this
    // counts as a repeat.
    EXPECT_FALSE(inventory->TryAddItem(Plumber(PlumberSkinType::Chemist, true), true));
    EXPECT_EQ(Stored(), "marker") << "nothing was saved";
    EXPECT_EQ(inventory->GetAllItems().size(), 1u);
}

TEST_F(InventoryTest, StoredEntriesLoadByNameOrNumber) {
    // The type may be a name (Pet) or a number. Skins are stored as numbers, pet 3 being Fish and
    // plumber 20 Harley, so renumbering those enums would change what players' stored lists mean.
    Preferences::SetString("inventory_items", R"(["Pet_3_1","1_20_0","2_4_7"])");
    const auto& items = inventory->GetAllItems();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->ItemType(), InventoryItemType::Pet);
    EXPECT_EQ(items[0]->AsPetSkin(), PetType::Fish);
    EXPECT_TRUE(items[0]->IsTaken());
    EXPECT_EQ(items[1]->AsPlumberSkin(), PlumberSkinType::Harley);
    EXPECT_FALSE(items[1]->IsTaken());
    EXPECT_EQ(items[2]->AsConnectorSkin(), ConnectorType::Diamond);
    EXPECT_TRUE(items[2]->IsTaken()) << "any non-zero third part means taken";
    EXPECT_EQ(inventory->GetItems(InventoryItemType::Plumber).size(), 1u);
}

TEST_F(InventoryTest, BadStoredEntriesAreDroppedOnceKeptAsideAndTheCleanListIsSavedBack) {
    engine::CaptureLog log;
    // Eight entries, two kept. The six dropped are an unknown type name, type 0, a skin that is no
    // number, a text with two parts, a bare number and a skin number without a plumber. Six errors
    // and one for the backup make 7.
    const std::string stored = R"(["1_1_1","Hat_2_1","0_1_1","2_x_1","3_1",5,"1_4_1","2_1_1"])";
    Preferences::SetString("inventory_items", stored);
    ASSERT_EQ(inventory->GetAllItems().size(), 2u);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 7u) << "one error per dropped entry (4 names no plumber), "
                                                          "one for the backup";
    EXPECT_EQ(Stored(), R"(["1_1_1","2_1_1"])");
    EXPECT_EQ(Preferences::GetString("inventory_items_backup"), stored);

    // A second service over the same preferences stands for a restart. It finds the list already
    // cleaned, so the error count doesn't grow.
    InventoryService nextRun(prefs);
    EXPECT_EQ(nextRun.GetAllItems().size(), 2u);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 7u) << "the next run reads cleanly";
}

TEST_F(InventoryTest, RepeatedStoredEntriesAreDroppedKeepingTheFirst) {
    engine::CaptureLog log;
    // 1_5_1 repeats 1_5_0 because the taken part doesn't count, so the later flag is lost with it.
    Preferences::SetString("inventory_items", R"(["1_5_0","2_1_1","1_5_1","2_1_1"])");
    ASSERT_EQ(inventory->GetAllItems().size(), 2u);
    EXPECT_FALSE(inventory->GetAllItems()[0]->IsTaken()) << "the first one is kept";
    EXPECT_EQ(Stored(), R"(["1_5_0","2_1_1"])");
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0u);
    EXPECT_FALSE(Preferences::HasKey("inventory_items_backup")) << "nothing was lost";
}

// The hub's shop stores its starting items at once: the unreadable text must survive that save.
TEST_F(InventoryTest, AStoredTextThatIsNoJsonArraySurvivesUnderItsBackupKey) {
    // The third text repeats the first, which is already kept, so it gets no new key and nullptr
    // stands in its row. The last one is valid JSON but a string and not an array, and takes the
    // next free key, ending in 3.
    const char* texts[] = {"not json", R"({"a":1})", "not json", R"("1_5_1")"};
    const char* keptUnder[] = {"inventory_items_backup", "inventory_items_backup_2", nullptr,
                               "inventory_items_backup_3"};
    for (int i = 0; i < 4; ++i) {
        engine::CaptureLog log;
        engine::Systems::Reset();  // a new run over the same store
        Preferences::SetString("inventory_items", texts[i]);
        ASSERT_NE(Vexo::Services::ServicesHub::Instance().ShopService(), nullptr);
        EXPECT_EQ(Stored(), R"(["1_1_1","2_1_1"])") << texts[i] << ": started from the defaults";
        if (keptUnder[i]) {
            EXPECT_EQ(Preferences::GetString(keptUnder[i]), texts[i]) << "an earlier backup is not overwritten";
        }
        // Two errors when a new backup is made, one when the same text is already kept.
        EXPECT_EQ(log->Count(engine::LogLevel::Error), keptUnder[i] ? 2u : 1u) << texts[i];
    }
    EXPECT_EQ(Preferences::GetString("inventory_items_backup"), "not json");
}

TEST_F(InventoryTest, SaveBeforeAnyLoadLeavesTheStoredListAlone) {
    Preferences::SetString("inventory_items", R"(["1_1_1"])");
    // Nothing has been loaded, so writing now would replace the player's list with an empty one.
    // SetTaken below loads first, which is why the second Save does write.
    inventory->Save();
    EXPECT_EQ(Stored(), R"(["1_1_1"])");
    inventory->SetTaken(*Plumber(PlumberSkinType::Plumber), false);
    inventory->Save();
    EXPECT_EQ(Stored(), R"(["1_1_0"])");
}

TEST_F(InventoryTest, RemovingGivesBackTheStoredItemOrNothing) {
    auto owned = Plumber(PlumberSkinType::Ninja, true);
    inventory->TryAddItem(owned, false);
    Preferences::SetString("inventory_items", "marker");
    // The skin isn't owned, so the result is null and the save asked for by the second argument is
    // skipped.
    EXPECT_EQ(inventory->TryRemoveItem(*Plumber(PlumberSkinType::Clown), true), nullptr);
    EXPECT_EQ(Stored(), "marker") << "nothing removed, nothing saved";
    // The lookup item is a new object with another taken flag; the pointer that comes back is the
    // one that was added.
    EXPECT_EQ(inventory->TryRemoveItem(*Plumber(PlumberSkinType::Ninja), true), owned);
    EXPECT_EQ(Stored(), "[]");
    EXPECT_FALSE(inventory->HasItem(*owned));
}

TEST(InventoryItemTest, EqualityIgnoresTakenButNotTheSkinsEnumeration) {
    const InventoryItem taken(InventoryItemType::Plumber, PlumberSkinType::Plumber, true);
    const InventoryItem notTaken(InventoryItemType::Plumber, PlumberSkinType::Plumber, false);
    EXPECT_TRUE(taken.Equals(notTaken));
    // Equal items must hash alike, so the hash has to leave out the taken flag too.
    EXPECT_EQ(taken.GetHashCode(), notTaken.GetHashCode());
    EXPECT_FALSE(taken.Equals(InventoryItem(InventoryItemType::Plumber, ConnectorType::Default, true)));
    EXPECT_FALSE(taken.Equals(InventoryItem(InventoryItemType::Connector, PlumberSkinType::Plumber, true)));
    // The cast picks the pointer overload; a bare nullptr does not say which type is meant.
    EXPECT_FALSE(taken.Equals(static_cast<const InventoryItem*>(nullptr)));
    // The text is the item type's name, not the skin's, which would be Croft.
    EXPECT_EQ(InventoryItem(InventoryItemType::Plumber, PlumberSkinType::Croft, false).ToString(), "Plumber");
}

TEST(InventoryItemTest, ConversionsAndTheirErrors) {
    const InventoryItem item(InventoryItemType::Connector, ConnectorType::Frog, false);
    EXPECT_EQ(item.AsEnum().As<ConnectorType>(), ConnectorType::Frog);
    EXPECT_THROW(item.AsEnum<PetType>(), engine::InvalidCastException);
    // The static form picks the enumeration from the item type, and None has none to pick.
    EXPECT_THROW(InventoryItem::AsEnum(InventoryItemType::None, 1), engine::KeyNotFoundException);
    EXPECT_EQ(InventoryItem::AsEnum(InventoryItemType::Pet, 18).As<PetType>(), PetType::Yoda);
    try {
        InventoryItem(InventoryItemType::Pet, engine::EnumValue{}, false);
        ADD_FAILURE() << "an item without a skin value";
    } catch (const engine::ArgumentException& e) {
        // The name itemEnum arrives as the exception's message, so it is read with BareMessage and
        // not as a parameter name.
        EXPECT_EQ(e.BareMessage(), "itemEnum");
    }
}

}  // namespace ServicesTest
