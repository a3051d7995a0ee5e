// The game's content, checked with every engine and game type the runner links. Fixtures under
// Tests/ belong to the test binaries that define their types and are checked there.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/content/ContentCheck.h"
#include "engine/core/base/Log.h"
#include "tests/support/World.h"

namespace {

namespace fs = std::filesystem;

TEST(GameContent, EveryGameFileUnderContentLoads) {
    // The assets the check reads (textures behind sprites among them) stay in the content cache of
    // the world's systems, freed with it.
    engine::testing::World world;
    engine::CaptureLog log;
    const fs::path root = fs::path(GAME_SOURCE_DIR) / "content";
    size_t checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() == ".meta") continue;  // GUID sidecars
        const fs::path rel = fs::relative(entry.path(), root);
        const std::string first = rel.begin()->string();
        if (first == "Tests" || first == "StreamingAssets") continue;
        const std::string resource = (rel.parent_path() / rel.stem()).generic_string();
        const auto report = engine::content::ContentCheck::CheckFile(root.string(), resource);
        EXPECT_TRUE(report.IsClean()) << resource << ":\n" << report.ToString();
        ++checked;
    }
    EXPECT_GE(checked, 13u);
}

}  // namespace
