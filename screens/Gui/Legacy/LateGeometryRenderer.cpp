/*
 * Draws one target object through an extra camera that keeps the picture drawn so far and follows
 * the game camera's pose. Create adds the component, whose OnWake builds the camera, and then
 * calls Initialize, which moves the target's subtree to the late layer and limits the camera to
 * it. OnDestroy reverses both. The order matters, because Initialize can set the culling mask only
 * on a camera that exists.
 */
#include "screens/Gui/Legacy/LateGeometryRenderer.h"

#include "engine/core/base/Log.h"
#include "engine/scene/Scene.h"
#include "level/Game/GameManager.h"
#include "util/Extensions/SceneNodeExtension.h"

namespace Sprocklet::Gui {

ENGINE_REGISTER_TYPE(LateGeometryRenderer) {
    r.Name("Sprocklet.Gui.LateGeometryRenderer").Base<engine::scene::Component>();
}

namespace {
// Falls back to the main camera both when there is no game manager and when it has no camera.
engine::render::Camera* GameCamera() {
    auto* game = Sprocklet::Game::GameManager::InstanceIfExist();
    if (auto* camera = game ? game->GameCamera() : nullptr) return camera;
    return engine::render::Camera::Main();
}
}  // namespace

// The renderer lives on an object of its own, so destroying that object ends the late drawing and
// restores the target's layer.
LateGeometryRenderer* LateGeometryRenderer::Create(engine::scene::SceneObject& targetGo) {
    auto& renderer = engine::scene::SceneObject::Create("LateGeometryRenderer").AddComponent<LateGeometryRenderer>();
    renderer.Initialize(targetGo, engine::scene::Layers::NameToLayer(LayerName));
    return &renderer;
}

void LateGeometryRenderer::OnWake() {
    engine::render::Camera* game = GameCamera();
    if (!game) {
        engine::Log::Error("Late geometry '" + Name() + "': no game camera to follow; nothing is drawn late.");
        return;
    }
    gameCameraTransform = engine::Ref<engine::scene::Transform>(&game->GetTransform());
    auto& cameraObject = engine::scene::SceneObject::Create(GetSceneObject().Name() + "_camera");
    auto& camera = cameraObject.AddComponent<engine::render::Camera>();
    // The copy comes first, so that the settings that must differ from the game camera's are not
    // overwritten by it.
    camera.CopyFrom(*game);
    camera.SetMainCamera(false);  // an extra camera: the game camera stays the one Main() finds
    // Clearing nothing leaves the earlier cameras' output in place under the target.
    camera.SetClearFlags(engine::render::CameraClearFlags::Nothing);
    camera.SetDepth(CameraDepth);
    engine::scene::Transform& t = cameraObject.GetTransform();
    t.SetParent(&GetTransform(), false);
    t.SetLocalPosition(engine::Vector3(0.f, 0.f, 0.f));
    t.SetLocalRotation(engine::Quaternion::Identity());
    t.SetLocalScale(engine::Vector3(1.f, 1.f, 1.f));
    renderCamera = engine::Ref<engine::render::Camera>(&camera);
}

void LateGeometryRenderer::Initialize(engine::scene::SceneObject& target, int layerToRender) {
    // The mask below has one bit per layer, so only 0 to 31 fit; layer 5 gives 32. Returning
    // before targetGo is set also means OnDestroy has no layers to put back.
    if (layerToRender < 0 || layerToRender > 31) {
        engine::Log::Error("Late geometry '" + Name() + "': no such layer (" + std::to_string(layerToRender) +
                           "); the target keeps its layers.");
        return;
    }
    targetGo = engine::Ref<engine::scene::SceneObject>(&target);
    // Read before the recursive change, or the late layer itself would be stored as the one to
    // restore.
    targetLayerBackup = target.Layer();
    ::SceneNodeExtension::SetLayerRecursively(target, layerToRender);
    if (auto* camera = renderCamera.Get()) camera->SetCullingMask(1 << layerToRender);
}

// Runs in the late update so that moves made to the game camera in the ordinary update are already
// in its pose. Position and rotation alone are followed; the other camera settings stay as OnWake
// copied them.
void LateGeometryRenderer::OnLateUpdate() {
    auto* follow = gameCameraTransform.Get();
    auto* camera = renderCamera.Get();
    if (!follow || !camera) return;
    camera->GetTransform().SetPositionAndRotation(follow->Position(), follow->Rotation());
}

void LateGeometryRenderer::OnDestroy() {
    // Every node of the subtree goes back to the root's former layer, whatever layer it had.
    if (auto* target = targetGo.Get()) ::SceneNodeExtension::SetLayerRecursively(*target, targetLayerBackup);
    // The camera has its own scene object, so that object is destroyed and not just the component.
    if (auto* camera = renderCamera.Get()) engine::scene::Destroy(&camera->GetSceneObject());
}

}  // namespace Sprocklet::Gui
