#pragma once
// A test world for the roulette: the virtual wall clock, in-memory preferences, a content database of
// plumber skins and a rewards pool over named lists, both registered where the screen looks them up.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/base/Log.h"
#include "engine/platform/prefs/Preferences.h"
#include "meta/Roulette/RouletteService.h"
#include "tests/meta/PoolFixture.h"
#include "tests/support/World.h"

namespace metatest {

using Modules::UiKit::RouletteService;

// Made inside a world: the registry and the preferences belong to it.
struct RouletteContent {
    std::shared_ptr<engine::platform::MemoryPreferencesBackend> store = Preferences::UseMemory();
    std::shared_ptr<CustomContentDatabase> database = std::make_shared<CustomContentDatabase>();
    std::shared_ptr<CustomRewardsPool> pool = std::make_shared<CustomRewardsPool>();

    // Items "p0".."p9" (plumbers "Mario" ...), lists "L0".."L3" of two items each and "Rest" of the others.
    RouletteContent() {
        const char* skins[] = {"Mario",  "Ninja",   "Clown",   "Robber",   "Potter",
                               "Harley", "Chemist", "Fireman", "Security", "Homeless"};
        for (int i = 0; i < 10; ++i)
            database->items.push_back(MakeItem("p" + std::to_string(i), InventoryItemType::Plumber, skins[i]));
        Services::CreateServiceSingleton<Modules::UiKit::IContentDatabase, CustomContentDatabase>(database);
        pool->rewards = MakeLists({{"L0", {"p0", "p1"}},
                                   {"L1", {"p2", "p3"}},
                                   {"L2", {"p4", "p5"}},
                                   {"L3", {"p6", "p7"}},
                                   {"Rest", {"p8", "p9"}}});
        Services::CreateServiceSingleton<Modules::UiKit::IRewardsPool, CustomRewardsPool>(pool);
    }
    ~RouletteContent() { Preferences::SetBackend(nullptr); }
};

struct RouletteWorld {
    engine::testing::World world;
    engine::CaptureLog log;
    RouletteContent content;

    static engine::DateTime Now() { return engine::DateTime::Now(); }
};

}  // namespace metatest
