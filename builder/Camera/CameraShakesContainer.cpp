#include "builder/Camera/CameraShakesContainer.h"

#include "builder/World/BuilderController.h"
#include "engine/core/base/Exceptions.h"
#include "engine/scene/SceneObject.h"

namespace Modules::UiKit::Builder {

using engine::scene::Transform;

Transform& CameraShakesContainer::ShakesRoot() const {
    if (!shakesRoot) throw engine::InvalidOperationException("The builder camera has no camera root");
    return *shakesRoot;
}

void CameraShakesContainer::OnWake() {
    BuilderController* controller = BuilderController::Instance();
    engine::render::Camera* camera = controller ? controller->BuilderCamera() : nullptr;
    if (!camera) camera = GetComponent<engine::render::Camera>();
    if (!camera) return;
    cameraTransform = &camera->GetTransform();
    Transform* parent = cameraTransform->Parent();
    auto& root = parent ? parent->GetSceneObject().CreateChild("Shakes_root")
                        : engine::scene::SceneObject::Create("Shakes_root");
    root.GetTransform().SetPositionAndRotation(cameraTransform->Position(), cameraTransform->Rotation());
    cameraTransform->SetParent(&root.GetTransform(), false);
    cameraTransform->SetLocalPositionAndRotation(engine::Vector3::Zero(), engine::Quaternion::Identity());
    shakesRoot = &root.GetTransform();
}

CameraShakesContainer& CameraExtension::GetOrAddShakesContainer(engine::render::Camera& camera) {
    if (auto* container = camera.GetComponent<CameraShakesContainer>()) return *container;
    return camera.GetSceneObject().AddComponent<CameraShakesContainer>();
}

ENGINE_REGISTER_TYPE(CameraShakesContainer) {
    r.Name("Modules.UiKit.Builder.CameraShakesContainer").Base<engine::scene::Component>();
}

}  // namespace Modules::UiKit::Builder
