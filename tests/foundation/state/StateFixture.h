#pragma once
// A fresh world with an in-memory preferences store, so tests never touch the real store.
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/prefs/MemoryPreferencesBackend.h"
#include "engine/platform/prefs/Preferences.h"
#include "tests/support/World.h"

class StateFixture : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<engine::testing::World>();
        prefs = engine::platform::Preferences::UseMemory();
    }
    void TearDown() override {
        world.reset();
        engine::platform::Preferences::SetBackend(nullptr);
    }

    std::unique_ptr<engine::testing::World> world;
    std::shared_ptr<engine::platform::MemoryPreferencesBackend> prefs;
};
