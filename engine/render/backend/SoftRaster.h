#pragma once
// Inside the engine's rasteriser (SoftDevice): its textures, recorded draws, triangle set-up, the
// band pool and the pixel loops.
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/render/backend/SoftDevice.h"

namespace engine::render::backend {

// Pixels are RGBA32 bytes, read as one little-endian word: r in the low byte.
struct DeviceTexture {
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    bool linear = false;
    bool isTarget = false;
    bool pending = false;   // a recorded draw reads it
    bool inFlight = false;  // the batch being drawn reads it
    bool writing = false;   // the batch being drawn draws into it
    uint8_t mod[4] = {255, 255, 255, 255};
};

enum class Blend : uint8_t { None, Blend, Add, Mod };

inline Blend BlendOf(SDL_BlendMode mode) {
    switch (mode) {
        case SDL_BLENDMODE_BLEND:
            return Blend::Blend;
        case SDL_BLENDMODE_ADD:
            return Blend::Add;
        case SDL_BLENDMODE_MOD:
        case SDL_BLENDMODE_MUL:
            return Blend::Mod;
        default:
            return Blend::None;
    }
}

struct SoftDevice::Command {
    enum Kind : uint8_t { Fill, Copy, Triangles } kind = Fill;
    Blend blend = Blend::None;
    bool linear = false, turn = false;
    int flip = 0;
    SDL_Rect clip{};     // target pixels it may change
    uint32_t color = 0;  // fill: its colour; copy: the texture's modulation
    const DeviceTexture* texture = nullptr;
    SDL_Rect src{}, dst{};          // copy: texels, target pixels (before the clip)
    uint32_t first = 0, count = 0;  // triangles
};

// A triangle as recorded: corners in whole target pixels (SDL's software rules cut them), wound so
// that its edge functions are positive inside, with its colours and texels. One cache line: the game's
// thread writes it and the bands read it, so it is kept small; each band derives the edge functions
// (`Edges` in SoftRaster.cpp) for the rows it draws.
struct alignas(64) SoftDevice::Triangle {
    Triangle() {}  // left unset: a list grows by one before its line is streamed in (`Store`)
    int32_t x[3], y[3];
    uint32_t color[3];
    int32_t s[3], t[3];  // texels
    uint32_t flat;       // 1: one colour
};

// Sets up `t` from three vertices (viewport offset, texture size for texel coordinates, texture
// modulation), and `rows` to the rows [rows[0], rows[1]) of `clip` it may cover; false when it covers
// no pixel of `clip`.
bool SetUp(SoftDevice::Triangle& t, const SDL_Vertex* const v[3], int offsetX, int offsetY, int texW, int texH,
           uint32_t mod, const SDL_Rect& clip, int32_t rows[2]);

// Writes `from` into `to` past the caches: the bands on other cores read the line, so the game's
// thread neither fetches it first nor keeps it (call `StoresDone` before the bands start).
void Store(SoftDevice::Triangle& to, const SoftDevice::Triangle& from);
void StoresDone();

// The rows [y0, y1) of `clip` whose pixel centres lie within the triangle's corners.
inline void TriangleRowsIn(const SoftDevice::Triangle& t, const SDL_Rect& clip, int& y0, int& y1) {
    y0 = std::max(clip.y, std::min({t.y[0], t.y[1], t.y[2]}));
    y1 = std::min(clip.y + clip.h, std::max({t.y[0], t.y[1], t.y[2]}));
}

struct Batch {
    uint32_t* pixels;
    int width, height;
    const SoftDevice::Command* commands;
    size_t count;
    const SoftDevice::Triangle* triangles;
    // Per band, the triangles that reach its rows, in order: band b's are
    // bandTriangles[bandStart[b] .. bandStart[b + 1]). Null: every band looks at every triangle.
    const uint32_t* bandStart = nullptr;
    const uint32_t* bandTriangles = nullptr;
};

// Whether the pixel loops use the vector instructions the machine has (they draw the same pixels as
// the scalar ones; tests compare the two).
void UseVectorLoops(bool on);

// Draws every command of the batch, in order, on the rows [y0, y1) of band `band`.
void DrawBand(const Batch& batch, int band, int y0, int y1);

// Lists each band's triangles (bands of `bandRows` rows) from the rows each may cover (two values a
// triangle, as `SetUp` gives them).
void ListBandTriangles(const int32_t* rows, size_t count, int bands, int bandRows, std::vector<uint32_t>& start,
                       std::vector<uint32_t>& listed);

// Workers that share out the bands of a batch while the caller records the next one.
class BandPool {
public:
    explicit BandPool(int threads);
    ~BandPool();
    int Threads() const { return static_cast<int>(workers_.size()); }
    // Calls (*work)(band) for every band in [0, count) on the workers, after the batch before it;
    // returns at once. `work` must live until Wait returns.
    void Start(int count, const std::function<void(int)>* work);
    void Wait();

private:
    void Work();
    void Drain(uint64_t generation, const std::function<void(int)>* work, int count);
    std::vector<std::thread> workers_;
    std::mutex lock_;
    std::condition_variable wake_, finished_;
    const std::function<void(int)>* work_ = nullptr;
    int count_ = 0;
    std::atomic<uint64_t> ticket_{0};  // the batch's generation (high half) and its next band
    std::atomic<int> done_{0};         // bands drawn of the batch
    uint64_t generation_ = 0;
    bool stop_ = false;
};

}  // namespace engine::render::backend
