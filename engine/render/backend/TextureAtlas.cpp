/*
 * Packs small textures into two shared pages, one sampled nearest and one linear, so that draws of
 * different textures can use the same SDL texture. `Put` copies a texture's pixels into a page and
 * records the place under the texture's pointer; `Remap` later looks that pointer up and moves the
 * vertices' coordinates into the page. Pages are created on first need, and space once reserved is
 * not given back.
 */
#include "engine/render/backend/TextureAtlas.h"

#include <SDL.h>

#include <algorithm>

namespace engine::render::backend {

namespace {

constexpr int kWhite = 4;  // the white patch's side, at the top left of each page
constexpr float kSlack = 1e-4f;

}  // namespace

TextureAtlas::TextureAtlas(SDL_Renderer* renderer) : renderer_(renderer) {}

TextureAtlas::~TextureAtlas() {
    // The pages belong to the renderer, so the atlas must go before the renderer is destroyed.
    for (Page& page : pages_)
        if (page.texture) SDL_DestroyTexture(page.texture);
}

TextureAtlas::Page* TextureAtlas::OpenPage(bool linear) {
    Page& page = pages_[linear ? 1 : 0];
    if (page.texture) return &page;
    // Full without a texture means creation failed before; it is not tried again.
    if (page.full) return nullptr;
    page.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kSize, kSize);
    if (!page.texture) {
        page.full = true;
        return nullptr;
    }
    SDL_SetTextureBlendMode(page.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(page.texture, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    const std::vector<Uint32> white(kWhite * kWhite, 0xffffffffu);
    const SDL_Rect patch{0, 0, kWhite, kWhite};
    SDL_UpdateTexture(page.texture, &patch, white.data(), kWhite * 4);
    page.shelfX = kWhite;
    page.shelfH = kWhite;
    return &page;
}

// Shelves left to right, a new shelf under the tallest place of the last one.
bool TextureAtlas::Reserve(Page& page, int w, int h, int* x, int* y) {
    if (page.shelfX + w > kSize) {
        page.shelfY += page.shelfH;
        page.shelfX = 0;
        page.shelfH = 0;
    }
    // One place that does not fit closes the page to new places, even smaller ones; those already
    // there can still be updated and drawn.
    if (page.shelfY + h > kSize) {
        page.full = true;
        return false;
    }
    *x = page.shelfX;
    *y = page.shelfY;
    page.shelfX += w;
    page.shelfH = std::max(page.shelfH, h);
    return true;
}

bool TextureAtlas::Put(SDL_Texture* texture, const Color32* pixels, int width, int height, bool linear) {
    // A rejected texture also loses its earlier place, so `Remap` cannot draw outdated pixels.
    if (!texture || !pixels || width < 1 || height < 1 || width > kLargest || height > kLargest) {
        Forget(texture);
        return false;
    }
    auto found = places_.find(texture);
    const int pageIndex = linear ? 1 : 0;
    if (found != places_.end() &&
        (found->second.page != pageIndex || found->second.width != width || found->second.height != height)) {
        places_.erase(found);
        found = places_.end();
    }
    Page* page = found != places_.end() ? &pages_[pageIndex] : OpenPage(linear);
    if (!page || !page->texture) return false;
    Place place{pageIndex, 0, 0, width, height};
    if (found != places_.end()) {
        place = found->second;
    } else {
        // A border of the edge pixels round each place: filtering at its edge reads what clamping reads.
        int x = 0, y = 0;
        if (page->full || !Reserve(*page, width + 2, height + 2, &x, &y)) return false;
        place.x = x + 1;
        place.y = y + 1;
    }
    const int pw = width + 2, ph = height + 2;
    std::vector<Color32> padded(static_cast<size_t>(pw) * ph);
    for (int row = 0; row < ph; ++row) {
        // Clamping repeats the edges: for height 3, padded rows 0 to 4 read source rows 0, 0, 1,
        // 2, 2.
        const int from = std::clamp(row - 1, 0, height - 1);
        for (int col = 0; col < pw; ++col)
            padded[static_cast<size_t>(row) * pw + col] =
                pixels[static_cast<size_t>(from) * width + std::clamp(col - 1, 0, width - 1)];
    }
    const SDL_Rect rect{place.x - 1, place.y - 1, pw, ph};
    if (SDL_UpdateTexture(page->texture, &rect, padded.data(), pw * 4) != 0) return false;
    places_[texture] = place;
    return true;
}

// Keys are bare pointers: call this when a texture is destroyed, or a new one at the same address
// would inherit its place.
void TextureAtlas::Forget(SDL_Texture* texture) {
    places_.erase(texture);
}

SDL_Texture* TextureAtlas::Remap(SDL_Texture* texture, std::vector<SDL_Vertex>& vertices) {
    const float scale = 1.f / kSize;
    if (!texture) {
        // Untextured: the white patch of the page drawn last, so the draws around it merge.
        Page* page = OpenPage(lastPage_ == 1);
        if (!page || !page->texture) return nullptr;
        for (SDL_Vertex& v : vertices) v.tex_coord = SDL_FPoint{kWhite * 0.5f * scale, kWhite * 0.5f * scale};
        return page->texture;
    }
    const auto found = places_.find(texture);
    if (found == places_.end()) return texture;
    // Coordinates beyond the texture would reach its neighbours in the page, so such a draw keeps
    // its own texture. All are checked before any is changed.
    for (const SDL_Vertex& v : vertices)
        if (v.tex_coord.x < -kSlack || v.tex_coord.x > 1.f + kSlack || v.tex_coord.y < -kSlack ||
            v.tex_coord.y > 1.f + kSlack)
            return texture;
    const Place& p = found->second;
    // With p.x = 5 and width 10, a coordinate of 0.5 lands on texel 10 of the page, then is scaled
    // to the page's 0 to 1 range.
    for (SDL_Vertex& v : vertices)
        v.tex_coord = SDL_FPoint{(p.x + std::clamp(v.tex_coord.x, 0.f, 1.f) * p.width) * scale,
                                 (p.y + std::clamp(v.tex_coord.y, 0.f, 1.f) * p.height) * scale};
    lastPage_ = p.page;
    return pages_[p.page].texture;
}

}  // namespace engine::render::backend
