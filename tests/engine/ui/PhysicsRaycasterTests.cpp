/*
 * Taps the screen at the pixels where world objects appear and checks that colliders get pointer
 * events through raycasters on the camera, unless a UI image covers them. A recorder on each
 * object writes to a shared log, whose order shows who was hit.
 */
#include <gtest/gtest.h>

#include "EventTestSupport.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/events/PhysicsRaycasters.h"

namespace engine::ui {
namespace {

using testing::Recorder;
using testing::UiScreen;

// An orthographic camera 10 units in front of the z = 0 plane, 20 units tall on a 1080 × 1920 screen.
render::Camera& MakeCamera() {
    auto& object = scene::SceneObject::Create("Camera");
    object.GetTransform().SetPosition({0.f, 0.f, -10.f});
    auto& camera = object.AddComponent<render::Camera>();
    camera.SetOrthographic(true);
    // The size is half the visible height, so 10 shows 20 units, and 1920 / 20 gives 96 pixels per
    // unit.
    camera.SetOrthographicSize(10.f);
    return camera;
}

TEST(PhysicsRaycasters, WorldObjectsUnderThePointerGetEventsBelowTheUi) {
    UiScreen ui;
    std::vector<std::string> log;
    render::Camera& camera = MakeCamera();
    // The valve has a 2D collider and the crate a 3D one, so the camera carries a raycaster for
    // each kind.
    camera.GetSceneObject().AddComponent<Physics2DRaycaster>();
    camera.GetSceneObject().AddComponent<PhysicsRaycaster>();
    auto& valve = scene::SceneObject::Create("Valve");
    valve.GetTransform().SetPosition({2.f, 0.f, 0.f});
    valve.AddComponent<physics2d::BoxCollider2D>().SetSize({2.f, 2.f});
    valve.AddComponent<Recorder>(&log);
    auto& crate = scene::SceneObject::Create("Crate");
    crate.GetTransform().SetPosition({-2.f, 0.f, 0.f});
    crate.AddComponent<physics3d::BoxCollider>().SetSize({2.f, 2.f, 2.f});
    crate.AddComponent<Recorder>(&log);
    ui.World().Step();
    // 96 pixels per unit: x = 2 is at 540 + 192, x = -2 at 540 - 192.
    ui.Tap({732.f, 960.f});
    ui.Tap({348.f, 960.f});
    // This is 5.625 units above the centre, clear of both boxes, so it adds nothing to the log.
    ui.Tap({540.f, 1500.f});
    EXPECT_EQ(log, (std::vector<std::string>{"Valve:down", "Valve:up", "Valve:click", "Crate:down", "Crate:up",
                                             "Crate:click"}));
    log.clear();
    ui.Box("Panel", {732.f, 960.f}, {300.f, 300.f});  // a UI image over the valve takes the touch
    ui.Tap({732.f, 960.f});
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace engine::ui
