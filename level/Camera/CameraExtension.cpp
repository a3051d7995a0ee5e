/*
 * Returns the shakes container on the camera's object and adds one when there is none, so repeated
 * calls share a container as long as it stays there.
 */
#include "level/Camera/CameraExtension.h"

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "level/Camera/CameraShakesContainer.h"

namespace Sprocklet::Cameras {

CameraShakesContainer& CameraExtension::GetOrAddShakesContainer(engine::render::Camera& camera) {
    engine::scene::SceneObject& object = camera.GetSceneObject();
    if (auto* container = object.GetComponent<CameraShakesContainer>()) return *container;
    return object.AddComponent<CameraShakesContainer>();
}

}  // namespace Sprocklet::Cameras
