#pragma once
// What the backend draws with: the few renderer calls it makes, behind one interface, so a window
// keeps SDL's renderer and off-screen frames can use the engine's own rasteriser (SoftDevice.h).
// Coordinates and rules follow SDL's renderer API: rects and vertices are relative to the viewport,
// the clip rect is relative to the viewport, a read-back rect is in target pixels.
#include <SDL.h>

#include <memory>
#include <string>

namespace engine::render::backend {

// A device's texture; only the device that made it knows what it is.
struct DeviceTexture;

class DrawDevice {
public:
    virtual ~DrawDevice() = default;

    virtual std::string Name() const = 0;
    virtual void OutputSize(int& width, int& height) const = 0;
    // Why the last call failed.
    virtual std::string Error() const { return SDL_GetError(); }

    // RGBA32 textures (bytes r, g, b, a); null when refused. A new texture blends as "none" and
    // samples nearest, with no colour or alpha modulation.
    virtual DeviceTexture* CreateTexture(int width, int height, SDL_TextureAccess access) = 0;
    virtual DeviceTexture* CreateTextureFromSurface(SDL_Surface* surface) = 0;
    virtual void DestroyTexture(DeviceTexture* texture) = 0;
    // The whole texture, top row first.
    virtual bool UpdateTexture(DeviceTexture* texture, const void* rgba, int pitch) = 0;
    virtual void SetTextureBlendMode(DeviceTexture* texture, SDL_BlendMode mode) = 0;
    virtual void SetTextureScaleMode(DeviceTexture* texture, SDL_ScaleMode mode) = 0;
    virtual SDL_ScaleMode TextureScaleMode(DeviceTexture* texture) const = 0;
    virtual void SetTextureMod(DeviceTexture* texture, Uint8 r, Uint8 g, Uint8 b, Uint8 a) = 0;
    virtual void TextureSize(DeviceTexture* texture, int& width, int& height) const = 0;

    // Null: the frame. A switch resets the viewport and clip rect (back on the frame, its own return).
    virtual bool SetTarget(DeviceTexture* target) = 0;
    virtual DeviceTexture* Target() const = 0;
    virtual void SetViewport(const SDL_Rect* rect) = 0;  // null: the whole target
    virtual SDL_Rect Viewport() const = 0;
    virtual void SetClipRect(const SDL_Rect* rect) = 0;  // null: none
    virtual void SetDrawBlendMode(SDL_BlendMode mode) = 0;
    virtual void SetDrawColor(Uint8 r, Uint8 g, Uint8 b, Uint8 a) = 0;

    // The whole target in the draw colour, whatever the viewport and clip.
    virtual void Clear() = 0;
    virtual void FillRect(const SDL_Rect* rect) = 0;  // null: the whole viewport
    virtual void FillRectF(const SDL_FRect& rect) = 0;
    // Triangles with per-vertex colour and texture coordinates (texture null: colour only).
    virtual void Geometry(DeviceTexture* texture, const SDL_Vertex* vertices, int count, const int* indices,
                          int indexCount) = 0;
    virtual void Copy(DeviceTexture* texture, const SDL_Rect* src, const SDL_Rect* dst) = 0;
    virtual void CopyEx(DeviceTexture* texture, const SDL_Rect* src, const SDL_FRect& dst, double angle,
                        SDL_RendererFlip flip) = 0;
    // Pixels of `rect` (null: the viewport) as RGBA32 rows; waits for what is drawn.
    virtual bool ReadPixels(const SDL_Rect* rect, void* rgba, int pitch) = 0;
    virtual void Present() = 0;
    // Returns once what was drawn is in the target's pixels.
    virtual void Finish() {}
};

// SDL's renderer (a window's, the software renderer on a surface, OpenGL): owns `renderer`.
class SdlDevice final : public DrawDevice {
public:
    explicit SdlDevice(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlDevice() override;
    SDL_Renderer* Renderer() const { return renderer_; }
    static SDL_Texture* Native(DeviceTexture* t) { return reinterpret_cast<SDL_Texture*>(t); }
    static DeviceTexture* Wrap(SDL_Texture* t) { return reinterpret_cast<DeviceTexture*>(t); }

    std::string Name() const override;
    void OutputSize(int& width, int& height) const override;
    DeviceTexture* CreateTexture(int width, int height, SDL_TextureAccess access) override;
    DeviceTexture* CreateTextureFromSurface(SDL_Surface* surface) override;
    void DestroyTexture(DeviceTexture* texture) override;
    bool UpdateTexture(DeviceTexture* texture, const void* rgba, int pitch) override;
    void SetTextureBlendMode(DeviceTexture* texture, SDL_BlendMode mode) override;
    void SetTextureScaleMode(DeviceTexture* texture, SDL_ScaleMode mode) override;
    SDL_ScaleMode TextureScaleMode(DeviceTexture* texture) const override;
    void SetTextureMod(DeviceTexture* texture, Uint8 r, Uint8 g, Uint8 b, Uint8 a) override;
    void TextureSize(DeviceTexture* texture, int& width, int& height) const override;
    bool SetTarget(DeviceTexture* target) override;
    DeviceTexture* Target() const override;
    void SetViewport(const SDL_Rect* rect) override;
    SDL_Rect Viewport() const override;
    void SetClipRect(const SDL_Rect* rect) override;
    void SetDrawBlendMode(SDL_BlendMode mode) override;
    void SetDrawColor(Uint8 r, Uint8 g, Uint8 b, Uint8 a) override;
    void Clear() override;
    void FillRect(const SDL_Rect* rect) override;
    void FillRectF(const SDL_FRect& rect) override;
    void Geometry(DeviceTexture* texture, const SDL_Vertex* vertices, int count, const int* indices,
                  int indexCount) override;
    void Copy(DeviceTexture* texture, const SDL_Rect* src, const SDL_Rect* dst) override;
    void CopyEx(DeviceTexture* texture, const SDL_Rect* src, const SDL_FRect& dst, double angle,
                SDL_RendererFlip flip) override;
    bool ReadPixels(const SDL_Rect* rect, void* rgba, int pitch) override;
    void Present() override;

private:
    SDL_Renderer* renderer_;
};

}  // namespace engine::render::backend
