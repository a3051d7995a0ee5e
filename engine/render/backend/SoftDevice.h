#pragma once
// The engine's own rasteriser for off-screen frames: RGBA8 targets and textures, SDL's software
// pixel rules (corners cut to whole pixels, texels sampled where it samples them, its blend
// arithmetic), but watertight triangles (integer edge functions with a top-left fill rule), spans
// specialised per blend and texture mode, and the target drawn in horizontal bands by a small pool
// of threads. Draws are recorded and drawn in order when their pixels are needed (a target switch,
// a read-back, a texture change); each band owns its rows, so the picture does not depend on the
// number of threads.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/backend/DrawDevice.h"

namespace engine::render::backend {

class BandPool;

class SoftDevice final : public DrawDevice {
public:
    // `threads` 0: GAME_RASTER_THREADS, else up to 8 of the machine's cores.
    SoftDevice(int width, int height, int threads = 0);
    ~SoftDevice() override;
    SoftDevice(const SoftDevice&) = delete;
    SoftDevice& operator=(const SoftDevice&) = delete;

    std::string Name() const override { return "raster"; }
    std::string Error() const override { return error_; }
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
    DeviceTexture* Target() const override { return target_; }
    void SetViewport(const SDL_Rect* rect) override;
    SDL_Rect Viewport() const override { return viewport_; }
    void SetClipRect(const SDL_Rect* rect) override;
    void SetDrawBlendMode(SDL_BlendMode mode) override { drawBlend_ = mode; }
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
    void Present() override {}
    void Finish() override {
        Flush();
        Wait();
    }

    // Starts drawing what is recorded (after the batch before it); Wait returns once it is drawn.
    void Flush();
    void Wait();

    struct Command;
    struct Triangle;

private:
    DeviceTexture& Drawn() const;  // the current target's pixels
    SDL_Rect ClipBox() const;      // where draws land now, in target pixels
    void Record(const Command& command);
    void FillBox(SDL_Rect box, uint32_t rgba, SDL_BlendMode mode, const SDL_Rect& clip);
    void CopyBox(DeviceTexture* texture, const SDL_Rect* src, SDL_Rect dst, int flip, bool turn);
    void Touch(DeviceTexture* texture);
    void Settle(DeviceTexture* texture);

    std::unique_ptr<DeviceTexture> frame_;
    DeviceTexture* target_ = nullptr;
    SDL_Rect viewport_{};
    bool clipOn_ = false;
    SDL_Rect clip_{};
    SDL_Rect frameViewport_{};  // the frame's own, given back when drawing returns to it
    bool frameClipOn_ = false;
    SDL_Rect frameClip_{};
    SDL_BlendMode drawBlend_ = SDL_BLENDMODE_NONE;
    uint32_t drawColor_ = 0xff000000u;
    std::string error_;

    std::vector<Command> commands_;
    std::vector<Triangle> triangles_;
    std::vector<int32_t> triangleRows_;  // the rows each triangle may cover, two a triangle
    std::vector<DeviceTexture*> touched_;
    BandPool* pool_ = nullptr;
    // The batch the pool is drawing.
    bool inFlight_ = false;
    std::vector<Command> flightCommands_;
    std::vector<Triangle> flightTriangles_;
    std::vector<int32_t> flightTriangleRows_;
    std::vector<DeviceTexture*> flightTouched_;
    DeviceTexture* flightTarget_ = nullptr;
    std::function<void(int)> flightWork_;
    std::vector<uint32_t> bandStart_, bandTriangles_;
};

}  // namespace engine::render::backend
