// Asynchronous loads and streaming reads always complete, in the frame loop, owner-bound; paths.
#include <gtest/gtest.h>

#include "ContentTestTypes.h"
#include "engine/content/StreamingAssets.h"
#include "engine/content/TextAsset.h"
#include "engine/platform/files/Files.h"

namespace contenttest {
namespace {

// A path with no asset and an asset of another type both complete with null, so a caller must test
// the asset and not only IsDone.
TEST(ContentAsync, CompletesInTheNextFrameWithTheAssetOrNull) {
    ContentWorld w;
    auto good = ContentManager::LoadAsync<PumpData>("Tests/Data/Data_Pump");
    auto missing = ContentManager::LoadAsync<PumpData>("Tests/Data/Nothing");
    auto wrong = ContentManager::LoadAsync<SceneObject>("Tests/Data/Data_Pump");
    std::vector<std::string> completed;
    good->OnCompleted(Owner::Global(), [&](const std::shared_ptr<PumpData>& d) { completed.push_back(d->title); });
    missing->OnCompleted(Owner::Global(),
                         [&](const std::shared_ptr<PumpData>& d) { completed.push_back(d ? "?" : "null"); });
    EXPECT_FALSE(good->IsDone()) << "never inside the call";
    w.world.Step();
    EXPECT_TRUE(good->IsDone() && missing->IsDone() && wrong->IsDone());
    // Comparing shared pointers compares addresses: the asynchronous load and the plain one must
    // hand out the same object, not two equal copies.
    EXPECT_EQ(good->Asset(), ContentManager::Load<PumpData>("Tests/Data/Data_Pump"));
    EXPECT_EQ(missing->Asset(), nullptr);
    EXPECT_EQ(wrong->Asset(), nullptr);
    // Callbacks ran in the order the loads were asked for. The load of the wrong type had no
    // subscriber, hence two entries.
    EXPECT_EQ(completed, (std::vector<std::string>{"Big pump", "null"}));
    // A late subscriber runs at once.
    int late = 0;
    good->OnCompleted(Owner::Global(), [&](const std::shared_ptr<PumpData>&) { ++late; });
    EXPECT_EQ(late, 1);
}

// What counts is whether the owner is alive when the load completes, not when the callback was
// added.
TEST(ContentAsync, CallbacksOfADeadOwnerAreSkipped) {
    ContentWorld w;
    auto op = ContentManager::LoadAsync<TextAsset>("Tests/Text/Note");
    SceneObject& listener = w.world.Runtime().CreateObject("Listener");
    int calls = 0;
    op->OnCompleted(listener.GetOwner(), [&](const std::shared_ptr<TextAsset>&) { ++calls; });
    w.world.Runtime().Destroy(&listener);
    w.world.Step();  // the sweep at the end of this frame comes after the completion
    EXPECT_EQ(calls, 1);

    auto second = ContentManager::LoadAsync<TextAsset>("Tests/Text/Note");
    SceneObject& gone = w.world.Runtime().CreateObject("Gone");
    second->OnCompleted(gone.GetOwner(), [&](const std::shared_ptr<TextAsset>&) { ++calls; });
    // Unlike Destroy above, this ends the owner before the frame runs. The load itself still
    // completes; only the callback is dropped, so the count stays at 1.
    w.world.Runtime().DestroyImmediate(&gone);
    w.world.Step();
    EXPECT_TRUE(second->IsDone());
    EXPECT_EQ(calls, 1);
}

// The operation and the counter are declared outside the block because they must outlive the
// world, whose end at the closing brace settles the load. It ends as done with a null asset and
// without a callback, so code polling IsDone does not wait forever.
TEST(ContentAsync, PendingWorkIsAbandonedDoneWhenTheRunEnds) {
    std::shared_ptr<LoadOperation<TextAsset>> op;
    int calls = 0;
    {
        ContentWorld w;
        op = ContentManager::LoadAsync<TextAsset>("Tests/Text/Note");
        op->OnCompleted(Owner::Global(), [&](const std::shared_ptr<TextAsset>&) { ++calls; });
    }
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(op->Asset(), nullptr);
    EXPECT_EQ(calls, 0);
}

TEST(ContentStreaming, RootAsPathAndUrlAndReadsSyncAndAsync) {
    ContentWorld w;
    EXPECT_EQ(StreamingAssets::Path(), RepoContent() + "/StreamingAssets");
    EXPECT_EQ(StreamingAssets::Url(), "file://" + RepoContent() + "/StreamingAssets");
    EXPECT_EQ(StreamingAssets::ReadText("Tests/hello.txt").value_or(""), "streamed text");
    // "streamed text" is 8 + 1 + 4 = 13 bytes, so the file must not gain a trailing newline.
    EXPECT_EQ(StreamingAssets::ReadBytes("Tests/hello.txt").value_or(std::vector<uint8_t>{}).size(), 13u);
    EXPECT_FALSE(StreamingAssets::ReadText("Tests/none.txt"));
    EXPECT_FALSE(StreamingAssets::ReadText("../Tests/Text/Note.txt")) << "outside the folder";
    EXPECT_TRUE(w.log->Contains("is not a path below the folder"));

    auto text = StreamingAssets::ReadTextAsync("Tests/hello.txt");
    auto bytes = StreamingAssets::ReadBytesAsync("Tests/none.txt");
    EXPECT_FALSE(text->IsDone());
    w.world.Step();
    ASSERT_TRUE(text->IsDone() && bytes->IsDone());
    EXPECT_EQ(text->Result().value_or(""), "streamed text");
    // A failed read completes as well, with an empty result in place of bytes.
    EXPECT_FALSE(bytes->Result().has_value());
}

TEST(ContentPaths, ResourcePathRules) {
    // The resource path is what follows the first Resources folder, less the file's extension. A
    // dot in a folder name, as in v1.2, is kept, and a later Resources folder stays part of the
    // path. A path without such a folder gives an empty string.
    const std::pair<const char*, const char*> fromProject[] = {
        {"Assets/Resources/Textures/Icons/coin.png", "Textures/Icons/coin"},
        {"Assets/Game/Resources/Data/Resources/Data_Hub.asset", "Data/Resources/Data_Hub"},  // the first marker
        {"Assets/Resources/Blueprints/Pump", "Blueprints/Pump"},
        {"Assets/Resources/Data/v1.2/Data_Levels.asset", "Data/v1.2/Data_Levels"},
        {"Assets/StreamingAssets/guids", ""},
    };
    for (const auto& [project, resource] : fromProject)
        EXPECT_EQ(ContentPaths::ResourcePathFromProjectPath(project), resource) << project;

    // Valid paths are relative, use forward slashes and name something at the end. Empty paths,
    // "." and ".." segments, a leading or trailing slash, backslashes and drive letters are all
    // refused.
    const std::pair<const char*, bool> valid[] = {
        {"Blueprints/Gui/Screens/Gui_Screens_Main", true},
        {"UiSoundSettings", true},
        {"", false},
        {"../secret", false},
        {"a/../b", false},
        {"/abs", false},
        {"a\\b", false},
        {"a/./b", false},
        {"C:/x", false},
        {"trailing/", false},
    };
    for (const auto& [path, ok] : valid) EXPECT_EQ(ContentPaths::IsValidResourcePath(path), ok) << path;

    EXPECT_EQ(ContentPaths::FileUrl("/data/x"), "file:///data/x");
    EXPECT_EQ(ContentPaths::FileUrl("file:///data/x"), "file:///data/x");
    EXPECT_EQ(ContentPaths::PersistentDataPath(), platform::Files::PersistentDataPath());
}

}  // namespace
}  // namespace contenttest
