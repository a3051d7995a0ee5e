#pragma once
// On the effect camera that draws the droplets into a texture shown on a quad: the texture has the
// camera's pixel size on waking and a 24-bit depth buffer; on every segment start the background
// becomes the level theme's liquid back colour, clear, times backColorMultiplier.
#include <memory>

#include "engine/content/SerializedComponent.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Ref.h"
#include "services/Interfaces/ILevelService.h"

namespace Sprocklet::Pipes {

class CameraLiquidRender : public engine::content::SerializedComponent<CameraLiquidRender> {
public:
    template <class T>
    using Ref = engine::scene::Ref<T>;

    float backColorMultiplier = 2.f;
    Ref<engine::render::Camera> effectCamera;
    Ref<engine::render::MeshRenderer> quadRenderer;

    const std::shared_ptr<engine::render::RenderTexture>& Texture() const { return texture; }
    // Tints the background with a theme's liquid back colour.
    void ApplyTheme(Vexo::Services::ThemeType theme);

protected:
    void OnWake() override;

private:
    void CreateRenderTexture();
    void OnSegmentStart(Vexo::Services::ILevelService::LevelRef level);

    std::shared_ptr<engine::render::RenderTexture> texture;
};
ENGINE_DECLARE_TYPE(CameraLiquidRender);

}  // namespace Sprocklet::Pipes
