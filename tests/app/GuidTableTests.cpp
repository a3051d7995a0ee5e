// The "guids" content tool: what the table lists, what it refuses, and that the shipped table is
// the one the tool makes from content/.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/tools/GuidTable.h"
#include "engine/platform/files/Files.h"
#include "engine/platform/json/JsonValue.h"
#include "tests/support/TempDir.h"

namespace {

using engine::platform::Files;
using Tools::GuidTable;

// gtest builds a new fixture object for each test, so every test fills its own `dir` with just the
// files it puts there.
struct ContentTree : ::testing::Test {
    test_support::TempDir dir;
    // The ASSERT leaves only this helper: a failed write marks the test failed, but the test body
    // runs on.
    void Put(const std::string& rel, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(dir / rel).parent_path());
        ASSERT_TRUE(Files::WriteAllText(dir / rel, text));
    }
    // Matches any part of a problem's text, so a message may carry more around the words a test
    // names.
    bool Reports(const Tools::GuidTableReport& report, const std::string& text) {
        for (const auto& p : report.problems)
            if (p.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(ContentTree, ListsEveryLinkedAssetWithItsProjectPathAndLeavesFixturesOut) {
    Put("Textures/coin.png", "png");
    Put("Textures/coin.png.meta", R"({"guid": "aa01"})");
    Put("StreamingAssets/Clips/intro.txt", "clip");
    Put("StreamingAssets/Clips/intro.txt.meta", R"({"guid": "bb02"})");
    // No link names cc03, so a valid asset with its sidecar still stays out of the table.
    Put("Textures/unused.png", "png");
    Put("Textures/unused.png.meta", R"({"guid": "cc03"})");
    // Links sit at any depth of a template or data asset; an empty GUID is an unset link.
    Put("Data/Shop.json", R"({"type": "Shop", "fields": {"icon": {"assetGUID": "aa01"},
        "clips": [{"assetGUID": "bb02"}, {"assetGUID": ""}]}})");
    Put("Blueprints/Coin.json", R"({"name": "coin", "components": [{"type": "Icon", "fields":
        {"link": {"assetGUID": "aa01"}}}]})");
    // Were this folder scanned, the dangling link would be a problem and the clean report expected
    // below would fail.
    Put("Tests/Broken.json", R"({"link": {"assetGUID": "dangling"}})");
    Put("StreamingAssets/Tests/guids", "{}");

    const auto report = GuidTable::Build(dir.Path());
    // The streamed part is evaluated only on failure, so front() is not called on a clean report's
    // empty list.
    EXPECT_TRUE(report.IsClean()) << report.problems.front();
    // Links count uses, entries count distinct GUIDs: aa01 in Shop.json and in Coin.json plus bb02
    // makes 3 links but 2 entries.
    EXPECT_EQ(report.links, 3u);  // the unset link is not one
    const std::map<std::string, std::string> expected{{"aa01", "Assets/Resources/Textures/coin.png"},
                                                      {"bb02", "Assets/StreamingAssets/Clips/intro.txt"}};
    EXPECT_EQ(report.entries, expected);

    ASSERT_TRUE(GuidTable::Write(dir.Path(), report));
    const auto written = Files::ReadAllText(dir / "StreamingAssets/guids");
    ASSERT_TRUE(written);
    const auto parsed = engine::platform::JsonValue::Parse(*written);
    // Fatal on purpose, since the lines below index members 0 and 1.
    ASSERT_EQ(parsed.Size(), 2u);
    EXPECT_EQ(parsed.Members()[0].first, "aa01");
    EXPECT_EQ(parsed.Members()[1].second.AsString(), "Assets/StreamingAssets/Clips/intro.txt");
}

TEST_F(ContentTree, ALinkThatResolvesToNothingAndBadSidecarsAreProblems) {
    Put("Data/Hub.json", R"({"fields": {"skin": {"assetGUID": "ff99"}, "ok": {"assetGUID": "aa01"}}})");
    Put("Textures/coin.png", "png");
    Put("Textures/coin.png.meta", R"({"guid": "aa01"})");
    Put("Textures/copy.png", "png");
    // Repeats coin.png's GUID. The expected message blames the copy, so Build has to take
    // coin.png.meta first whatever order the file system lists them in.
    Put("Textures/copy.png.meta", R"({"guid": "aa01"})");
    Put("Textures/gone.png.meta", R"({"guid": "ee55"})");
    Put("Textures/odd.png", "png");
    Put("Textures/odd.png.meta", R"({"guid": 7})");
    Put("Data/Torn.json", R"({"fields": )");

    const auto report = GuidTable::Build(dir.Path());
    EXPECT_TRUE(Reports(report, "Data/Hub.json: asset link ff99 resolves to nothing"));
    EXPECT_TRUE(Reports(report, "Textures/copy.png.meta: GUID aa01 is declared already"));
    EXPECT_TRUE(Reports(report, "Textures/gone.png.meta: its asset 'Textures/gone.png' does not exist"));
    EXPECT_TRUE(Reports(report, "Textures/odd.png.meta: no \"guid\" string"));
    EXPECT_TRUE(Reports(report, "Data/Torn.json: malformed JSON"));
    // One problem for each of the five faults: a fault reported twice, or a complaint about the
    // good aa01 link, fails here.
    EXPECT_EQ(report.problems.size(), 5u);
    EXPECT_EQ(report.entries.size(), 1u);  // the link that resolves is still listed
}

TEST(GameContent, EveryAssetLinkResolvesAndTheShippedGuidTableIsCurrent) {
    const std::string root = std::string(GAME_SOURCE_DIR) + "/content";
    const auto report = GuidTable::Build(root);
    // ADD_FAILURE does not stop the test, so one run lists every broken link.
    for (const auto& problem : report.problems) ADD_FAILURE() << problem;
    // Compares the whole text, so a change in order or spacing alone also counts as out of date.
    EXPECT_EQ(Files::ReadAllText(GuidTable::FilePath(root)), report.Text())
        << "run the build (game_guids) to refresh content/StreamingAssets/guids";
}

}  // namespace
