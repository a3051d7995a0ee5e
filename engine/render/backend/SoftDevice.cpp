// The engine's rasteriser: recording, target state and the band pool. The pixel loops are in
// SoftRaster.cpp.
#include "engine/render/backend/SoftDevice.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

#include "engine/render/backend/SoftRaster.h"

namespace engine::render::backend {

namespace {

// A value that is not a number reads as 0 through atoi, so it falls through to the core count, as
// does anything outside 1 to 64.
int DefaultThreads() {
    if (const char* asked = std::getenv("GAME_RASTER_THREADS")) {
        const int n = std::atoi(asked);
        if (n >= 1 && n <= 64) return n;
    }
    const unsigned cores = std::thread::hardware_concurrency();
    // hardware_concurrency may return 0 when the count is unknown, which becomes one thread; 16
    // cores give 8.
    return static_cast<int>(std::clamp(cores, 1u, 8u));
}

// One pool per thread count, shared by every device of the process.
BandPool& PoolFor(int threads) {
    static std::mutex lock;
    static std::map<int, std::unique_ptr<BandPool>> pools;
    const std::lock_guard<std::mutex> guard(lock);
    // The map owns the pools until the process ends, so the plain pointer a device keeps stays
    // valid however many pools are added later.
    auto& pool = pools[threads];
    if (!pool) pool = std::make_unique<BandPool>(threads);
    return *pool;
}

// The corners are worked out before `out` is written, so `out` may be one of the inputs. On false
// it holds a zero or negative size and must not be used as a box. {0,0,10,10} with {6,4,10,10}
// gives {6,4,4,6}.
bool Intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    out = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
    return out.w > 0 && out.h > 0;
}

uint32_t Pack(Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24;
}

uint32_t ModOf(const DeviceTexture& t) {
    return Pack(t.mod[0], t.mod[1], t.mod[2], t.mod[3]);
}

// SDL cuts a float to an int by truncation; far corners are held where the arithmetic stays exact.
int Cut(float v) {
    // The clamp also keeps the cast defined, since a float beyond int's range has no defined
    // conversion. Cutting goes towards zero: -0.5 becomes 0 and 1.9 becomes 1.
    return static_cast<int>(std::clamp(v, -1048576.f, 1048576.f));
}

}  // namespace

// ---- the band pool

BandPool::BandPool(int threads) {
    for (int i = 0; i < threads; ++i) workers_.emplace_back([this] { Work(); });
}

BandPool::~BandPool() {
    {
        const std::lock_guard<std::mutex> guard(lock_);
        // Set under the lock, so a worker cannot check the condition, miss the change and then
        // sleep through the notify.
        stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
}

void BandPool::Work() {
    uint64_t seen = 0;
    for (;;) {
        const std::function<void(int)>* work;
        int count;
        {
            std::unique_lock<std::mutex> guard(lock_);
            // Comparing generations rather than a flag lets each worker join a batch once; one
            // that slept through several batches goes straight to the newest.
            wake_.wait(guard, [&] { return stop_ || generation_ != seen; });
            if (stop_) return;
            seen = generation_;
            // The work and count are copied under the same lock as the generation, so all three
            // describe one batch.
            work = work_;
            count = count_;
        }
        Drain(seen, work, count);
    }
}

// Draws bands of batch `generation` until none is left; a worker that wakes late finds the
// tickets of a newer batch and leaves them to that batch's round.
void BandPool::Drain(uint64_t generation, const std::function<void(int)>* work, int count) {
    for (;;) {
        // A ticket is taken only while it is one of this batch's.
        uint64_t ticket = ticket_.load();
        do {
            // The high half of a ticket is the batch, the low half the next band. With generation
            // 5 and count 4, (5, 3) draws band 3, while (5, 4) means every band is taken. A failed
            // exchange reloads `ticket`, so both tests run again on the fresh value.
            if ((ticket >> 32) != (generation & 0xffffffffu) || static_cast<int>(ticket & 0xffffffffu) >= count) return;
        } while (!ticket_.compare_exchange_weak(ticket, ticket + 1));
        (*work)(static_cast<int>(ticket & 0xffffffffu));
        // Counted after the band is drawn, so `done_` reaching `count` means finished, not merely
        // handed out. The last thread takes the lock before notifying, or the signal could fall
        // between a waiter's check and its sleep.
        if (done_.fetch_add(1) + 1 == count) {
            const std::lock_guard<std::mutex> guard(lock_);
            finished_.notify_all();
        }
    }
}

void BandPool::Start(int count, const std::function<void(int)>* work) {
    Wait();  // one batch at a time, whoever started it
    {
        const std::lock_guard<std::mutex> guard(lock_);
        work_ = work;
        count_ = count;
        // Must be zeroed before the new ticket is published: a thread still looping in Drain reads
        // the ticket without the lock, and the count has to be ready for the new bands.
        done_ = 0;
        ++generation_;
        // Band 0 of the new generation. Only the low 32 bits of the generation fit here, which is
        // why Drain masks its own copy too.
        ticket_ = (generation_ & 0xffffffffu) << 32;
    }
    wake_.notify_all();
}

void BandPool::Wait() {
    uint64_t generation;
    const std::function<void(int)>* work;
    int count;
    {
        const std::lock_guard<std::mutex> guard(lock_);
        generation = generation_;
        work = work_;
        count = count_;
    }
    // The waiting thread draws bands too, so a batch ends even when the workers are slow to run.
    if (work) Drain(generation, work, count);
    std::unique_lock<std::mutex> guard(lock_);
    // Drain returns when no band is left to take, but workers may still be drawing the ones they
    // took.
    finished_.wait(guard, [&] { return done_.load() >= count_; });
}

// ---- the device

SoftDevice::SoftDevice(int width, int height, int threads) : frame_(std::make_unique<DeviceTexture>()) {
    frame_->w = width;
    frame_->h = height;
    // The frame starts opaque black. Widening before the multiplication keeps a large size from
    // overflowing int.
    frame_->px.assign(static_cast<size_t>(width) * height, 0xff000000u);
    frameViewport_ = viewport_ = SDL_Rect{0, 0, width, height};
    pool_ = &PoolFor(threads > 0 ? threads : DefaultThreads());
}

SoftDevice::~SoftDevice() {
    // The pool outlives the device and its threads read the flight vectors and `flightWork_`, so
    // the batch must end before those members go. Draws recorded but not flushed are dropped.
    Wait();
}

void SoftDevice::OutputSize(int& width, int& height) const {
    width = frame_->w;
    height = frame_->h;
}

DeviceTexture& SoftDevice::Drawn() const {
    return target_ ? *target_ : *frame_;
}

// The device keeps no list of its textures: the caller holds the result until it passes it to
// DestroyTexture. New pixels are transparent black, and a refused size returns null with the
// reason in `error_`.
DeviceTexture* SoftDevice::CreateTexture(int width, int height, SDL_TextureAccess access) {
    if (width < 1 || height < 1 || width > 16384 || height > 16384) {
        error_ = "texture size " + std::to_string(width) + "x" + std::to_string(height) + " out of range";
        return nullptr;
    }
    auto* t = new DeviceTexture();
    t->w = width;
    t->h = height;
    t->px.assign(static_cast<size_t>(width) * height, 0u);
    t->isTarget = access == SDL_TEXTUREACCESS_TARGET;
    return t;
}

DeviceTexture* SoftDevice::CreateTextureFromSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        error_ = SDL_GetError();
        return nullptr;
    }
    DeviceTexture* t = CreateTexture(rgba->w, rgba->h, SDL_TEXTUREACCESS_STATIC);
    if (t) {
        // The surface's own pitch is passed because its rows may be padded, while a texture's rows
        // are packed.
        UpdateTexture(t, rgba->pixels, rgba->pitch);
        // As SDL does: a picture with alpha blends.
        if (surface->format->Amask) t->blend = SDL_BLENDMODE_BLEND;
    }
    SDL_FreeSurface(rgba);
    return t;
}

void SoftDevice::Touch(DeviceTexture* texture) {
    if (texture && texture->writing) Wait();  // drawn into by the batch in flight
    // The `pending` flag keeps a texture in `touched_` once however many draws read it. Null, from
    // untextured geometry, is ignored.
    if (texture && !texture->pending) {
        texture->pending = true;
        touched_.push_back(texture);
    }
}

// Before a texture's pixels change or go: every draw that reads or writes them is done.
void SoftDevice::Settle(DeviceTexture* texture) {
    // A current target counts as well, since recorded draws may still write to it. Flush alone
    // only starts the drawing; Wait makes the pixels stable.
    if (texture->pending || texture->inFlight || texture->writing || texture == target_) {
        Flush();
        Wait();
    }
}

void SoftDevice::DestroyTexture(DeviceTexture* texture) {
    if (!texture) return;
    Settle(texture);
    // Comes after Settle, so no draw still needs the texture, and before the delete, so `target_`
    // never points at freed memory. The frame's viewport and clip come back with it.
    if (texture == target_) SetTarget(nullptr);
    delete texture;
}

bool SoftDevice::UpdateTexture(DeviceTexture* texture, const void* rgba, int pitch) {
    if (!texture || !rgba) return false;
    Settle(texture);
    const auto* bytes = static_cast<const uint8_t*>(rgba);
    // The source must hold `h` rows of `w` * 4 bytes, each `pitch` bytes after the one before.
    for (int y = 0; y < texture->h; ++y)
        std::memcpy(&texture->px[static_cast<size_t>(y) * texture->w], bytes + static_cast<ptrdiff_t>(y) * pitch,
                    static_cast<size_t>(texture->w) * 4);
    return true;
}

// Blend, scale and modulation are copied into a draw when it is recorded, so these setters affect
// later draws only and need no Settle.
void SoftDevice::SetTextureBlendMode(DeviceTexture* texture, SDL_BlendMode mode) {
    if (texture) texture->blend = mode;
}

void SoftDevice::SetTextureScaleMode(DeviceTexture* texture, SDL_ScaleMode mode) {
    if (texture) texture->linear = mode != SDL_ScaleModeNearest;
}

SDL_ScaleMode SoftDevice::TextureScaleMode(DeviceTexture* texture) const {
    return texture && texture->linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
}

void SoftDevice::SetTextureMod(DeviceTexture* texture, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    if (!texture) return;
    texture->mod[0] = r, texture->mod[1] = g, texture->mod[2] = b, texture->mod[3] = a;
}

void SoftDevice::TextureSize(DeviceTexture* texture, int& width, int& height) const {
    width = texture ? texture->w : 0;
    height = texture ? texture->h : 0;
}

bool SoftDevice::SetTarget(DeviceTexture* target) {
    if (target && !target->isTarget) {
        error_ = "the texture is not a render target";
        return false;
    }
    if (target == target_) return true;
    // Flush draws into the current target, so it must run before `target_` changes.
    Flush();
    if (target && target->inFlight) Wait();  // the batch in flight reads what is to be drawn over
    // Saved only when leaving the frame. Going from one texture straight to another must not
    // replace the frame's state with the first texture's.
    if (!target_) {
        frameViewport_ = viewport_;
        frameClipOn_ = clipOn_;
        frameClip_ = clip_;
    }
    target_ = target;
    if (target_) {
        viewport_ = SDL_Rect{0, 0, target_->w, target_->h};
        clipOn_ = false;
    } else {
        viewport_ = frameViewport_;
        clipOn_ = frameClipOn_;
        clip_ = frameClip_;
    }
    return true;
}

void SoftDevice::SetViewport(const SDL_Rect* rect) {
    const DeviceTexture& t = Drawn();
    viewport_ = rect ? *rect : SDL_Rect{0, 0, t.w, t.h};
}

void SoftDevice::SetClipRect(const SDL_Rect* rect) {
    clipOn_ = rect != nullptr;
    if (rect) clip_ = *rect;
}

void SoftDevice::SetDrawColor(Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    drawColor_ = Pack(r, g, b, a);
}

// The clip rect is relative to the viewport's corner: viewport {100,50,200,100} with clip
// {10,10,50,50} gives {110,60,50,50} on a large enough target. An empty result is returned as
// zeros, since Intersect can leave negative sizes.
SDL_Rect SoftDevice::ClipBox() const {
    const DeviceTexture& t = Drawn();
    SDL_Rect box{0, 0, 0, 0};
    if (!Intersect(viewport_, SDL_Rect{0, 0, t.w, t.h}, box)) return SDL_Rect{0, 0, 0, 0};
    if (clipOn_) {
        const SDL_Rect c{viewport_.x + clip_.x, viewport_.y + clip_.y, clip_.w, clip_.h};
        if (!Intersect(box, c, box)) return SDL_Rect{0, 0, 0, 0};
    }
    return box;
}

void SoftDevice::Record(const Command& command) {
    commands_.push_back(command);
    // Long lists go to the pool early, so drawing overlaps recording.
    if (commands_.size() >= 512 || triangles_.size() >= 8192) Flush();
}

void SoftDevice::FillBox(SDL_Rect box, uint32_t rgba, SDL_BlendMode mode, const SDL_Rect& clip) {
    if (!Intersect(box, clip, box)) return;
    // An opaque fill of the whole target hides every draw recorded before it (a camera's background
    // over the frame's clear).
    const DeviceTexture& t = Drawn();
    const bool opaque = mode == SDL_BLENDMODE_NONE || (mode == SDL_BLENDMODE_BLEND && (rgba >> 24) == 255);
    if (opaque && box.x == 0 && box.y == 0 && box.w == t.w && box.h == t.h) {
        // Commands index into `triangles_`, so the lists are emptied together. `touched_` stays,
        // which at worst costs a later wait; the batch in flight is not affected.
        commands_.clear();
        triangles_.clear();
        triangleRows_.clear();
    }
    Command c{};
    c.kind = Command::Fill;
    c.blend = BlendOf(mode);
    c.clip = box;
    c.color = rgba;
    Record(c);
}

void SoftDevice::Clear() {
    const DeviceTexture& t = Drawn();
    const SDL_Rect all{0, 0, t.w, t.h};
    // Ignores the viewport, the clip and the draw blend mode.
    FillBox(all, drawColor_, SDL_BLENDMODE_NONE, all);
}

void SoftDevice::FillRect(const SDL_Rect* rect) {
    const SDL_Rect r = rect ? SDL_Rect{viewport_.x + rect->x, viewport_.y + rect->y, rect->w, rect->h} : viewport_;
    FillBox(r, drawColor_, drawBlend_, ClipBox());
}

// As SDL's software renderer: the corner and the size are each cut to whole pixels, at least one.
void SoftDevice::FillRectF(const SDL_FRect& rect) {
    // For example {1.9, -0.5, 0.3, 2.7} fills one column and two rows from (1, 0), relative to the
    // viewport.
    const SDL_Rect r{viewport_.x + Cut(rect.x), viewport_.y + Cut(rect.y), std::max(1, Cut(rect.w)),
                     std::max(1, Cut(rect.h))};
    FillBox(r, drawColor_, drawBlend_, ClipBox());
}

void SoftDevice::CopyBox(DeviceTexture* texture, const SDL_Rect* src, SDL_Rect dst, int flip, bool turn) {
    // Bands would read pixels that others are writing, so a copy of the target onto itself is
    // dropped.
    if (!texture || texture == target_) return;
    SDL_Rect s = src ? *src : SDL_Rect{0, 0, texture->w, texture->h};
    // Only the source is cut to the texture; the destination keeps its size, so what remains is
    // stretched over all of it.
    if (!Intersect(s, SDL_Rect{0, 0, texture->w, texture->h}, s)) return;
    SDL_Rect box;
    // A quarter turn swaps the sides around the same centre: {10,10,40,20} is shown as
    // {20,0,20,40}.
    const SDL_Rect shown =
        turn ? SDL_Rect{dst.x + (dst.w - dst.h) / 2, dst.y + (dst.h - dst.w) / 2, dst.h, dst.w} : dst;
    if (!Intersect(shown, ClipBox(), box)) return;
    Command c{};
    c.kind = Command::Copy;
    c.blend = BlendOf(texture->blend);
    c.clip = box;
    c.color = ModOf(*texture);
    c.texture = texture;
    c.src = s;
    // The whole rect is kept beside the clipped one because texel positions are measured from its
    // corner; using the clipped box would shift and rescale the picture.
    c.dst = shown;
    // The smooth loop handles neither flips nor turns, so those copies sample the nearest texel.
    c.linear = texture->linear && !turn && flip == SDL_FLIP_NONE;
    c.flip = flip;
    c.turn = turn;
    // Must come before Record, which may flush: the texture has to be in `touched_` by then to be
    // marked as in flight.
    Touch(texture);
    Record(c);
}

void SoftDevice::Copy(DeviceTexture* texture, const SDL_Rect* src, const SDL_Rect* dst) {
    const SDL_Rect d = dst ? SDL_Rect{viewport_.x + dst->x, viewport_.y + dst->y, dst->w, dst->h} : viewport_;
    CopyBox(texture, src, d, SDL_FLIP_NONE, false);
}

void SoftDevice::CopyEx(DeviceTexture* texture, const SDL_Rect* src, const SDL_FRect& dst, double angle,
                        SDL_RendererFlip flip) {
    const SDL_Rect d{viewport_.x + Cut(dst.x), viewport_.y + Cut(dst.y), std::max(1, Cut(dst.w)),
                     std::max(1, Cut(dst.h))};
    // Only what the backend asks for: no turn, or a quarter turn clockwise.
    const double turns = angle / 90.0;
    // The remainder keeps its sign, hence both tests: 90 and 450 degrees give 1, -270 gives -3.
    // Other angles, such as 180, are drawn unturned.
    const bool turn = std::lround(turns) % 4 == 1 || std::lround(turns) % 4 == -3;
    CopyBox(texture, src, d, flip, turn);
}

void SoftDevice::Geometry(DeviceTexture* texture, const SDL_Vertex* vertices, int count, const int* indices,
                          int indexCount) {
    if (!vertices || count < 3) return;
    const SDL_Rect clip = ClipBox();
    if (clip.w <= 0 || clip.h <= 0) return;
    if (texture == target_ && texture) return;
    Command c{};
    c.kind = Command::Triangles;
    c.clip = clip;
    c.texture = texture;
    c.blend = BlendOf(texture ? texture->blend : drawBlend_);
    c.first = static_cast<uint32_t>(triangles_.size());
    const uint32_t mod = texture ? ModOf(*texture) : 0xffffffffu;
    const int n = indices ? indexCount : count;
    // Leftover corners are ignored, so seven indices make two triangles.
    for (int i = 0; i + 2 < n; i += 3) {
        const SDL_Vertex* v[3];
        bool ok = true;
        for (int k = 0; k < 3; ++k) {
            const int at = indices ? indices[i + k] : i + k;
            // Once one index is out of range `ok` stays false and no further address is taken.
            // Only that triangle is skipped.
            ok = ok && at >= 0 && at < count;
            v[k] = ok ? &vertices[at] : nullptr;
        }
        if (!ok) continue;
        Triangle t;
        int32_t rows[2];
        // The viewport offset and texture modulation go into the stored corners here. Triangles
        // without area or outside the clip are refused.
        if (!SetUp(t, v, viewport_.x, viewport_.y, texture ? texture->w : 0, texture ? texture->h : 0, mod, clip, rows))
            continue;
        triangles_.emplace_back();
        Store(triangles_.back(), t);
        // Must stay in step with `triangles_`: triangle i has its first row at 2i and the row past
        // its last at 2i + 1.
        triangleRows_.insert(triangleRows_.end(), rows, rows + 2);
    }
    c.count = static_cast<uint32_t>(triangles_.size()) - c.first;
    if (c.count == 0) return;
    Touch(texture);
    Record(c);
}

bool SoftDevice::ReadPixels(const SDL_Rect* rect, void* rgba, int pitch) {
    Flush();
    Wait();
    const DeviceTexture& t = Drawn();
    // Unlike the draws, `rect` is in target pixels, not relative to the viewport.
    SDL_Rect want = rect ? *rect : viewport_;
    SDL_Rect got;
    SDL_Rect inside;
    if (!Intersect(viewport_, SDL_Rect{0, 0, t.w, t.h}, inside) || !Intersect(want, inside, got)) return true;
    auto* out = static_cast<uint8_t*>(rgba);
    for (int y = 0; y < got.h; ++y) {
        // Pixels outside the target or viewport leave their places in the buffer untouched. If
        // `want` starts at x = -5 and `got` at 0, each row is written from byte 20.
        uint8_t* row = out + static_cast<ptrdiff_t>(got.y - want.y + y) * pitch + (got.x - want.x) * 4;
        std::memcpy(row, &t.px[static_cast<size_t>(got.y + y) * t.w + got.x], static_cast<size_t>(got.w) * 4);
    }
    return true;
}

// Hands what is recorded to the pool, which draws it while the next draws are recorded; the
// batch before it is finished first, so batches land in order.
void SoftDevice::Flush() {
    Wait();
    if (commands_.empty()) {
        triangles_.clear();
        triangleRows_.clear();
        for (DeviceTexture* t : touched_) t->pending = false;
        touched_.clear();
        return;
    }
    DeviceTexture& t = Drawn();
    // Swapping, allowed only because Wait has ended the last batch, reuses both sets of storage.
    // The recording lists then hold the old batch and are cleared below.
    flightCommands_.swap(commands_);
    flightTriangles_.swap(triangles_);
    flightTriangleRows_.swap(triangleRows_);
    flightTouched_.swap(touched_);
    commands_.clear();
    triangles_.clear();
    triangleRows_.clear();
    touched_.clear();
    // Store may write triangles past the caches; this orders those writes before the pool is told
    // to read them.
    StoresDone();
    for (DeviceTexture* read : flightTouched_) {
        read->pending = false;
        read->inFlight = true;
    }
    flightTarget_ = &t;
    t.writing = true;
    // The batch holds bare pointers, so the target's pixels and the flight vectors must not be
    // resized until Wait returns.
    Batch batch{t.px.data(), t.w, t.h, flightCommands_.data(), flightCommands_.size(), flightTriangles_.data()};
    // Bands small enough to share out among the threads, large enough to cost little each.
    const int rows = t.h;
    // With 720 rows and 8 threads, 720 / 32 gives bands of 22 rows, 33 in all, the last with 16.
    const int bandRows = std::max(16, rows / (pool_->Threads() * 4));
    const int bands = (rows + bandRows - 1) / bandRows;
    // A small job is drawn here as a single band, without band lists, so each command walks its
    // own range of triangles. A 128x128 target with three commands qualifies.
    if (flightCommands_.size() < 4 && static_cast<long>(t.w) * t.h < 65536) {
        DrawBand(batch, 0, 0, rows);
        // Set although the drawing is over, so that Wait does not return early and clears the
        // texture flags.
        inFlight_ = true;
        Wait();
        return;
    }
    // Each band sees only the triangles that reach it.
    ListBandTriangles(flightTriangleRows_.data(), flightTriangles_.size(), bands, bandRows, bandStart_, bandTriangles_);
    batch.bandStart = bandStart_.data();
    batch.bandTriangles = bandTriangles_.data();
    // The batch is captured by value, after its band lists are set, because the local one is gone
    // when the workers run.
    flightWork_ = [batch, bandRows, rows](int band) {
        DrawBand(batch, band, band * bandRows, std::min(rows, (band + 1) * bandRows));
    };
    inFlight_ = true;
    pool_->Start(bands, &flightWork_);
}

void SoftDevice::Wait() {
    // Returns without touching the pool, which may be busy with another device's batch.
    if (!inFlight_) return;
    pool_->Wait();
    inFlight_ = false;
    // The flags drop only after the pool is done, since Settle and SetTarget rely on them to know
    // when pixels may change.
    for (DeviceTexture* read : flightTouched_) read->inFlight = false;
    flightTouched_.clear();
    if (flightTarget_) flightTarget_->writing = false;
    flightTarget_ = nullptr;
}

}  // namespace engine::render::backend
