#pragma once
// Fills its camera's background with a colour gradient (horizontal, vertical or radial, up to six
// colour keys): a full-screen quad drawn with the gradient shader through the command buffer
// "Background gradient", attached after the opaque image effects. In baked mode the gradient is drawn
// once into a screen-sized texture and only that texture is drawn each frame; a new screen size
// bakes again. Changes (SetDirty, or enabling) are applied in the next frame update.
//
// The defaults (radial fit to width, greys 0.9 to 0.7) are applied once, on enabling, unless
// `_resetCalled` is set: a template that authors the gradient sets it too.
#include <array>
#include <memory>
#include <string>

#include "engine/anim/Gradient.h"
#include "engine/content/SerializedComponent.h"
#include "engine/core/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/scene/Ref.h"
#include "ui/Gradient/GradientType.h"

namespace Tevik {

class GradientBackground : public engine::content::SerializedComponent<GradientBackground> {
public:
    static constexpr int MaximumColors = 6;
    // The shader of the engine's table that draws the gradient (pass 0) and the baked texture (pass 1).
    static constexpr const char* DefaultShaderName = "Tevik/GradientBackground";

    GradientBackground() = default;
    GradientBackground(const GradientBackground&) = delete;  // cloned from its registered fields

    void SetDirty() { _isDirty = true; }
    // What a camera's owner writes in code (the builder's vertical sky): kept over the first enable's
    // defaults, which otherwise replace an untouched component's gradient.
    void SetGradient(Tevik::GradientType type, const engine::anim::Gradient& gradient) {
        GradientType = type;
        Gradient = gradient;
        _resetCalled = true;
        _isDirty = true;
    }

    std::string gradientShader = DefaultShaderName;
    engine::anim::Gradient Gradient;
    Tevik::GradientType GradientType = Tevik::GradientType::Horizontal;
    bool InvertDirection = false;
    float RadialOriginX = 0.5f;
    float RadialOriginY = 0.5f;
    bool UseBakedRenderTexture = false;

    // What the last update gave the shader, for tools and tests.
    const std::array<engine::Color, MaximumColors>& Colors() const { return _colorArray; }
    const std::array<float, MaximumColors>& Times() const { return _timeArray; }
    const std::shared_ptr<engine::render::CommandBuffer>& DrawCommands() const { return _commandBuffer; }
    const std::shared_ptr<engine::render::Material>& GradientMaterial() const { return _backgroundGradientMaterial; }
    const std::shared_ptr<engine::render::RenderTexture>& BakedTexture() const { return _backgroundBakeRenderTexture; }

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    ENGINE_TYPE_FRIEND(GradientBackground);

    void SetUp();
    void ApplyDefaults();
    void RecordDrawCommands();
    void UpdateMaterial();
    void Bake();
    void Rebuild();
    void ReleaseBake();
    std::shared_ptr<engine::render::Shader> FindShader() const;

    engine::Ref<engine::render::Camera> _ownCamera;
    std::shared_ptr<engine::render::CommandBuffer> _commandBuffer;
    std::shared_ptr<engine::render::Mesh> _fullScreenMesh;
    std::shared_ptr<engine::render::Material> _backgroundGradientMaterial;
    int _gradientColorsId = 0, _gradientTimesId = 0, _gradientColorsSizeId = 0, _widthByHeightId = 0,
        _heightByWidthId = 0, _gradientOriginId = 0, _invertDirectionId = 0;
    std::array<engine::Color, MaximumColors> _colorArray{};
    std::array<float, MaximumColors> _timeArray{};
    engine::render::CameraClearFlags _originalCameraClearFlags = engine::render::CameraClearFlags::Skybox;
    std::shared_ptr<engine::render::RenderTexture> _backgroundBakeRenderTexture;
    bool _awakeCalled = false;
    bool _isDirty = false;
    std::shared_ptr<engine::render::CommandBuffer> _bakeRenderTextureCommandBuffer;
    std::shared_ptr<engine::render::Material> _backgroundRenderBakedTextureMaterial;
    bool _resetCalled = false;
    bool _forcedDirtyInSecondFrame = false;
    engine::Vector2 _currentScreenSize;
    bool _attached = false;
};

ENGINE_DECLARE_TYPE(GradientBackground);

}  // namespace Tevik
