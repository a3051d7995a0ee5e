/*
 * Gives the reward tests a known set of content and a pool whose saved state can be read back.
 * SetUp resets the engine systems first, then switches the preferences to memory and registers the
 * content database as a service. A test then builds its pool with MakePool and looks at what was
 * saved through Stored(). TearDown resets the systems again after each test.
 */
#pragma once
// A fresh world with in-memory preferences, a content database holding the given ids, and pools
// built in code over named lists.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/base/FrameHooks.h"
#include "engine/core/base/Log.h"
#include "engine/platform/prefs/Preferences.h"
#include "foundation/General/Services.h"
#include "meta/Content/CustomContentDatabase.h"
#include "meta/Rewards/CustomRewardsPool.h"

namespace metatest {

using engine::platform::Preferences;
using Modules::General::Services;
using Modules::UiKit::Rewards::ListIds;
using Modules::UiKit::Rewards::RewardInfo;
using Modules::UiKit::Rewards::RewardLists;
using Modules::UiKit::Rewards::RewardsPool;
using Sprocklet::Meta::CustomContentDatabase;
using Sprocklet::Meta::CustomContentItem;
using Sprocklet::Meta::CustomRewardsPool;
using Vexo::Services::InventoryItemType;

using ListSpec = std::vector<std::pair<std::string, std::vector<std::string>>>;

inline RewardLists MakeLists(const ListSpec& spec) {
    RewardLists lists;
    for (const auto& [listId, ids] : spec) {
        // A new vector per list keeps the entries of one list out of the next. A list without ids
        // is still set, as an empty one.
        std::vector<RewardInfo> entries;
        for (const auto& id : ids) entries.emplace_back(id);
        lists.Set(listId, entries);
    }
    return lists;
}

// The defaults describe an ordinary item that is not a default one, so a test only has to name the
// id.
inline std::shared_ptr<CustomContentItem> MakeItem(const std::string& id,
                                                   InventoryItemType type = InventoryItemType::Plumber,
                                                   const std::string& skinName = "Plumber", bool isDefault = false) {
    auto item = std::make_shared<CustomContentItem>();
    item->id = id;
    item->itemType = type;
    item->skinName = skinName;
    item->isDefault = isDefault;
    return item;
}

// The id of a draw, or "null".
inline std::string IdOf(const std::optional<RewardInfo>& reward) {
    return reward ? reward->Id() : "null";
}

class PoolFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Systems::Reset();
        Preferences::UseMemory();
        database = std::make_shared<CustomContentDatabase>();
        // Only the ids A to H exist as content; a list may name other ids, but no item stands
        // behind them.
        for (const char* id : {"A", "B", "C", "D", "E", "F", "G", "H"}) database->items.push_back(MakeItem(id));
        Services::CreateServiceSingleton<Modules::UiKit::IContentDatabase, CustomContentDatabase>(database);
    }
    void TearDown() override { engine::Systems::Reset(); }

    // Pool may be a test's own type, as long as it can be built without arguments and has a
    // rewards member. Unless registerIt is set, the pool is not put in the services and the caller
    // holds the only reference.
    template <class Pool = CustomRewardsPool>
    std::shared_ptr<Pool> MakePool(const ListSpec& spec, bool registerIt = false) {
        auto pool = std::make_shared<Pool>();
        pool->rewards = MakeLists(spec);
        if (registerIt) Services::CreateServiceSingleton<Modules::UiKit::IRewardsPool, Pool>(pool);
        return pool;
    }

    static std::string Stored() { return Preferences::GetString(RewardsPool::SavedDataPath); }

    std::shared_ptr<CustomContentDatabase> database;
    // As a member it is built before SetUp runs, so messages logged during the set-up are captured
    // too.
    engine::CaptureLog log;
};

}  // namespace metatest
