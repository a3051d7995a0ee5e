#pragma once
// Small textures (and text) copied side by side into a few large ones, so that the OpenGL path draws
// a frame of many sprites as a handful of draws: switching textures costs a rasteriser without a GPU
// tens of microseconds a draw. One atlas per scale mode; a white patch serves untextured triangles.
#include <map>
#include <vector>

#include "engine/core/math/Color.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine::render::backend {

class TextureAtlas {
public:
    explicit TextureAtlas(SDL_Renderer* renderer);
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    // Copies (or refreshes) the pixels of `texture`, top row first; false when it is too large or
    // the atlas is full, and the texture is then drawn on its own.
    bool Put(SDL_Texture* texture, const Color32* pixels, int width, int height, bool linear);
    // Before `texture` is destroyed: its place must not serve a new texture at the same address.
    void Forget(SDL_Texture* texture);
    // The texture to draw `vertices` with: the atlas holding `texture` (or the white patch, when
    // null), with the coordinates moved into it; `texture` itself when it has no place or its
    // coordinates leave 0..1 (an atlas cannot clamp at a place's edge).
    SDL_Texture* Remap(SDL_Texture* texture, std::vector<SDL_Vertex>& vertices);

    static constexpr int kSize = 2048;
    static constexpr int kLargest = 512;

private:
    struct Page {
        SDL_Texture* texture = nullptr;
        int shelfX = 0, shelfY = 0, shelfH = 0;
        bool full = false;
    };
    struct Place {
        int page;
        int x, y, width, height;
    };
    bool Reserve(Page& page, int w, int h, int* x, int* y);
    Page* OpenPage(bool linear);

    SDL_Renderer* renderer_;
    Page pages_[2];  // nearest, linear
    std::map<const SDL_Texture*, Place> places_;
    int lastPage_ = 1;
};

}  // namespace engine::render::backend
