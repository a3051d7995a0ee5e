// The older panels: the fade panel's two moments, the ticket panel's amount and close, and the late
// geometry camera that follows the game camera and gives the subtree its layer back.
#include <gtest/gtest.h>

#include "ScreensTestSupport.h"
#include "engine/core/base/Exceptions.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/widgets/Button.h"
#include "screens/Gui/Legacy/FadePanel.h"
#include "screens/Gui/Legacy/ItemUnlockObjectFactory.h"
#include "screens/Gui/Legacy/LateGeometryRenderer.h"
#include "screens/Gui/Legacy/RewardTicketsPanel.h"
#include "services/Assets/PopupAssetService.h"
#include "services/Rewards/CurrencyRewardItems.h"

using namespace screenstest;
using namespace Sprocklet::Gui;

// Both callbacks write a letter and the clock's time into one list, so the list proves the order
// of the two moments as well as their times. With a duration of 0.5 the fade in is due at 0.5 and
// the fade out at 1.0.
TEST(FadePanel, RunReportsFadeInAtTheDurationAndFadeOutAtTwiceIt) {
    HubWorld w;
    SceneObject& object = GroupObject("FadePanel");
    auto& panel = object.AddComponent<FadePanel>();
    std::vector<std::pair<char, double>> seen;
    // Declared after `seen`, the anchor is destroyed before the list that the callbacks write to.
    engine::LifetimeAnchor anchor;
    panel.FadeInFinished.Add(anchor.GetOwner(), [&](FadePanel*) {
        seen.push_back({'i', w.world.Clock().RealSeconds()});
    });
    panel.FadeOutFinished.Add(anchor.GetOwner(), [&](FadePanel*) {
        seen.push_back({'o', w.world.Clock().RealSeconds()});
    });
    panel.Run(0.5f);
    auto* group = object.GetComponent<engine::ui::CanvasGroup>();
    EXPECT_FLOAT_EQ(group->Alpha(), 0.f);
    // Going to 1.1 passes the second moment at 2 x 0.5 = 1.0 with a little to spare. The size is
    // asserted first because the lines below index both entries.
    w.AdvanceTo(1.1);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, 'i');
    EXPECT_NEAR(seen[0].second, 0.5, 0.02);
    EXPECT_EQ(seen[1].first, 'o');
    EXPECT_NEAR(seen[1].second, 1.0, 0.02);
    // The panel ends as transparent as it was right after Run.
    EXPECT_FLOAT_EQ(group->Alpha(), 0.f);
}

TEST(RewardTicketsPanel, ShowsTheAmountAndItsButtonClosesAndDestroysIt) {
    HubWorld w;
    SceneObject& object = UiObject("Tickets");
    // The object stays inactive until the label and button are assigned, so the panel first
    // becomes active with both in place.
    object.SetActive(false);
    auto& label = UiObject("Amount", &object).AddComponent<engine::ui::RichLabel>();
    auto& button = UiObject("Get", &object).AddComponent<engine::ui::Button>();
    auto& panel = object.AddComponent<RewardTicketsPanel>();
    panel.rewardAmountText = engine::Ref<engine::ui::RichLabel>(&label);
    panel.buttonGet = engine::Ref<engine::ui::Button>(&button);
    object.SetActive(true);
    panel.Initialize(std::make_shared<Sprocklet::Data::Shop::RewardItem::TicketsRewardItem>(25));
    EXPECT_EQ(label.Text(), "25");
    panel.OnItemShow();
    // The whole list is compared, so a second sound, or one played earlier by Initialize, would
    // fail as well.
    EXPECT_EQ(w.sounds->played, std::vector<std::string>{"confetti_drop"});
    int closes = 0;
    engine::LifetimeAnchor anchor;
    panel.PrepareClose.Add(anchor.GetOwner(), [&] { ++closes; });
    // The Ref can still be tested once the object is gone. The plain references to the object,
    // label and button must not be used after the step below.
    engine::Ref<SceneObject> alive(&object);
    button.onClick.Invoke();
    // The close is reported during the click itself, before a frame passes; the destruction is
    // checked after one step.
    EXPECT_EQ(closes, 1);
    w.world.Step(1, 0.01f);
    EXPECT_FALSE(alive) << "destroyed by its close";
}

TEST(LateGeometryRenderer, FollowsTheGameCameraAfterTheLateUpdateAndRestoresTheLayersWhenDestroyed) {
    HubWorld w;
    SceneObject& cameraObject = SceneObject::Create("GameCamera");
    auto& game = cameraObject.AddComponent<engine::render::Camera>();
    game.SetMainCamera(true);
    game.SetDepth(-1.f);
    SceneObject& target = SceneObject::Create("Item");
    // The root and its child start on different layers, 3 and 5, so the end of the test can tell
    // whose layer is given back.
    target.SetLayer(3);
    SceneObject& child = SceneObject::Create("Part");
    child.GetTransform().SetParent(&target.GetTransform(), false);
    child.SetLayer(5);

    LateGeometryRenderer* renderer = LateGeometryRenderer::Create(target);
    ASSERT_NE(renderer->RenderCamera(), nullptr);
    const int late = engine::scene::Layers::NameToLayer(LateGeometryRenderer::LayerName);
    // A negative layer would mean the name is unknown, and shifting 1 by it in the mask check
    // below would be undefined.
    ASSERT_GE(late, 0);
    EXPECT_EQ(target.Layer(), late);
    EXPECT_EQ(child.Layer(), late);
    engine::render::Camera& camera = *renderer->RenderCamera();
    // The mask holds the single bit of the late layer; were that layer 8, the mask would be 256.
    // Nothing on other layers is drawn by this camera.
    EXPECT_EQ(camera.CullingMask(), 1 << late);
    EXPECT_EQ(camera.ClearFlags(), engine::render::CameraClearFlags::Nothing);
    EXPECT_FLOAT_EQ(camera.Depth(), LateGeometryRenderer::CameraDepth);
    // Adding the second camera must not take the main role from the game camera.
    EXPECT_EQ(engine::render::Camera::Main(), &game);

    // The game camera moves after the renderer was created, so a match after the step shows that
    // the position is followed and not just copied once at creation.
    cameraObject.GetTransform().SetPosition(engine::Vector3(1.f, 2.f, -10.f));
    w.world.Step(1, 0.01f);
    EXPECT_NEAR((camera.GetTransform().Position() - engine::Vector3(1.f, 2.f, -10.f)).Magnitude(), 0.f, 1e-4f);

    // The Ref is taken while the camera still exists, because `camera` itself dangles after the
    // next line.
    engine::Ref<SceneObject> cameraNode(&camera.GetSceneObject());
    // Immediate destruction lets the layers be checked without stepping a frame. The child started
    // on 5 but comes back on 3, since it is the root's layer that is remembered.
    engine::scene::DestroyImmediate(&renderer->GetSceneObject());
    EXPECT_EQ(target.Layer(), 3);
    EXPECT_EQ(child.Layer(), 3) << "every node takes the root's former layer";
    EXPECT_FALSE(cameraNode);
}

TEST(ItemUnlockObjectFactory, AWrapperSitsAtTheMeshBoxCentreWhichAlwaysHoldsTheOrigin) {
    HubWorld w;
    SceneObject& source = SceneObject::Create("Plumber");
    source.GetTransform().SetPosition(engine::Vector3(2.f, 1.f, 0.f));
    SceneObject& body = SceneObject::Create("Body");
    body.GetTransform().SetParent(&source.GetTransform(), false);
    auto mesh = std::make_shared<engine::render::Mesh>();
    // The mesh alone spans y 2 to 4. Stretched to hold the source's origin it spans 0 to 4 with
    // its centre at 2, and the source stands at y 1, so the wrapper belongs at y 3. Without the
    // origin the centre would be 3 and the wrapper would land at y 4.
    mesh->SetBounds(engine::Bounds(engine::Vector3(0.f, 3.f, 0.f), engine::Vector3(2.f, 2.f, 2.f)));  // y 2..4
    body.AddComponent<engine::render::MeshFilter>().SetSharedMesh(mesh);

    ItemUnlockObject item = ItemUnlockObjectFactory::CreateMeshCenterWrapper(source);
    ASSERT_TRUE(item.sceneNode);
    EXPECT_EQ(item.sceneNode->Name(), "Plumber_mesh_center_wrapper");
    EXPECT_EQ(item.sceneNode->GetTransform().Parent(), nullptr);
    // The source becomes a child of the wrapper yet keeps its world position, so wrapping it
    // causes no visible jump.
    EXPECT_EQ(source.GetTransform().Parent(), &item.sceneNode->GetTransform());
    EXPECT_NEAR((item.sceneNode->GetTransform().Position() - engine::Vector3(2.f, 3.f, 0.f)).Magnitude(), 0.f, 1e-4f)
        << "box y 0..4 (the origin included): centre 2 above the source";
    EXPECT_NEAR((source.GetTransform().Position() - engine::Vector3(2.f, 1.f, 0.f)).Magnitude(), 0.f, 1e-4f);
    EXPECT_NEAR(item.bottomLocalPosition.y, -2.f, 1e-4f) << "down to the source's origin";
}

TEST(ItemUnlockObjectFactory, AValueThatIsNotASkinIsRefused) {
    HubWorld w;
    ItemUnlockObjectFactory factory;
    // The exception is caught by hand because its message is checked too: it has to name the
    // refused argument.
    try {
        factory.SpawnByEnumType(engine::EnumValue::Of(Vexo::Services::PopupType::Settings));
        FAIL() << "no throw";
    } catch (const engine::ArgumentOutOfRangeException& e) {
        EXPECT_NE(std::string(e.what()).find("itemEnum"), std::string::npos);
    }
}
