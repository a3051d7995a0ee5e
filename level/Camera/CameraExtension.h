#pragma once
// Camera helpers of the game.
namespace engine::render {
class Camera;
}

namespace Sprocklet::Cameras {

class CameraShakesContainer;

class CameraExtension {
public:
    // The shakes container on the camera's object, added there when there is none.
    static CameraShakesContainer& GetOrAddShakesContainer(engine::render::Camera& camera);
};

}  // namespace Sprocklet::Cameras
