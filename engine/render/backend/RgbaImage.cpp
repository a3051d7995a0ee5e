/*
 * Converts between a tightly packed RGBA byte vector and PNG files, with SDL surfaces as the
 * go-between. Saving lends the vector's bytes to a temporary surface, while loading decodes,
 * converts to RGBA32 and copies into a new image. Both free their surfaces on the failure paths
 * too.
 */
#include "engine/render/backend/RgbaImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine::render::backend {

Color32 RgbaImage::At(int x, int y) const {
    // No range check: the caller keeps x and y inside the image. With width 4, pixel (1, 2) starts
    // at byte (2 * 4 + 1) * 4 = 36.
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return Color32(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]);
}

bool RgbaImage::SavePng(const std::string& path, std::string* error) const {
    if (Empty()) {
        if (error) *error = "the image is empty";
        return false;
    }
    // ABGR8888 is R, G, B, A in memory on little and big endian alike (SDL names packed words).
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        if (error) *error = SDL_GetError();
        return false;
    }
    const int rc = IMG_SavePNG(surface, path.c_str());
    // Frees only the surface header; the pixels still belong to `rgba`.
    SDL_FreeSurface(surface);
    if (rc != 0) {
        if (error) *error = IMG_GetError();
        return false;
    }
    return true;
}

std::optional<RgbaImage> RgbaImage::LoadPng(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return std::nullopt;
    RgbaImage image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Row by row, since the surface's pitch may include padding that the packed vector has no room
    // for.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.rgba.data() + static_cast<size_t>(y) * rgba->w * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace engine::render::backend
