/*
 * Tests how an asset link goes from a GUID or project path to a loaded object, together with the
 * path helpers, the GUID table, the text loaders and the asset queue beneath it. A link looks its
 * GUID up in the table, derives a resource or streaming path from the project path found, and
 * loads at once or over later frames. The fixtures redirect the streaming folder, which is where
 * the table is read from, so each can supply its own. Asynchronous results arrive only while the
 * world is stepped.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/Loaders.h"
#include "engine/content/TextAsset.h"
#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"
#include "engine/platform/files/Files.h"
#include "engine/scene/Scene.h"
#include "foundation/Json/Json.h"
#include "tests/support/World.h"
#include "util/Assets/AssetLink.h"
#include "util/Assets/AssetQueue.h"
#include "util/Assets/GUIDMapper.h"
#include "util/Assets/PathUtils.h"

using namespace Modules::General::HelperClasses;
using engine::platform::Files;

namespace {

const std::string kFixture = std::string(GAME_SOURCE_DIR) + "/content/StreamingAssets/Tests/Util";
// These three have to match entries of the table in the fixture folder, whose count a test below
// expects to be 3.
constexpr const char* kTrophyGuid = "0f3c2a9d41b84e6f9a7d5c1e2b3a4f50";
constexpr const char* kNoteGuid = "7e1d9b0c5a2f4c3e8d6b1a0f9e8d7c61";
constexpr const char* kSampleGuid = "a4b5c6d7e8f90123456789abcdef0123";

// A fresh world whose streaming assets are the given folder; the table is read again, by the
// game's JSON reader as in the game.
struct StreamingFixture : ::testing::Test {
    // The old path is saved in the initializer list, before the body replaces it. The setting is
    // shared by the process, so the destructor puts it back.
    explicit StreamingFixture(std::string root = kFixture) : previous(Files::StreamingAssetsPath()) {
        Files::SetStreamingAssetsPath(std::move(root));
        GUIDMapper::SetTableReader(&Ondrel::Json::ReadGuidTable);
    }
    ~StreamingFixture() override { Files::SetStreamingAssetsPath(previous); }
    engine::CaptureLog quiet;  // the links log every path they work out
    std::string previous;
    engine::testing::World world;
};

using GuidFixture = StreamingFixture;

TEST(PathUtils, EdgeRowsOfThePathHelpers) {
    struct Row {
        // The helpers tested by table share one signature, so a plain function pointer is enough
        // to pick one per row.
        std::string (*fn)(std::string_view);
        std::string input, expected;
    } rows[] = {
        {&PathUtils::RemovePathExtension, "a.b.c", "a.b"},
        {&PathUtils::RemovePathExtension, "abc", ""},
        {&PathUtils::RemovePathExtension, ".x", ""},
        {&PathUtils::RemovePathExtension, "abc.", ""},
        {&PathUtils::RemovePathExtension, "", ""},
        {&PathUtils::RemoveLastPathComponent, "/data/app/assets", "/data/app"},
        {&PathUtils::RemoveLastPathComponent, "assets", ""},
        {&PathUtils::RemoveLastPathComponent, "/assets", ""},
        {&PathUtils::ValidatePathSeparators, "a//b\\c/", "a/b/c"},
        {&PathUtils::ValidatePathSeparators, "/lead", "lead"},
        {&PathUtils::AppendWwwFilePrefix, "/x/y", "file:///x/y"},
        {&PathUtils::AppendWwwFilePrefix, "file:///x/y", "file:///x/y"},
        {&PathUtils::AppendWwwJarPrefix, "file:///x", "jar:file:///x"},
        {&PathUtils::AppendWwwJarPrefix, "jar:file:///x", "jar:file:///x"},
        {&PathUtils::ShellString, "a b", "\"a b\""},
    };
    // RemovePathExtension cuts at the last dot, so "a.b.c" gives "a.b", but a name with no dot, or
    // with one only at its start or end, gives an empty string. ValidatePathSeparators also drops
    // a leading slash, so an absolute path comes back relative. The prefix helpers add nothing
    // when the prefix is already there.
    for (const Row& row : rows) EXPECT_EQ(row.fn(row.input), row.expected) << row.input;

    EXPECT_EQ(PathUtils::AppendPathComponent("root", "file"), "root/file");
    EXPECT_EQ(PathUtils::AppendPathComponent("root/", "file"), "root/file");
    // An absolute second part replaces the first. With an empty first part no slash is added, as
    // that would turn a relative name into an absolute path.
    EXPECT_EQ(PathUtils::AppendPathComponent("root", "/abs"), "/abs");
    EXPECT_EQ(PathUtils::AppendPathComponent("", "file"), "file");
    EXPECT_EQ(PathUtils::AppendPathExtension("icon", "png"), "icon.png");
    // The pattern is compared with the end of the path, whole folder by whole folder. An empty
    // pattern matches, while "a/c" does not, because the two are not neighbours in the path.
    EXPECT_TRUE(PathUtils::IsDirectoryInDirectoriesPattern("/a/b/c", "b/c"));
    EXPECT_TRUE(PathUtils::IsDirectoryInDirectoriesPattern("/a/b/c", ""));
    EXPECT_FALSE(PathUtils::IsDirectoryInDirectoriesPattern("/a/b/c", "a/c"));
    EXPECT_FALSE(PathUtils::IsDirectoryInDirectoriesPattern("c", "b/c"));  // no parent to compare
}

TEST_F(GuidFixture, ProjectPathsGiveResourceAndStreamingPaths) {
    engine::CaptureLog log;
    struct Row {
        // What follows the marker folder decides the result: after "Resources/" the rest without
        // its extension is the resource path, after "StreamingAssets/" the rest is joined to the
        // streaming folder. Without a marker even the name stays empty.
        std::string fullPath, resourcePath, name, streamingPath;
    } rows[] = {
        {"Assets/Game/Resources/Textures/Trophy.png", "Textures/Trophy", "Trophy", ""},
        {"Assets/Resources/A/Resources/b.png", "A/Resources/b", "b", ""},  // the first marker wins
        {"Assets/StreamingAssets/audio/theme.ogg", "", "theme", kFixture + "/audio/theme.ogg"},
        {"Assets/Other/readme", "", "", ""},
    };
    for (const Row& row : rows) {
        AssetLink link(row.fullPath);
        EXPECT_EQ(link.ResourcePath(), row.resourcePath) << row.fullPath;
        EXPECT_EQ(link.Name(), row.name) << row.fullPath;
        EXPECT_EQ(link.StreamingAssetPath(), row.streamingPath) << row.fullPath;
        // The two flags follow from the paths: a link is a resource or a streaming asset exactly
        // when the matching path is not empty.
        EXPECT_EQ(link.IsResource(), !row.resourcePath.empty());
        EXPECT_EQ(link.IsStreamingAsset(), !row.streamingPath.empty());
    }
    AssetLink theme("Assets/StreamingAssets/audio/theme.ogg");
    EXPECT_EQ(theme.CachedWWWStreamingAssetPath(), "jar:file://" + kFixture + "/audio/theme.ogg");
    EXPECT_TRUE(log->Contains("Full path - Assets/Game/Resources/Textures/Trophy.png"));
    // The position of "Resources" in the first row's path: "Assets/Game/" is 12 characters long.
    EXPECT_TRUE(log->Contains("Start index - 12"));
}

TEST_F(GuidFixture, LoadsATemplateAndATextThroughTheirGuids) {
    engine::CaptureLog log;
    AssetLink trophy;
    // Setting the GUID is enough; the table supplies the project path, from which the resource
    // path is then cut.
    trophy.SetAssetGUID(kTrophyGuid);
    EXPECT_EQ(trophy.FullPath(), "Assets/Game/Resources/Tests/Util/Trophy.json");
    EXPECT_EQ(trophy.ResourcePath(), "Tests/Util/Trophy");
    ASSERT_NE(trophy.GetTemplate(), nullptr);
    engine::scene::SceneObject* copy = trophy.GetInstance();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Trophy(Clone)");
    // A template stays with the content cache, but the link lets go of it.
    EXPECT_FALSE(trophy.Unload());
    EXPECT_FALSE(trophy.IsLoaded());
    EXPECT_FALSE(trophy.Unload());

    AssetLink note;
    note.SetAssetGUID(kNoteGuid);
    auto text = note.GetAsset<engine::content::TextAsset>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text(), "A note reached through its GUID.\n");
    // True for the text, whereas the template above gave false. Both links end up not loaded, so
    // the return value does not tell the state of the link; IsLoaded does.
    EXPECT_TRUE(note.Unload());
    EXPECT_FALSE(note.IsLoaded());
}

TEST_F(GuidFixture, AsynchronousLoadsCallBackOnlyWhenALoadRan) {
    AssetLink note;
    note.SetAssetGUID(kNoteGuid);
    // Shared by all three callbacks, so the running total shows which of the calls answered.
    int calls = 0;
    engine::ObjectPtr got;
    note.GetAssetAsync([&](const engine::ObjectPtr& asset) {
        ++calls;
        got = asset;
    });
    EXPECT_EQ(calls, 0);  // completes in the frame loop
    world.Step(1);
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(got);
    note.LoadAsync([&] { ++calls; });  // already loaded: nothing to do, no call
    world.Step(2);
    EXPECT_EQ(calls, 1);
    note.GetAssetAsync([&](const engine::ObjectPtr& asset) {
        ++calls;
        EXPECT_EQ(asset, got);
    });
    // Checked with no step in between, which proves that the callback ran inside the call.
    EXPECT_EQ(calls, 2) << "the getter answers a loaded link at once";

    // A GUID absent from the table names nothing to load: the asynchronous getters never call back.
    AssetLink missing;
    missing.SetAssetGUID("no-such-guid");
    bool heard = false;
    missing.LoadAsync([&] { heard = true; });
    missing.GetAssetAsync([&](const engine::ObjectPtr&) { heard = true; });
    missing.GetInstanceAsync([&](engine::scene::SceneObject*) { heard = true; });
    missing.GetWWWAsync([&](const std::shared_ptr<engine::platform::WebRequest>&) { heard = true; });
    // Three frames, more than the single frame the load above needed, so a late callback would
    // have been seen.
    world.Step(3);
    EXPECT_FALSE(heard);
    EXPECT_EQ(missing.FullPath(), "");
    EXPECT_FALSE(missing.IsAssetExists());
}

TEST_F(GuidFixture, StreamingFilesAreReadThroughWebRequests) {
    AssetLink sample;
    sample.SetAssetGUID(kSampleGuid);
    std::shared_ptr<engine::platform::WebRequest> got;
    bool heard = false;
    sample.GetWWWAsync([&](const std::shared_ptr<engine::platform::WebRequest>& request) {
        heard = true;
        got = request;
    });
    // A web request may take several frames. The loop stops as soon as the callback is heard and
    // gives up after 20, so a lost callback fails the test instead of hanging it.
    for (int i = 0; i < 20 && !heard; ++i) world.Step(1);
    ASSERT_TRUE(heard);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->Text(), "streamed text");
    EXPECT_TRUE(sample.Unload());

    AssetLink absent("Assets/StreamingAssets/absent.txt");
    // The flag is lowered for the second request, while got still holds the first one. The null
    // seen afterwards must therefore have been passed by the callback.
    heard = false;
    absent.GetWWWAsync([&](const std::shared_ptr<engine::platform::WebRequest>& request) {
        heard = true;
        got = request;
    });
    for (int i = 0; i < 20 && !heard; ++i) world.Step(1);
    EXPECT_TRUE(heard);
    EXPECT_EQ(got, nullptr);  // a failed read is dropped
    EXPECT_FALSE(absent.IsLoaded());
}

TEST_F(GuidFixture, CallbacksOfADestroyedLinkOrOwnerAreDropped) {
    int calls = 0;
    {
        // The link goes out of scope while its load is pending, which has to cancel the callback.
        AssetLink note;
        note.SetAssetGUID(kNoteGuid);
        note.LoadAsync([&] { ++calls; });
    }
    engine::scene::SceneObject& holder = engine::scene::SceneObject::Create("Holder");
    AssetLink note;
    note.SetAssetGUID(kNoteGuid);
    // Here the link survives and the owner passed with the callback does not. The owner governs
    // only the callback, not the load.
    note.LoadAsync([&] { ++calls; }, holder.GetOwner());
    engine::scene::DestroyImmediate(&holder);
    world.Step(2);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(note.IsLoaded());  // the link itself still took the asset
}

TEST_F(GuidFixture, ALinkMadeFromAnAssetHasNoGuid) {
    engine::CaptureLog log;
    // An empty pointer picks the constructor that takes an asset, so the link has neither a GUID
    // nor a path. Both getters log the error under their own heading and still let the exception
    // out.
    AssetLink link{engine::ObjectPtr()};
    EXPECT_THROW(link.FullPath(), engine::ArgumentNullException);
    EXPECT_TRUE(log->Contains("Catch at FULL PATH with exception"));
    EXPECT_THROW(link.ResourcePath(), engine::ArgumentNullException);
    EXPECT_TRUE(log->Contains("Catch at RESOURCE PATH with exception"));
}

TEST_F(GuidFixture, TheTableIsReadBeforeTheFirstScene) {
    // Building the world does not read the table; loading a scene does.
    EXPECT_FALSE(GUIDMapper::IsParsed());
    world.Runtime().LoadScene();
    EXPECT_TRUE(GUIDMapper::IsParsed());
    EXPECT_EQ(GUIDMapper::Count(), 3u);
}

// Gives the streaming folder as a URL instead of a plain path, so the table has to be fetched
// through the URL route.
struct PackagedFixture : StreamingFixture {
    PackagedFixture() : StreamingFixture("file://" + kFixture) {}
};

TEST_F(PackagedFixture, APackagedTableIsReadThroughAFileUrl) {
    EXPECT_EQ(GUIDMapper::GUIDToAssetPath(std::string(kTrophyGuid)), "Assets/Game/Resources/Tests/Util/Trophy.json");
}

// Writes its own table files. The process id in the folder name keeps test runs going on at the
// same time apart.
struct BadTableFixture : StreamingFixture {
    BadTableFixture() : StreamingFixture(Folder()) {}
    ~BadTableFixture() override { std::filesystem::remove_all(Folder()); }
    // Static because it supplies the argument of the base constructor, when this object does not
    // exist yet.
    static std::string Folder() {
        return (std::filesystem::temp_directory_path() / ("util_guids_test_" + std::to_string(::getpid()))).string();
    }
};

TEST_F(BadTableFixture, TheTableIsReadByTheGamesJsonReader) {
    // The reader's own leniency holds: stray commas and text after the object are passed over. What
    // gives no table of paths leaves it empty with an error.
    struct Row {
        // A std::string instead of a character pointer, because one row contains a zero byte that
        // would otherwise end the text early.
        std::string content;  // empty: no file
        size_t count;
        const char* error;  // null: none logged
    } rows[] = {
        {"", 0, "GUIDMapper.Error can't find file"},
        {"{\"g1\": \"Assets/Resources/x.png\", \"g2\": \"b\",}", 2, nullptr},
        {"{\"g1\": \"Assets/Resources/x.png\",, \"g2\": \"b\"}", 2, nullptr},
        {"{\"g1\": \"Assets/Resources/x.png\"} trailing text", 1, nullptr},
        {"{\"g1\": \"Assets/Resources/x.png\"}" + std::string(1, '\0') + "garbage", 1, nullptr},
        {"\xEF\xBB\xBF{\"g1\": \"Assets/Resources/x.png\"}", 1, nullptr},
        {"{ not json", 0, "GUIDMapper.Error malformed file"},
        {"[\"a\"]", 0, "GUIDMapper.Error malformed file"},
        {"{\"g1\": \"Assets/Resources/x.png\", \"g2\": 5}", 0, "GUIDMapper.Error malformed file"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.content);
        // Removes the previous row's file, without which the row that has no file would read an
        // old one.
        std::filesystem::remove_all(Folder());
        if (!row.content.empty()) {
            ASSERT_TRUE(Files::WriteAllText(Folder() + "/guids", row.content));
        }
        // The table is kept once read, so it has to be forgotten for the new file to be looked at.
        GUIDMapper::Reset();
        engine::CaptureLog log;
        // A row that counts 0 gives no path even where g1 itself is well formed: in the last row
        // the number under g2 discards the whole table.
        EXPECT_EQ(GUIDMapper::GUIDToAssetPath(std::string("g1")), row.count ? "Assets/Resources/x.png" : "");
        EXPECT_EQ(GUIDMapper::Count(), row.count);
        if (row.error)
            EXPECT_TRUE(log->Contains(row.error)) << row.error;
        else
            EXPECT_EQ(log->Count(engine::LogLevel::Error), 0u);
        // A failed read is not retried.
        log->Clear();
        // The lookup is repeated after the log was cleared. No new error means that the failed
        // read was remembered.
        GUIDMapper::GUIDToAssetPath(std::string("g1"));
        EXPECT_EQ(log->Count(engine::LogLevel::Error), 0u);
    }
}

TEST(TextAssets, AByteOrderMarkIsNotPartOfTheText) {
    // Text files drop the mark when loaded; binary ones keep every byte.
    const std::vector<std::uint8_t> bytes{0xEF, 0xBB, 0xBF, '{', '}'};
    for (const char* ext : {"txt", "json", "csv", "bytes"}) {
        const auto& loaders = engine::content::Loaders::All();
        // Matched by extension and by type, since the extension alone need not single out the text
        // loader.
        auto loader = std::find_if(loaders.begin(), loaders.end(), [&](const auto& l) {
            return l.extension == ext && l.type == engine::TypeOf<engine::content::TextAsset>();
        });
        ASSERT_NE(loader, loaders.end()) << ext;
        const auto asset = loader->load(engine::content::LoadSource{"Tests/Note", "Note." + std::string(ext), bytes})
                               .As<engine::content::TextAsset>();
        ASSERT_NE(asset, nullptr);
        // The mark takes three of the five bytes, leaving 2 for the text formats, while "bytes"
        // keeps all 5.
        EXPECT_EQ(asset->Size(), std::string_view(ext) == "bytes" ? 5u : 2u) << ext;
    }
}

TEST(AssetQueue, HandsOutTheFirstAssetOnceLoaded) {
    EXPECT_THROW(AssetQueue(-1), engine::ArgumentOutOfRangeException);
    AssetQueue queue(2);
    // The path contains neither marker folder, so the link has nothing to load and stays unloaded.
    auto loaded = std::make_shared<AssetLink>("Assets/Other/none");
    queue.Enqueue(loaded);
    EXPECT_FALSE(queue.IsReady());
    // A front entry that is not loaded is left in place: the call returns null and the count stays
    // at 1.
    EXPECT_EQ(queue.Dequeue(), nullptr);
    EXPECT_EQ(queue.Count(), 1);
}

}  // namespace
