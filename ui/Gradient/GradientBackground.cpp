/*
 * Draws a colour gradient behind everything its camera renders, either directly or through a
 * texture baked once. Setting up creates the quad, the materials and the command buffer; enabling
 * attaches that buffer to the camera and marks the component dirty. The frame update then does the
 * real work: when dirty, it records the draw again, copies the gradient into the material and, in
 * baked mode, renders the texture. Disabling detaches the buffer and restores the camera's clear
 * flags, while the baked texture is kept until the screen size changes or the component is
 * destroyed.
 */
#include "ui/Gradient/GradientBackground.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/base/Log.h"
#include "engine/core/base/Time.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneObject.h"

namespace Tevik {

namespace {
constexpr int GradientPass = 0;
constexpr int BakedTexturePass = 1;
}  // namespace

ENGINE_REGISTER_TYPE(GradientBackground) {
    r.Name("Tevik.GradientBackground").Base<engine::scene::Component>();
    // The two underscore flags are registered along with the authored fields, so a clone of a
    // component that already had its defaults applied keeps its gradient instead of being reset to
    // the greys.
    r.Field("gradientShader", &GradientBackground::gradientShader)
        .Field("Gradient", &GradientBackground::Gradient)
        .Field("GradientType", &GradientBackground::GradientType)
        .Field("InvertDirection", &GradientBackground::InvertDirection)
        .Field("RadialOriginX", &GradientBackground::RadialOriginX)
        .Field("RadialOriginY", &GradientBackground::RadialOriginY)
        .Field("UseBakedRenderTexture", &GradientBackground::UseBakedRenderTexture)
        .Field("_resetCalled", &GradientBackground::_resetCalled)
        .Field("_forcedDirtyInSecondFrame", &GradientBackground::_forcedDirtyInSecondFrame);
}

// Only an empty name falls back to the default shader; a name that is set is looked up as it
// stands, and the result of that lookup is returned unchanged.
std::shared_ptr<engine::render::Shader> GradientBackground::FindShader() const {
    if (!gradientShader.empty()) return engine::render::Shader::Find(gradientShader);
    engine::Log::Error("GradientBackground on \"" + GetSceneObject().Name() +
                       "\" has no gradient shader; the default gradient shader is used.");
    return engine::render::Shader::Find(DefaultShaderName);
}

void GradientBackground::OnWake() {
    SetUp();
}

void GradientBackground::SetUp() {
    _awakeCalled = true;
    _ownCamera = GetComponent<engine::render::Camera>();

    using engine::render::Shader;
    _gradientColorsId = Shader::PropertyToID("_GradientColors");
    _gradientTimesId = Shader::PropertyToID("_GradientTimes");
    _gradientColorsSizeId = Shader::PropertyToID("_GradientColorsSize");
    _widthByHeightId = Shader::PropertyToID("_ScreenRatioWidthDividedByHeight");
    _heightByWidthId = Shader::PropertyToID("_ScreenRatioHeightDividedByWidth");
    _gradientOriginId = Shader::PropertyToID("_GradientOrigin");
    _invertDirectionId = Shader::PropertyToID("_InvertDirection");

    _commandBuffer = std::make_shared<engine::render::CommandBuffer>("Background gradient");
    _fullScreenMesh = std::make_shared<engine::render::Mesh>();
    _fullScreenMesh->SetName("Background gradient quad");
    // The corners run from -1 to 1 and are drawn with an identity matrix, so the quad needs no
    // placement relative to the camera. The two triangles share the diagonal from corner 0 to
    // corner 2.
    _fullScreenMesh->SetVertices({{-1.f, -1.f, 0.f}, {1.f, -1.f, 0.f}, {1.f, 1.f, 0.f}, {-1.f, 1.f, 0.f}});
    _fullScreenMesh->SetTriangles({0, 1, 2, 2, 3, 0});
    _fullScreenMesh->SetUv({{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}});

    // Both materials use the same shader but are drawn with different passes and hold different
    // inputs: one receives the gradient arrays, the other the baked texture. Existing materials
    // are kept if setup runs again.
    if (!_backgroundGradientMaterial || !_backgroundRenderBakedTextureMaterial) {
        const auto shader = FindShader();
        _backgroundGradientMaterial = std::make_shared<engine::render::Material>(shader);
        _backgroundRenderBakedTextureMaterial = std::make_shared<engine::render::Material>(shader);
    }
    // Recorded here so that the buffer already holds a draw when OnEnable attaches it; Rebuild
    // records it again because UseBakedRenderTexture may have changed by then.
    RecordDrawCommands();
    _currentScreenSize = {static_cast<float>(engine::render::Screen::Width()),
                          static_cast<float>(engine::render::Screen::Height())};
}

// Replaces the type and the colour keys but passes the existing alpha keys back in. Setting the
// flag first makes this a one-time step, so later enables leave the gradient alone.
void GradientBackground::ApplyDefaults() {
    _resetCalled = true;
    GradientType = Tevik::GradientType::RadialAspectFitWidth;
    Gradient.SetKeys({{engine::Color(0.9f, 0.9f, 0.9f, 1.f), 0.f}, {engine::Color(0.7f, 0.7f, 0.7f, 1.f), 1.f}},
                     Gradient.AlphaKeys());
}

void GradientBackground::OnEnable() {
    // Covers an enable that arrives before OnWake: everything below needs the camera reference and
    // the command buffer made by SetUp.
    if (!_awakeCalled) SetUp();
    if (!_resetCalled) ApplyDefaults();
    auto* camera = _ownCamera.Get();
    if (!camera) {
        engine::Log::Error("GradientBackground on \"" + GetSceneObject().Name() +
                           "\" has no camera on its object; nothing is drawn.");
        return;
    }
    // The flags must be read before they are overwritten, since OnDisable puts this saved value
    // back. Returning early without a camera leaves _attached false, so OnDisable then has nothing
    // to undo.
    _originalCameraClearFlags = camera->ClearFlags();
    camera->SetClearFlags(engine::render::CameraClearFlags::SolidColor);
    SetDirty();
    // This same buffer object is cleared and refilled on later rebuilds, never replaced by them,
    // so Rebuild does not have to attach it again.
    camera->AddCommandBuffer(engine::render::CameraEvent::AfterImageEffectsOpaque, _commandBuffer);
    _attached = true;
}

void GradientBackground::OnDisable() {
    if (!_attached) return;
    _attached = false;
    if (auto* camera = _ownCamera.Get()) {
        camera->RemoveCommandBuffer(engine::render::CameraEvent::AfterImageEffectsOpaque, _commandBuffer);
        camera->SetClearFlags(_originalCameraClearFlags);
    }
}

void GradientBackground::OnDestroy() {
    ReleaseBake();
}

void GradientBackground::RecordDrawCommands() {
    // Without clearing, each rebuild would add one more quad to the draws already recorded,
    // including one for a mode that is no longer in use.
    _commandBuffer->Clear();
    if (UseBakedRenderTexture)
        _commandBuffer->DrawMeshCommand(_fullScreenMesh, engine::Matrix4x4::Identity(),
                                        _backgroundRenderBakedTextureMaterial, 0, BakedTexturePass);
    else
        _commandBuffer->DrawMeshCommand(_fullScreenMesh, engine::Matrix4x4::Identity(), _backgroundGradientMaterial, 0,
                                        GradientPass);
}

void GradientBackground::UpdateMaterial() {
    const auto& keys = Gradient.ColorKeys();
    if (static_cast<int>(keys.size()) > MaximumColors)
        engine::Log::Warning("GradientBackground on \"" + GetSceneObject().Name() + "\": the gradient has " +
                             std::to_string(keys.size()) + " colour keys; only the first " +
                             std::to_string(MaximumColors) + " are used.");
    // With 8 keys n is 6 and the last two are dropped. With 2 keys n is 2, and slots 2 to 5 repeat
    // the second colour at time 1, so the arrays always have their full length and no slot keeps a
    // colour from an earlier gradient.
    const int n = std::min(MaximumColors, static_cast<int>(keys.size()));
    for (int i = 0; i < MaximumColors; ++i) {
        if (i < n) {
            _colorArray[i] = keys[i].color;
            _timeArray[i] = keys[i].time;
        } else {
            // An empty gradient stands for white.
            _colorArray[i] = i > 0 ? _colorArray[i - 1] : engine::Color::White();
            _timeArray[i] = 1.f;
        }
    }
    auto& material = *_backgroundGradientMaterial;
    material.SetColorArray(_gradientColorsId, {_colorArray.begin(), _colorArray.end()});
    material.SetFloatArray(_gradientTimesId, {_timeArray.begin(), _timeArray.end()});
    material.SetInt(_gradientColorsSizeId, n);
    const auto* camera = _ownCamera.Get();
    // A 1920 by 1080 view gives about 1.78 and the inverse 0.5625. Without a camera both ratios
    // are 1, and a zero aspect gives an inverse of 0 rather than a division by zero.
    const float aspect = camera ? camera->Aspect() : 1.f;
    material.SetFloat(_widthByHeightId, aspect);
    material.SetFloat(_heightByWidthId, aspect != 0.f ? 1.f / aspect : 0.f);
    material.SetVector(_gradientOriginId, {RadialOriginX, RadialOriginY, 0.f, 0.f});
    material.SetFloat(_invertDirectionId, InvertDirection ? 1.f : 0.f);
    // Emptying the keywords first leaves just the current kind enabled; otherwise the keyword of a
    // previous GradientType would stay on beside the new one.
    material.SetShaderKeywords({});
    material.EnableKeyword(GradientKeyword(GradientType));
}

// Creates the texture and its command buffer only when they are absent, so repeated bakes at one
// screen size reuse them. The gradient material must be up to date before this runs, because the
// draw is executed immediately.
void GradientBackground::Bake() {
    if (!_backgroundBakeRenderTexture) {
        // Keeps the texture at least one pixel on each side when the screen reports a size of
        // zero.
        const int width = std::max(1, engine::render::Screen::Width());
        const int height = std::max(1, engine::render::Screen::Height());
        _backgroundBakeRenderTexture = std::make_shared<engine::render::RenderTexture>(width, height, 0);
        _backgroundBakeRenderTexture->SetName("Background gradient bake");
        _backgroundBakeRenderTexture->Create();
    }
    if (!_bakeRenderTextureCommandBuffer) {
        _bakeRenderTextureCommandBuffer = std::make_shared<engine::render::CommandBuffer>("Bake Render Texture");
        _bakeRenderTextureCommandBuffer->SetRenderTargetCommand(_backgroundBakeRenderTexture);
        _bakeRenderTextureCommandBuffer->ClearRenderTargetCommand(true, true, engine::Color(0.f, 0.f, 0.f, 0.f));
        _bakeRenderTextureCommandBuffer->DrawMeshCommand(_fullScreenMesh, engine::Matrix4x4::Identity(),
                                                         _backgroundGradientMaterial, 0, GradientPass);
    }
    _backgroundRenderBakedTextureMaterial->SetMainTexture(_backgroundBakeRenderTexture);
    engine::render::Graphics::ExecuteCommandBuffer(*_bakeRenderTextureCommandBuffer);
}

// The bake's command buffer targets this particular texture, so both are dropped together; keeping
// the buffer would make the next bake draw into the released texture.
void GradientBackground::ReleaseBake() {
    if (_backgroundBakeRenderTexture) _backgroundBakeRenderTexture->Release();
    _backgroundBakeRenderTexture.reset();
    _bakeRenderTextureCommandBuffer.reset();
}

// UpdateMaterial has to come before Bake, which renders with the material's current values.
void GradientBackground::Rebuild() {
    RecordDrawCommands();
    UpdateMaterial();
    if (UseBakedRenderTexture) Bake();
    _isDirty = false;
}

void GradientBackground::OnUpdate() {
    // Forces one extra bake at the first update where the frame count is 2 or more. The flag is
    // set only in baked mode, so switching that mode on later still triggers it once.
    if (UseBakedRenderTexture && !_forcedDirtyInSecondFrame && engine::Time::FrameCount() >= 2) {
        _forcedDirtyInSecondFrame = true;
        SetDirty();
    }
    if (_isDirty) {
        Rebuild();
        return;
    }
    if (!UseBakedRenderTexture) return;
    const engine::Vector2 size{static_cast<float>(engine::render::Screen::Width()),
                               static_cast<float>(engine::render::Screen::Height())};
    // The old texture has the old dimensions, so it is released first and Bake then allocates one
    // at the new size. Rebuilding in this same update avoids a frame that draws a released
    // texture.
    if (size != _currentScreenSize) {
        _currentScreenSize = size;
        ReleaseBake();
        SetDirty();
        Rebuild();
    }
}

}  // namespace Tevik
