// The content database, rewards pool and shop data the game ships agree with each other: every item
// names a skin of its kind, every pool entry is a database item, and every shop reward skin has the
// content item the shop wears it through.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/content/ContentManager.h"
#include "engine/core/base/FrameHooks.h"
#include "engine/core/base/Log.h"
#include "meta/Content/CustomContentDatabase.h"
#include "meta/Rewards/CustomRewardsPool.h"
#include "services/Common/EnumNames.h"
#include "services/DataHub/DataHub.h"
#include "services/Shop/ShopData.h"

namespace metatest {
namespace {

using Vexo::Services::InventoryItemType;

// The item type picks which enum the name is looked up in, so a valid pet name still fails for a
// connector.
bool NamesASkin(InventoryItemType type, const std::string& name) {
    using namespace Sprocklet::Upgrade;
    // The argument only carries the enum type; its value is a scratch copy that the parse fills.
    // Parsing alone is not enough, since the result must also be a named value of that enum.
    auto parses = [&](auto skin) {
        return Vexo::Services::TryParseEnum(name, skin) && Vexo::Services::IsNamedEnumValue(skin);
    };
    switch (type) {
        case InventoryItemType::Plumber:
            return parses(PlumberSkinType{});
        case InventoryItemType::Connector:
            return parses(ConnectorType{});
        case InventoryItemType::Pet:
            return parses(PetType{});
        // A database item of another type therefore fails the test until its enum gets a case
        // here.
        default:
            return false;
    }
}

// Systems are reset on both sides of the test. The log is a member, so it is constructed before
// SetUp and outlives TearDown.
class ShippedContentTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Systems::Reset(); }
    void TearDown() override { engine::Systems::Reset(); }
    engine::CaptureLog log;
};

TEST_F(ShippedContentTest, TheDatabasePoolAndShopAgree) {
    using engine::content::ContentManager;
    auto database = ContentManager::Load<Sprocklet::Meta::CustomContentDatabase>("Data/Meta/Data_ContentDatabase");
    auto pool = ContentManager::Load<Sprocklet::Meta::CustomRewardsPool>("Data/Meta/Data_RewardsPool");
    // Both pointers are dereferenced below, so a failed load has to end the test here.
    ASSERT_TRUE(database && pool);

    // Filled by the loop over the items and then used as the reference for the pool checks, so
    // that loop must run first.
    std::set<std::string> ids;
    for (const auto& item : database->Items()) {
        // insert reports false in second when the id is already present, which is how a duplicate
        // shows up.
        EXPECT_TRUE(ids.insert(item->Id()).second) << item->Id() << " is listed once";
        EXPECT_TRUE(NamesASkin(item->GetItemType(), item->SkinTypeName())) << item->Id();
    }
    for (const char* id : {"plumber_plumber", "connector_default"}) {
        // The cast gives null both for a missing id and for an item of another class, and either
        // one stops the test.
        auto item = std::dynamic_pointer_cast<Sprocklet::Meta::CustomContentItem>(database->Get(id));
        ASSERT_TRUE(item) << id << ": the selection the skins fall back to";
        EXPECT_TRUE(item->IsDefault()) << id;
    }

    for (const std::string& list : database->AllRewardLists()) {
        // Asserted before Get, so the emptiness check runs only on a list the pool has.
        ASSERT_TRUE(pool->Rewards().ContainsKey(list)) << list;
        EXPECT_FALSE(pool->Rewards().Get(list).empty()) << list;
    }
    // Goes through the pool's own lists, so entries in a list the database never names are checked
    // too.
    for (const auto& [list, entries] : pool->Rewards())
        for (const auto& entry : entries) EXPECT_TRUE(ids.count(entry.Id())) << list << ": " << entry.Id();
    for (const std::string& id : pool->InitiallyOpenedRewardsIds()) EXPECT_TRUE(ids.count(id)) << id;

    auto shop = Sprocklet::Data::DataHub::Instance()->Shop<Vexo::Services::ShopData>();
    for (InventoryItemType type : {InventoryItemType::Plumber, InventoryItemType::Connector, InventoryItemType::Pet}) {
        const auto rewards = shop->GetRewardItems(type);
        EXPECT_FALSE(rewards.empty());
        for (const auto& reward : rewards) {
            ASSERT_TRUE(reward);
            const auto item = reward->CreateInventoryItem();
            ASSERT_TRUE(item);
            // The item's enum text is the lookup key, and an empty id counts as no match for that
            // type.
            EXPECT_FALSE(database->FindSkinContentId(type, item->ItemEnum().ToString()).empty())
                << item->ToString() << " " << item->ItemEnum().ToString() << " has a content item";
        }
    }
    // Checked last so that errors logged during the loads and lookups above count as failures too.
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace metatest
