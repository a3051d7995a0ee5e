// Free look: taps on targets zoom in, the next release zooms out along the home view axis, and the
// scroll controller it owns goes off while zoomed in.
#include "WorldFixture.h"
#include "builder/Camera/BuilderCameraScrollController.h"
#include "builder/Camera/BuilderFreeLookCameraController.h"
#include "builder/Camera/BuilderScrollZone.h"
#include "builder/Camera/CameraShakesContainer.h"
#include "builder/Camera/CustomBuilderFreeLookCameraController.h"
#include "builder/Decor/BuilderFreeLookTarget.h"
#include "builder/Decor/DecorObject.h"
#include "builder/World/BuilderController.h"
#include "builder/World/LocationController.h"
#include "engine/input/Input.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/render/Camera.h"

namespace buildertest {
namespace {

using engine::Quaternion;
using engine::Vector3;
using Modules::UiKit::Builder::BuilderFreeLookCameraController;
using Modules::UiKit::Builder::BuilderFreeLookCameraControllerBase;
using Modules::UiKit::Builder::BuilderFreeLookTarget;
using Modules::UiKit::Builder::BuilderScrollZone;
using Modules::UiKit::Builder::CameraExtension;
using Modules::UiKit::Builder::CustomBuilderFreeLookCameraController;

// Builds a small world with an orthographic camera, a home location and one house, then switches
// free look on. Taps are made by placing the pointer and raising the touch events by hand; the
// tests read the result from the shakes root, the orthographic size, the scroll controller and two
// event counters.
class FreeLookTest : public BuilderScene {
protected:
    void SetUp() override {
        BuilderScene::SetUp();
        // Some tests call TearDown and SetUp again on the same fixture object, so the counters
        // have to start over here and not just in their initialisers.
        zoomedIn = zoomedOut = 0;
        WriteBuilderData(R"("locationIds": ["home"], "locationIdsUnlockedByDefault": ["home"])");
        worldRoot = &SceneObject::Create("World");
        // Everything below is wired while the world is inactive; the controllers wake at
        // SetActive(true) with the camera, anchors and zoom size already assigned.
        worldRoot->SetActive(false);
        auto& cameraObject = worldRoot->CreateChild("Camera");
        cameraObject.GetTransform().SetPositionAndRotation(kHome, kHomeRotation);
        camera = &cameraObject.AddComponent<engine::render::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(1.6f);
        camera->SetAspect(1.f);
        worldRoot->AddComponent<BuilderController>().fairCamera = camera;
        worldRoot->AddComponent<BuilderScrollZone>().size = {100.f, 100.f};
        auto& home = worldRoot->CreateChild("home").AddComponent<LocationController>();
        home.locationId = "home";
        auto& homeAnchor = home.GetSceneObject().CreateChild("Anchor").GetTransform();
        // The home anchor has the camera's starting pose, so a camera that hasn't zoomed is
        // already at home.
        homeAnchor.SetPositionAndRotation(kHome, kHomeRotation);
        home.cameraAnchor = &homeAnchor;
        // A house whose target sits on the parent of its collider.
        house = &worldRoot->CreateChild("House").AddComponent<BuilderFreeLookTarget>();
        houseAnchor = &house->GetSceneObject().CreateChild("HouseAnchor").GetTransform();
        // This anchor lies on the home view axis: from (0, 10, -10), going 7 down and 7 forward
        // gives (0, 3, -3). Zooming to it is therefore a straight move along the view.
        houseAnchor->SetPositionAndRotation({0.f, 3.f, -3.f}, kHomeRotation);
        house->anchor = houseAnchor;
        // The collider is on a child and the target on its parent; the game's controller finds it
        // there and the kit's does not.
        house->GetSceneObject().CreateChild("Walls").AddComponent<engine::physics3d::BoxCollider>().SetSize(
            {2.f, 2.f, 2.f});
        // Read during SetUp, so a derived fixture has to set the flag before it calls this one.
        if (kitForm)
            freeLook = &worldRoot->AddComponent<BuilderFreeLookCameraController>();
        else
            freeLook = &worldRoot->AddComponent<CustomBuilderFreeLookCameraController>();
        // Half of the camera's 1.6, so a zoom that changes the size can be told from one that just
        // moves the camera.
        freeLook->zoomSize = 0.8f;
        worldRoot->SetActive(true);
        Events().CameraZoomedIn.Add(engine::Owner::Global(), [this] { ++zoomedIn; });
        Events().CameraZoomedOut.Add(engine::Owner::Global(), [this] { ++zoomedOut; });
        // Touches do nothing before this event, so it comes last, once the world is awake and the
        // counters listen.
        Events().SetCameraFreeLookActive(true);
    }
    // Zooms move this root rather than the camera's own object, so positions are read and forced
    // here.
    Transform& Root() { return CameraExtension::GetOrAddShakesContainer(*camera).ShakesRoot(); }
    // Goes through viewport space because the shift is a fraction of the screen: 0.04 moves the
    // pointer by 4 percent of the width at any resolution.
    void PointAtWorld(Vector3 world, float viewportDx = 0.f) {
        Vector3 viewport = camera->WorldToViewportPoint(world);
        viewport.x += viewportDx;
        const Vector3 screen = camera->ViewportToScreenPoint(viewport);
        engine::input::InputEvent move;
        move.kind = engine::input::InputEvent::Kind::PointerMove;
        move.position = {screen.x, screen.y};
        // Moves the pointer and nothing else; press and release come from the builder's touch
        // events in Tap.
        engine::input::Input::Apply({move});
    }
    // A touch down on a world point and up after the finger moved `dx` of the screen width.
    void Tap(Vector3 world, float dx = 0.f) {
        PointAtWorld(world);
        Events().BeginTouch();
        // The pointer has to reach its end point before EndTouch, as the release compares it with
        // where the touch began.
        PointAtWorld(world, dx);
        Events().EndTouch();
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }

    // The home view looks down at 45 degrees, so its axis meets the ground at the origin, where
    // the house stands; pointing at Vector3::Zero() thus hits the house.
    const Vector3 kHome{0.f, 10.f, -10.f};
    const Quaternion kHomeRotation = Quaternion::Euler(45.f, 0.f, 0.f);
    SceneObject* worldRoot = nullptr;
    engine::render::Camera* camera = nullptr;
    BuilderFreeLookTarget* house = nullptr;
    Transform* houseAnchor = nullptr;
    BuilderFreeLookCameraControllerBase* freeLook = nullptr;
    bool kitForm = false;
    int zoomedIn = 0;
    int zoomedOut = 0;
};

// Brackets the drag threshold: a finger that moved 0.04 of the width still taps, and one that
// moved 0.06 counts as a scroll and leaves camera and scroll alone.
TEST_F(FreeLookTest, TapWithinTheThresholdZoomsToTheParentsTarget) {
    struct Case {
        float dx;
        bool zooms;
    };
    for (const Case& c : {Case{0.04f, true}, Case{0.06f, false}}) {
        SCOPED_TRACE(c.dx);
        TearDown();
        SetUp();
        Tap(Vector3::Zero(), c.dx);
        // Long enough for the zoom to finish, so the pose can be compared closely.
        Run(0.6);
        EXPECT_EQ(zoomedIn, c.zooms ? 1 : 0);
        EXPECT_EQ(freeLook->IsZooming(), c.zooms);
        if (c.zooms) {
            EXPECT_LT(Distance(Root().Position(), houseAnchor->Position()), 1e-4f);
            EXPECT_NEAR(camera->OrthographicSize(), 0.8f, 1e-4f);
            EXPECT_FALSE(freeLook->ScrollController()->IsEnabled());
        } else {
            EXPECT_LT(Distance(Root().Position(), kHome), 1e-4f);
            EXPECT_TRUE(freeLook->ScrollController()->IsEnabled());
        }
    }
}

// While zoomed in, a release isn't tested for a target at all; it starts the way back. The event
// comes with the release, but the scroll returns at the end of the move.
TEST_F(FreeLookTest, AnyReleaseWhileZoomedInZoomsBackToTheHomeView) {
    Tap(Vector3::Zero());
    Run(0.6);
    Tap(Vector3::Zero());  // on the target again: still a zoom-out
    EXPECT_EQ(zoomedOut, 1);
    // Splits the zoom-out in two: after 0.3 s it is still running, after 0.6 s it is over.
    Run(0.3);
    EXPECT_FALSE(freeLook->ScrollController()->IsEnabled()) << "off until the zoom-out ends";
    Run(0.3);
    EXPECT_EQ(zoomedIn, 1);
    EXPECT_LT(Distance(Root().Position(), kHome), 1e-3f);
    EXPECT_NEAR(camera->OrthographicSize(), 1.6f, 1e-4f);
    EXPECT_TRUE(freeLook->ScrollController()->IsEnabled());
}

TEST_F(FreeLookTest, ZoomOutFromAboveTheHomeHeightComesDownAlongTheViewAxis) {
    Tap(Vector3::Zero());
    Run(0.6);
    // Forces the root above the home height of 10, a place that a normal zoom doesn't reach, so
    // the way out has to go forward and down instead of back and up.
    Root().SetPosition({0.f, 15.f, -2.f});
    freeLook->ZoomOut();
    Run(0.6);
    // From height 15 the camera must sink 5; on a 45 degree axis that also moves it 5 forward, so
    // z goes from -2 to 3 and x stays 0.
    EXPECT_LT(Distance(Root().Position(), {0.f, 10.f, 3.f}), 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Root().Rotation(), kHomeRotation), 0.f, 0.05f);
}

// Pins the limit of the ray query. With 15 plates the far target is the sixteenth hit and still
// counts; with 16 plates it is the seventeenth and the tap finds nothing.
TEST_F(FreeLookTest, OnlyTheFirstSixteenHitsCount) {
    for (int blockers : {15, 16}) {
        SCOPED_TRACE(blockers);
        TearDown();
        SetUp();
        // The house's collider lies on the same ray and would use up one of the sixteen hits.
        house->GetSceneObject().SetActive(false);
        // Thin plates between the camera and a far target, nearest first along the view.
        const Vector3 forward = Root().Forward();
        // Plates stand from distance 2 in steps of 0.5; the sixteenth is at 9.5, well before the
        // target at 20.
        for (int i = 0; i < blockers; ++i)
            worldRoot->CreateChild("Plate")
                .AddComponent<engine::physics3d::BoxCollider>()
                .GetTransform()
                .SetPositionAndRotation(kHome + forward * (2.f + 0.5f * static_cast<float>(i)), kHomeRotation);
        auto& far = worldRoot->CreateChild("Far").AddComponent<BuilderFreeLookTarget>();
        far.anchor = houseAnchor;
        far.GetTransform().SetPosition(kHome + forward * 20.f);
        far.GetSceneObject().AddComponent<engine::physics3d::BoxCollider>();
        Tap(kHome + forward * 20.f);
        // The zoom-in event is raised within the release, so no time has to pass.
        EXPECT_EQ(zoomedIn, blockers < 16 ? 1 : 0);
    }
}

TEST_F(FreeLookTest, OpeningADecorPreviewZoomsInWithoutAZoomEvent) {
    // Shares the house's object, and through it the free-look target that tells the camera where
    // to go.
    auto& decor = house->GetSceneObject().AddComponent<Modules::UiKit::Builder::DecorObject>();
    service->decorEvents->OpenItem(&decor);
    Run(0.6);
    EXPECT_LT(Distance(Root().Position(), houseAnchor->Position()), 1e-4f);
    EXPECT_EQ(zoomedIn, 0);
    EXPECT_TRUE(freeLook->IsZooming());
    service->decorEvents->OpenItem(nullptr);  // an object without target changes nothing
    // A shift of 0.3 is far above the tap threshold, which shows that the way out ignores how far
    // the finger moved.
    Tap(Vector3::Zero(), 0.3f);
    EXPECT_EQ(zoomedOut, 1) << "the next release zooms out";
}

TEST_F(FreeLookTest, EndOfFreeLookStopsTouchesAndTheScroll) {
    Events().SetCameraFreeLookActive(true);  // twice: still one pair of handlers
    // One switch-off has to undo both switch-ons. If the second had added handlers again, a pair
    // would be left and the tap below would still zoom.
    Events().SetCameraFreeLookActive(false);
    Tap(Vector3::Zero());
    EXPECT_EQ(zoomedIn, 0);
    EXPECT_FALSE(freeLook->ScrollController()->IsEnabled());
    Events().SetCameraFreeLookActive(true);
    Tap(Vector3::Zero());
    EXPECT_EQ(zoomedIn, 1);
}

// Runs the same world with the kit's controller, which looks for targets on the hit object itself
// and leaves the orthographic size alone.
class KitFreeLookTest : public FreeLookTest {
protected:
    void SetUp() override {
        // Has to come before the base SetUp, which picks the controller by this flag.
        kitForm = true;
        FreeLookTest::SetUp();
    }
};

TEST_F(KitFreeLookTest, TargetsOnlyOnTheCollidersOwnObjectAndTheSizeStays) {
    EXPECT_NE(dynamic_cast<Modules::UiKit::Builder::BuilderCameraScrollController*>(freeLook->ScrollController()),
              nullptr);
    Tap(Vector3::Zero());
    EXPECT_EQ(zoomedIn, 0) << "the house's target is on the collider's parent";

    // Puts a target on the object that owns the collider; the same tap now zooms.
    auto& walls = *house->GetSceneObject().Find("Walls");
    walls.AddComponent<BuilderFreeLookTarget>().anchor = houseAnchor;
    Tap(Vector3::Zero());
    Run(0.6);
    EXPECT_EQ(zoomedIn, 1);
    EXPECT_LT(Distance(Root().Position(), houseAnchor->Position()), 1e-4f);
    // zoomSize is 0.8 here as well, but the kit form doesn't apply it.
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 1.6f);
}

// Both passes share one scene, so each must end completely zoomed out before the next can remember
// a new start.
TEST_F(KitFreeLookTest, ZoomOutReturnsToThePositionBeforeTheFirstZoomInWhenAsked) {
    house->GetSceneObject().Find("Walls")->AddComponent<BuilderFreeLookTarget>().anchor = houseAnchor;
    // The cast holds because this fixture creates exactly this type.
    auto* kit = static_cast<BuilderFreeLookCameraController*>(freeLook);
    for (bool toPrevious : {true, false}) {
        SCOPED_TRACE(toPrevious);
        settings->SetZoomOutToPreviousPosition(toPrevious);
        const Vector3 start{1.f, 10.f, -9.f};
        // A start away from the home view, so that returning to it can't be mistaken for returning
        // home.
        Root().SetPosition(start);
        Tap(Vector3::Zero());
        EXPECT_FALSE(kit->IsCompletelyZoomedOut());
        Run(0.6);
        freeLook->ZoomIn(*houseAnchor);  // a second zoom-in does not move the remembered position
        Run(0.6);
        Tap(Vector3::Zero());
        Run(0.6);
        EXPECT_TRUE(kit->IsCompletelyZoomedOut());
        // Without the setting: the ground-plane point of the home view axis from the house anchor.
        const Vector3 expected = toPrevious ? start : Vector3{0.f, 10.f, -10.f};
        // Without the setting, the way from the house anchor (0, 3, -3) climbs 7 to the home
        // height and goes 7 back, which ends at (0, 10, -10) and not at the start.
        EXPECT_LT(Distance(Root().Position(), expected), 1e-3f) << Root().Position().x << " " << Root().Position().z;
    }
}

}  // namespace
}  // namespace buildertest
