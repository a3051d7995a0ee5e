#pragma once
// Draws one object subtree a second time, after the game camera, with a camera of its own that copies
// the game camera, clears nothing and sees only the subtree's layer; it follows the game camera after
// every update. When destroyed the subtree goes back to its root's former layer.
#include "engine/content/SerializedComponent.h"
#include "engine/render/Camera.h"

namespace Sprocklet::Gui {

class LateGeometryRenderer : public engine::content::SerializedComponent<LateGeometryRenderer> {
public:
    static constexpr const char* LayerName = "LateGeometry";
    static constexpr float CameraDepth = 10.f;

    // A new node "LateGeometryRenderer" rendering `targetGo` on the layer "LateGeometry".
    static LateGeometryRenderer* Create(engine::scene::SceneObject& targetGo);

    void Initialize(engine::scene::SceneObject& targetGo, int layerToRender);

    engine::render::Camera* RenderCamera() const { return renderCamera.Get(); }

protected:
    void OnWake() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::scene::Transform> gameCameraTransform;
    engine::Ref<engine::render::Camera> renderCamera;
    engine::Ref<engine::scene::SceneObject> targetGo;
    int targetLayerBackup = 0;
};

ENGINE_DECLARE_TYPE(LateGeometryRenderer);

}  // namespace Sprocklet::Gui
