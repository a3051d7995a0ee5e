/*
 * Builds the unlock screen and runs it from entrance to close. Create only instantiates the panel;
 * the caller must then pass an item to InitializeCommon, which poses it before the camera, wraps
 * it in nodes under the game root and hides them. The entrance's animation event shows the item
 * and arms the close button, after which CloseClicked leads through the hide animation to Closed,
 * which destroys the panel. Because the item and its renderer live outside the panel's own
 * hierarchy, OnDestroy has to remove them.
 */
#include "screens/Gui/Legacy/NewItemUnlockPanelOld.h"

#include "engine/anim/Animator.h"
#include "engine/content/ContentManager.h"
#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "level/Camera/CameraExtension.h"
#include "level/Camera/CameraShakesContainer.h"
#include "level/Game/GameManager.h"
#include "screens/Gui/Legacy/LateGeometryRenderer.h"
#include "services/Hub/ServicesHub.h"
#include "ui/UiKit/Helpers/ScreenAnimations.h"
#include "ui/UiKit/Managers/UiManager.h"
#include "ui/UiKit/Managers/UiPopupManager.h"

namespace Sprocklet::Gui {

using engine::scene::SceneObject;
using P = NewItemUnlockPanelOld;

ENGINE_REGISTER_TYPE(NewItemUnlockPanelOld) {
    r.Name("Sprocklet.Gui.NewItemUnlockPanelOld").Base<engine::scene::Component>();
    r.Field("appearSettings", &P::appearSettings).Field("closeButton", &P::closeButton);
    r.Method("Animator_OnItemShow_Internal", &P::Animator_OnItemShow_Internal);
}

namespace {
engine::scene::Transform* GameRoot() {
    auto* game = Sprocklet::Game::GameManager::InstanceIfExist();
    return game ? game->GameRoot() : nullptr;
}

// The popup manager's anchor for the panel: the authored path when the root has it, else the
// manager's own root of active items.
engine::scene::Transform* PanelParent() {
    auto* ui = Modules::UiKit::UiManager::Instance();
    auto* popups = ui ? ui->PopupManager() : nullptr;
    if (!popups) return nullptr;
    if (auto* anchor = popups->GetSceneObject().Find(P::ParentPath)) return &anchor->GetTransform();
    if (auto* active = popups->ActiveItemsRoot()) return &active->GetTransform();
    return &popups->GetTransform();
}

void SetIdentityLocalPose(engine::scene::Transform& t) {
    t.SetLocalPosition(engine::Vector3(0.f, 0.f, 0.f));
    t.SetLocalRotation(engine::Quaternion::Identity());
    t.SetLocalScale(engine::Vector3(1.f, 1.f, 1.f));
}
}  // namespace

// Only the type of itemEnum is checked, before anything is made; its value is not used here, so
// choosing the settings is left to the caller.
NewItemUnlockPanelOld* NewItemUnlockPanelOld::Create(const engine::EnumValue& itemEnum) {
    const auto* type = itemEnum.type.InfoOrNull();
    if (!type || !type->IsEnum()) throw engine::ArgumentOutOfRangeException("itemEnum");
    auto* parent = PanelParent();
    if (!parent) {
        engine::Log::Error("No UI root with a popup manager; the item unlock panel is not made.");
        return nullptr;
    }
    auto blueprint = engine::content::ContentManager::Load<SceneObject>(BlueprintPath);
    if (!blueprint) {
        engine::Log::Error(std::string("No item unlock panel template at ") + BlueprintPath + ".");
        return nullptr;
    }
    auto& copy = engine::scene::Instantiate(blueprint.get(), parent);
    auto* panel = copy.GetComponent<P>();
    if (!panel) {
        engine::Log::Error(std::string("The template ") + BlueprintPath + " has no unlock panel; it is removed.");
        engine::scene::Destroy(&copy);
    }
    return panel;
}

void NewItemUnlockPanelOld::OnWake() {
    objectFactory = std::make_unique<ItemUnlockObjectFactory>();
    soundsService = Vexo::Services::ServicesHub::Instance().Find<Vexo::Services::ISoundsService>();
    // The game camera is reached through its shakes container, which puts in its shakes root when
    // missing; without a game root the main camera is taken as it is.
    auto* game = Sprocklet::Game::GameManager::InstanceIfExist();
    if (auto* camera = game ? game->GameCamera() : nullptr)
        cameraTransform = engine::Ref<engine::scene::Transform>(
            &Sprocklet::Cameras::CameraExtension::GetOrAddShakesContainer(*camera).GetTransform());
    else if (auto* main = engine::render::Camera::Main())
        cameraTransform = engine::Ref<engine::scene::Transform>(&main->GetTransform());
    else
        engine::Log::Error("Item unlock panel '" + Name() + "': no game camera; the item stays where it was made.");
    screenAnimations = engine::Ref<Modules::UiKit::ScreenAnimations>(GetComponent<Modules::UiKit::ScreenAnimations>());
    if (auto* b = closeButton.Get()) b->SetEnabled(false);
}

// The listener is added on enable and removed on disable, so that switching the panel off and on
// does not leave two and run CloseClicked twice for one click.
void NewItemUnlockPanelOld::OnEnable() {
    if (auto* b = closeButton.Get())
        b->onClick.AddListener(GetOwner(), engine::Delegate<void()>(this, &P::CloseClicked));
}

void NewItemUnlockPanelOld::OnDisable() {
    if (auto* b = closeButton.Get()) b->onClick.RemoveListener(engine::Delegate<void()>(this, &P::CloseClicked));
}

// Meant to run once per panel: a second call would replace itemObjectRoot and
// lateGeometryRenderer, and OnDestroy would no longer reach the first pair. The item moves into
// the panel's nodes and is destroyed with them.
void NewItemUnlockPanelOld::InitializeCommon(const ItemUnlockObject& itemObject, const ItemUnlockTypeSettings& settings,
                                             const std::string& vfxPath) {
    SceneObject* item = itemObject.sceneNode.Get();
    if (!item) {
        engine::Log::Error("Item unlock panel '" + Name() + "' was given no item; it shows none.");
        return;
    }
    engine::scene::Transform& itemTransform = item->GetTransform();
    // The pose is taken once and does not follow the camera later. With the camera at (0, 2, 0)
    // looking along (0, 0, 1) and a cameraDistance of 3, the item lands at (0, 2, 3), turned like
    // the camera.
    if (auto* camera = cameraTransform.Get())
        itemTransform.SetPositionAndRotation(camera->Position() + camera->Forward() * settings.cameraDistance,
                                             camera->Rotation());
    engine::scene::Transform* gameRoot = GameRoot();

    // The root takes the item's position and rotation, so bottomLocalPosition below can be applied
    // in the root's frame.
    SceneObject& root = SceneObject::Create(item->Name() + "_root");
    root.GetTransform().SetParent(gameRoot, false);
    root.GetTransform().SetPositionAndRotation(itemTransform.Position(), itemTransform.Rotation());
    itemObjectRoot = engine::Ref<SceneObject>(&root);

    if (!vfxPath.empty()) {
        if (auto vfx = engine::content::ContentManager::Load<SceneObject>(vfxPath)) {
            auto& effect = engine::scene::Instantiate(vfx.get(), &root.GetTransform());
            effect.GetTransform().SetLocalPosition(itemObject.bottomLocalPosition);
        } else {
            engine::Log::Error("Item unlock panel '" + Name() + "': no effect template at " + vfxPath + ".");
        }
    }

    // The animator sits on a node between root and item, so it can move the item without
    // overwriting the root's camera-facing pose, and the effect, a child of the root, lies outside
    // the animated branch.
    SceneObject& animationRoot = SceneObject::Create(item->Name() + "_animation_root");
    animationRoot.GetTransform().SetParent(&root.GetTransform(), false);
    SetIdentityLocalPose(animationRoot.GetTransform());
    itemTransform.SetParent(&animationRoot.GetTransform(), true);
    auto& animator = animationRoot.AddComponent<engine::anim::Animator>();
    animator.SetController(settings.runtimeAnimatorController);
    animator.Update(0.f);  // the entrance's first frame applies before anything is drawn

    // Made once the effect and the item hang under the root, so the subtree it is given is
    // complete. It is parented to the game root, not to the item's root, and so is not switched
    // off with it below.
    if (auto* renderer = LateGeometryRenderer::Create(root)) {
        renderer->GetTransform().SetParent(gameRoot);
        lateGeometryRenderer = engine::Ref<LateGeometryRenderer>(renderer);
    }
    root.SetActive(false);
    if (auto* animations = screenAnimations.Get()) animations->Show(nullptr);
}

void NewItemUnlockPanelOld::Animator_OnItemShow_Internal() {
    if (auto* root = itemObjectRoot.Get()) root->SetActive(true);
    if (soundsService) soundsService->Play(ItemShowSound);
    if (auto* b = closeButton.Get()) b->SetEnabled(true);
    itemShown = true;
}

void NewItemUnlockPanelOld::CloseClicked() {
    // The button is off until the entrance has shown the item, and one close is enough.
    if (!itemShown || closing) return;
    // Set before the hide animation starts, so clicks that arrive while it plays are dropped.
    closing = true;
    auto* animations = screenAnimations.Get();
    if (!animations) {
        Closed();
        return;
    }
    // The callback holds a Ref instead of a bare this, because the panel may be destroyed before
    // the hide animation ends.
    engine::Ref<P> self(this);
    animations->Hide([self](Modules::UiKit::ScreenAnimations&) {
        if (self) self->Closed();
    });
}

void NewItemUnlockPanelOld::Closed() {
    // Listeners are told first, while the panel they receive still exists.
    PrepareClose.Raise(this);
    engine::scene::Destroy(&GetSceneObject());
}

// Each Ref is checked, since InitializeCommon may not have run or the nodes may already be gone.
void NewItemUnlockPanelOld::OnDestroy() {
    if (auto* root = itemObjectRoot.Get()) engine::scene::Destroy(root);
    if (auto* renderer = lateGeometryRenderer.Get()) engine::scene::Destroy(&renderer->GetSceneObject());
}

}  // namespace Sprocklet::Gui
