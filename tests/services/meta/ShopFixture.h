#pragma once
// A fresh world for the shop, rewards and chests: in-memory preferences, a resource root of small
// reward assets, a data hub and its shop and chests data written once per run, and the game's content
// database and rewards pool registered. The shop and the chests are the hub's own; a test shapes
// their data through the data hub's loaded assets before it first asks the hub for them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentPaths.h"
#include "engine/core/base/FrameHooks.h"
#include "engine/core/base/Log.h"
#include "engine/platform/prefs/Preferences.h"
#include "foundation/General/Services.h"
#include "foundation/Ioc/ServiceDescriptorExtensions.h"
#include "meta/Content/CustomContentDatabase.h"
#include "meta/Rewards/CustomRewardsPool.h"
#include "services/Chests/ChestsData.h"
#include "services/DataHub/DataHub.h"
#include "services/Hub/ServicesHub.h"
#include "services/Shop/ShopService.h"
#include "tests/support/TempDir.h"

namespace shoptest {

using engine::platform::Preferences;
using Vexo::Services::InventoryItemType;
using Vexo::Services::ServicesHub;
using Vexo::Services::ShopData;
using Vexo::Services::ShopService;

// Reward assets by resource path: "Shop/<kind>_<skin>" for skins, "Shop/Coins" for a coin record.
inline const std::string& ContentRoot() {
    // Written once for the whole test binary; removed as the binary ends.
    static const test_support::TempDir folder("h-rewards-content");
    static const std::string root = [] {
        const std::filesystem::path& dir = folder.Dir();
        std::filesystem::create_directories(dir / "Shop");
        auto write = [&](const std::string& name, const std::string& type, const std::string& fields) {
            std::ofstream(dir / "Shop" / (name + ".json"))
                << R"({"type":"Sprocklet.Data.Shop.RewardItem.)" << type << R"(","fields":)" << fields << "}";
        };
        for (const char* skin : {"Mario", "PlumberGirl", "Chemist", "Homeless", "Lumberjack"})
            write(std::string("Plumber_") + skin, "PlumberSkinRewardItemAsset",
                  std::string(R"({"skinType":")") + skin + "\"}");
        for (const char* skin : {"Box", "Chest"})
            write(std::string("Connector_") + skin, "ConnectorRewardItemAsset",
                  std::string(R"({"skinType":")") + skin + "\"}");
        for (const char* skin : {"Dove", "None"})
            write(std::string("Pet_") + skin, "PetRewardItemAsset", std::string(R"({"skinType":")") + skin + "\"}");
        write("Coins", "CoinsRewardItem", R"({"rewardAmount":5})");
        std::filesystem::create_directories(dir / "Data" / "Shop");
        std::filesystem::create_directories(dir / "Data" / "Chests");
        std::ofstream(dir / "Data" / "Data_Hub.json") << R"({"type":"Sprocklet.Data.DataHub","fields":{}})";
        std::ofstream(dir / "Data" / "Shop" / "Data_Shop.json") << R"({"type":"Vexo.Services.ShopData","fields":{
            "rewardItems":[
                ["Plumber",["Shop/Plumber_Mario","Shop/Plumber_PlumberGirl","Shop/Plumber_Chemist",
                            "Shop/Plumber_Homeless","Shop/Plumber_Lumberjack"]],
                ["Connector",["Shop/Connector_Box","Shop/Connector_Chest"]],
                ["Pet",["Shop/Pet_Dove","Shop/Pet_None"]]]}})";
        std::ofstream(dir / "Data" / "Chests" / "Data_Chests.json")
            << R"({"type":"Vexo.Services.ChestsData","fields":{}})";
        return dir.string();
    }();
    return root;
}

inline std::vector<std::string> Paths(const std::string& kind, std::initializer_list<const char*> skins) {
    std::vector<std::string> paths;
    for (const char* skin : skins) paths.push_back("Shop/" + kind + "_" + skin);
    return paths;
}

class ShopFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Systems::Reset();
        Preferences::UseMemory();
        engine::content::ContentPaths::SetRoot(ContentRoot());
        StartRun();
    }
    void TearDown() override { engine::Systems::Reset(); }

    // A new run over the same store: a fresh hub, data hub and content cache; the same content
    // database and rewards pool registered again.
    void NextRun() {
        engine::Systems::Reset();
        StartRun();
    }

    void AddContent(const std::string& id, InventoryItemType type, const std::string& skin, bool isDefault) {
        auto item = std::make_shared<Sprocklet::Meta::CustomContentItem>();
        item->id = id;
        item->itemType = type;
        item->skinName = skin;
        item->isDefault = isDefault;
        database->items.push_back(item);
    }

    // The hub's shop, built on first request with the data hub's shop data.
    std::shared_ptr<ShopService> MakeShop() {
        auto shop = std::dynamic_pointer_cast<ShopService>(ServicesHub::Instance().ShopService());
        EXPECT_NE(shop, nullptr);
        return shop;
    }

    std::shared_ptr<ShopData> shopData;
    std::shared_ptr<Vexo::Services::ChestsData> chestsData;
    std::shared_ptr<Sprocklet::Meta::CustomContentDatabase> database;
    std::shared_ptr<Sprocklet::Meta::CustomRewardsPool> pool;
    engine::CaptureLog log;

private:
    void StartRun() {
        shopData = Sprocklet::Data::DataHub::Instance()->Shop<ShopData>();
        chestsData = Sprocklet::Data::DataHub::Instance()->Chests<Vexo::Services::ChestsData>();
        if (!database) {
            database = std::make_shared<Sprocklet::Meta::CustomContentDatabase>();
            AddContent("plumber_plumber", InventoryItemType::Plumber, "Plumber", true);
            AddContent("connector_default", InventoryItemType::Connector, "Default", true);
            AddContent("plumber_mario", InventoryItemType::Plumber, "Mario", false);
            AddContent("pet_dove", InventoryItemType::Pet, "Dove", false);
            pool = std::make_shared<Sprocklet::Meta::CustomRewardsPool>();
            pool->rewards.Set("AllConnectors", {Modules::UiKit::Rewards::RewardInfo("connector_default")});
            Modules::UiKit::Rewards::PoolSettings priced;
            priced.unlockPrice = 250;
            pool->poolsSettings.Set("AllConnectors", priced);
        }
        Modules::General::Services::CreateServiceSingleton<Modules::UiKit::IContentDatabase,
                                                           Sprocklet::Meta::CustomContentDatabase>(database);
        Modules::General::Services::CreateServiceSingleton<Modules::UiKit::IRewardsPool,
                                                           Sprocklet::Meta::CustomRewardsPool>(pool);
    }
};

// "Plumber:Mario" for an entry.
inline std::string Describe(const Vexo::Services::ShopItem& entry) {
    return entry.InventoryItem->ToString() + ":" + entry.InventoryItem->ItemEnum().ToString();
}

}  // namespace shoptest
