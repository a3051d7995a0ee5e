// The builder world: its directory of locations and items, the drop-in of a location's initial roots,
// and the lock visual of a locked location.
#include "WorldFixture.h"
#include "builder/Camera/CameraShakesContainer.h"
#include "builder/ItemGroups/ItemGroup.h"
#include "builder/World/BuilderController.h"
#include "builder/World/LocationController.h"
#include "builder/World/LocationLockVisual.h"
#include "engine/render/Camera.h"

namespace buildertest {
namespace {

using engine::Vector3;

// Reads the world's controller while waking, as the camera components do.
struct WakeProbe : engine::scene::Component {
    // The pointer is read once, at this moment, so a controller that registers later does not
    // change what the probe saw.
    void OnWake() override { seen = BuilderController::Instance(); }
    BuilderController* seen = nullptr;
};

// Lays out a world under an inactive root and starts it with Wake(). Locations, initial roots and
// items are placed before that call, because what is active at waking decides what takes part in a
// drop-in.
class WorldTest : public BuilderScene {
protected:
    void SetUp() override {
        BuilderScene::SetUp();
        WriteBuilderData(R"("locationIds": ["home", "yard"], "locationIdsUnlockedByDefault": ["home"])");
        worldRoot = &SceneObject::Create("World");
        // Switched off before any component is added. Location() fills in locationId only after
        // AddComponent, which would be too late if the component woke at once.
        worldRoot->SetActive(false);
        Events().LocationVisualUnlockFinished.Add(engine::Owner::Global(),
                                                  [this](const std::string& id) { finished.push_back(id); });
    }
    LocationController& Location(const std::string& id) {
        auto& location = worldRoot->CreateChild(id).AddComponent<LocationController>();
        location.locationId = id;
        return location;
    }
    // An initial root of `count` children at x = 0, 1, 2... and rest height 0, scale 2.
    SceneObject& Root(LocationController& location, const std::string& name, int count) {
        auto& root = location.GetSceneObject().CreateChild(name);
        for (int i = 0; i < count; ++i) {
            auto& child = root.CreateChild(name + "_" + std::to_string(i));
            child.GetTransform().SetLocalPosition({static_cast<float>(i), 0.f, 0.f});
            // A scale other than 1, so an animation that ended at 1 instead of the child's own
            // scale would be noticed.
            child.GetTransform().SetLocalScale({2.f, 2.f, 2.f});
        }
        return root;
    }
    // The controller is added last, while the root is still inactive, so one activation wakes it
    // together with everything laid out before.
    BuilderController& Wake() {
        auto& controller = worldRoot->AddComponent<BuilderController>();
        worldRoot->SetActive(true);
        return controller;
    }
    // The height is local to the root: 0 is rest and 20 is where a drop starts.
    static float Height(SceneObject& root, size_t child) { return root.Child(child).GetTransform().LocalPosition().y; }

    SceneObject* worldRoot = nullptr;
    std::vector<std::string> finished;
};

TEST_F(WorldTest, TwoRootsDropInParallelAndTheFinishFollowsTheLastSquash) {
    LocationController& home = Location("home");
    SceneObject& houses = Root(home, "Houses_initial", 3);
    SceneObject& trees = Root(home, "Trees_INITIAL", 3);
    // This name lacks the underscore before "initial", so it is not taken as an initial root,
    // while the upper-case ending above is.
    Root(home, "Roadinitial", 1);
    Wake();
    ASSERT_EQ(home.InitialRoots().size(), 2u) << "an upper-case ending counts, the bare word does not";

    Events().StartUnlockLocationVisual("yard");
    EXPECT_FLOAT_EQ(Height(houses, 0), 0.f) << "another location's unlock is ignored";

    Events().StartUnlockLocationVisual("home");
    EXPECT_FLOAT_EQ(Height(houses, 0), 20.f);
    // The checks fall at 0.05, 0.25, 0.67 and 0.72 s after the start. The third child starts at
    // 0.2 s and needs the same 0.5 s as a lone child, so the end at 0.7 s lies between the last
    // two.
    Run(0.05);
    EXPECT_LT(Height(houses, 0), 20.f);
    EXPECT_LT(Height(trees, 0), 20.f);
    EXPECT_FLOAT_EQ(Height(houses, 2), 20.f) << "the third child waits 0.2 s";
    EXPECT_FLOAT_EQ(Height(trees, 2), 20.f);
    Run(0.2);
    EXPECT_LT(Height(houses, 2), 20.f);
    EXPECT_LT(Height(trees, 2), 20.f);
    Run(0.42);
    EXPECT_TRUE(finished.empty()) << "the last squash ends at 0.7 s";
    Run(0.05);
    // Two roots give one entry: the finish is raised once for the location, not once per root.
    EXPECT_EQ(finished, (std::vector<std::string>{"home"}));
    for (SceneObject* root : {&houses, &trees})
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(Height(*root, i), 0.f);
            EXPECT_NEAR(root->Child(i).GetTransform().LocalScale().y, 2.f, 1e-4f);
        }
}

TEST_F(WorldTest, ChildInactiveOnWakeStaysOutOfTheDropIn) {
    LocationController& home = Location("home");
    SceneObject& houses = Root(home, "Houses_initial", 2);
    SceneObject& shed = houses.Child(1);
    // A height of 5 is neither the rest height nor the drop height of the other children, so any
    // move by the drop-in would show.
    shed.GetTransform().SetLocalPosition({0.f, 5.f, 0.f});
    shed.SetActive(false);
    Wake();
    Events().StartUnlockLocationVisual("home");
    Run(0.1);
    EXPECT_FALSE(shed.ActiveSelf());
    EXPECT_FLOAT_EQ(Height(houses, 1), 5.f);
    // This brings the time to 0.6 s, past the landing of the one child that takes part.
    Run(0.5);
    EXPECT_EQ(finished.size(), 1u) << "one child: it lands at 0.5 s";
}

TEST_F(WorldTest, WithoutInitialRootsTheFinishWaitsForTheLocationDelay) {
    Location("home");
    Wake();
    // With no roots and no delay the finish arrives before this call returns, so a listener has to
    // be subscribed beforehand, as SetUp does.
    Events().StartUnlockLocationVisual("home");
    EXPECT_EQ(finished.size(), 1u) << "no delay: inside the start event";

    settings->SetLocationUnlockDelay(1.5f);
    Events().StartUnlockLocationVisual("home");
    // The checks at 1.45 s and 1.55 s bracket the 1.5 s delay; the count goes from 1 to 2 between
    // them.
    Run(1.45);
    EXPECT_EQ(finished.size(), 1u);
    Run(0.1);
    EXPECT_EQ(finished.size(), 2u);
}

TEST_F(WorldTest, HidingDuringTheDropInLeavesEveryChildAtRest) {
    LocationController& home = Location("home");
    SceneObject& houses = Root(home, "Houses_initial", 3);
    Wake();
    Events().StartUnlockLocationVisual("home");
    // After 0.25 s the first child is well into its drop and the third, which waits 0.2 s, has
    // barely begun, so hiding meets them at different stages.
    Run(0.25);
    worldRoot->SetActive(false);
    // No frame runs between hiding and these checks: deactivation itself has to put the children
    // back at their rest height and scale.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(Height(houses, i), 0.f);
        EXPECT_FLOAT_EQ(houses.Child(i).GetTransform().LocalScale().y, 2.f);
    }
    // Longer than the whole 0.7 s drop-in, so an animation that survived the hiding would have
    // moved a child or raised the finish by now.
    Run(1.0);
    EXPECT_TRUE(finished.empty()) << "a stopped drop-in never finishes";
    EXPECT_FLOAT_EQ(Height(houses, 2), 0.f);
}

TEST_F(WorldTest, QueriesAnswerTheFirstLocationInHierarchyOrder) {
    LocationController& home = Location("home");
    LocationController& yard = Location("yard");
    auto& homeBench = home.GetSceneObject().CreateChild("Bench").AddComponent<ItemGroup>();
    homeBench.itemId = "bench";
    // The same item id in a second location. Home was created first, so its bench is the one
    // QueryItem has to return.
    yard.GetSceneObject().CreateChild("Bench").AddComponent<ItemGroup>().itemId = "bench";
    auto& fence = yard.GetSceneObject().CreateChild("Fence").AddComponent<ItemGroup>();
    fence.itemId = "fence";
    BuilderController& controller = Wake();

    EXPECT_EQ(BuilderController::Instance(), &controller);
    const auto bench = controller.QueryItem("bench");
    ASSERT_TRUE(bench.has_value());
    EXPECT_EQ(bench->parentLocationController.Get(), &home);
    EXPECT_EQ(bench->itemGroup.Get(), &homeBench);
    EXPECT_EQ(controller.QueryItem("fence")->parentLocationController.Get(), &yard);
    EXPECT_FALSE(controller.QueryItem("tower").has_value());
    EXPECT_EQ(controller.FindLocationController("yard"), &yard);
    // Location ids are matched by exact case, unlike the ending of an initial root's name.
    EXPECT_EQ(controller.FindLocationController("Yard"), nullptr);
    EXPECT_EQ(yard.GetItemGroupIds(), (std::vector<std::string>{"bench", "fence"}));
}

TEST_F(WorldTest, ControllerWakesBeforeTheRestOfItsWorld) {
    // The probe is added before the controller on the same object, so waking components in the
    // order they were added would run the probe first.
    auto& probe = worldRoot->AddComponent<WakeProbe>();
    BuilderController& controller = Wake();
    EXPECT_EQ(probe.seen, &controller);
}

TEST_F(WorldTest, LockedStateWithoutLockVisualOnlyTogglesTheInitialRoots) {
    LocationController& yard = Location("yard");
    SceneObject& houses = Root(yard, "Houses_initial", 1);
    Wake();
    EXPECT_EQ(yard.GetLockVisual(), nullptr);
    // Locking hides the initial roots and unlocking shows them again. This has to work when
    // GetLockVisual gives null, so callers need no lock visual for it.
    yard.InitializeLockedState(true);
    EXPECT_FALSE(houses.ActiveSelf());
    yard.InitializeLockedState(false);
    EXPECT_TRUE(houses.ActiveSelf());
}

// Adds one location with a lock visual, a camera and an unlock effect. Unlike in WorldTest, the
// world is already awake when a test body starts.
class LockVisualTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        yard = &Location("yard");
        auto& object = yard->GetSceneObject();
        icon = &object.CreateChild("Icon");
        icon->GetTransform().SetLocalPosition({0.f, 2.f, 0.f});
        terrain = &object.CreateChild("Terrain");
        dressing = &object.CreateChild("Grass");
        visual = &object.AddComponent<LocationLockVisual>();
        visual->buildingIconTransform = &icon->GetTransform();
        visual->terrainRoot = terrain;
        visual->earthStaticRoots = {dressing};

        auto& cameraObject = worldRoot->CreateChild("Camera");
        cameraObject.GetTransform().SetPosition({0.f, 10.f, -10.f});
        camera = &cameraObject.AddComponent<engine::render::Camera>();
        // The effect is a detached blueprint. The unlock places a copy under the location, which
        // FindFx recognises by the "(Clone)" ending.
        fx = std::shared_ptr<SceneObject>(SceneObject::CreateDetached("UnlockFx"));
        // Wake() is not used here because the camera and the effect have to be set between adding
        // the controller and activating the root.
        BuilderController& controller = worldRoot->AddComponent<BuilderController>();
        controller.fairCamera = camera;
        controller.locationUnlockVfx = fx;
        worldRoot->SetActive(true);
    }
    SceneObject* FindFx() const { return yard->GetSceneObject().Find("UnlockFx(Clone)"); }

    LocationController* yard = nullptr;
    SceneObject* icon = nullptr;
    SceneObject* terrain = nullptr;
    SceneObject* dressing = nullptr;
    LocationLockVisual* visual = nullptr;
    engine::render::Camera* camera = nullptr;
    std::shared_ptr<SceneObject> fx;
};

TEST_F(LockVisualTest, LockedShowsTerrainAndABobbingIcon) {
    yard->InitializeLockedState(true);
    EXPECT_TRUE(terrain->ActiveSelf());
    EXPECT_FALSE(dressing->ActiveSelf());
    EXPECT_TRUE(icon->ActiveSelf());
    // A hundred steps of 0.01 s make one second. The icon rises from 2 to 3 in the first second
    // and returns in the next, so one full bob takes two seconds.
    world->Step(100, 0.01f);
    EXPECT_NEAR(icon->GetTransform().LocalPosition().y, 3.f, 0.01f);
    world->Step(100, 0.01f);
    EXPECT_NEAR(icon->GetTransform().LocalPosition().y, 2.f, 0.01f);
    world->Step(100, 0.01f);
    EXPECT_NEAR(icon->GetTransform().LocalPosition().y, 3.f, 0.01f) << "the bobbing repeats";

    yard->InitializeLockedState(false);
    EXPECT_FALSE(terrain->ActiveSelf());
    EXPECT_TRUE(dressing->ActiveSelf());
    EXPECT_FALSE(icon->ActiveSelf());
    // The unlock comes at 3 s, when the icon is at the top, so the height of 2 shows that it is
    // reset and not left where the bobbing stopped.
    EXPECT_FLOAT_EQ(icon->GetTransform().LocalPosition().y, 2.f);
}

TEST_F(LockVisualTest, UnlockFliesTheIconToTheCameraAndLeavesTheEffectForThreeSeconds) {
    yard->InitializeLockedState(true);
    // Lets the icon bob away from its rest height first, so the flight has to start from wherever
    // the icon is.
    Run(0.3);
    visual->UnlockAnimated();
    Transform* cameraRoot = camera->GetTransform().Parent();
    ASSERT_NE(cameraRoot, nullptr);
    EXPECT_EQ(cameraRoot->GetSceneObject().Name(), "Shakes_root");
    // The target lies 7 units ahead of the camera's parent, not of the camera itself.
    const Vector3 front = cameraRoot->Position() + cameraRoot->Forward() * 7.f;

    Run(0.4);
    EXPECT_NEAR((icon->GetTransform().Position() - front).Magnitude(), 0.f, 0.05f);
    EXPECT_TRUE(terrain->ActiveSelf());
    // The time is now 0.82 s. At 0.4 s the icon had reached the camera but the terrain was still
    // shown; the ground is swapped only at the end of the fly-off.
    Run(0.42);
    EXPECT_FALSE(icon->ActiveSelf());
    EXPECT_NEAR(icon->GetTransform().LocalScale().x, 0.f, 1e-4f);
    EXPECT_FALSE(terrain->ActiveSelf());
    EXPECT_TRUE(dressing->ActiveSelf());
    ASSERT_NE(FindFx(), nullptr);
    // The checks at 3.72 s and 3.92 s bracket the removal of the effect, whose copy was present by
    // 0.82 s.
    Run(2.9);
    EXPECT_NE(FindFx(), nullptr);
    Run(0.2);
    EXPECT_EQ(FindFx(), nullptr);
}

TEST_F(LockVisualTest, DestroyedVisualNeverFinishesItsUnlock) {
    yard->InitializeLockedState(true);
    visual->UnlockAnimated();
    // Only the component is destroyed, so the location and its terrain remain to be checked. One
    // second is longer than the 0.82 s by which a normal unlock is done.
    engine::scene::Destroy(visual);
    Run(1.0);
    EXPECT_TRUE(terrain->ActiveSelf()) << "the fly-off died with its visual";
    EXPECT_EQ(FindFx(), nullptr);
}

}  // namespace
}  // namespace buildertest
