// Pictures of the builder world drawn off-screen: the overview after a scripted drag and its glide,
// and the close-up after a scripted tap on a decor target. The PNGs go to the test's temporary folder
// ("builder_pictures"), to be looked at; the test checks what the cameras did and what the pictures show.
#include <filesystem>

#include "PictureSupport.h"
#include "WorldFixture.h"
#include "builder/Camera/CameraShakesContainer.h"
#include "builder/Screen/BuilderScreenTouchZone.h"
#include "builder/Session/BuilderWorldTypes.h"
#include "builder/World/BuilderController.h"
#include "builder/World/LocationController.h"
#include "engine/content/ContentManager.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputDevice.h"
#include "engine/platform/device/DesktopDevice.h"
#include "engine/render/Camera.h"
#include "engine/render/backend/RenderBackend.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/EventTrigger.h"
#include "engine/ui/events/GraphicRaycaster.h"

namespace buildertest {
namespace {

namespace fs = std::filesystem;
using engine::Vector3;
using engine::render::backend::RgbaImage;

constexpr int kWidth = OffscreenPictures::Width;

class PicturesTest : public BuilderScene {
protected:
    void SetUp() override {
        pictures = std::make_unique<OffscreenPictures>();
        BuilderScene::SetUp();
        BuilderWorldTypes::Register();
        engine::content::ContentPaths::SetRoot(std::string(GAME_SOURCE_DIR) + "/content/Tests/Builder");
    }
    void TearDown() override {
        engine::input::Input::SetDevice(nullptr);
        BuilderScene::TearDown();
        pictures.reset();
    }

    // The world as the builder service sets it up: under the game root, each location locked or open.
    BuilderController& CreateWorld() {
        const auto blueprint = engine::content::ContentManager::Load<SceneObject>("World");
        EXPECT_NE(blueprint, nullptr) << LogText();
        auto& gameRoot = SceneObject::Create("GameRoot");
        auto& world = engine::scene::Instantiate(blueprint.get(), &gameRoot.GetTransform());
        auto* controller = world.GetComponent<BuilderController>();
        for (const std::string& id : BuilderData::Instance()->LocationIds()) {
            LocationController* location = controller->FindLocationController(id);
            location->InitializeLockedState(!service->unlock->IsLocationUnlocked(id));
            location->ShowUnlockedItemsImmediately(
                [this](const std::string& itemId) { return service->unlock->GetUnlockedVariantId(itemId); });
        }
        return *controller;
    }
    // The builder screen's full-screen touch zone on an overlay canvas, and the event system.
    void CreateTouchZone() {
        auto& canvasObject = SceneObject::Create("Canvas");
        canvasObject.UseTransform<engine::ui::RectTransform>();
        canvasObject.AddComponent<engine::ui::Canvas>();
        canvasObject.AddComponent<engine::ui::GraphicRaycaster>();
        auto& zoneObject = canvasObject.CreateChild("TouchZone");
        zoneObject.SetActive(false);
        auto& rect = zoneObject.UseTransform<engine::ui::RectTransform>();
        rect.SetAnchorMin({0.f, 0.f});
        rect.SetAnchorMax({1.f, 1.f});
        rect.SetSizeDelta({0.f, 0.f});
        zoneObject.AddComponent<engine::ui::Image>().SetColor({1.f, 1.f, 1.f, 0.f});
        auto& trigger = zoneObject.AddComponent<engine::ui::EventTrigger>();
        zoneObject.AddComponent<BuilderScreenTouchZone>().touchZoneEventTrigger = &trigger;
        zoneObject.SetActive(true);
        SceneObject::Create("EventSystem").AddComponent<engine::ui::EventSystem>();
    }
    void Play(const std::string& script) {
        auto device = engine::input::ScriptedInputDevice::Parse(script, "pictures");
        engine::input::Input::SetDevice(device);
        for (int i = 0; i < 1000 && !device->IsFinished(); ++i) world->Step(1, 1.f / 60.f);
        world->Step(1, 1.f / 60.f);
    }
    RgbaImage Picture(const std::string& name) { return pictures->Take(name); }
    static int Count(const RgbaImage& image, int r, int g, int b) { return OffscreenPictures::Count(image, r, g, b); }
    static std::string Point(Vector3 screen) {
        return std::to_string(static_cast<int>(screen.x)) + " " + std::to_string(static_cast<int>(screen.y));
    }

    std::unique_ptr<OffscreenPictures> pictures;
};

TEST_F(PicturesTest, OverviewAfterADragAndItsGlideThenACloseUpOnATappedDecorTarget) {
    engine::platform::Preferences::SetInt("builder_item_unlocked_house_red", 1);
    engine::platform::Preferences::SetInt("builder_item_unlocked_tree_oak", 1);
    engine::platform::Preferences::SetInt("builder_item_unlocked_well_stone", 1);
    service->unlock->UnlockLocation("yard");
    BuilderController& builder = CreateWorld();
    CreateTouchZone();
    engine::render::Camera& camera = *builder.BuilderCamera();
    Transform& root = Modules::UiKit::Builder::CameraExtension::GetOrAddShakesContainer(camera).ShakesRoot();
    Transform& home = *builder.FindLocationController("home")->CameraAnchor();
    Events().ImmediateCameraMove(BuilderEvents::CameraAnchorInfo::CreateWithTransform(home));
    Events().SetCameraFreeLookActive(true);
    world->Step(1, 1.f / 60.f);
    EXPECT_LT((root.Position() - home.Position()).Magnitude(), 1e-4f);
    Picture("builder_home.png");

    // A finger drags the ground 0.4 of the width to the left; the view follows, glides on and stops
    // at the zone's right edge.
    std::string drag = "0 down 400 480\n";
    for (int frame = 1; frame <= 18; ++frame)  // 12 pixels a frame, as a finger moves
        drag += std::to_string(frame / 60.0) + " move " + std::to_string(400 - 12 * frame) + " 480\n";
    drag += std::to_string(19 / 60.0) + " up 184 480\n";
    Play(drag);
    const float released = root.Position().x;
    EXPECT_GT(released, 1.f);
    Play("1.5 move 184 480\n");
    EXPECT_GT(root.Position().x, released) << "the glide after the release";
    EXPECT_NEAR(root.Position().x, 2.25f, 1e-3f) << "held at the scroll zone's edge";
    EXPECT_FLOAT_EQ(root.Position().z, home.Position().z);
    const RgbaImage overview = Picture("builder_overview.png");

    // A tap on the swing of the yard zooms to its anchor.
    Transform& swingAnchor = builder.GetSceneObject().Find("Yard/Decor/Swing/SwingAnchor")->GetTransform();
    const Vector3 swing = camera.WorldToScreenPoint(
        builder.GetSceneObject().Find("Yard/Decor/Swing")->GetTransform().Position() + Vector3{0.f, 0.25f, 0.f});
    ASSERT_GT(swing.x, 0.f);
    ASSERT_LT(swing.x, static_cast<float>(kWidth));
    int zoomedIn = 0;
    Events().CameraZoomedIn.Add(engine::Owner::Global(), [&] { ++zoomedIn; });
    Play("0 down " + Point(swing) + "\n0.05 up " + Point(swing) + "\n");
    Play("0.6 move " + Point(swing) + "\n");
    EXPECT_EQ(zoomedIn, 1);
    EXPECT_LT((root.Position() - swingAnchor.Position()).Magnitude(), 1e-3f);
    EXPECT_NEAR(camera.OrthographicSize(), 0.8f, 1e-4f);
    const RgbaImage closeUp = Picture("builder_zoom.png");

    // The swing's bar (the gold of the yard's icon, hidden once the yard is open) fills more of the
    // close-up than of the overview.
    const int seatOverview = Count(overview, 0xF2, 0xC2, 0x30);
    const int seatCloseUp = Count(closeUp, 0xF2, 0xC2, 0x30);
    EXPECT_GT(seatOverview, 0);
    EXPECT_GT(seatCloseUp, 2 * seatOverview);
}

}  // namespace
}  // namespace buildertest
