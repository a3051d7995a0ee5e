// The off-screen drawing target: OpenGL on a hidden off-screen context where one opens (Mesa's
// software rasteriser serves a machine without a GPU, many times faster than SDL's per-pixel
// software renderer), else SDL's software renderer on a surface.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/base/Log.h"
#include "engine/render/backend/DrawDevice.h"
#include "engine/render/backend/RenderBackend.h"
#include "engine/render/backend/SoftDevice.h"

namespace engine::render::backend {

namespace {

// Video for an off-screen context: SDL's "offscreen" driver (EGL, no display) unless video already
// runs, whose driver (a window's display) serves a hidden window as well.
bool InitOffscreenVideo(std::string* why) {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
        *why = std::string("SDL video: ") + SDL_GetError();
        return false;
    }
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    const bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!ok) *why = std::string("SDL off-screen video: ") + SDL_GetError();
    return ok;
}

int RenderDriverIndex(const char* name) {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && std::strcmp(info.name, name) == 0) return i;
    }
    return -1;
}

}  // namespace

std::unique_ptr<RenderBackend> RenderBackend::CreateOffscreen(int width, int height, std::string* error) {
    if (width < 1 || height < 1) {
        if (error) *error = "the off-screen size must be at least 1x1";
        return nullptr;
    }
    // The engine's rasteriser unless another is asked for by name: OpenGL over a software
    // rasteriser gains little on a loaded machine and costs each target a fraction of a second to
    // open; SDL's software renderer is what the rasteriser is held to.
    const char* asked = std::getenv("GAME_OFFSCREEN_RENDERER");
    const std::string name = asked ? asked : "";
    if (name == "software") return CreateSoftwareOffscreen(width, height, error);
    if (name != "opengl") return CreateRasterOffscreen(width, height, 0, error);
    std::string why;
    std::unique_ptr<RenderBackend> b(new RenderBackend());
    if (b->OpenGlOffscreen(width, height, &why)) return b;
    static bool told = false;
    if (!told) {
        told = true;
        Log::Info("Drawing off-screen with the engine's rasteriser: " + why);
    }
    return CreateRasterOffscreen(width, height, 0, error);
}

std::unique_ptr<RenderBackend> RenderBackend::CreateRasterOffscreen(int width, int height, int threads,
                                                                    std::string* error) {
    if (width < 1 || height < 1 || width > 16384 || height > 16384) {
        if (error) *error = "the off-screen size must be from 1x1 to 16384x16384";
        return nullptr;
    }
    std::unique_ptr<RenderBackend> b(new RenderBackend());
    b->device_ = std::make_unique<SoftDevice>(width, height, threads);
    b->device_->SetDrawBlendMode(SDL_BLENDMODE_BLEND);
    return b;
}

std::unique_ptr<RenderBackend> RenderBackend::CreateSoftwareOffscreen(int width, int height, std::string* error) {
    if (width < 1 || height < 1) {
        if (error) *error = "the off-screen size must be at least 1x1";
        return nullptr;
    }
    std::unique_ptr<RenderBackend> b(new RenderBackend());
    b->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (b->surface_) b->renderer_ = SDL_CreateSoftwareRenderer(b->surface_);
    if (!b->renderer_) {
        if (error) *error = std::string("SDL software renderer: ") + SDL_GetError();
        return nullptr;
    }
    b->device_ = std::make_unique<SdlDevice>(b->renderer_);
    b->device_->SetDrawBlendMode(SDL_BLENDMODE_BLEND);
    return b;
}

// A hidden window's GL context of exactly width x height pixels. On failure everything made is
// released (by the destructor) and `why` says what refused.
bool RenderBackend::OpenGlOffscreen(int width, int height, std::string* why) {
    if (!InitOffscreenVideo(why)) return false;
    hiddenWindow_ = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!hiddenWindow_) {
        *why = std::string("SDL off-screen window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // A chosen driver turns SDL's batching off unless asked: batching merges consecutive triangles of one
    // texture into one draw, which is most of the speed.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_BATCHING, "1", SDL_HINT_OVERRIDE);
    for (const char* driver : {"opengl", "opengles2"}) {
        const int index = RenderDriverIndex(driver);
        if (index < 0) continue;
        renderer_ = SDL_CreateRenderer(hiddenWindow_, index, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (renderer_) {
            device_ = std::make_unique<SdlDevice>(renderer_);
            break;
        }
        *why = std::string("SDL ") + driver + " renderer: " + SDL_GetError();
    }
    SDL_ResetHint(SDL_HINT_RENDER_BATCHING);
    if (!renderer_) {
        if (why->empty()) *why = "SDL has no OpenGL renderer";
        return false;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (w != width || h != height) {
        *why = "the off-screen context is " + std::to_string(w) + "x" + std::to_string(h) + ", not " +
               std::to_string(width) + "x" + std::to_string(height);
        return false;
    }
    drawsTriangles_ = true;
    atlas_ = std::make_unique<TextureAtlas>(renderer_);
    device_->SetDrawBlendMode(SDL_BLENDMODE_BLEND);
    WarmUpGl();
    return true;
}

// The rasteriser compiles its pixel pipelines on first use; drawing each kind once here keeps that
// cost out of the first frames the game times.
void RenderBackend::WarmUpGl() {
    const Uint32 white[4] = {0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu};
    DeviceTexture* texture = device_->CreateTexture(2, 2, SDL_TEXTUREACCESS_STATIC);
    DeviceTexture* target = device_->CreateTexture(2, 2, SDL_TEXTUREACCESS_TARGET);
    if (texture) {
        device_->UpdateTexture(texture, white, 8);
        device_->SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    if (target) device_->SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
    const SDL_Color c{255, 255, 255, 128};
    const SDL_Vertex quad[4] = {{{0, 0}, c, {0, 0}}, {{2, 0}, c, {1, 0}}, {{2, 2}, c, {1, 1}}, {{0, 2}, c, {0, 1}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    auto drawEach = [&] {
        device_->SetDrawColor(0, 0, 0, 255);
        device_->Clear();
        for (SDL_BlendMode mode : {SDL_BLENDMODE_NONE, SDL_BLENDMODE_BLEND}) {
            device_->SetDrawBlendMode(mode);
            const SDL_Rect r{0, 0, 2, 2};
            device_->FillRect(&r);
        }
        device_->Geometry(nullptr, quad, 4, indices, 6);
        if (!texture) return;
        for (SDL_ScaleMode scale : {SDL_ScaleModeNearest, SDL_ScaleModeLinear}) {
            device_->SetTextureScaleMode(texture, scale);
            device_->Geometry(texture, quad, 4, indices, 6);
        }
    };
    if (target && device_->SetTarget(target)) {
        drawEach();
        device_->SetTarget(nullptr);
    }
    drawEach();
    if (target) device_->Copy(target, nullptr, nullptr);
    FinishGlFrame();
    if (texture) device_->DestroyTexture(texture);
    if (target) device_->DestroyTexture(target);
    device_->SetDrawBlendMode(SDL_BLENDMODE_BLEND);
    device_->SetDrawColor(0, 0, 0, 255);
    device_->Clear();
}

// Waits until the frame is in the target's pixels: the frame's time is its whole cost, and a
// readback after it is a plain copy. Reading a pixel back is the one wait SDL's API offers.
void RenderBackend::FinishGlFrame() {
    DeviceTexture* const target = device_->Target();
    const SDL_Rect viewport = device_->Viewport();
    device_->SetTarget(nullptr);
    device_->SetViewport(nullptr);
    Uint32 pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    device_->ReadPixels(&one, &pixel, 4);
    device_->SetTarget(target);
    device_->SetViewport(&viewport);
}

// Triangles cover the pixels the software renderer covers, so a picture does not change with the
// renderer: it cuts each corner to whole pixels before it samples at the pixel centres.
void RenderBackend::SnapToSoftwarePixels(std::vector<SDL_Vertex>& vertices) {
    for (SDL_Vertex& v : vertices) {
        v.position.x = std::trunc(v.position.x);
        v.position.y = std::trunc(v.position.y);
    }
}

// An axis-aligned quad of one colour, which the software renderer fills or copies as a rectangle of
// whole pixels: its corner and its size are each cut to whole pixels (at least one), and the part of
// the texture it copies is cut to the texture.
void RenderBackend::SubmitRectangle(const std::vector<Vertex>& quad, float x0, float y0, float x1, float y1,
                                    DeviceTexture* texture) {
    const float left = std::trunc(x0), top = std::trunc(y0);
    const float right = left + std::max(1.f, std::trunc(x1 - x0)), bottom = top + std::max(1.f, std::trunc(y1 - y0));
    std::vector<Vertex> snapped(quad);
    for (Vertex& v : snapped) {
        v.pos.x = std::abs(v.pos.x - x0) < std::abs(v.pos.x - x1) ? left : right;
        v.pos.y = std::abs(v.pos.y - y0) < std::abs(v.pos.y - y1) ? top : bottom;
        v.uv = Vector2(std::clamp(v.uv.x, 0.f, 1.f), std::clamp(v.uv.y, 0.f, 1.f));
    }
    static const std::vector<int> indices{0, 1, 2, 0, 2, 3};
    SubmitTriangles(snapped, &indices, texture);
}

// A rendered text's pixels join the atlas as a texture's do.
void RenderBackend::PutInAtlas(DeviceTexture* texture, SDL_Surface* surface) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return;
    std::vector<Color32> pixels(static_cast<size_t>(rgba->w) * rgba->h);
    for (int row = 0; row < rgba->h; ++row)
        std::memcpy(&pixels[static_cast<size_t>(row) * rgba->w],
                    static_cast<const Uint8*>(rgba->pixels) + row * rgba->pitch, static_cast<size_t>(rgba->w) * 4);
    atlas_->Put(SdlDevice::Native(texture), pixels.data(), rgba->w, rgba->h,
                device_->TextureScaleMode(texture) != SDL_ScaleModeNearest);
    SDL_FreeSurface(rgba);
}

void RenderBackend::DestroyTexture(DeviceTexture* texture) {
    if (atlas_) atlas_->Forget(SdlDevice::Native(texture));
    device_->DestroyTexture(texture);
}

}  // namespace engine::render::backend
