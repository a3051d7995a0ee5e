#pragma once
// A fresh test world for the game services: no engine systems, an empty in-memory store, and a
// recorder of the rewards pool's selection calls that can be registered in the global registry.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/base/FrameHooks.h"
#include "engine/platform/prefs/MemoryPreferencesBackend.h"
#include "engine/platform/prefs/Preferences.h"
#include "foundation/General/Services.h"
#include "services/Interfaces/IRewardsPool.h"
#include "services/Prefs/CustomPlayerPrefsService.h"

namespace ServicesTest {

struct RecordingRewardsPool : Modules::UiKit::IRewardsPool {
    void SetSelectedItem(const std::string& meta, const std::string& id) override { selected.emplace_back(meta, id); }
    int GetSkinUnlockPrice(const std::string&) override { return 0; }
    std::vector<std::pair<std::string, std::string>> selected;
};

ENGINE_REGISTER_TYPE_INLINE(RecordingRewardsPool) {
    r.Interface<Modules::UiKit::IRewardsPool>();
}

class ServicesWorld : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Systems::Reset();
        store = engine::platform::Preferences::UseMemory();
        prefs = std::make_shared<Vexo::Services::CustomPlayerPrefsService>();
    }
    void TearDown() override {
        engine::Systems::Reset();
        engine::platform::Preferences::SetBackend(nullptr);
    }

    std::shared_ptr<RecordingRewardsPool> RegisterRewardsPool() {
        auto pool = std::make_shared<RecordingRewardsPool>();
        Modules::General::Services::CreateServiceSingleton<Modules::UiKit::IRewardsPool, RecordingRewardsPool>(pool);
        return pool;
    }

    std::shared_ptr<engine::platform::MemoryPreferencesBackend> store;
    std::shared_ptr<Vexo::Services::CustomPlayerPrefsService> prefs;
};

}  // namespace ServicesTest
