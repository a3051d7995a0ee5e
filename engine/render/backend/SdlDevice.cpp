// The draw device over SDL's renderer: each call is the SDL call of the same name.
#include "engine/render/backend/DrawDevice.h"

namespace engine::render::backend {

// SDL frees a renderer's textures along with it, so no texture handle from this device may be used
// afterwards.
SdlDevice::~SdlDevice() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
}

std::string SdlDevice::Name() const {
    SDL_RendererInfo info{};
    // The name pointer is tested as well because building a std::string from null is undefined.
    return SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "";
}

void SdlDevice::OutputSize(int& width, int& height) const {
    // Zeroed first so that a failed query reads as 0 x 0, not as the caller's old values.
    width = height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
}

DeviceTexture* SdlDevice::CreateTexture(int width, int height, SDL_TextureAccess access) {
    return Wrap(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, access, width, height));
}

DeviceTexture* SdlDevice::CreateTextureFromSurface(SDL_Surface* surface) {
    // SDL picks the texture's format from the surface, so it need not be RGBA32 as in
    // CreateTexture.
    return Wrap(SDL_CreateTextureFromSurface(renderer_, surface));
}

void SdlDevice::DestroyTexture(DeviceTexture* texture) {
    if (texture) SDL_DestroyTexture(Native(texture));
}

bool SdlDevice::UpdateTexture(DeviceTexture* texture, const void* rgba, int pitch) {
    // The null rectangle replaces the whole texture. `pitch` is in bytes per row: 256 packed RGBA
    // pixels give 1024.
    return SDL_UpdateTexture(Native(texture), nullptr, rgba, pitch) == 0;
}

void SdlDevice::SetTextureBlendMode(DeviceTexture* texture, SDL_BlendMode mode) {
    SDL_SetTextureBlendMode(Native(texture), mode);
}

void SdlDevice::SetTextureScaleMode(DeviceTexture* texture, SDL_ScaleMode mode) {
    SDL_SetTextureScaleMode(Native(texture), mode);
}

SDL_ScaleMode SdlDevice::TextureScaleMode(DeviceTexture* texture) const {
    // Nearest is the answer when the query fails.
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(Native(texture), &mode);
    return mode;
}

// The factors stay on the texture until set again, and scale later draws by value / 255: 255
// leaves a channel alone, 0 removes it.
void SdlDevice::SetTextureMod(DeviceTexture* texture, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    SDL_SetTextureColorMod(Native(texture), r, g, b);
    SDL_SetTextureAlphaMod(Native(texture), a);
}

void SdlDevice::TextureSize(DeviceTexture* texture, int& width, int& height) const {
    width = height = 0;
    SDL_QueryTexture(Native(texture), nullptr, nullptr, &width, &height);
}

bool SdlDevice::SetTarget(DeviceTexture* target) {
    // Fails unless the texture was created with target access. Set the target before the viewport
    // and clip, as SDL switches those along with it.
    return SDL_SetRenderTarget(renderer_, Native(target)) == 0;
}

DeviceTexture* SdlDevice::Target() const {
    return Wrap(SDL_GetRenderTarget(renderer_));
}

void SdlDevice::SetViewport(const SDL_Rect* rect) {
    SDL_RenderSetViewport(renderer_, rect);
}

SDL_Rect SdlDevice::Viewport() const {
    SDL_Rect r{};
    SDL_RenderGetViewport(renderer_, &r);
    return r;
}

void SdlDevice::SetClipRect(const SDL_Rect* rect) {
    // Null turns clipping off.
    SDL_RenderSetClipRect(renderer_, rect);
}

void SdlDevice::SetDrawBlendMode(SDL_BlendMode mode) {
    SDL_SetRenderDrawBlendMode(renderer_, mode);
}

void SdlDevice::SetDrawColor(Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    SDL_SetRenderDrawColor(renderer_, r, g, b, a);
}

void SdlDevice::Clear() {
    // Fills the whole target with the current draw colour, ignoring viewport and clip.
    SDL_RenderClear(renderer_);
}

void SdlDevice::FillRect(const SDL_Rect* rect) {
    SDL_RenderFillRect(renderer_, rect);
}

void SdlDevice::FillRectF(const SDL_FRect& rect) {
    SDL_RenderFillRectF(renderer_, &rect);
}

void SdlDevice::Geometry(DeviceTexture* texture, const SDL_Vertex* vertices, int count, const int* indices,
                         int indexCount) {
    // Colours come from the vertices, not SetDrawColor. Each three indices form a triangle, so a
    // quad can share 4 vertices through 6 indices.
    SDL_RenderGeometry(renderer_, Native(texture), vertices, count, indices, indexCount);
}

void SdlDevice::Copy(DeviceTexture* texture, const SDL_Rect* src, const SDL_Rect* dst) {
    SDL_RenderCopy(renderer_, Native(texture), src, dst);
}

void SdlDevice::CopyEx(DeviceTexture* texture, const SDL_Rect* src, const SDL_FRect& dst, double angle,
                       SDL_RendererFlip flip) {
    // The null centre turns the image about the middle of `dst`; `angle` is in degrees, clockwise.
    SDL_RenderCopyExF(renderer_, Native(texture), src, &dst, angle, nullptr, flip);
}

bool SdlDevice::ReadPixels(const SDL_Rect* rect, void* rgba, int pitch) {
    // Reads the current target, so a frame must be read before Present, after which the back
    // buffer's contents are not dependable.
    return SDL_RenderReadPixels(renderer_, rect, SDL_PIXELFORMAT_RGBA32, rgba, pitch) == 0;
}

void SdlDevice::Present() {
    SDL_RenderPresent(renderer_);
}

}  // namespace engine::render::backend
