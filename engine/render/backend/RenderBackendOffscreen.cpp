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
#include "engine/render/backend/RenderBackend.h"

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
    // The OpenGL path is asked for by name: over a software rasteriser it gains little on a loaded
    // machine and costs each target a fraction of a second to open, so the software renderer stays
    // the default.
    const char* asked = std::getenv("GAME_OFFSCREEN_RENDERER");
    if (!asked || std::string(asked) != "opengl") return CreateSoftwareOffscreen(width, height, error);
    std::string why;
    std::unique_ptr<RenderBackend> b(new RenderBackend());
    if (b->OpenGlOffscreen(width, height, &why)) return b;
    static bool told = false;
    if (!told) {
        told = true;
        Log::Info("Drawing off-screen with the software renderer: " + why);
    }
    return CreateSoftwareOffscreen(width, height, error);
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
    SDL_SetRenderDrawBlendMode(b->renderer_, SDL_BLENDMODE_BLEND);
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
        if (renderer_) break;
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
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    WarmUpGl();
    return true;
}

// The rasteriser compiles its pixel pipelines on first use; drawing each kind once here keeps that
// cost out of the first frames the game times.
void RenderBackend::WarmUpGl() {
    const Uint32 white[4] = {0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu};
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 2, 2);
    SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, 2, 2);
    if (texture) {
        SDL_UpdateTexture(texture, nullptr, white, 8);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    if (target) SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
    const SDL_Color c{255, 255, 255, 128};
    const SDL_Vertex quad[4] = {{{0, 0}, c, {0, 0}}, {{2, 0}, c, {1, 0}}, {{2, 2}, c, {1, 1}}, {{0, 2}, c, {0, 1}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    auto drawEach = [&] {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        for (SDL_BlendMode mode : {SDL_BLENDMODE_NONE, SDL_BLENDMODE_BLEND}) {
            SDL_SetRenderDrawBlendMode(renderer_, mode);
            const SDL_Rect r{0, 0, 2, 2};
            SDL_RenderFillRect(renderer_, &r);
        }
        SDL_RenderGeometry(renderer_, nullptr, quad, 4, indices, 6);
        if (!texture) return;
        for (SDL_ScaleMode scale : {SDL_ScaleModeNearest, SDL_ScaleModeLinear}) {
            SDL_SetTextureScaleMode(texture, scale);
            SDL_RenderGeometry(renderer_, texture, quad, 4, indices, 6);
        }
    };
    if (target && SDL_SetRenderTarget(renderer_, target) == 0) {
        drawEach();
        SDL_SetRenderTarget(renderer_, nullptr);
    }
    drawEach();
    if (target) SDL_RenderCopy(renderer_, target, nullptr, nullptr);
    FinishGlFrame();
    if (texture) SDL_DestroyTexture(texture);
    if (target) SDL_DestroyTexture(target);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

// Waits until the frame is in the target's pixels: the frame's time is its whole cost, and a
// readback after it is a plain copy. Reading a pixel back is the one wait SDL's API offers.
void RenderBackend::FinishGlFrame() {
    SDL_Texture* const target = SDL_GetRenderTarget(renderer_);
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer_, &viewport);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetViewport(renderer_, nullptr);
    Uint32 pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    SDL_SetRenderTarget(renderer_, target);
    SDL_RenderSetViewport(renderer_, &viewport);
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
                                    SDL_Texture* texture) {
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
void RenderBackend::PutInAtlas(SDL_Texture* texture, SDL_Surface* surface) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return;
    std::vector<Color32> pixels(static_cast<size_t>(rgba->w) * rgba->h);
    for (int row = 0; row < rgba->h; ++row)
        std::memcpy(&pixels[static_cast<size_t>(row) * rgba->w],
                    static_cast<const Uint8*>(rgba->pixels) + row * rgba->pitch, static_cast<size_t>(rgba->w) * 4);
    SDL_ScaleMode scale = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(texture, &scale);
    atlas_->Put(texture, pixels.data(), rgba->w, rgba->h, scale != SDL_ScaleModeNearest);
    SDL_FreeSurface(rgba);
}

void RenderBackend::DestroyTexture(SDL_Texture* texture) {
    if (atlas_) atlas_->Forget(texture);
    SDL_DestroyTexture(texture);
}

}  // namespace engine::render::backend
