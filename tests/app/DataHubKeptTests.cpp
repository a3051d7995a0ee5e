// The data hub and the data it hands out are loaded on first use and kept for the run: the menu's
// unloading of unused content (on every menu entry) leaves them, so the shop, the levels and a later
// load of the same asset stay one object.
#include <gtest/gtest.h>

#include <memory>

#include "engine/content/ContentManager.h"
#include "services/Data/Levels/LevelsData.h"
#include "services/DataHub/DataHub.h"
#include "services/Shop/ShopData.h"
#include "services/Themes/ThemesData.h"
#include "tests/support/World.h"

namespace {

using engine::content::ContentManager;
using Sprocklet::Data::DataHub;

TEST(DataHubKept, UnloadingUnusedContentKeepsTheHubAndItsAssets) {
    engine::testing::World world;
    // Only weak holds here: what survives is held by the hub alone.
    std::weak_ptr<DataHub> hub = DataHub::Instance();
    std::weak_ptr<Sprocklet::Data::LevelsData> levels = DataHub::Instance()->Levels();
    std::weak_ptr<Vexo::Services::ShopData> shop = DataHub::Instance()->Shop<Vexo::Services::ShopData>();
    std::weak_ptr<Vexo::Services::ThemesData> themes = DataHub::Instance()->ThemesData<Vexo::Services::ThemesData>();
    ASSERT_FALSE(hub.expired() || levels.expired() || shop.expired() || themes.expired());

    ContentManager::UnloadUnusedAssets();  // as the menu state does on entry

    EXPECT_FALSE(hub.expired());
    EXPECT_FALSE(levels.expired());
    EXPECT_FALSE(shop.expired());
    EXPECT_FALSE(themes.expired());
    EXPECT_EQ(DataHub::Instance(), hub.lock());
    EXPECT_EQ(DataHub::Instance()->Levels(), levels.lock());
    // A fresh load of the shop's data is the object the shop reads.
    EXPECT_EQ(ContentManager::Load<Vexo::Services::ShopData>("Data/Shop/Data_Shop"), shop.lock());
}

}  // namespace
