/*
 * Checks where the liquid camera goes, how fast it gets there, and the texture a second camera
 * renders into. A test writes the camera settings through Sand(), adds droplets by height, adds a
 * controller with bounds, wakes the segment and then reads the camera's height frame by frame.
 * Real bounds start a pan before the camera follows the droplets, while infinite bounds or two
 * zeros skip the pan and snap on the first frame. The flag for a pan that is starting is static
 * and outlives a test, so the fixture clears it.
 */
#include <cmath>
#include <vector>

#include "LiquidWorld.h"
#include "engine/render/Material.h"
#include "puzzle/Liquids/CameraLiquidRender.h"
#include "puzzle/Liquids/LiquidCameraController.h"
#include "puzzle/Sand/IDigSwitch.h"
#include "services/Themes/ThemesData.h"

namespace PuzzleTest {

// Stands in for the sand and logs each call, so a test can check the order of the changes, or that
// none was made, and not just the final value.
struct FakeDigSwitch : engine::scene::Component, Sprocklet::Sand::IDigSwitch {
    bool CanDig() const override { return canDig; }
    void SetCanDig(bool value) override {
        canDig = value;
        // Logged even when the value stays the same, so a superfluous call would show.
        changes.push_back(value);
    }
    bool canDig = true;
    std::vector<bool> changes;
};
// The interface is registered next to the component base, so the fake can be looked up as an
// IDigSwitch.
ENGINE_REGISTER_TYPE_INLINE(FakeDigSwitch) {
    r.Base<engine::scene::Component>().Interface<Sprocklet::Sand::IDigSwitch>();
}

namespace {

using CameraType = LiquidCameraController::LiquidCameraType;

class LiquidCameraTest : public LiquidWorld {
protected:
    void SetUp() override {
        LiquidWorld::SetUp();
        LiquidCameraController::starting = false;
        camera = &MakeCamera({0.f, 0.f, -10.f});
        container = &MakeContainer();
    }

    // Adds droplets as children of the current container, in the order given and not by height.
    // Repeated calls append to the same list.
    void AddDroplets(const std::vector<float>& heights) {
        for (float y : heights) {
            SceneObject& d = container->GetSceneObject().CreateChild("droplet");
            d.GetTransform().SetPosition({0.f, y, 0.f});
            droplets.push_back(&d);
        }
    }

    // A controller with bounds, below the segment, with a sand switch below it; the segment wakes.
    LiquidCameraController& AddController(float min, float max, SceneObject* parent = nullptr) {
        SceneObject& object = (parent ? *parent : Segment()).CreateChild("LiquidCamera");
        auto& controller = object.AddComponent<LiquidCameraController>();
        // Set after the component is added. Some tests add the controller to a segment that is
        // already awake, so the bounds have to be in place by the first frame, not by the waking.
        controller.cameraMin = min;
        controller.cameraMax = max;
        // Points at the switch of the controller added last.
        digSwitch = &object.CreateChild("Sand").AddComponent<FakeDigSwitch>();
        return controller;
    }

    float CameraY() const { return camera->GetTransform().Position().y; }

    engine::render::Camera* camera = nullptr;
    LiquidContainer* container = nullptr;
    FakeDigSwitch* digSwitch = nullptr;
    std::vector<SceneObject*> droplets;
};

TEST_F(LiquidCameraTest, DefaultBoundsNeverPanAndSnapToTheDropletsOnTheFirstFrame) {
    Sand().cameraType = CameraType::FollowAverage;
    Sand().cameraOffset = -5.f;
    AddDroplets({10.f, 20.f});
    auto& controller = AddController(-INFINITY, INFINITY);
    Activate();
    Step();
    EXPECT_FLOAT_EQ(CameraY(), 10.f);  // mean 15, offset -5, factor 1
    EXPECT_FALSE(controller.isInRoom);
    EXPECT_FALSE(container->MuteSound());
    // An empty log shows that the sand was never touched; checking canDig alone would miss a lock
    // followed by an unlock.
    EXPECT_TRUE(digSwitch->changes.empty());
    EXPECT_FLOAT_EQ(camera->GetTransform().Position().z, -10.f);
}

// Two zeros mean there is no room to pan, yet they still bound the camera: the target -3 is raised
// to 0.
TEST_F(LiquidCameraTest, BoundsBothZeroAlsoSnap) {
    Sand().cameraType = CameraType::FollowFirst;
    AddDroplets({-3.f, 4.f});
    auto& controller = AddController(0.f, 0.f);
    Activate();
    Step();
    EXPECT_FALSE(controller.isInRoom);
    EXPECT_FLOAT_EQ(CameraY(), 0.f);  // the lowest (-3) clamped into [0, 0]
}

TEST_F(LiquidCameraTest, EachMeasureOnTheFirstFrame) {
    struct Case {
        CameraType type;
        int toFollow;
        float expected;
    };
    const std::vector<Case> cases = {
        {CameraType::FollowCenter, 10, 5.5f},                                      // (2 + 9) / 2
        {CameraType::FollowAverage, 10, 5.f},                                      // (2 + 4 + 9) / 3
        {CameraType::FollowFirst, 10, 2.f},   {CameraType::FollowFirstN, 2, 3.f},  // the two lowest
        {CameraType::FollowFirstN, 10, 5.f},                                       // capped at the three droplets
        {CameraType::None, 10, 0.f},                                               // stays
    };
    // Unsorted on purpose: the first droplet in the list is the highest, so FollowFirst gives 2
    // only if it goes by height and not by order.
    AddDroplets({9.f, 2.f, 4.f});
    Activate();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        camera->GetTransform().SetPosition({0.f, 0.f, -10.f});
        Sand().cameraType = c.type;
        Sand().particlesToFollow = c.toFollow;
        // The snap belongs to a controller's first frame, so each case needs a new one; with the
        // old one the camera would just ease towards the target.
        auto& controller = AddController(-INFINITY, INFINITY);
        Step();
        EXPECT_FLOAT_EQ(CameraY(), c.expected);
        // Removed at once, so that it no longer moves the camera when the next case steps.
        engine::scene::DestroyImmediate(&controller.GetSceneObject());
    }
}

TEST_F(LiquidCameraTest, FollowFirstNSortsTheFollowedListAndCapsTheCount) {
    Sand().cameraType = CameraType::FollowFirstN;
    Sand().particlesToFollow = 10;
    AddDroplets({6.f, 1.f, 3.f, 2.f});
    auto& controller = AddController(-INFINITY, INFINITY);
    Activate();
    Step();
    // Ten were asked for and four exist, so the count drops to 4 and the mean is (6 + 1 + 3 + 2) /
    // 4 = 3. The list itself ends up sorted from lowest to highest.
    EXPECT_EQ(controller.particlesToFollow, 4);
    EXPECT_FLOAT_EQ(CameraY(), 3.f);
    ASSERT_EQ(controller.particles.size(), 4u);
    EXPECT_FLOAT_EQ(controller.particles.front()->Position().y, 1.f);
    EXPECT_FLOAT_EQ(controller.particles.back()->Position().y, 6.f);
}

TEST_F(LiquidCameraTest, WithoutDropletsOrAfterAllAreGoneTheCameraStays) {
    Sand().cameraType = CameraType::FollowAverage;
    // A height other than 0, so a camera sent to a default target would be noticed.
    camera->GetTransform().SetPosition({0.f, 7.f, -10.f});
    AddController(-INFINITY, INFINITY);
    Activate();
    Step(3);
    EXPECT_FLOAT_EQ(CameraY(), 7.f);

    // Droplets tracked, then destroyed: the measure has nothing left to divide by.
    container = &MakeContainer();
    Sand().cameraType = CameraType::FollowFirstN;
    AddDroplets({1.f, 2.f});
    AddController(-INFINITY, INFINITY);
    Step();
    EXPECT_FLOAT_EQ(CameraY(), 1.5f);
    // The pointers in droplets dangle after this loop, and the transforms the controller has been
    // following are gone as well. The mean over no droplets would be 0 / 0, which the check for a
    // finite height would report.
    for (SceneObject* d : droplets) engine::scene::DestroyImmediate(d);
    Step(3);
    EXPECT_TRUE(std::isfinite(CameraY()));
    EXPECT_FLOAT_EQ(CameraY(), 1.5f);
}

TEST_F(LiquidCameraTest, TargetsAreClampedAndApproachedByTheFollowSpeedPerFrame) {
    Sand().cameraType = CameraType::FollowAverage;
    // At 1000 units per second the pan over 8 units takes 0.008 s, so the 1.2 s below are nearly
    // all delay.
    Sand().roomCameraSpeed = 1000.f;
    AddDroplets({-40.f});
    auto& controller = AddController(0.f, 8.f);
    controller.SetCameraStartMovementSettings(true, nullptr);
    Activate();
    world.Advance(1.2f, 1.f / 60.f);  // the short pan ends at the top bound
    ASSERT_FALSE(controller.isInRoom);
    // Read instead of assumed to be 8: the pan ends before the 1.2 s are over, and the camera has
    // already followed for some frames.
    const float start = CameraY();
    Step();
    // The target -40 is clamped to 0: 5 % of the remaining way per frame.
    EXPECT_NEAR(CameraY(), start * 0.95f, 1e-4f);
    Step();
    EXPECT_NEAR(CameraY(), start * 0.95f * 0.95f, 1e-4f);
}

TEST_F(LiquidCameraTest, TheDataSpeedReplacesTheCodeDefault) {
    Sand().cameraType = CameraType::FollowAverage;
    Sand().cameraSpeed = 0.3f;  // the data's own default
    camera->GetTransform().SetPosition({0.f, 10.f, -10.f});
    AddDroplets({0.f});
    auto& controller = AddController(-INFINITY, INFINITY);
    Activate();
    // The camera goes from 10 to 0 in one frame here. Without the snap it would reach just 7, and
    // the next frame would give 7.9 instead of 3.
    Step();  // the first frame snaps
    droplets[0]->GetTransform().SetPosition({0.f, 10.f, 0.f});
    Step();
    // The droplet is now 10 above the camera at 0, so one frame at speed 0.3 covers 3.
    EXPECT_FLOAT_EQ(controller.followSpeed, 0.3f);
    EXPECT_NEAR(CameraY(), 3.f, 1e-4f);
}

TEST_F(LiquidCameraTest, ThePanWaitsItsDelayThenLastsTheDistanceOverItsSpeed) {
    Sand().cameraType = CameraType::FollowAverage;
    AddDroplets({100.f});
    auto& controller = AddController(0.f, 30.f);
    int finished = 0;
    controller.SetCameraStartMovementSettings(false, [&finished] { ++finished; });
    EXPECT_FLOAT_EQ(controller.roomCameraDelay, 1.8f);  // no announcer shown yet
    // Replaces the delay and the action of the call before, which is why finished ends at 1 and
    // not at 2.
    controller.SetCameraStartMovementSettings(true, [&finished] { ++finished; });
    EXPECT_FLOAT_EQ(controller.roomCameraDelay, 1.f);
    Activate();
    const float dt = 1.f / 100.f;
    world.Step(1, dt);
    EXPECT_TRUE(controller.isInRoom);
    EXPECT_TRUE(LiquidCameraController::starting);
    EXPECT_TRUE(container->MuteSound());
    EXPECT_FALSE(digSwitch->canDig);
    EXPECT_FLOAT_EQ(CameraY(), 0.f);
    // With the first step this makes 0.99 s, just short of the 1 s delay.
    world.Advance(0.98f, dt);  // still waiting
    EXPECT_FLOAT_EQ(CameraY(), 0.f);
    world.Advance(0.02f + 0.5f, dt);  // the delay is over, then half of the 1 s pan (in-out: half way)
    // The two flags end at different times: starting falls when the delay is over and the camera
    // begins to move, while isInRoom holds until the pan arrives.
    EXPECT_FALSE(LiquidCameraController::starting);
    EXPECT_NEAR(CameraY(), 15.f, 0.6f);
    EXPECT_EQ(finished, 0);
    // Brings the total to 2.03 s, a little past the 1 s delay and the 1 s pan, so rounding of the
    // frame times cannot leave the pan unfinished.
    world.Advance(0.52f, dt);
    EXPECT_FLOAT_EQ(CameraY(), 30.f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(controller.isInRoom);
    EXPECT_FALSE(container->MuteSound());
    EXPECT_TRUE(digSwitch->canDig);
    // One lock and one unlock in that order, with no further calls during the pan.
    EXPECT_EQ(digSwitch->changes, (std::vector<bool>{false, true}));
}

TEST_F(LiquidCameraTest, NothingMovesOnceTheSegmentCompletes) {
    Sand().cameraType = CameraType::FollowAverage;
    AddDroplets({4.f});
    auto& controller = AddController(-INFINITY, INFINITY);
    Activate();
    Step();
    ASSERT_FLOAT_EQ(CameraY(), 4.f);
    liquidHost->segmentComplete.Raise();
    EXPECT_EQ(controller.cameraType, CameraType::None);
    // The bounds are infinite, so nothing but the switch to None keeps the camera from following
    // the droplet down.
    droplets[0]->GetTransform().SetPosition({0.f, -20.f, 0.f});
    Step(5);
    EXPECT_FLOAT_EQ(CameraY(), 4.f);
}

TEST_F(LiquidCameraTest, ASegmentDestroyedDuringThePanLeavesTheCameraAndItsActionAlone) {
    AddDroplets({100.f});
    // The segment is awake from the start because this test destroys single child segments under
    // it and needs the world to go on running.
    Activate();
    SceneObject& first = Segment().CreateChild("FirstSegment");
    auto& controller = AddController(0.f, 30.f, &first);
    int finished = 0;
    controller.SetCameraStartMovementSettings(true, [&finished] { ++finished; });
    Step();
    ASSERT_TRUE(LiquidCameraController::starting);
    engine::scene::Destroy(&first);
    // Destroy is deferred; the object is gone at the end of this frame, and the static flag must
    // be cleared with it, or the next segment would see a pan that no longer exists.
    Step();
    EXPECT_FALSE(LiquidCameraController::starting);
    // Lies outside the old bounds of 0 to 30, so a leftover pan or clamp would move the camera
    // visibly. The 3 s that follow exceed the whole delay and pan.
    camera->GetTransform().SetPosition({0.f, -3.f, -10.f});  // the next segment's camera
    world.Advance(3.f, 1.f / 60.f);
    EXPECT_FLOAT_EQ(CameraY(), -3.f);
    EXPECT_EQ(finished, 0);

    // Destroyed mid-move: the move dies with it too.
    SceneObject& second = Segment().CreateChild("SecondSegment");
    auto& next = AddController(0.f, 30.f, &second);
    next.SetCameraStartMovementSettings(true, [&finished] { ++finished; });
    // Past the 1 s delay and into the move, so this time the running pan is cut off and not the
    // wait.
    world.Advance(1.3f, 1.f / 60.f);
    engine::scene::Destroy(&second);
    Step();  // swept at the end of this frame
    // Taken after the sweep, since the pan may still have moved the camera during that last frame.
    const float midway = CameraY();
    ASSERT_GT(midway, 0.f);
    ASSERT_LT(midway, 30.f);
    world.Advance(2.f, 1.f / 60.f);
    EXPECT_FLOAT_EQ(CameraY(), midway);
    EXPECT_EQ(finished, 0);
}

TEST_F(LiquidCameraTest, AControllerWakingClearsALeftoverStartingFlag) {
    // Set after SetUp has cleared it, as if an earlier controller had gone without doing so.
    LiquidCameraController::starting = true;
    AddController(-INFINITY, INFINITY);
    Activate();
    EXPECT_FALSE(LiquidCameraController::starting);
}

TEST_F(LiquidCameraTest, TheRenderTextureKeepsTheCameraSizeItHadOnWaking) {
    SceneObject& object = SceneObject::Create("EffectCamera");
    // Kept inactive until the viewport, quad and material are in place, because the texture's size
    // is taken on waking.
    object.SetActive(false);
    auto& effect = object.AddComponent<engine::render::Camera>();
    // Different shares for width and height, so a texture with swapped sides or of full screen
    // size would not pass.
    effect.SetViewportRect({0.f, 0.f, 0.5f, 0.25f});
    SceneObject& quad = object.CreateChild("Quad");
    // Starts switched off, so finding it active later shows that waking turned it on.
    quad.SetActive(false);
    auto& quadRenderer = quad.AddComponent<engine::render::MeshRenderer>();
    auto material = std::make_shared<engine::render::Material>("Unlit/Texture");
    quadRenderer.SetSharedMaterial(material);
    auto& render = object.AddComponent<CameraLiquidRender>();
    // Measured before waking, because waking gives the camera the texture as its target.
    const int width = effect.PixelWidth();
    const int height = effect.PixelHeight();
    object.SetActive(true);

    auto texture = render.Texture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), width);
    EXPECT_EQ(texture->Height(), height);
    EXPECT_EQ(texture->Depth(), 24);
    EXPECT_EQ(effect.TargetTexture(), texture);
    EXPECT_EQ(material->GetTexture("_MainTex"), texture);
    EXPECT_TRUE(quad.ActiveSelf());
    // Doubles the width and quadruples the height the camera would have; the texture must not
    // follow.
    effect.SetViewportRect({0.f, 0.f, 1.f, 1.f});
    Step();
    EXPECT_EQ(render.Texture()->Width(), width);

    auto themes = Sprocklet::Data::DataHub::Instance()->ThemesData<Vexo::Services::ThemesData>();
    ASSERT_TRUE(themes);
    const auto saved = themes->_themeInfos;
    auto info = std::make_shared<Vexo::Services::ThemeInfo>();
    info->liquidBackColor = engine::Color(0.1f, 0.2f, 0.3f, 1.f);
    themes->_themeInfos = {};
    themes->_themeInfos.Add(Vexo::Services::ThemeType::Third, info);
    render.ApplyTheme(Vexo::Services::ThemeType::Third);
    // Restored before the check below, as the themes belong to the shared data hub.
    themes->_themeInfos = saved;
    // Each colour channel is doubled, 0.1 to 0.2, 0.2 to 0.4 and 0.3 to 0.6, and alpha goes from 1
    // to 0.
    EXPECT_EQ(effect.BackgroundColor(), engine::Color(0.2f, 0.4f, 0.6f, 0.f));
}

}  // namespace
}  // namespace PuzzleTest
