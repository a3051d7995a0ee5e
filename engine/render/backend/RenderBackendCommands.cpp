// Command-buffer playback of the drawing backend: render-target switches, clears, and the draws of
// clip-space shaders (the camera background gradient and its baked texture).
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/render/backend/DrawDevice.h"
#include "engine/render/backend/GradientShader.h"
#include "engine/render/backend/RenderBackend.h"

namespace engine::render::backend {

namespace {
// The gradient pass is drawn at most this many pixels along its longer side and scaled up smoothly.
constexpr int kGradientResolution = 512;
}  // namespace

// Callers split a camera's buffers around the scene: beforeScene true plays the events up to
// AfterSkybox, false the later ones, so one call with each value plays every non-null buffer once.
// The loop steps through the enum's integer values, so the numeric order of CameraEvent decides
// both the playing order and this split.
void RenderBackend::PlayCameraCommands(Camera& camera, bool beforeScene, int viewWidth, int viewHeight) {
    if (camera.CommandBufferCount() == 0) return;
    // Without depth testing, what a camera records up to its skybox lies behind the scene (as a
    // draw at the far plane would); later events draw over it.
    for (int e = static_cast<int>(CameraEvent::BeforeDepthTexture); e <= static_cast<int>(CameraEvent::AfterEverything);
         ++e) {
        const bool behind = e <= static_cast<int>(CameraEvent::AfterSkybox);
        if (behind != beforeScene) continue;
        for (const auto& buffer : camera.GetCommandBuffers(static_cast<CameraEvent>(e)))
            if (buffer) PlayCommands(*buffer, &camera, viewWidth, viewHeight);
    }
}

// Replays the buffer's commands in recorded order against the device. hasTarget, w and h follow
// the current target: clears and draws are skipped while hasTarget is false, which is how a buffer
// without a camera starts, until it switches to a texture that resolves.
void RenderBackend::PlayCommands(const CommandBuffer& buffer, Camera* camera, int viewWidth, int viewHeight) {
    DeviceTexture* const startTarget = device_->Target();
    const SDL_Rect startViewport = device_->Viewport();
    bool hasTarget = camera != nullptr;
    int w = viewWidth, h = viewHeight;
    for (const CommandBuffer::Command& command : buffer.Commands()) {
        if (const auto* set = std::get_if<CommandBuffer::SetRenderTarget>(&command)) {
            // A null texture means going back to the target and viewport the buffer started with;
            // without a camera that again leaves nothing to draw into.
            if (!set->texture) {
                hasTarget = camera != nullptr;
                device_->SetTarget(startTarget);
                device_->SetViewport(&startViewport);
                w = viewWidth, h = viewHeight;
                continue;
            }
            DeviceTexture* target = TextureOf(set->texture);
            // When the texture cannot be resolved, the device keeps its previous target, so
            // clearing hasTarget is what stops the following clears and draws from landing there.
            hasTarget = target != nullptr;
            if (!target) continue;
            device_->SetTarget(target);
            device_->SetViewport(nullptr);
            w = set->texture->Width(), h = set->texture->Height();
        } else if (const auto* clear = std::get_if<CommandBuffer::ClearRenderTarget>(&command)) {
            if (!hasTarget || !clear->clearColor) continue;
            // Clamping comes before the cast because a channel outside 0 to 1 would not fit a
            // byte; 0.5 becomes 127.5 and rounds to 128.
            const SDL_Color c{static_cast<Uint8>(std::lround(std::clamp(clear->backgroundColor.r, 0.f, 1.f) * 255.f)),
                              static_cast<Uint8>(std::lround(std::clamp(clear->backgroundColor.g, 0.f, 1.f) * 255.f)),
                              static_cast<Uint8>(std::lround(std::clamp(clear->backgroundColor.b, 0.f, 1.f) * 255.f)),
                              static_cast<Uint8>(std::lround(std::clamp(clear->backgroundColor.a, 0.f, 1.f) * 255.f))};
            // Without blending, the fill replaces the old pixels, alpha included; blended, a
            // transparent clear colour would leave the old picture visible.
            device_->SetDrawBlendMode(SDL_BLENDMODE_NONE);
            device_->SetDrawColor(c.r, c.g, c.b, c.a);
            const SDL_Rect all{0, 0, w, h};
            device_->FillRect(&all);
            device_->SetDrawBlendMode(SDL_BLENDMODE_BLEND);
        } else if (const auto* draw = std::get_if<CommandBuffer::DrawMesh>(&command)) {
            if (!draw->mesh || !draw->material || !draw->material->GetShader()) continue;
            const std::string& shader = draw->material->GetShader()->Name();
            // Knows is asked before Rule, so only a known shader's rule is read here. The set
            // insertion limits the warning to one for each pair of buffer name and shader.
            if (!hasTarget || !shaders_.Knows(shader) || !shaders_.Rule(shader).clipSpace) {
                if (unplayed_.insert(buffer.Name() + "/" + shader).second)
                    Log::Warning("Command buffer \"" + buffer.Name() + "\": a draw with shader \"" + shader +
                                 "\" is not drawn (only screen-space shaders draw from command buffers, into a "
                                 "camera or a target texture).");
                continue;
            }
            DrawClipSpaceMesh(*draw, w, h);
        }
    }
    // A buffer may end while still drawing into a texture, so the caller's target and viewport are
    // put back here.
    device_->SetTarget(startTarget);
    device_->SetViewport(&startViewport);
}

void RenderBackend::DrawClipSpaceMesh(const CommandBuffer::DrawMesh& draw, int viewWidth, int viewHeight) {
    if (viewWidth < 1 || viewHeight < 1) return;
    const Mesh& mesh = *draw.mesh;
    const Material& material = *draw.material;
    const ShaderRule& rule = shaders_.Rule(material.GetShader()->Name());
    const auto& positions = mesh.Vertices();
    const auto& uvs = mesh.Uv();
    // An index out of range falls to the nearest submesh: 5 in a mesh of two becomes 1.
    const int subMesh = std::clamp(draw.submeshIndex, 0, std::max(0, mesh.SubMeshCount() - 1));
    std::vector<int> indices = mesh.GetTriangles(subMesh);
    if (positions.empty() || indices.empty()) return;

    // A gradient shader computes its picture in pass 0 or below; a higher pass samples the rule's
    // texture instead.
    const bool gradientPass = rule.gradient && draw.shaderPass <= 0;
    DeviceTexture* texture = nullptr;
    if (gradientPass) {
        // A 1920 x 1080 target gives 512 / 1920, so the picture is 512 x 288. The cap at 1 keeps
        // smaller targets at their own size.
        const float scale = std::min(
            1.f, static_cast<float>(kGradientResolution) / static_cast<float>(std::max(viewWidth, viewHeight)));
        const int gw = std::max(1, static_cast<int>(std::lround(viewWidth * scale)));
        const int gh = std::max(1, static_cast<int>(std::lround(viewHeight * scale)));
        // The texture is shared by all gradient draws and recreated only when the size changes;
        // its pixels are filled anew for each draw.
        if (!gradient_ || gradientW_ != gw || gradientH_ != gh) {
            if (gradient_) device_->DestroyTexture(gradient_);
            gradient_ = device_->CreateTexture(gw, gh, SDL_TEXTUREACCESS_STATIC);
            gradientW_ = gw, gradientH_ = gh;
            if (!gradient_) return Missing("gradient picture");
            device_->SetTextureBlendMode(gradient_, SDL_BLENDMODE_BLEND);
            device_->SetTextureScaleMode(gradient_, SDL_ScaleModeLinear);
        }
        const std::vector<uint8_t> pixels = GradientShader::Fill(material, gw, gh);
        device_->UpdateTexture(gradient_, pixels.data(), gw * 4);
        texture = gradient_;
    } else {
        texture = TextureOf(material.GetTexture(rule.texture));
        if (!texture) return Missing("texture \"" + rule.texture + "\" of a screen-space draw");
    }

    // Clip space to target pixels (top left origin). The gradient's picture covers the whole
    // target, so its texture coordinate is the position; the baked texture uses the mesh's own.
    std::vector<Vertex> vertices;
    vertices.reserve(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        const Vector3 p = draw.matrix.MultiplyPoint(positions[i]);
        // Despite its name, ndc runs from 0 to 1 across the target, with y up. Clip point (-1, 1)
        // gives (0, 1), which lands on pixel (0, 0) with texture coordinate (0, 0) once y is
        // flipped.
        const Vector2 ndc((p.x + 1.f) * 0.5f, (p.y + 1.f) * 0.5f);
        const Vector2 uv = gradientPass ? ndc : (i < uvs.size() ? uvs[i] : ndc);
        vertices.push_back(
            {Vector2(ndc.x * viewWidth, (1.f - ndc.y) * viewHeight), Color::White(), Vector2(uv.x, 1.f - uv.y)});
    }
    // The two triangles of a quad in the order the rectangle path knows.
    if (vertices.size() == 4 && indices == std::vector<int>{0, 1, 2, 2, 3, 0}) indices = {0, 1, 2, 0, 2, 3};
    Submit(vertices, &indices, texture);
}

}  // namespace engine::render::backend
