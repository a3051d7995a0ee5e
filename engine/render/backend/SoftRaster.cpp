// The rasteriser's pixel loops. Each loop is made for one blend mode and one texture mode, so the
// inner loops carry no branches on drawing state. The arithmetic is SDL's software blitter's:
// colour and alpha modulation by x*m/255, blending of the source multiplied by its alpha.
#include <algorithm>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/render/backend/SoftRaster.h"

namespace engine::render::backend {

namespace {

std::atomic<bool> gVectorLoops{true};

using Triangle = SoftDevice::Triangle;
using Command = SoftDevice::Command;

// x / 255, exact for every product of two bytes.
inline uint32_t Div255(uint32_t x) {
    return (x + 1 + (x >> 8)) >> 8;
}

inline uint32_t Pack(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return r | g << 8 | b << 16 | a << 24;
}

template <Blend B>
inline void Put(uint32_t* d, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    if constexpr (B == Blend::None) {
        *d = Pack(r, g, b, a);
    } else if constexpr (B == Blend::Blend) {
        if (a == 0) return;
        if (a == 255) {
            *d = Pack(r, g, b, 255);
            return;
        }
        // Two channels per multiply: (source × alpha + target × (255 − alpha)) / 255 in each 16-bit lane
        // (the alpha lane takes 255 × alpha: the source alpha itself).
        constexpr uint32_t m = 0x00ff00ffu;
        const uint32_t o = *d, inv = 255 - a;
        const uint32_t rb = (r | b << 16) * a + (o & m) * inv;
        const uint32_t ga = (g | 255u << 16) * a + (o >> 8 & m) * inv;
        auto div = [](uint32_t x) { return ((x + 0x00010001u + (x >> 8 & m)) >> 8) & m; };
        *d = div(rb) | div(ga) << 8;
    } else if constexpr (B == Blend::Add) {
        const uint32_t o = *d;
        *d = Pack(std::min(255u, Div255(r * a) + (o & 255)), std::min(255u, Div255(g * a) + (o >> 8 & 255)),
                  std::min(255u, Div255(b * a) + (o >> 16 & 255)), o >> 24);
    } else {
        const uint32_t o = *d;
        *d = Pack(Div255(r * (o & 255)), Div255(g * (o >> 8 & 255)), Div255(b * (o >> 16 & 255)), o >> 24);
    }
}

// A texel modulated by a colour (r in the low byte), then put.
template <Blend B>
inline void PutModulated(uint32_t* d, uint32_t texel, uint32_t cr, uint32_t cg, uint32_t cb, uint32_t ca) {
    Put<B>(d, Div255((texel & 255) * cr), Div255((texel >> 8 & 255) * cg), Div255((texel >> 16 & 255) * cb),
           Div255((texel >> 24) * ca));
}

#if defined(__SSE2__)
// SSE2 (every x86-64): pixels widened to 16-bit lanes, two per register, with the scalar loops'
// arithmetic lane for lane, so the picture is the same bit for bit.
inline __m128i Div255x16(__m128i x) {  // x <= 255 * 255 in each lane
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}
inline __m128i AlphaLanes(__m128i p) {  // each pixel's alpha in its four lanes
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(p, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}
// Put<Blend::Blend> for two widened pixels over two widened targets. Its special cases (alpha 0 keeps
// the target, 255 writes the source) are what the general sum gives.
inline __m128i Over16(__m128i s, __m128i o) {
    const __m128i alphaLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i a = AlphaLanes(s);
    const __m128i src = _mm_or_si128(_mm_andnot_si128(alphaLane, s), alphaLane);
    const __m128i inv = _mm_sub_epi16(_mm_set1_epi16(255), a);
    return Div255x16(_mm_add_epi16(_mm_mullo_epi16(src, a), _mm_mullo_epi16(o, inv)));
}
// Four pixels put by blend mode B (None or Blend), given as two widened halves.
template <Blend B>
inline void Put4(uint32_t* d, __m128i lo, __m128i hi) {
    const __m128i z = _mm_setzero_si128();
    if constexpr (B == Blend::Blend) {
        const __m128i o = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
        lo = Over16(lo, _mm_unpacklo_epi8(o, z));
        hi = Over16(hi, _mm_unpackhi_epi8(o, z));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(lo, hi));
}
#endif

int64_t FloorDiv(int64_t a, int64_t b) {  // b > 0
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}
// Halves, rounded down and up (an arithmetic shift floors).
inline int64_t FloorHalf(int64_t a) {
    return a >> 1;
}
inline int64_t CeilHalf(int64_t a) {
    return -((-a) >> 1);
}

// ---- rectangles of one colour

template <Blend B>
void FillRows(const Batch& batch, const Command& c, int ya, int yb) {
    const uint32_t col = c.color;
    const uint32_t r = col & 255, g = col >> 8 & 255, b = col >> 16 & 255, a = col >> 24;
    [[maybe_unused]] const bool vector = gVectorLoops.load(std::memory_order_relaxed);
    for (int y = ya; y < yb; ++y) {
        uint32_t* row = batch.pixels + static_cast<size_t>(y) * batch.width + c.clip.x;
        if constexpr (B == Blend::None) {
#if defined(__SSE2__)
            // Wide fills (a frame's clear) store past the caches: the target's old pixels are not read in.
            if (vector && c.clip.w >= 256) {
                uint32_t* at = row;
                uint32_t* const end = row + c.clip.w;
                for (; at < end && (reinterpret_cast<uintptr_t>(at) & 15); ++at) *at = col;
                const __m128i v = _mm_set1_epi32(static_cast<int>(col));
                for (; at + 4 <= end; at += 4) _mm_stream_si128(reinterpret_cast<__m128i*>(at), v);
                std::fill(at, end, col);
                continue;
            }
#endif
            std::fill(row, row + c.clip.w, col);
        } else if constexpr (B == Blend::Blend) {
            const uint32_t inv = 255 - a, pr = Div255(r * a), pg = Div255(g * a), pb = Div255(b * a);
            int x = 0;
#if defined(__SSE2__)
            if (vector) {
                const __m128i z = _mm_setzero_si128();
                const __m128i p = _mm_set_epi16(a, pb, pg, pr, a, pb, pg, pr);
                const __m128i k = _mm_set1_epi16(static_cast<short>(inv));
                for (; x + 4 <= c.clip.w; x += 4) {
                    const __m128i o = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
                    const __m128i lo = _mm_add_epi16(p, Div255x16(_mm_mullo_epi16(_mm_unpacklo_epi8(o, z), k)));
                    const __m128i hi = _mm_add_epi16(p, Div255x16(_mm_mullo_epi16(_mm_unpackhi_epi8(o, z), k)));
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_packus_epi16(lo, hi));
                }
            }
#endif
            for (; x < c.clip.w; ++x) {
                const uint32_t o = row[x];
                row[x] = Pack(pr + Div255(inv * (o & 255)), pg + Div255(inv * (o >> 8 & 255)),
                              pb + Div255(inv * (o >> 16 & 255)), a + Div255(inv * (o >> 24)));
            }
        } else {
            for (int x = 0; x < c.clip.w; ++x) Put<B>(row + x, r, g, b, a);
        }
    }
#if defined(__SSE2__)
    if constexpr (B == Blend::None) _mm_sfence();  // the streamed stores land before what reads them
#endif
}

void Fill(const Batch& batch, const Command& c, int ya, int yb) {
    const uint32_t a = c.color >> 24;
    switch (c.blend) {
        case Blend::None:
            return FillRows<Blend::None>(batch, c, ya, yb);
        case Blend::Blend:
            if (a == 255) return FillRows<Blend::None>(batch, c, ya, yb);
            if (a == 0) return;
            return FillRows<Blend::Blend>(batch, c, ya, yb);
        case Blend::Add:
            return FillRows<Blend::Add>(batch, c, ya, yb);
        case Blend::Mod:
            return FillRows<Blend::Mod>(batch, c, ya, yb);
    }
}

// ---- texture copies

// Nearest: SDL's scaled blit samples at pixel centres, stepping 16.16.
template <Blend B, bool Modulated>
void CopyNearest(const Batch& batch, const Command& c, int ya, int yb) {
    const DeviceTexture& tex = *c.texture;
    const SDL_Rect& s = c.src;
    const SDL_Rect& d = c.dst;
    const int64_t incx = (static_cast<int64_t>(s.w) << 16) / d.w, incy = (static_cast<int64_t>(s.h) << 16) / d.h;
    thread_local std::vector<int> cols;
    cols.resize(static_cast<size_t>(c.clip.w));
    for (int x = 0; x < c.clip.w; ++x) {
        int i = c.clip.x + x - d.x;
        if (c.flip & SDL_FLIP_HORIZONTAL) i = d.w - 1 - i;
        cols[x] = s.x + std::min(s.w - 1, static_cast<int>((incx / 2 + i * incx) >> 16));
    }
    const uint32_t m = c.color, mr = m & 255, mg = m >> 8 & 255, mb = m >> 16 & 255, ma = m >> 24;
    for (int y = ya; y < yb; ++y) {
        int j = y - d.y;
        if (c.flip & SDL_FLIP_VERTICAL) j = d.h - 1 - j;
        const int sy = s.y + std::min(s.h - 1, static_cast<int>((incy / 2 + j * incy) >> 16));
        const uint32_t* src = tex.px.data() + static_cast<size_t>(sy) * tex.w;
        uint32_t* row = batch.pixels + static_cast<size_t>(y) * batch.width + c.clip.x;
        if constexpr (B == Blend::None && !Modulated) {
            for (int x = 0; x < c.clip.w; ++x) row[x] = src[cols[x]];
        } else {
            for (int x = 0; x < c.clip.w; ++x) {
                const uint32_t texel = src[cols[x]];
                if constexpr (Modulated)
                    PutModulated<B>(row + x, texel, mr, mg, mb, ma);
                else
                    Put<B>(row + x, texel & 255, texel >> 8 & 255, texel >> 16 & 255, texel >> 24);
            }
        }
    }
}

// Linear: SDL's smooth stretch samples at pixel centres with 7-bit weights, clamped at the edges.
struct LinearTap {
    int i0, i1;
    uint32_t f;
};

void LinearTaps(std::vector<LinearTap>& taps, int from, int count, int dstStart, int dstSize, int srcStart,
                int srcSize) {
    const int64_t step = (static_cast<int64_t>(srcSize) << 16) / dstSize;
    const int64_t start = ((int64_t{1} << 15) * srcSize) / dstSize - (int64_t{1} << 15);
    const int64_t last = static_cast<int64_t>(srcSize - 1) << 16;
    taps.resize(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k) {
        const int64_t pos = std::clamp(start + (from + k - dstStart) * step, int64_t{0}, last);
        const int i = static_cast<int>(pos >> 16);
        taps[k] =
            LinearTap{srcStart + i, srcStart + std::min(i + 1, srcSize - 1), static_cast<uint32_t>(pos >> 9) & 127};
    }
}

// Two channels at a time (bytes 0 and 2 of each word), 7-bit weights: no lane overflows 16 bits.
inline uint32_t LerpPairs(uint32_t a, uint32_t b, uint32_t f) {
    return ((a * (128 - f) + b * f) >> 7) & 0x00ff00ffu;
}

inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t f) {
    constexpr uint32_t m = 0x00ff00ffu;
    return LerpPairs(a & m, b & m, f) | LerpPairs(a >> 8 & m, b >> 8 & m, f) << 8;
}

template <Blend B, bool Modulated>
void CopyLinear(const Batch& batch, const Command& c, int ya, int yb) {
    const DeviceTexture& tex = *c.texture;
    thread_local std::vector<LinearTap> cols, rows;
    LinearTaps(cols, c.clip.x, c.clip.w, c.dst.x, c.dst.w, c.src.x, c.src.w);
    LinearTaps(rows, ya, yb - ya, c.dst.y, c.dst.h, c.src.y, c.src.h);
    const uint32_t m = c.color, mr = m & 255, mg = m >> 8 & 255, mb = m >> 16 & 255, ma = m >> 24;
    [[maybe_unused]] const bool vector = gVectorLoops.load(std::memory_order_relaxed);
    // The two source rows mixed once per distinct row of taps, then each pixel mixes two of those.
    thread_local std::vector<uint32_t> mixed;
    mixed.resize(static_cast<size_t>(tex.w));
    const LinearTap* last = nullptr;
    for (int y = ya; y < yb; ++y) {
        const LinearTap& ty = rows[y - ya];
        if (!last || last->i0 != ty.i0 || last->i1 != ty.i1 || last->f != ty.f) {
            const uint32_t* r0 = tex.px.data() + static_cast<size_t>(ty.i0) * tex.w;
            const uint32_t* r1 = tex.px.data() + static_cast<size_t>(ty.i1) * tex.w;
            int k = c.src.x;
#if defined(__SSE2__)
            if (vector) {
                const __m128i z = _mm_setzero_si128();
                const __m128i f = _mm_set1_epi16(static_cast<short>(ty.f)),
                              g = _mm_set1_epi16(static_cast<short>(128 - ty.f));
                for (; k + 4 <= c.src.x + c.src.w; k += 4) {
                    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r0 + k));
                    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r1 + k));
                    const __m128i lo = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, z), g),
                                                                    _mm_mullo_epi16(_mm_unpacklo_epi8(b, z), f)),
                                                      7);
                    const __m128i hi = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, z), g),
                                                                    _mm_mullo_epi16(_mm_unpackhi_epi8(b, z), f)),
                                                      7);
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(mixed.data() + k), _mm_packus_epi16(lo, hi));
                }
            }
#endif
            for (; k < c.src.x + c.src.w; ++k) mixed[k] = Mix(r0[k], r1[k], ty.f);
            last = &ty;
        }
        uint32_t* row = batch.pixels + static_cast<size_t>(y) * batch.width + c.clip.x;
        int x = 0;
#if defined(__SSE2__)
        if constexpr (B == Blend::None || B == Blend::Blend) {
            if (vector) {
                const __m128i z = _mm_setzero_si128();
                const __m128i mod = _mm_set_epi16(ma, mb, mg, mr, ma, mb, mg, mr);
                for (; x + 4 <= c.clip.w; x += 4) {
                    const LinearTap* t = &cols[x];
                    const __m128i a = _mm_set_epi32(mixed[t[3].i0], mixed[t[2].i0], mixed[t[1].i0], mixed[t[0].i0]);
                    const __m128i b = _mm_set_epi32(mixed[t[3].i1], mixed[t[2].i1], mixed[t[1].i1], mixed[t[0].i1]);
                    // Each pixel's weight in its four lanes.
                    const __m128i w = _mm_packs_epi32(_mm_set_epi32(t[3].f, t[2].f, t[1].f, t[0].f), z);
                    const __m128i w2 = _mm_unpacklo_epi16(w, w);
                    const __m128i fLo = _mm_unpacklo_epi32(w2, w2), fHi = _mm_unpackhi_epi32(w2, w2);
                    const __m128i full = _mm_set1_epi16(128);
                    __m128i lo =
                        _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, z), _mm_sub_epi16(full, fLo)),
                                                     _mm_mullo_epi16(_mm_unpacklo_epi8(b, z), fLo)),
                                       7);
                    __m128i hi =
                        _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, z), _mm_sub_epi16(full, fHi)),
                                                     _mm_mullo_epi16(_mm_unpackhi_epi8(b, z), fHi)),
                                       7);
                    if constexpr (Modulated) {
                        lo = Div255x16(_mm_mullo_epi16(lo, mod));
                        hi = Div255x16(_mm_mullo_epi16(hi, mod));
                    }
                    // Four clear texels leave the target as it is.
                    if constexpr (B == Blend::Blend)
                        if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_or_si128(AlphaLanes(lo), AlphaLanes(hi)), z)) ==
                            0xffff)
                            continue;
                    Put4<B>(row + x, lo, hi);
                }
            }
        }
#endif
        for (; x < c.clip.w; ++x) {
            const LinearTap& tx = cols[x];
            const uint32_t texel = Mix(mixed[tx.i0], mixed[tx.i1], tx.f);
            if constexpr (Modulated)
                PutModulated<B>(row + x, texel, mr, mg, mb, ma);
            else
                Put<B>(row + x, texel & 255, texel >> 8 & 255, texel >> 16 & 255, texel >> 24);
        }
    }
}

// A quarter turn clockwise (after the flips), nearest: the shown rect is the turned picture.
template <Blend B>
void CopyTurned(const Batch& batch, const Command& c, int ya, int yb) {
    const DeviceTexture& tex = *c.texture;
    const SDL_Rect& s = c.src;
    const SDL_Rect& d = c.dst;
    const int pw = d.h, ph = d.w;  // the picture before the turn
    const uint32_t m = c.color, mr = m & 255, mg = m >> 8 & 255, mb = m >> 16 & 255, ma = m >> 24;
    for (int y = ya; y < yb; ++y) {
        uint32_t* row = batch.pixels + static_cast<size_t>(y) * batch.width;
        int px = y - d.y;
        if (c.flip & SDL_FLIP_HORIZONTAL) px = pw - 1 - px;
        const int sx = s.x + std::min(s.w - 1, static_cast<int>((2 * static_cast<int64_t>(px) + 1) * s.w / (2 * pw)));
        for (int x = c.clip.x; x < c.clip.x + c.clip.w; ++x) {
            int py = d.w - 1 - (x - d.x);
            if (c.flip & SDL_FLIP_VERTICAL) py = ph - 1 - py;
            const int sy =
                s.y + std::min(s.h - 1, static_cast<int>((2 * static_cast<int64_t>(py) + 1) * s.h / (2 * ph)));
            PutModulated<B>(row + x, tex.px[static_cast<size_t>(sy) * tex.w + sx], mr, mg, mb, ma);
        }
    }
}

using CopyFn = void (*)(const Batch&, const Command&, int, int);

template <Blend B>
CopyFn PickCopy(const Command& c) {
    const bool modulated = c.color != 0xffffffffu;
    if (c.turn) return CopyTurned<B>;
    // A copy at its own size samples whole texels, smooth or not.
    const bool smooth = c.linear && (c.src.w != c.dst.w || c.src.h != c.dst.h);
    if (smooth) return modulated ? CopyLinear<B, true> : CopyLinear<B, false>;
    return modulated ? CopyNearest<B, true> : CopyNearest<B, false>;
}

void CopyTexture(const Batch& batch, const Command& c, int ya, int yb) {
    switch (c.blend) {
        case Blend::None:
            return PickCopy<Blend::None>(c)(batch, c, ya, yb);
        case Blend::Blend:
            return PickCopy<Blend::Blend>(c)(batch, c, ya, yb);
        case Blend::Add:
            return PickCopy<Blend::Add>(c)(batch, c, ya, yb);
        case Blend::Mod:
            return PickCopy<Blend::Mod>(c)(batch, c, ya, yb);
    }
}

// ---- triangles

// What a band needs of a triangle to walk its rows, made from its corners: the edge functions in half
// pixels (edge k, opposite corner k: ea*X + eb*Y + ec at half-pixel X, Y) and the pixel columns.
struct Edges {
    int64_t ea[3], eb[3], ec[3];
    int64_t bias[3];  // 0 where the edge owns the pixels on it (top and left edges), else 1
    int64_t area;
    int x0, x1;  // pixel columns (x1 past the end), inside the clip
};

inline void MakeEdges(const Triangle& t, const SDL_Rect& clip, Edges& g) {
    int64_t X[3], Y[3];
    for (int k = 0; k < 3; ++k) {
        X[k] = 2 * static_cast<int64_t>(t.x[k]);
        Y[k] = 2 * static_cast<int64_t>(t.y[k]);
    }
    g.area = (X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
    for (int k = 0; k < 3; ++k) {
        const int a = (k + 1) % 3, b = (k + 2) % 3;
        g.ea[k] = -(Y[b] - Y[a]);
        g.eb[k] = X[b] - X[a];
        g.ec[k] = -g.eb[k] * Y[a] + (Y[b] - Y[a]) * X[a];
        // The inside lies right of a left edge, below a top edge: those own the pixels on them.
        g.bias[k] = (g.ea[k] > 0 || (g.ea[k] == 0 && g.eb[k] > 0)) ? 0 : 1;
    }
    // Pixels whose centres lie between the corners.
    g.x0 = std::max(clip.x, std::min({t.x[0], t.x[1], t.x[2]}));
    g.x1 = std::min(clip.x + clip.w, std::max({t.x[0], t.x[1], t.x[2]}));
}

// The first and last pixel of each row inside the triangle, row after row. A row's bound from edge k
// is a floor division of the edge function (less its bias) by |ea|; that value grows by the same step
// every row, so the quotient and remainder are carried down instead of dividing again.
class RowWalk {
public:
    RowWalk(const Edges& g, int y) : g_(g) {
        const int64_t Y = 2 * static_cast<int64_t>(y) + 1;
        for (int k = 0; k < 3; ++k) {
            rowE_[k] = g.eb[k] * Y + g.ec[k];
            d_[k] = g.ea[k] >= 0 ? g.ea[k] : -g.ea[k];
            if (d_[k] == 0) continue;
            const int64_t n = rowE_[k] - g.bias[k];
            q_[k] = FloorDiv(n, d_[k]);
            r_[k] = n - q_[k] * d_[k];
            dq_[k] = FloorDiv(2 * g.eb[k], d_[k]);
            dr_[k] = 2 * g.eb[k] - dq_[k] * d_[k];
        }
    }
    // The row's span (first > last: none) and its edge functions at X = 0.
    bool Span(int& first, int& last, int64_t e[3]) const {
        int64_t lo = g_.x0, hi = g_.x1 - 1;
        for (int k = 0; k < 3; ++k) {
            e[k] = rowE_[k];
            if (g_.ea[k] > 0) {
                lo = std::max(lo, CeilHalf(-q_[k] - 1));  // ea * X >= bias - e, X = 2x + 1
            } else if (g_.ea[k] < 0) {
                hi = std::min(hi, FloorHalf(q_[k] - 1));
            } else if (rowE_[k] < g_.bias[k]) {
                return false;
            }
        }
        first = static_cast<int>(lo);
        last = static_cast<int>(hi);
        return first <= last;
    }
    void Next() {
        for (int k = 0; k < 3; ++k) {
            rowE_[k] += 2 * g_.eb[k];
            if (d_[k] == 0) continue;
            q_[k] += dq_[k];
            r_[k] += dr_[k];
            if (r_[k] >= d_[k]) {
                r_[k] -= d_[k];
                ++q_[k];
            }
        }
    }

private:
    const Edges& g_;
    int64_t rowE_[3], d_[3], q_[3] = {}, r_[3] = {}, dq_[3] = {}, dr_[3] = {};
};

// A value given at the corners, in 16.16 at the span's first pixel, and its step per pixel.
struct Interp {
    int64_t at, step;
};

inline Interp Interpolate(const Edges& t, const int64_t e[3], int32_t v0, int32_t v1, int32_t v2) {
    const double k = 65536.0 / static_cast<double>(t.area);
    const double at =
        (static_cast<double>(e[0]) * v0 + static_cast<double>(e[1]) * v1 + static_cast<double>(e[2]) * v2);
    const double step = 2.0 * (static_cast<double>(t.ea[0]) * v0 + static_cast<double>(t.ea[1]) * v1 +
                               static_cast<double>(t.ea[2]) * v2);
    return Interp{static_cast<int64_t>(std::floor(at * k)), static_cast<int64_t>(std::floor(step * k))};
}

inline int32_t Channel(uint32_t c, int shift) {
    return static_cast<int32_t>(c >> shift & 255);
}

template <Blend B, bool Textured, bool Flat>
void TriangleRows(const Batch& batch, const Triangle& t, const Edges& g, const DeviceTexture* tex, int ya, int yb) {
    const uint32_t c0 = t.color[0];
    const uint32_t fr = c0 & 255, fg = c0 >> 8 & 255, fb = c0 >> 16 & 255, fa = c0 >> 24;
    const int64_t maxS = Textured ? static_cast<int64_t>(tex->w - 1) : 0;
    const int64_t maxT = Textured ? static_cast<int64_t>(tex->h - 1) : 0;
    [[maybe_unused]] const bool vector = gVectorLoops.load(std::memory_order_relaxed);
    RowWalk walk(g, ya);
    for (int y = ya; y < yb; ++y, walk.Next()) {
        int first, last;
        int64_t e[3];
        if (!walk.Span(first, last, e)) continue;
        const int64_t X = 2 * static_cast<int64_t>(first) + 1;
        for (int k = 0; k < 3; ++k) e[k] += g.ea[k] * X;
        uint32_t* row = batch.pixels + static_cast<size_t>(y) * batch.width;
        Interp s{}, v{}, cr{}, cg{}, cb{}, ca{};
        if constexpr (Textured) {
            s = Interpolate(g, e, t.s[0], t.s[1], t.s[2]);
            v = Interpolate(g, e, t.t[0], t.t[1], t.t[2]);
        }
        if constexpr (!Flat) {
            cr = Interpolate(g, e, Channel(t.color[0], 0), Channel(t.color[1], 0), Channel(t.color[2], 0));
            cg = Interpolate(g, e, Channel(t.color[0], 8), Channel(t.color[1], 8), Channel(t.color[2], 8));
            cb = Interpolate(g, e, Channel(t.color[0], 16), Channel(t.color[1], 16), Channel(t.color[2], 16));
            ca = Interpolate(g, e, Channel(t.color[0], 24), Channel(t.color[1], 24), Channel(t.color[2], 24));
        }
        int x = first;
        if constexpr (B == Blend::None && Flat && !Textured) {
            std::fill(row + first, row + last + 1, c0);
            continue;
        }
#if defined(__SSE2__)
        if constexpr (B == Blend::Blend && Flat && !Textured) {
            if (vector) {
                const __m128i src = _mm_set_epi16(fa, fb, fg, fr, fa, fb, fg, fr), z = _mm_setzero_si128();
                for (; x + 3 <= last; x += 4) {
                    const __m128i o = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
                    _mm_storeu_si128(
                        reinterpret_cast<__m128i*>(row + x),
                        _mm_packus_epi16(Over16(src, _mm_unpacklo_epi8(o, z)), Over16(src, _mm_unpackhi_epi8(o, z))));
                }
            }
        }
        if constexpr (B == Blend::Blend && Flat && Textured) {
            // Texels fetched one by one as below, modulated and blended four at a time.
            if (vector) {
                const __m128i mod = _mm_set_epi16(fa, fb, fg, fr, fa, fb, fg, fr), z = _mm_setzero_si128();
                const uint32_t* texels = tex->px.data();
                for (; x + 3 <= last; x += 4) {
                    uint32_t four[4];
                    for (uint32_t& texel : four) {
                        const int64_t sx = std::clamp<int64_t>(s.at >> 16, 0, maxS),
                                      sy = std::clamp<int64_t>(v.at >> 16, 0, maxT);
                        s.at += s.step, v.at += v.step;
                        texel = texels[static_cast<size_t>(sy) * tex->w + static_cast<size_t>(sx)];
                    }
                    const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(four));
                    Put4<Blend::Blend>(row + x, Div255x16(_mm_mullo_epi16(_mm_unpacklo_epi8(t, z), mod)),
                                       Div255x16(_mm_mullo_epi16(_mm_unpackhi_epi8(t, z), mod)));
                }
            }
        }
#endif
        for (; x <= last; ++x) {
            uint32_t r = fr, g = fg, b = fb, a = fa;
            if constexpr (!Flat) {
                r = static_cast<uint32_t>(std::clamp<int64_t>(cr.at >> 16, 0, 255));
                g = static_cast<uint32_t>(std::clamp<int64_t>(cg.at >> 16, 0, 255));
                b = static_cast<uint32_t>(std::clamp<int64_t>(cb.at >> 16, 0, 255));
                a = static_cast<uint32_t>(std::clamp<int64_t>(ca.at >> 16, 0, 255));
                cr.at += cr.step, cg.at += cg.step, cb.at += cb.step, ca.at += ca.step;
            }
            if constexpr (Textured) {
                const int64_t sx = std::clamp<int64_t>(s.at >> 16, 0, maxS),
                              sy = std::clamp<int64_t>(v.at >> 16, 0, maxT);
                s.at += s.step, v.at += v.step;
                PutModulated<B>(row + x, tex->px[static_cast<size_t>(sy) * tex->w + static_cast<size_t>(sx)], r, g, b,
                                a);
            } else {
                Put<B>(row + x, r, g, b, a);
            }
        }
    }
}

using TriangleFn = void (*)(const Batch&, const Triangle&, const Edges&, const DeviceTexture*, int, int);

template <Blend B>
void PickTriangles(bool textured, TriangleFn& flat, TriangleFn& shaded) {
    flat = textured ? TriangleRows<B, true, true> : TriangleRows<B, false, true>;
    shaded = textured ? TriangleRows<B, true, false> : TriangleRows<B, false, false>;
}

void Triangles(const Batch& batch, const Command& c, int ya, int yb, const uint32_t*& next, const uint32_t* end) {
    TriangleFn flat = nullptr, shaded = nullptr;
    const bool textured = c.texture != nullptr;
    switch (c.blend) {
        case Blend::None:
            PickTriangles<Blend::None>(textured, flat, shaded);
            break;
        case Blend::Blend:
            PickTriangles<Blend::Blend>(textured, flat, shaded);
            break;
        case Blend::Add:
            PickTriangles<Blend::Add>(textured, flat, shaded);
            break;
        case Blend::Mod:
            PickTriangles<Blend::Mod>(textured, flat, shaded);
            break;
    }
    auto draw = [&](const Triangle& t) {
        int y0, y1;
        TriangleRowsIn(t, c.clip, y0, y1);
        const int a = std::max(ya, y0), b = std::min(yb, y1);
        if (a >= b) return;
        // A blended triangle of one opaque colour is stored as it is, a clear one leaves the target as it is.
        TriangleFn fn = t.flat ? flat : shaded;
        if (t.flat && !textured && c.blend == Blend::Blend) {
            const uint32_t alpha = t.color[0] >> 24;
            if (alpha == 0) return;
            if (alpha == 255) fn = TriangleRows<Blend::None, false, true>;
        }
        Edges g;
        MakeEdges(t, c.clip, g);
        fn(batch, t, g, c.texture, a, b);
    };
    if (!batch.bandStart) {
        for (uint32_t i = 0; i < c.count; ++i) draw(batch.triangles[c.first + i]);
        return;
    }
    // The band's own list walks on with the commands.
    for (; next < end && *next < c.first + c.count; ++next)
        if (*next >= c.first) draw(batch.triangles[*next]);
}

// Without branches (min and max instructions): set-up runs for every triangle of the frame.
inline int CutInt(float v) {
    return static_cast<int>(std::min(std::max(v, -1048576.f), 1048576.f));
}

}  // namespace

bool SetUp(Triangle& t, const SDL_Vertex* const v[3], int offsetX, int offsetY, int texW, int texH, uint32_t mod,
           const SDL_Rect& clip, int32_t rows[2]) {
    // Worked out in registers and stored once, only when the triangle is kept.
    int32_t x[3], y[3], s[3], tt[3];
    uint32_t color[3];
    for (int k = 0; k < 3; ++k) {
        x[k] = CutInt(v[k]->position.x) + offsetX;
        y[k] = CutInt(v[k]->position.y) + offsetY;
        const SDL_Color& c = v[k]->color;
        // x * 255 / 255 is x: most triangles are not modulated.
        color[k] = mod == 0xffffffffu ? Pack(c.r, c.g, c.b, c.a)
                                      : Pack(Div255(c.r * (mod & 255)), Div255(c.g * (mod >> 8 & 255)),
                                             Div255(c.b * (mod >> 16 & 255)), Div255(c.a * (mod >> 24)));
        // Texels as SDL's software renderer takes them: the coordinate times the size, cut.
        s[k] = CutInt(v[k]->tex_coord.x * static_cast<float>(texW));
        tt[k] = CutInt(v[k]->tex_coord.y * static_cast<float>(texH));
    }
    // The far texel column and row are the last ones inside, as SDL takes them: corners on them step back one.
    for (int32_t* c : {s, tt}) {
        const int32_t lo = std::min({c[0], c[1], c[2]}), hi = std::max({c[0], c[1], c[2]});
        for (int k = 0; k < 3; ++k) c[k] -= static_cast<int32_t>(hi > lo) & static_cast<int32_t>(c[k] == hi);
    }
    // Pixels whose centres lie between the corners, inside the clip.
    const int x0 = std::max(clip.x, std::min({x[0], x[1], x[2]}));
    const int x1 = std::min(clip.x + clip.w, std::max({x[0], x[1], x[2]}));
    const int y0 = std::max(clip.y, std::min({y[0], y[1], y[2]}));
    const int y1 = std::min(clip.y + clip.h, std::max({y[0], y[1], y[2]}));
    const int64_t area =
        static_cast<int64_t>(x[1] - x[0]) * (y[2] - y[0]) - static_cast<int64_t>(y[1] - y[0]) * (x[2] - x[0]);
    if (x0 >= x1 || y0 >= y1 || area == 0) return false;
    // Wound so that the edge functions are positive inside (either winding comes, so no branch on it).
    const int second = area > 0 ? 1 : 2, third = 3 - second;
    const int from[3] = {0, second, third};
    for (int k = 0; k < 3; ++k) {
        t.x[k] = x[from[k]];
        t.y[k] = y[from[k]];
        t.color[k] = color[from[k]];
        t.s[k] = s[from[k]];
        t.t[k] = tt[from[k]];
    }
    t.flat = static_cast<uint32_t>(color[0] == color[1]) & static_cast<uint32_t>(color[0] == color[2]);
    rows[0] = y0;
    rows[1] = y1;
    return true;
}

void Store(Triangle& to, const Triangle& from) {
#if defined(__SSE2__)
    static_assert(sizeof(Triangle) == 64);
    const auto* in = reinterpret_cast<const __m128i*>(&from);
    auto* out = reinterpret_cast<__m128i*>(&to);
    for (int i = 0; i < 4; ++i) _mm_stream_si128(out + i, _mm_load_si128(in + i));
#else
    to = from;
#endif
}

void StoresDone() {
#if defined(__SSE2__)
    _mm_sfence();
#endif
}

void ListBandTriangles(const int32_t* rows, size_t count, int bands, int bandRows, std::vector<uint32_t>& start,
                       std::vector<uint32_t>& listed) {
    start.assign(static_cast<size_t>(bands) + 1, 0);
    for (size_t i = 0; i < count; ++i)
        for (int b = rows[2 * i] / bandRows, last = (rows[2 * i + 1] - 1) / bandRows; b <= last && b < bands; ++b)
            ++start[b + 1];
    for (int b = 0; b < bands; ++b) start[b + 1] += start[b];
    listed.resize(start[bands]);
    std::vector<uint32_t> at(start.begin(), start.end() - 1);
    for (size_t i = 0; i < count; ++i)
        for (int b = rows[2 * i] / bandRows, last = (rows[2 * i + 1] - 1) / bandRows; b <= last && b < bands; ++b)
            listed[at[b]++] = static_cast<uint32_t>(i);
}

void UseVectorLoops(bool on) {
    gVectorLoops.store(on, std::memory_order_relaxed);
}

void DrawBand(const Batch& batch, int band, int y0, int y1) {
    const uint32_t* next = batch.bandStart ? batch.bandTriangles + batch.bandStart[band] : nullptr;
    const uint32_t* end = batch.bandStart ? batch.bandTriangles + batch.bandStart[band + 1] : nullptr;
    for (size_t i = 0; i < batch.count; ++i) {
        const Command& c = batch.commands[i];
        const int ya = std::max(y0, c.clip.y), yb = std::min(y1, c.clip.y + c.clip.h);
        if (ya >= yb) continue;
        switch (c.kind) {
            case Command::Fill:
                Fill(batch, c, ya, yb);
                break;
            case Command::Copy:
                CopyTexture(batch, c, ya, yb);
                break;
            case Command::Triangles:
                Triangles(batch, c, ya, yb, next, end);
                break;
        }
    }
}

}  // namespace engine::render::backend
