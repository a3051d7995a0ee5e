/*
 * Finds the camera on the component's own object, turns its depth texture on and keeps a reference
 * to it. Two components, one global and one in the UI kit's namespace, share the helper but
 * register under different names.
 */
#include "level/Camera/CamDepth.h"

#include "engine/core/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"

namespace {

engine::scene::Ref<engine::render::Camera> TurnOnDepth(engine::scene::Component& self) {
    auto* camera = self.GetComponent<engine::render::Camera>();
    // A missing camera is logged with the object's name and leaves cam empty; nothing is thrown.
    if (!camera) {
        engine::Log::Error("CamDepth: no camera on '" + self.GetSceneObject().Name() + "'");
        return nullptr;
    }
    camera->SetDepthTexture(engine::render::DepthTextureMode::Depth);
    return camera;
}

}  // namespace

ENGINE_REGISTER_TYPE(CamDepth) {
    r.Name("CamDepth").Base<engine::scene::Component>();
}

void CamDepth::OnFirstFrame() {
    cam = TurnOnDepth(*this);
}

namespace Modules::UiKit {

ENGINE_REGISTER_TYPE(CamDepth) {
    r.Name("Modules.UiKit.CamDepth").Base<engine::scene::Component>();
}

void CamDepth::OnFirstFrame() {
    cam = TurnOnDepth(*this);
}

}  // namespace Modules::UiKit
