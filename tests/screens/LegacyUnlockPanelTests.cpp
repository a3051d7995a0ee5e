// The older item-unlock panel and its factory: each skin kind spawned through its asset service, the
// item put in front of the game camera under its own root drawn late, the close that waits for the
// entrance to show the item, and everything the panel made going with it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "ScreensTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/content/ContentPaths.h"
#include "engine/core/base/Exceptions.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/ui/widgets/Button.h"
#include "level/Camera/CameraShakesContainer.h"
#include "level/Game/GameManager.h"
#include "screens/Gui/Legacy/ItemUnlockObjectFactory.h"
#include "screens/Gui/Legacy/LateGeometryRenderer.h"
#include "screens/Gui/Legacy/NewItemUnlockPanelOld.h"
#include "services/Assets/PopupAssetService.h"
#include "services/Assets/SkinAssetServices.h"

using namespace screenstest;
using namespace Sprocklet::Gui;
using Sprocklet::Upgrade::ConnectorType;
using Sprocklet::Upgrade::PetType;
using Sprocklet::Upgrade::PlumberSkinType;

namespace {

// The hub's asset services over a content root of the test's own, holding one skin of each kind.
struct SkinWorld : HubWorld {
    // The process id in the folder name keeps test processes running at the same time out of each
    // other's files.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("legacy_skins_" + std::to_string(::getpid()));
    // Read by the member initializer, which runs before the constructor body switches the root;
    // otherwise the old root would be lost.
    const std::string previousRoot = engine::content::ContentPaths::Root();
    SkinWorld() { engine::content::ContentPaths::SetRoot(root.string()); }
    // The old root is put back before the folder is deleted, so the content root never points at a
    // removed folder. This body also runs before HubWorld's own teardown, which therefore sees the
    // old root again.
    ~SkinWorld() {
        engine::content::ContentPaths::SetRoot(previousRoot);
        std::filesystem::remove_all(root);
    }
    // The path comes without its extension: "a/b" is written to a/b.json under the root. The
    // parent folders are made first, since opening a file stream does not create them. The stream
    // is a temporary, so the file is complete when the call returns.
    void AddSkin(const std::string& path, const std::string& name) {
        const auto file = root / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << "{\"name\": \"" << name << "\"}\n";
    }
};

// The three skins are written to disk before the factory is asked for them, and each row pairs an
// enum value with the name stored in its file.
TEST(ItemUnlockObjectFactory, SpawnsEachSkinKindThroughItsServiceAndRefusesOtherValues) {
    SkinWorld w;
    w.AddSkin(Sprocklet::Paths::Skins::GetPlumberSkin(PlumberSkinType::Ninja), "NinjaSkin");
    w.AddSkin(Sprocklet::Paths::Skins::GetConnectorSkin(ConnectorType::Frog), "FrogSkin");
    w.AddSkin(Sprocklet::Paths::Skins::GetPetSkin(PetType::Dove), "DoveSkin");
    ItemUnlockObjectFactory factory;
    struct Case {
        engine::EnumValue value;
        const char* skin;
    };
    for (const Case& c : {Case{engine::EnumValue::Of(PlumberSkinType::Ninja), "NinjaSkin"},
                          Case{engine::EnumValue::Of(ConnectorType::Frog), "FrogSkin"},
                          Case{engine::EnumValue::Of(PetType::Dove), "DoveSkin"}}) {
        SCOPED_TRACE(c.skin);
        SceneObject* made = factory.SpawnByEnumType(c.value);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetTransform().Parent(), nullptr);
        // Searching from position 0 and finding the text there means the name begins with the
        // skin's name; a suffix after it is allowed.
        EXPECT_EQ(made->Name().rfind(c.skin, 0), 0u) << made->Name();
        EXPECT_TRUE(made->ActiveInHierarchy()) << "a live copy, not the template";
    }
    // Two kinds of bad value are tried: one of an enum that is no skin kind, and one that holds no
    // enum at all.
    for (const engine::EnumValue& bad :
         {engine::EnumValue::Of(Vexo::Services::PopupType::Settings), engine::EnumValue{}}) {
        EXPECT_THROW(factory.SpawnByEnumType(bad), engine::ArgumentOutOfRangeException);
    }
    // The panel's own entry point refuses an empty value with the same exception.
    EXPECT_THROW(NewItemUnlockPanelOld::Create(engine::EnumValue{}), engine::ArgumentOutOfRangeException);
}

// The members are built in the order they are declared, and later ones use earlier ones: the game
// object comes before its manager and root, and the panel object before its close button.
// Reordering them would use references that are not yet bound.
struct UnlockPanelWorld : HubWorld {
    SceneObject& gameObject = SceneObject::Create("Game");
    Sprocklet::Game::GameManager& game = gameObject.AddComponent<Sprocklet::Game::GameManager>();
    SceneObject& gameRoot = gameObject.CreateChild("GameRoot");
    SceneObject& cameraObject = SceneObject::Create("GameCamera");
    engine::render::Camera& camera = cameraObject.AddComponent<engine::render::Camera>();
    SceneObject& panelObject = UiObject("UnlockPanel");
    engine::ui::Button& close = UiObject("Close", &panelObject).AddComponent<engine::ui::Button>();
    NewItemUnlockPanelOld* panel = nullptr;
    SceneObject& item = SceneObject::Create("Dove_mesh_center_wrapper");

    UnlockPanelWorld() {
        // The manager is given its root and camera before InitializeCommon runs, as the item is
        // placed by that camera and hung under that root.
        game.gameRoot = engine::Ref<engine::scene::Transform>(&gameRoot.GetTransform());
        game.gameCamera = engine::Ref<engine::render::Camera>(&camera);
        camera.SetMainCamera(true);
        cameraObject.GetTransform().SetPosition(engine::Vector3(1.f, 2.f, -10.f));
        // The panel is added while its object is inactive, so it wakes with its close button
        // already assigned.
        panelObject.SetActive(false);
        panel = &panelObject.AddComponent<NewItemUnlockPanelOld>();
        panel->closeButton = engine::Ref<engine::ui::Button>(&close);
        panelObject.SetActive(true);
        ItemUnlockTypeSettings settings;
        // The camera stands at z -10 and looks along +z, so a distance of 4 puts the item at z -6.
        settings.cameraDistance = 4.f;
        // The item is handed over directly, so these tests need neither the factory nor skin
        // files. Its bottom is given as 1 below its centre.
        panel->InitializeCommon({engine::Ref<SceneObject>(&item), engine::Vector3(0.f, -1.f, 0.f)}, settings, "");
    }
};

TEST(NewItemUnlockPanelOld, PutsTheItemBeforeTheCameraUnderItsOwnHiddenRootDrawnLate) {
    UnlockPanelWorld w;
    // The world adds just a Camera to this object, so the container and the "Shakes_root" parent
    // must have come from the setup.
    ASSERT_NE(w.cameraObject.GetComponent<Sprocklet::Cameras::CameraShakesContainer>(), nullptr)
        << "the camera is reached through its shakes container";
    ASSERT_NE(w.cameraObject.GetTransform().Parent(), nullptr);
    EXPECT_EQ(w.cameraObject.GetTransform().Parent()->GetSceneObject().Name(), "Shakes_root");
    // The camera's x and y are kept and z is -10 + 4 = -6. The item's root is expected at the same
    // point further down.
    EXPECT_NEAR((w.item.GetTransform().Position() - engine::Vector3(1.f, 2.f, -6.f)).Magnitude(), 0.f, 1e-4f);
    SceneObject* root = w.panel->ItemObjectRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Name(), "Dove_mesh_center_wrapper_root");
    EXPECT_FALSE(root->ActiveSelf()) << "hidden until the entrance shows it";
    EXPECT_EQ(root->GetTransform().Parent(), &w.gameRoot.GetTransform());
    EXPECT_NEAR((root->GetTransform().Position() - engine::Vector3(1.f, 2.f, -6.f)).Magnitude(), 0.f, 1e-4f);
    // The item hangs two levels below its root: the game root holds the item root, that holds the
    // animation root with the animator, and that holds the item.
    engine::scene::Transform* animationRoot = w.item.GetTransform().Parent();
    ASSERT_NE(animationRoot, nullptr);
    EXPECT_EQ(animationRoot->GetSceneObject().Name(), "Dove_mesh_center_wrapper_animation_root");
    EXPECT_EQ(animationRoot->Parent(), &root->GetTransform());
    EXPECT_NE(animationRoot->GetSceneObject().GetComponent<engine::anim::Animator>(), nullptr);
    ASSERT_NE(w.panel->Renderer(), nullptr);
    EXPECT_EQ(w.panel->Renderer()->GetTransform().Parent(), &w.gameRoot.GetTransform());
    // Being on the late layer is what makes the renderer's camera draw the item.
    EXPECT_EQ(w.item.Layer(), engine::scene::Layers::NameToLayer(LateGeometryRenderer::LayerName));
}

TEST(NewItemUnlockPanelOld, CloseWaitsForTheItemToShowThenTakesTheItemAndItsCameraAlong) {
    UnlockPanelWorld w;
    int closes = 0;
    engine::LifetimeAnchor anchor;
    w.panel->PrepareClose.Add(anchor.GetOwner(), [&](NewItemUnlockPanelOld*) { ++closes; });
    EXPECT_FALSE(w.close.IsEnabled());
    // The event is raised directly, without a real press, so the panel must not rely on the
    // disabled button alone. The step afterwards rules out a close that was merely delayed.
    w.close.onClick.Invoke();
    w.world.Step(1, 0.01f);
    EXPECT_EQ(closes, 0) << "the close does nothing before the entrance shows the item";

    // The animator's callback is called by hand, so the test does not depend on an animation being
    // played.
    w.panel->Animator_OnItemShow_Internal();
    EXPECT_TRUE(w.panel->ItemObjectRoot()->ActiveSelf());
    EXPECT_TRUE(w.close.IsEnabled());
    EXPECT_EQ(w.sounds->played, std::vector<std::string>{"unlocked_new_item"});

    // These are taken before the close, as the panel cannot be asked for its root or renderer once
    // it is gone.
    engine::Ref<SceneObject> panelAlive(&w.panelObject);
    engine::Ref<SceneObject> rootAlive(w.panel->ItemObjectRoot());
    engine::Ref<SceneObject> rendererAlive(&w.panel->Renderer()->GetSceneObject());
    w.close.onClick.Invoke();
    // A double press is reported once.
    w.close.onClick.Invoke();
    EXPECT_EQ(closes, 1);
    // The item root and the renderer hang under the game root, not under the panel, so they would
    // not go with the panel's object by themselves; the panel has to destroy them.
    w.world.Step(1, 0.01f);
    EXPECT_FALSE(panelAlive);
    EXPECT_FALSE(rootAlive);
    EXPECT_FALSE(rendererAlive);
}

}  // namespace
