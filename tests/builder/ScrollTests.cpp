// The free-look drag scroll: the drag with doubled vertical travel, the inertia glide on unscaled time,
// and the scroll zone that holds the camera root.
#include <cmath>

#include "WorldFixture.h"
#include "builder/Camera/BuilderCameraScrollController.h"
#include "builder/Camera/BuilderScrollZone.h"
#include "builder/Camera/CameraShakesContainer.h"
#include "builder/Camera/CustomBuilderCameraScrollController.h"
#include "builder/World/BuilderController.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"

namespace buildertest {
namespace {

using engine::Quaternion;
using engine::Vector3;
using Modules::UiKit::Builder::BuilderScrollZone;
using Modules::UiKit::Builder::CameraExtension;
using Modules::UiKit::Builder::CustomBuilderCameraScrollController;

// A camera under a world root, with a scroll controller and a zone, driven by simulated pointer
// input. The tests watch the shakes root that the controller moves, not the camera's own
// transform.
class ScrollTest : public BuilderScene {
protected:
    void SetUp() override {
        BuilderScene::SetUp();
        // Written before the controller is added, so that it finds these values. One viewport
        // width of drag is 10 world units, a glide keeps 0.1 of its speed per second, and a stop
        // speed of 0 lets it run on.
        WriteBuilderData(R"("scrollData": {"widthSensitivity": 10, "inertia": 0.1, "inertiaStopSpeed": 0})");
        worldRoot = &SceneObject::Create("World");
        // Kept inactive until the controller has its camera and the zone its size, so neither
        // wakes up half set.
        worldRoot->SetActive(false);
        auto& cameraObject = worldRoot->CreateChild("Camera");
        // Looking down at 45 degrees: right is +x, the ground's forward is +z.
        cameraObject.GetTransform().SetRotation(Quaternion::Euler(45.f, 0.f, 0.f));
        camera = &cameraObject.AddComponent<engine::render::Camera>();
        // The view is half as wide as it is high, so vertical travel measured in widths is twice
        // the viewport fraction: 0.05 of the height is 0.1 of a width.
        camera->SetAspect(0.5f);
        worldRoot->AddComponent<BuilderController>().fairCamera = camera;
        zone = &worldRoot->AddComponent<BuilderScrollZone>();
        // Reaches 50 units to each side of the centre, far beyond the drags here, so only tests
        // that shrink the zone meet an edge.
        zone->size = {100.f, 100.f};
        worldRoot->SetActive(true);
        scroll = &worldRoot->AddComponent<CustomBuilderCameraScrollController>();
        scroll->scrollZone = zone;
        Point(0.5f, 0.5f);
    }
    Transform& Root() { return CameraExtension::GetOrAddShakesContainer(*camera).ShakesRoot(); }
    // Puts the pointer at a viewport position.
    void Point(float x, float y) {
        const Vector3 screen = camera->ViewportToScreenPoint({x, y, 0.f});
        engine::input::InputEvent move;
        move.kind = engine::input::InputEvent::Kind::PointerMove;
        move.position = {screen.x, screen.y};
        engine::input::Input::Apply({move});
    }
    // Down at the centre, one frame to pick it up, then a move by (dx, dy) of the viewport in one frame.
    void Drag(float dx, float dy, float dt) {
        // The touch comes from the event but the position from the input system, so the pointer
        // must already be at the centre. The whole move falls in one frame, which makes the
        // velocity the offset divided by dt.
        Events().BeginTouch();
        world->Step(1, dt);
        Point(0.5f + dx, 0.5f + dy);
        world->Step(1, dt);
    }

    SceneObject* worldRoot = nullptr;
    engine::render::Camera* camera = nullptr;
    BuilderScrollZone* zone = nullptr;
    // Held by the base type so that a test can put the kit's controller in place of the game's.
    Modules::UiKit::Builder::BuilderCameraScrollControllerBase* scroll = nullptr;
};

TEST_F(ScrollTest, DragDoublesVerticalTravelAndTheGlideDoesNot) {
    Drag(0.1f, 0.05f, 0.01f);
    // x: 0.1 of the width at 10 per width; z: 0.05 doubled, over aspect 0.5, at 10 per width.
    const Vector3 dragged = Root().Position();
    EXPECT_NEAR(dragged.x, -1.f, 1e-3f);
    EXPECT_NEAR(dragged.z, -2.f, 1e-3f);
    EXPECT_NEAR(dragged.y, 0.f, 1e-5f);
    EXPECT_NEAR(scroll->viewportVelocity.x, 10.f, 1e-2f) << "velocity from the undoubled travel";
    EXPECT_NEAR(scroll->viewportVelocity.y, 5.f, 1e-2f);

    Events().EndTouch();
    world->Step(2, 0.01f);  // the first frame ends the drag, the second glides
    const Vector3 glide = Root().Position() - dragged;
    EXPECT_LT(glide.x, 0.f);
    // The release velocity is (10, 5). Over aspect 0.5 the vertical 5 becomes 10 widths, equal to
    // the horizontal part, so the ratio is 1. Doubling would make it 2.
    EXPECT_NEAR(glide.z / glide.x, 1.f, 1e-3f) << "vertical travel is not doubled in the glide";
}

TEST_F(ScrollTest, InertiaKeepsItsFractionPerSecondAtAnyFrameRate) {
    for (float fps : {30.f, 60.f}) {
        SCOPED_TRACE(fps);
        scroll->viewportVelocity = {1.f, 0.f, 0.f};
        // One second in both cases, as 30 or 60 frames. The factor per frame has to be 0.1 to the
        // power of dt for the product to come out at 0.1 either way.
        world->Step(static_cast<int>(fps), 1.f / fps);
        EXPECT_NEAR(scroll->viewportVelocity.x, 0.1f, 1e-3f);
    }
}

TEST_F(ScrollTest, GlideStopsAtTheStopSpeed) {
    scroll->scrollData.inertiaStopSpeed = 0.5f;
    scroll->viewportVelocity = {1.f, 0.f, 0.f};
    Run(0.25);  // 0.1^0.25 = 0.56: still gliding
    EXPECT_GT(scroll->viewportVelocity.x, 0.5f);
    Run(0.1);  // 0.1^0.35 = 0.45: stopped
    // The velocity is set to exactly zero below the stop speed, not left to shrink, so the root's
    // position can be compared exactly afterwards.
    EXPECT_EQ(scroll->viewportVelocity.x, 0.f);
    const Vector3 stoppedAt = Root().Position();
    Run(0.2);
    EXPECT_EQ(Root().Position().x, stoppedAt.x);
}

TEST_F(ScrollTest, AgainstAnEdgeTheTangentialPartStillMoves) {
    // With the offset the zone spans x from -1 to 3 and z from -2 to 2. The drag asks for -1 in x,
    // which the edge blocks, and +2 in z, which just fits.
    zone->size = {4.f, 4.f};
    zone->centerOffset = {1.f, 0.f};
    Root().SetPosition({-1.f, 3.f, 0.f});  // on the left edge
    Drag(0.1f, -0.05f, 0.01f);             // pushes left and forward
    EXPECT_NEAR(Root().Position().x, -1.f, 1e-4f);
    EXPECT_NEAR(Root().Position().z, 2.f, 1e-3f);
    EXPECT_NEAR(Root().Position().y, 3.f, 1e-5f) << "height is left alone";
    Root().SetPosition({9.f, 3.f, -9.f});
    world->Step(1, 0.01f);
    EXPECT_NEAR(Root().Position().x, 3.f, 1e-4f) << "clamped every frame, also without a move";
    EXPECT_NEAR(Root().Position().z, -2.f, 1e-4f);
}

TEST_F(ScrollTest, FrameOfNoTimeKeepsTheVelocityAndNeverTurnsTheRootNaN) {
    Drag(0.1f, 0.f, 0.01f);
    const Vector3 velocity = scroll->viewportVelocity;
    Point(0.7f, 0.5f);
    // A frame with a dt of 0 has travel but no time to divide it by, so the velocity of 10 from
    // the drag must survive it.
    world->Step(1, 0.f);
    EXPECT_NEAR(scroll->viewportVelocity.x, velocity.x, 1e-4f);
    Events().EndTouch();
    world->Step(2, 0.f);
    camera->SetAspect(0.f);  // no pixel size either: the vertical conversion has no aspect
    scroll->viewportVelocity = {1.f, 1.f, 0.f};
    world->Step(2, 0.01f);
    const Vector3 at = Root().Position();
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
}

TEST_F(ScrollTest, DisabledControllerIgnoresTouches) {
    scroll->SetEnabled(false);
    // A touch that begins while the controller is disabled must leave no trace. After enabling, a
    // new touch starts and ends as usual.
    Events().BeginTouch();
    EXPECT_FALSE(scroll->IsTouchingNow());
    scroll->SetEnabled(true);
    Events().BeginTouch();
    EXPECT_TRUE(scroll->IsTouchingNow());
    Events().EndTouch();
    EXPECT_FALSE(scroll->IsTouchingNow());
}

TEST_F(ScrollTest, ClampInsideWorksInTheZoneFrame) {
    zone->GetTransform().SetPosition({10.f, 0.f, 0.f});
    zone->GetTransform().SetRotation(Quaternion::Euler(0.f, 90.f, 0.f));  // local x is world -z
    // Half sizes are 1 along local x and 2 along local z, which is world x after the turn. So
    // world x is limited to 10 + 2 = 12 and world z to 1, while the height passes through.
    zone->size = {2.f, 4.f};
    const Vector3 clamped = zone->ClampInside({20.f, 5.f, 20.f});
    EXPECT_NEAR(clamped.x, 12.f, 1e-4f);
    EXPECT_NEAR(clamped.y, 5.f, 1e-4f);
    EXPECT_NEAR(clamped.z, 1.f, 1e-4f);
}

TEST_F(ScrollTest, KitFormTakesTheVerticalTravelAsMeasured) {
    engine::scene::Destroy(scroll);
    // The step lets the destroy take effect before the kit's controller is added, so that two
    // controllers never move the same root.
    world->Step(1, 0.01f);
    scroll = &worldRoot->AddComponent<Modules::UiKit::Builder::BuilderCameraScrollController>();
    scroll->scrollZone = zone;
    Point(0.5f, 0.5f);
    Drag(0.f, 0.05f, 0.01f);
    EXPECT_NEAR(Root().Position().z, -1.f, 1e-3f) << "0.05 over aspect 0.5 at 10 per width, not doubled";
}

}  // namespace
}  // namespace buildertest
