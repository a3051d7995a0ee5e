#pragma once
// Draws one frame of the running scene through a draw device: every live camera by depth (clear flags,
// background, culling mask, viewport, target texture), its renderers sorted by sorting layer, order
// in layer and distance, then the canvases. Windowed (SDL's renderer: hardware when present, software
// otherwise) or off-screen (the engine's rasteriser; SDL's software renderer or OpenGL when asked;
// none needs a display).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/math/Color.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Vector2.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/backend/RgbaImage.h"
#include "engine/render/backend/ShaderTable.h"
#include "engine/render/backend/TextureAtlas.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Vertex;

namespace engine::render {
class Camera;
class Renderer;
class Texture;
class SpriteRenderer;
class MeshRenderer;
class LineRenderer;
class TrailRenderer;
class ParticleSystem;
}  // namespace engine::render

namespace engine::scene {
class SceneObject;
}

namespace engine::ui {
class Canvas;
class Graphic;
class Mask;
class RectTransform;
}  // namespace engine::ui

namespace engine::render::backend {

class DrawDevice;
struct DeviceTexture;

class RenderBackend {
public:
    // An off-screen target of width x height pixels; null with `error` filled when it is refused.
    // Drawn with the engine's rasteriser; with GAME_OFFSCREEN_RENDERER=software, with SDL's software
    // renderer; with GAME_OFFSCREEN_RENDERER=opengl, with OpenGL on an off-screen context (a software
    // rasteriser serves where there is no GPU), and when none opens, with the engine's rasteriser,
    // said in one info line.
    static std::unique_ptr<RenderBackend> CreateOffscreen(int width, int height, std::string* error = nullptr);
    // SDL's software renderer on a surface, always: what the other off-screen paths are held to.
    static std::unique_ptr<RenderBackend> CreateSoftwareOffscreen(int width, int height, std::string* error = nullptr);
    // The engine's rasteriser with `threads` drawing threads (0: the default), always.
    static std::unique_ptr<RenderBackend> CreateRasterOffscreen(int width, int height, int threads = 0,
                                                                std::string* error = nullptr);
    // A resizable window; null with `error` filled when there is no display.
    static std::unique_ptr<RenderBackend> CreateWindow(const std::string& title, int width, int height,
                                                       std::string* error = nullptr);
    ~RenderBackend();
    RenderBackend(const RenderBackend&) = delete;
    RenderBackend& operator=(const RenderBackend&) = delete;

    // The drawing size in pixels (a window's output size follows resizes).
    int Width() const;
    int Height() const;
    bool IsWindowed() const { return window_ != nullptr; }
    // The renderer's name ("raster" for the engine's own, SDL's: "software", "opengl", ...).
    std::string RendererName() const;

    // Draws the frame into the target (shown in the window by Present).
    void DrawFrame();
    void Present();
    // The last drawn frame.
    RgbaImage ReadPixels() const;
    // What the last frame drew into a camera's target texture; empty when it was never drawn.
    RgbaImage ReadTexture(const Texture& target) const;

    // Window events: false once the window was asked to close. Resizes and minimise are noticed
    // here and by the next DrawFrame.
    bool PumpWindowEvents();

    ShaderTable& Shaders() { return shaders_; }
    // Assets that drew as the magenta placeholder, for tests and tools.
    const std::set<std::string>& MissingAssets() const { return missing_; }

private:
    struct Vertex {
        Vector2 pos;  // target pixels, top left origin
        Color color;
        Vector2 uv;  // texture coordinates, v down
    };
    struct View;

    RenderBackend() = default;
    void DrawCamera(Camera& camera);
    void DrawRenderer(const View& view, Renderer& renderer);
    void DrawSprite(const View& view, SpriteRenderer& sprite);
    void DrawMesh(const View& view, MeshRenderer& renderer);
    std::vector<Vector3> BentPositions(MeshRenderer& renderer, const std::vector<Vector3>& positions);
    static std::vector<int> FacingTriangles(const std::vector<Vertex>& vertices, const std::vector<int>& indices);
    void DrawStrip(const View& view, const std::vector<Vector3>& points, Renderer& renderer, bool loop);
    void DrawParticles(const View& view, ParticleSystem& particles);
    void DrawCanvas(ui::Canvas& canvas, const View* view);
    void DrawGraphic(ui::Graphic& graphic, const View* view);
    void DrawLabel(ui::Graphic& graphic, const std::vector<Vector2>& corners, const Color& tint);
    // The rect's corners (bl, tl, tr, br) in pixels of the current pass.
    std::vector<Vector2> PixelCorners(const ui::RectTransform& rt, const View* view) const;

    // UI masks (RenderBackendMasks.cpp): a canvas subtree drawn in hierarchy order, clipped by the
    // rect masks above (a clip rectangle) and image masks (drawn into a layer, multiplied by the mask
    // graphic's coverage, then laid over the target).
    void DrawUiTree(scene::SceneObject& object, const View* view);
    void DrawMaskedChildren(scene::SceneObject& object, const ui::Mask& mask, const View* view);
    void ApplyClip();
    void ReleaseMaskLayers();

    void Submit(const std::vector<Vertex>& vertices, const std::vector<int>* indices, DeviceTexture* texture);
    void SubmitTriangles(const std::vector<Vertex>& vertices, const std::vector<int>* indices, DeviceTexture* texture);
    // Triangles with a fill rule: each is split where the fill starts and ends.
    void SubmitLook(const std::vector<Vertex>& vertices, const std::vector<int>& indices, const SurfaceLook& look,
                    DeviceTexture* texture);
    DeviceTexture* TextureOf(const std::shared_ptr<Texture>& texture);
    DeviceTexture* TargetOf(Texture& texture);
    void Missing(const std::string& what);
    void MagentaQuad(const std::vector<Vector2>& corners);
    void SyncScreenSize();
    // Command buffers: a camera's attached ones (camera set) or those executed once (camera null).
    void PlayCommands(const CommandBuffer& buffer, Camera* camera, int viewWidth, int viewHeight);
    void PlayCameraCommands(Camera& camera, bool beforeScene, int viewWidth, int viewHeight);
    void DrawClipSpaceMesh(const CommandBuffer::DrawMesh& draw, int viewWidth, int viewHeight);
    // The OpenGL off-screen path (RenderBackendOffscreen.cpp).
    bool OpenGlOffscreen(int width, int height, std::string* why);
    void WarmUpGl();
    void FinishGlFrame();
    void SubmitRectangle(const std::vector<Vertex>& quad, float x0, float y0, float x1, float y1,
                         DeviceTexture* texture);
    static void SnapToSoftwarePixels(std::vector<SDL_Vertex>& vertices);
    void PutInAtlas(DeviceTexture* texture, SDL_Surface* surface);
    void DestroyTexture(DeviceTexture* texture);

    SDL_Window* window_ = nullptr;
    SDL_Window* hiddenWindow_ = nullptr;   // the off-screen context's window, never shown
    bool drawsTriangles_ = false;          // the renderer draws any triangles as fast as its own copies
    std::unique_ptr<TextureAtlas> atlas_;  // the OpenGL path's small textures, drawn from a few
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;  // SDL's renderer when the device is SDL's (owned by it)
    std::unique_ptr<DrawDevice> device_;
    ShaderTable shaders_;

    struct CachedTexture {
        DeviceTexture* texture = nullptr;
        uint64_t version = 0;
        int width = 0, height = 0;
        std::weak_ptr<Texture> owner;
    };
    std::map<const Texture*, CachedTexture> textures_;
    struct TextKey {
        std::string file, text;
        int quarterPixels;
        bool bold, italic;
        auto operator<=>(const TextKey&) const = default;
    };
    std::map<TextKey, DeviceTexture*> texts_;
    std::set<std::string> missing_;
    std::vector<SDL_Vertex> scratch_;
    // Kept across draws and frames, so the scene walk does not allocate for each renderer.
    std::vector<Vertex> lookScratch_;    // SubmitLook's triangles
    std::vector<Vertex> spriteScratch_;  // DrawSprite's quad
    std::vector<Vertex> meshScratch_;    // DrawMesh's projected vertices
    DeviceTexture* gradient_ = nullptr;  // the gradient pass's picture, reused between draws
    int gradientW_ = 0, gradientH_ = 0;
    std::set<std::string> unplayed_;
    struct ClipRect {
        int x = 0, y = 0, w = 0, h = 0;
    };
    std::optional<ClipRect> clip_;  // viewport pixels; none: the whole viewport
    struct MaskLayer {
        DeviceTexture* target = nullptr;  // where the masked children draw
        int width = 0, height = 0;
        DeviceTexture* result = nullptr;  // the masked picture, laid over the target
        int resultWidth = 0, resultHeight = 0;
    };
    std::vector<MaskLayer> maskLayers_;  // one per nesting depth of image masks
    size_t maskDepth_ = 0;
    bool closeRequested_ = false;
};

}  // namespace engine::render::backend
