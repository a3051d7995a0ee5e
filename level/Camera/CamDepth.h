#pragma once
// Makes the camera on the same object render a depth texture, from its first frame on. The UI kit
// carries the same component under its own name.
#include "engine/content/SerializedComponent.h"
#include "engine/render/Camera.h"
#include "engine/scene/Ref.h"

class CamDepth : public engine::content::SerializedComponent<CamDepth> {
protected:
    void OnFirstFrame() override;

private:
    engine::scene::Ref<engine::render::Camera> cam;
};
ENGINE_DECLARE_TYPE(CamDepth);

namespace Modules::UiKit {

class CamDepth : public engine::content::SerializedComponent<CamDepth> {
protected:
    void OnFirstFrame() override;

private:
    engine::scene::Ref<engine::render::Camera> cam;
};
ENGINE_DECLARE_TYPE(CamDepth);

}  // namespace Modules::UiKit
