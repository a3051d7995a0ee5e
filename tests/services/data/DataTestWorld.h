#pragma once
// A fresh world for the data and asset services: virtual clock, fresh content cache and data hub, a
// captured log, and the resource root set to the repository content or to a fixture root.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/content/ContentPaths.h"
#include "engine/core/base/Log.h"
#include "services/Data/Levels/ActiveLevelInfo.h"
#include "tests/support/World.h"

namespace DataTest {

inline std::string RepoContent() {
    return std::string(GAME_SOURCE_DIR) + "/content";
}
// Holds a small hub, a level catalogue and a few effect blueprints at their game paths.
inline std::string FixtureRoot() {
    return RepoContent() + "/Tests/Data/HubRoot";
}

class DataWorld : public ::testing::Test {
protected:
    void SetUp() override { UseRoot(RepoContent()); }
    void TearDown() override { engine::content::ContentPaths::SetRoot(RepoContent()); }

    static void UseRoot(const std::string& root) { engine::content::ContentPaths::SetRoot(root); }
    bool Logged(std::string_view text) { return log->Contains(text); }
    size_t Errors() { return log->Count(engine::LogLevel::Error); }
    // Errors but those of templates and assets the data names whose classes live in folders above this one
    // (characters, pets, carts, the hose's tween settings): the runner's whole-content check, which links
    // every folder, covers them.
    size_t ErrorsOfThisFolder() {
        size_t count = 0;
        for (const auto& entry : log->Entries())
            if (entry.level == engine::LogLevel::Error && !AboveThisFolder(entry.message)) ++count;
        return count;
    }
    // The hose data names its tween settings, a class of the puzzle: this folder cannot read them.
    static constexpr const char* HoseTweenAsset = "Data/Hose/Data_HoseTween";
    static bool AboveThisFolder(const std::string& problem) {
        return problem.find("unknown component type") != std::string::npos ||
               problem.find("unknown data asset type") != std::string::npos ||
               problem.find("'" + std::string(HoseTweenAsset) + "'") != std::string::npos;
    }

    engine::CaptureLog log;
    engine::testing::World world;
};

// A running level as the level runtime publishes it.
struct FakeLevel : Sprocklet::Data::IActiveLevelInfo {
    int segment = 0;
    SpecialMechanicsType mechanic = SpecialMechanicsType::None;
    int CurrentSegmentIndex() const override { return segment; }
    SpecialMechanicsType SpecialMechanicType() const override { return mechanic; }
};

}  // namespace DataTest
