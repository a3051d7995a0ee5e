// The small world template under content/Tests/Builder (two locations, the second locked, three item
// groups, two decor objects) set up as the builder service does, then its locked location opened; and
// the check that world and data agree.
#include "WorldFixture.h"
#include "builder/Decor/BuilderFreeLookTarget.h"
#include "builder/Decor/CustomDecorItem.h"
#include "builder/Decor/DecorItem.h"
#include "builder/Decor/DecorObject.h"
#include "builder/ItemGroups/CustomItemGroup.h"
#include "builder/ItemGroups/ItemGroup.h"
#include "builder/Session/BuilderWorldTypes.h"
#include "builder/World/BuilderController.h"
#include "builder/World/LocationController.h"
#include "builder/World/LocationLockVisual.h"
#include "engine/content/ContentCheck.h"
#include "engine/content/ContentManager.h"
#include "engine/render/Camera.h"
#include "engine/scene/Instantiate.h"

namespace buildertest {
namespace {

using engine::platform::Preferences;

// Loads a world from content on disk and checks it together with the unlock and decor services,
// where the other decor tests build their objects in code. Preferences that should affect the
// world must be stored before CreateWorld, which reads the unlocked variants while it runs.
class FixtureWorldTest : public BuilderScene {
protected:
    void SetUp() override {
        BuilderScene::SetUp();
        // Registration comes before any load, because the world template holds components of these
        // types. The root is then moved to the fixture's folder, so the name "World" is found
        // there.
        BuilderWorldTypes::Register();
        engine::content::ContentPaths::SetRoot(FixtureRoot());
    }
    static std::string FixtureRoot() { return std::string(GAME_SOURCE_DIR) + "/content/Tests/Builder"; }

    // What the builder service does when it creates the world.
    BuilderController& CreateWorld() {
        const auto blueprint = engine::content::ContentManager::Load<SceneObject>("World");
        EXPECT_NE(blueprint, nullptr) << LogText();
        auto& gameRoot = SceneObject::Create("GameRoot");
        auto& world = engine::scene::Instantiate(blueprint.get(), &gameRoot.GetTransform());
        auto* controller = world.GetComponent<BuilderController>();
        for (const std::string& id : BuilderData::Instance()->LocationIds()) {
            LocationController* location = controller->FindLocationController(id);
            location->InitializeLockedState(!service->unlock->IsLocationUnlocked(id));
            // The location does not know the unlock service; it asks this callback which variant
            // to show for each item.
            location->ShowUnlockedItemsImmediately(
                [this](const std::string& itemId) { return service->unlock->GetUnlockedVariantId(itemId); });
        }
        return *controller;
    }
    // Paths are child names joined by slashes and start below the world's root, so the root's own
    // name is not part of them.
    static SceneObject& At(BuilderController& world, std::string_view path) {
        SceneObject* found = world.GetSceneObject().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
};

// Two separate checks: the first goes over the content files, the second compares the loaded
// template with BuilderData. The template is not instantiated for this.
TEST_F(FixtureWorldTest, TheFixturePassesTheContentCheckAndAgreesWithItsData) {
    const auto report = engine::content::ContentCheck::Run(FixtureRoot());
    EXPECT_TRUE(report.IsClean()) << report.ToString();
    // One world, one data file, one effect, one mesh, ten materials and one caption make 15.
    // Adding or removing a fixture file means changing this number.
    EXPECT_EQ(report.filesChecked, 15u);  // the world, its data and effect, a mesh, ten materials, the caption
    const auto blueprint = engine::content::ContentManager::Load<SceneObject>("World");
    ASSERT_NE(blueprint, nullptr) << LogText();
    const auto problems = blueprint->GetComponent<BuilderController>()->FindAuthoringProblems(*BuilderData::Instance());
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

// Follows one location through its whole unlock: the locked look, the start of the drop-in, and
// the state one second later. The decor service listens from the beginning, so that the finish
// event can update the swing.
TEST_F(FixtureWorldTest, LockedYardThenOpenedByItsDropIn) {
    service->decor->StartListeningSubscriptionRequests();
    // Makes red the built variant of the house. The tree gets no such flag, so its Oak stays
    // hidden below.
    Preferences::SetInt("builder_item_unlocked_house_red", 1);
    BuilderController& world = CreateWorld();
    EXPECT_EQ(BuilderController::Instance(), &world);

    // The locked yard: bare terrain, the icon, its initial root hidden; the built house shown.
    EXPECT_TRUE(At(world, "Yard/Terrain").ActiveSelf());
    EXPECT_FALSE(At(world, "Yard/Grass").ActiveSelf());
    EXPECT_TRUE(At(world, "Yard/Icon").ActiveSelf());
    EXPECT_FALSE(At(world, "Yard/Garden_initial").ActiveSelf());
    EXPECT_TRUE(At(world, "Home/Houses_initial/House/House_Red").ActiveSelf());
    EXPECT_FALSE(At(world, "Home/Houses_initial/House/House_Blue_ads").ActiveSelf());
    EXPECT_TRUE(At(world, "Home/Houses_initial/House/Path").ActiveSelf());
    EXPECT_FALSE(At(world, "Home/Houses_initial/House/Zero/Ruin").ActiveSelf());
    EXPECT_FALSE(At(world, "Home/Houses_initial/Tree/Oak").ActiveSelf());
    EXPECT_EQ(At(world, "Home/Houses_initial/House").GetComponent<ItemGroup>()->GetUnlockType(1),
              ItemUnlockType::RewardedVideo);

    auto* bench = At(world, "Home/Decor/Bench").GetComponent<DecorObject>();
    auto* swing = At(world, "Yard/Decor/Swing").GetComponent<DecorObject>();
    // Both objects are listed, but only the bench counts as workable, since the swing's location
    // is still locked. That is why the list holds 2 and the count is 1.
    EXPECT_EQ(bench->Status(), DecorObjectStatus::Incomplete);
    EXPECT_EQ(swing->Status(), DecorObjectStatus::Locked);
    ASSERT_NE(swing->Target(), nullptr);
    // The anchor must be the transform inside this instance of the world. A reference still
    // pointing into the template would fail here.
    EXPECT_EQ(swing->Target()->Anchor().Get(), &At(world, "Yard/Decor/Swing/SwingAnchor").GetTransform());
    EXPECT_EQ(service->decor->DecorObjects().size(), 2u);
    EXPECT_EQ(service->decor->GetQuantityUnlockedObjects(), 1);

    // Opening it, as the location step does: the fly-off and the drop-in.
    LocationController* yard = world.FindLocationController("yard");
    // The unlock is stored before the visual starts, so the location already counts as open when
    // the animation's finish event arrives.
    service->unlock->UnlockLocation("yard");
    Events().StartUnlockLocationVisual("yard");
    yard->GetLockVisual()->UnlockAnimated();
    EXPECT_TRUE(At(world, "Yard/Garden_initial").ActiveSelf());
    // The garden root is switched on at once, but the well starts 20 units up. It has to be back
    // at 0 after the one second run below.
    EXPECT_FLOAT_EQ(At(world, "Yard/Garden_initial/Well").GetTransform().LocalPosition().y, 20.f);
    std::vector<std::string> finished;
    // Added before the clock runs, so it catches the finish. Comparing the whole list also proves
    // that the event came exactly once.
    Events().LocationVisualUnlockFinished.Add(engine::Owner::Global(),
                                              [&](const std::string& id) { finished.push_back(id); });
    Run(1.0);
    EXPECT_EQ(finished, (std::vector<std::string>{"yard"}));
    EXPECT_FLOAT_EQ(At(world, "Yard/Garden_initial/Well").GetTransform().LocalPosition().y, 0.f);
    EXPECT_FALSE(At(world, "Yard/Terrain").ActiveSelf());
    EXPECT_TRUE(At(world, "Yard/Grass").ActiveSelf());
    EXPECT_FALSE(At(world, "Yard/Icon").ActiveSelf());
    // The effect is an instance made during the unlock, found under the yard by its "(Clone)"
    // name.
    EXPECT_NE(world.GetSceneObject().Find("Yard/UnlockFx(Clone)"), nullptr);
    // Finishing the visual moves the swing from Locked to Incomplete, which raises the count of
    // workable objects from 1 to 2.
    EXPECT_EQ(swing->Status(), DecorObjectStatus::Incomplete);
    EXPECT_EQ(service->decor->GetQuantityUnlockedObjects(), 2);
    EXPECT_EQ(At(world, "Shakes_root/Camera").GetComponent<engine::render::Camera>(), world.BuilderCamera());
}

TEST_F(FixtureWorldTest, DisagreementsBetweenWorldAndDataAreReportedAndLogged) {
    // The world is built while inactive, so the problems can first be asked for directly.
    // Switching it on further down is what makes the controller log them.
    auto& root = SceneObject::Create("BadWorld");
    root.SetActive(false);
    auto& home = root.CreateChild("Home").AddComponent<LocationController>();
    home.locationId = "home";
    // Only the home is built, with a group the data does not know and one it does. That leaves
    // tree, well and the yard missing from the world.
    home.GetSceneObject().CreateChild("Ghost").AddComponent<ItemGroup>().itemId = "ghost";
    home.GetSceneObject().CreateChild("House").AddComponent<ItemGroup>().itemId = "house";
    auto& decor = home.GetSceneObject().CreateChild("Decor");
    home.decorRoot = &decor.GetTransform();
    decor.CreateChild("Lamp").AddComponent<DecorItem>();
    // "Lamp" and "LAMP" clash because item flags are stored in lower case: both would use
    // "home_decor_lamp". The second one sits a level deeper, under Stool, so the search has to go
    // below direct children.
    decor.CreateChild("Stool").CreateChild("LAMP").AddComponent<DecorItem>();
    auto& controller = root.AddComponent<BuilderController>();

    const auto problems = controller.FindAuthoringProblems(*BuilderData::Instance());
    const std::string text = ::testing::PrintToString(problems);
    for (const char* expected :
         {"item group 'ghost' is not an item of BuilderData", "item 'tree' of BuilderData has no item group",
          "item 'well' of BuilderData has no item group", "location 'yard' of BuilderData is not in the world",
          "location 'home' holds two decor items named 'LAMP'"})
        EXPECT_NE(text.find(expected), std::string::npos) << "missing: " << expected << "\n" << text;
    // One unknown group, two items without a group, one missing location and one name clash make
    // five. The exact count also shows that the valid house group raises no complaint.
    EXPECT_EQ(problems.size(), 5u) << text;

    root.SetActive(true);
    EXPECT_NE(LogText().find("Builder world 'BadWorld': item group 'ghost'"), std::string::npos) << LogText();
    // A group the data does not know is skipped with a log line and must not throw while the
    // home's items are shown.
    EXPECT_NO_THROW(home.ShowUnlockedItemsImmediately(
        [this](const std::string& itemId) { return service->unlock->GetUnlockedVariantId(itemId); }));
    EXPECT_NE(LogText().find("item group 'ghost' is not in BuilderData; it is skipped"), std::string::npos);
}

}  // namespace
}  // namespace buildertest
