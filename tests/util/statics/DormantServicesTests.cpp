/*
 * Exercises a JSON file store, helpers for nested maps, a resource cache and a component that
 * instantiates the contents of a folder. The fixture points the global data path at a temporary
 * folder before each test and puts the old path back afterwards, so the store reads and writes
 * there. The tests share that setup but no objects: each builds its own in the fixture's world.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/content/TextAsset.h"
#include "engine/core/base/Log.h"
#include "engine/platform/files/Files.h"
#include "engine/scene/Scene.h"
#include "tests/support/World.h"
#include "util/Quindle/Files.h"
#include "util/Quindle/Instantiator.h"
#include "util/Quindle/JsonHelper.h"
#include "util/Quindle/ResourcesLoader.h"

using namespace Quindle;
using engine::scene::SceneObject;

namespace {

struct DormantFixture : ::testing::Test {
    // The old path is read in the initializer list, before the body replaces it. The folder member
    // is declared first, so its value is ready by then.
    DormantFixture() : previous(engine::platform::Files::PersistentDataPath()) {
        engine::platform::Files::SetPersistentDataPath(folder);
    }
    ~DormantFixture() override {
        engine::platform::Files::SetPersistentDataPath(previous);
        // The process id keeps parallel runs apart, but tests within one process share the folder
        // name, so a file left behind would be seen by the next test.
        std::filesystem::remove_all(folder);
    }
    std::string folder =
        (std::filesystem::temp_directory_path() / ("util_files_test_" + std::to_string(::getpid()))).string();
    std::string previous;
    engine::testing::World world;
    engine::CaptureLog log;
};

TEST_F(DormantFixture, TheFileStoreKeepsMapsAsJson) {
    SceneObject& object = SceneObject::Create("Store");
    object.SetActive(false);
    Files& files = object.AddComponent<Files>();
    FileSettings profile;
    profile.path = "profile.json";
    profile.type = FileType::Profile;
    // Set before the object wakes. Profile is the one type configured, which is what makes the
    // Debug request below fail.
    files.settings = {profile};
    object.SetActive(true);

    EXPECT_FALSE(files.Exists(FileType::Profile));
    // A configured type whose file is absent gives an empty map, not null, so it can be
    // dereferenced; a type with no settings gives null.
    EXPECT_TRUE(files.GetFromFile(FileType::Profile)->empty());
    EXPECT_TRUE(log->Contains("' is not found!"));
    files.PutIntoFile(FileType::Profile, {{"coins", std::int64_t{5}}, {"name", std::string("Ann")}});
    EXPECT_TRUE(files.Exists(FileType::Profile));
    EXPECT_EQ(JsonHelper::GetString(*files.GetFromFile(FileType::Profile)), "coins: 5; name: Ann; ");

    EXPECT_EQ(files.GetFromFile(FileType::Debug), nullptr);
    EXPECT_TRUE(log->Contains("File 'Debug' does not exist!"));
    // Written behind the store's back, so the next read meets broken JSON. The store logs it and
    // returns the last good map.
    ASSERT_TRUE(engine::platform::Files::WriteAllText(files.BasePath() + "/profile.json", "{broken"));
    EXPECT_EQ(JsonHelper::GetString(*files.GetFromFile(FileType::Profile)), "coins: 5; name: Ann; ");  // kept
    EXPECT_TRUE(log->Contains("is not a JSON object"));
    EXPECT_EQ(SceneletBase::Files(), &files);
}

TEST_F(DormantFixture, NestedMapsAreWalkedByKeys) {
    const ObjectMap inner{{"leaf", std::any()}};
    const ObjectMap outer{{"a", inner}};
    EXPECT_EQ(JsonHelper::GetString(*JsonHelper::GetByKeys(&outer, {"a"})), "leaf: NULL; ");
    // When b is missing, the walk returns the deepest map it reached, the one under a. The
    // comparison is by address, so the result points into outer and must not outlive it.
    EXPECT_EQ(JsonHelper::GetByKeys(&outer, {"a", "b"}), std::any_cast<ObjectMap>(&outer.at("a")));
    EXPECT_TRUE(log->Contains("Key not found: 'a -> b -> '"));
    // Each entry ends with "; ", nested ones too: the inner map gives "leaf: NULL; " and the outer
    // entry adds its own "; ".
    EXPECT_EQ(JsonHelper::GetString(outer), "a: leaf: NULL; ; ");
}

TEST_F(DormantFixture, ResourcesAreCachedAndInstantiatedByFolder) {
    ResourcesLoader& loader = SceneObject::Create("Loader").AddComponent<ResourcesLoader>();
    auto note = loader.Load<engine::content::TextAsset>("Tests/Util/Note");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(loader.Load<engine::content::TextAsset>("Tests/Util/Note"), note);
    EXPECT_EQ(loader.Load<engine::content::TextAsset>("Tests/Util/Absent"), nullptr);
    // Two loads of Note share one entry, and the failed load of Absent leaves none.
    EXPECT_EQ(loader.CachedCount(), 1u);
    loader.UnloadAll();
    EXPECT_EQ(loader.CachedCount(), 0u);

    SceneObject::Create("Trophy");  // already there: skipped
    SceneObject& host = SceneObject::Create("Host");
    Instantiator& instantiator = Instantiator::Create(host, "Tests/Util");
    // The folder is instantiated during the step, so the list is checked after it.
    world.Step(1);
    // Localization, Note (not a template) and Trophy, in name order.
    ASSERT_EQ(instantiator.Instantiated.size(), 3u);
    ASSERT_TRUE(instantiator.Instantiated[0]);
    EXPECT_EQ(instantiator.Instantiated[0]->Name(), "Localization(Clone)");
    EXPECT_EQ(instantiator.Instantiated[0]->GetTransform().Parent(), &host.GetTransform());
    // Skipped entries keep a null slot, so positions follow the folder's name order and callers
    // must test each slot before use.
    EXPECT_FALSE(instantiator.Instantiated[1]);
    EXPECT_FALSE(instantiator.Instantiated[2]);
    EXPECT_EQ(instantiator.Description(), "[Instantiator] Host");
}

}  // namespace
