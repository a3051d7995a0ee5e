#pragma once
// A fresh world for the shop, rewards and chests: in-memory preferences, a resource root of small
// reward assets written once per run, the game's content database and rewards pool registered, and
// a shop built over a shop data assembled in code and registered in the hub.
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
#include "services/Hub/ServicesHub.h"
#include "services/Shop/ShopService.h"

namespace shoptest {

using engine::platform::Preferences;
using Vexo::Services::InventoryItemType;
using Vexo::Services::ServicesHub;
using Vexo::Services::ShopData;
using Vexo::Services::ShopService;

// Reward assets by resource path: "Shop/<kind>_<skin>" for skins, "Shop/Coins" for a coin record.
inline const std::string& ContentRoot() {
    static const std::string root = [] {
        const auto dir = std::filesystem::temp_directory_path() / ("h-rewards-content-" + std::to_string(::getpid()));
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
        shopData = std::make_shared<ShopData>();
        shopData->rewardItems.Set(InventoryItemType::Plumber,
                                  Paths("Plumber", {"Mario", "PlumberGirl", "Chemist", "Homeless", "Lumberjack"}));
        shopData->rewardItems.Set(InventoryItemType::Connector, Paths("Connector", {"Box", "Chest"}));
        shopData->rewardItems.Set(InventoryItemType::Pet, Paths("Pet", {"Dove", "None"}));

        database = std::make_shared<Sprocklet::Meta::CustomContentDatabase>();
        AddContent("plumber_plumber", InventoryItemType::Plumber, "Plumber", true);
        AddContent("connector_default", InventoryItemType::Connector, "Default", true);
        AddContent("plumber_mario", InventoryItemType::Plumber, "Mario", false);
        Modules::General::Services::CreateServiceSingleton<Modules::UiKit::IContentDatabase,
                                                           Sprocklet::Meta::CustomContentDatabase>(database);
        pool = std::make_shared<Sprocklet::Meta::CustomRewardsPool>();
        pool->rewards.Set("AllConnectors", {Modules::UiKit::Rewards::RewardInfo("connector_default")});
        Modules::UiKit::Rewards::PoolSettings priced;
        priced.unlockPrice = 250;
        pool->poolsSettings.Set("AllConnectors", priced);
        Modules::General::Services::CreateServiceSingleton<Modules::UiKit::IRewardsPool,
                                                           Sprocklet::Meta::CustomRewardsPool>(pool);
    }
    void TearDown() override { engine::Systems::Reset(); }

    void AddContent(const std::string& id, InventoryItemType type, const std::string& skin, bool isDefault) {
        auto item = std::make_shared<Sprocklet::Meta::CustomContentItem>();
        item->id = id;
        item->itemType = type;
        item->skinName = skin;
        item->isDefault = isDefault;
        database->items.push_back(item);
    }

    // A shop over the hub's services, registered in the hub so that reward items find it.
    std::shared_ptr<ShopService> MakeShop(bool registerInHub = true) {
        ServicesHub& hub = ServicesHub::Instance();
        auto shop =
            std::make_shared<ShopService>(hub.InventoryService(), hub.PlayerDataService(), hub.CurrencyService(),
                                          hub.GameEventService(), hub.TimeService(), hub.PrefsService(), shopData);
        if (registerInHub)
            Modules::Trellon::Ioc::AddSingletonService<ShopService, Vexo::Services::IShopService>(hub.Container(),
                                                                                                  shop);
        return shop;
    }

    std::shared_ptr<ShopData> shopData;
    std::shared_ptr<Sprocklet::Meta::CustomContentDatabase> database;
    std::shared_ptr<Sprocklet::Meta::CustomRewardsPool> pool;
    engine::CaptureLog log;
};

// "Plumber:Mario" for an entry.
inline std::string Describe(const Vexo::Services::ShopItem& entry) {
    return entry.InventoryItem->ToString() + ":" + entry.InventoryItem->ItemEnum().ToString();
}

}  // namespace shoptest
