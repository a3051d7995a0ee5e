/*
 * Draws the scene's cameras and canvases into a window or an off-screen target through a
 * DrawDevice. DrawFrame fixes the order: screen size and canvas layout first, then executed
 * command buffers, cameras and finally overlay canvases; Present or ReadPixels then delivers the
 * result. Geometry passes through Submit, which picks a rectangle fill, a texture copy or
 * triangles, and SubmitTriangles converts what remains to SDL vertices. SubmitLook sits in front
 * of Submit and cuts triangles along a fill range so that each part gets its own colour. The
 * scratch vectors are shared members that each call overwrites.
 */
#include "engine/render/backend/RenderBackend.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <tuple>

#include "engine/core/base/Log.h"
#include "engine/platform/device/DesktopDevice.h"
#include "engine/platform/device/IDevice.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/backend/DrawDevice.h"
#include "engine/render/backend/RenderBackendInternal.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/text/FontLibrary.h"
#include "engine/ui/text/LabelLayout.h"

namespace engine::render::backend {

namespace {

// Rendered text kept between frames; beyond this the cache starts again.
constexpr size_t kTextCacheLimit = 512;

bool InitVideo(bool needDisplay, std::string* error) {
    const Uint32 what = needDisplay ? SDL_INIT_VIDEO : 0;
    // Without a display the mask is 0 and SDL is left alone, so the call succeeds. A video
    // subsystem that is already running is not started again.
    if (what && SDL_WasInit(what) == 0 && SDL_InitSubSystem(what) != 0) {
        if (error) *error = std::string("SDL video: ") + SDL_GetError();
        return false;
    }
    return true;
}

}  // namespace

// Returns null on failure and, if error is given, stores the reason there. Each early return lets
// the destructor release what was made so far, which is why that destructor accepts a missing
// device or window.
std::unique_ptr<RenderBackend> RenderBackend::CreateWindow(const std::string& title, int width, int height,
                                                           std::string* error) {
    if (!InitVideo(true, error)) return nullptr;
    std::unique_ptr<RenderBackend> b(new RenderBackend());
    b->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!b->window_) {
        if (error) *error = std::string("SDL window: ") + SDL_GetError();
        return nullptr;
    }
    const Uint32 flags = SDL_RENDERER_TARGETTEXTURE;
    b->renderer_ = SDL_CreateRenderer(b->window_, -1, flags | SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Falls back to SDL's software renderer when no accelerated one can be made; this second
    // attempt does not ask for vsync.
    if (!b->renderer_) b->renderer_ = SDL_CreateRenderer(b->window_, -1, flags | SDL_RENDERER_SOFTWARE);
    if (!b->renderer_) {
        if (error) *error = std::string("SDL renderer: ") + SDL_GetError();
        return nullptr;
    }
    b->device_ = std::make_unique<SdlDevice>(b->renderer_);
    b->device_->SetDrawBlendMode(SDL_BLENDMODE_BLEND);
    return b;
}

// The order matters: textures belong to the device and must go while it lives, and the device's
// renderer must go before the surface or window it draws on.
RenderBackend::~RenderBackend() {
    if (device_) {
        for (auto& [key, cached] : textures_) device_->DestroyTexture(cached.texture);
        for (auto& [key, texture] : texts_) device_->DestroyTexture(texture);
        if (gradient_) device_->DestroyTexture(gradient_);
        ReleaseMaskLayers();
    }
    atlas_.reset();
    device_.reset();  // SDL's renderer goes with its device
    if (surface_) SDL_FreeSurface(surface_);
    for (SDL_Window* w : {window_, hiddenWindow_})
        if (w) {
            SDL_DestroyWindow(w);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
}

int RenderBackend::Width() const {
    int w = 0, h = 0;
    device_->OutputSize(w, h);
    return w;
}

int RenderBackend::Height() const {
    int w = 0, h = 0;
    device_->OutputSize(w, h);
    return h;
}

std::string RenderBackend::RendererName() const {
    return device_->Name();
}

// Returns false once closing has been requested, and keeps doing so because the flag is not reset
// here. Without a window there is nothing to close, so the answer is true.
bool RenderBackend::PumpWindowEvents() {
    if (!window_) return true;
    // SDL_PeepEvents does not gather events itself, so they are pumped first. The type ranges
    // below remove only quit and window events, in batches of 16 until none are left.
    SDL_PumpEvents();
    SDL_Event events[16];
    int n;
    while ((n = SDL_PeepEvents(events, 16, SDL_GETEVENT, SDL_QUIT, SDL_QUIT)) > 0) closeRequested_ = true;
    // Window events are ours; the input device takes only input events and leaves these.
    while ((n = SDL_PeepEvents(events, 16, SDL_GETEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT)) > 0)
        for (int i = 0; i < n; ++i)
            if (events[i].window.event == SDL_WINDOWEVENT_CLOSE) closeRequested_ = true;
    SyncScreenSize();
    return !closeRequested_;
}

// The screen the scene sees follows the drawing target, so the camera aspect and the canvas scaler
// are right on the frame after a resize. A minimised window (no pixels) keeps the last size.
void RenderBackend::SyncScreenSize() {
    const int w = Width(), h = Height();
    if (w < 1 || h < 1) return;
    // An unchanged size returns here, so the device is only told about real changes.
    if (Screen::Width() == w && Screen::Height() == h) return;
    if (auto desktop = std::dynamic_pointer_cast<platform::DesktopDevice>(platform::Device::CurrentShared()))
        desktop->SetScreenSize(w, h);
}

void RenderBackend::Missing(const std::string& what) {
    // insert reports true only for a name not seen before, so a missing item is logged once rather
    // than on each frame.
    if (missing_.insert(what).second) Log::Error("Drawing " + what + " as a magenta placeholder: it is missing.");
}

void RenderBackend::DrawFrame() {
    if (window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED)) return;
    SyncScreenSize();
    if (Width() < 1 || Height() < 1) return;
    // Runs after the size sync so that layouts are built for the size this frame is drawn at.
    ui::Canvas::ForceUpdateCanvases();
    // The cache is emptied before any drawing of this frame, so no text texture disappears between
    // being chosen and being drawn.
    if (texts_.size() > kTextCacheLimit) {
        for (auto& [key, texture] : texts_) DestroyTexture(texture);
        texts_.clear();
    }

    device_->SetTarget(nullptr);
    device_->SetViewport(nullptr);
    device_->SetDrawColor(0, 0, 0, 255);
    device_->Clear();

    // Buffers executed once since the last frame draw first (into the textures they target).
    for (const CommandBuffer& executed : Graphics::TakeExecutedBuffers()) PlayCommands(executed, nullptr, 0, 0);
    // Played buffers may have left another target or viewport set, so both go back to the frame
    // before the cameras draw.
    device_->SetTarget(nullptr);
    device_->SetViewport(nullptr);

    std::vector<Camera*> cameras = Camera::AllCameras();
    // The stable sort keeps cameras of equal depth in the order AllCameras gave them, so their
    // overlap does not flicker between frames.
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) {
        // Render-texture cameras first so their images are ready for the cameras that show them.
        const bool ta = a->TargetTexture() != nullptr, tb = b->TargetTexture() != nullptr;
        if (ta != tb) return ta;
        return a->Depth() < b->Depth();
    });
    for (Camera* camera : cameras) DrawCamera(*camera);

    // The last camera may have drawn into a texture or a part of the screen; overlays need the
    // whole frame.
    device_->SetTarget(nullptr);
    device_->SetViewport(nullptr);
    // Overlay canvases (and camera canvases without a camera) over everything.
    std::vector<ui::Canvas*> overlays;
    for (ui::Canvas* c : ui::Canvas::AllCanvases())
        if (c->IsRootCanvas() && c->IsActiveAndEnabled() &&
            (c->GetRenderMode() == ui::RenderMode::ScreenSpaceOverlay ||
             (c->GetRenderMode() == ui::RenderMode::ScreenSpaceCamera && !c->WorldCamera())))
            overlays.push_back(c);
    // Lower sorting orders draw first and end up underneath; equal ones keep their listed order.
    std::stable_sort(overlays.begin(), overlays.end(),
                     [](ui::Canvas* a, ui::Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
    for (ui::Canvas* c : overlays) DrawCanvas(*c, nullptr);
    // Off-screen frames have no Present to complete them, so the drawing is finished here, by a
    // path of its own for the hidden window.
    if (hiddenWindow_)
        FinishGlFrame();
    else if (!window_)
        device_->Finish();
}

void RenderBackend::Present() {
    if (window_) device_->Present();
}

RgbaImage RenderBackend::ReadPixels() const {
    // The read-back rectangle defaults to the viewport, so target and viewport are reset to make
    // it cover the whole frame, as the image size expects.
    device_->SetTarget(nullptr);
    device_->SetViewport(nullptr);
    RgbaImage image(Width(), Height());
    // The pitch is four bytes per pixel with no padding. An empty image takes the same error path
    // as a failed read, and the caller gets an empty image.
    if (image.Empty() || !device_->ReadPixels(nullptr, image.rgba.data(), image.width * 4)) {
        Log::Error("Reading the frame back failed: " + device_->Error());
        return RgbaImage();
    }
    return image;
}

// Expects four corners in order round the outline, because the two triangles share the diagonal
// from corner 0 to corner 2. The index pattern equals the one Submit looks for, so an upright
// placeholder is drawn as a rectangle.
void RenderBackend::MagentaQuad(const std::vector<Vector2>& corners) {
    std::vector<Vertex> v;
    for (const Vector2& c : corners) v.push_back({c, kMagenta, Vector2()});
    static const std::vector<int> quad{0, 1, 2, 0, 2, 3};
    Submit(v, &quad, nullptr);
}

void RenderBackend::Submit(const std::vector<Vertex>& vertices, const std::vector<int>* indices,
                           DeviceTexture* texture) {
    if (vertices.empty()) return;
    // SDL's software renderer turns a textured quad of two triangles into a rectangle blit that
    // samples one texel when the corners start at the bottom left. An axis-aligned quad of one
    // colour is drawn as the rectangle copy it is; any other quad as four triangles round its centre.
    static const std::vector<int> quad{0, 1, 2, 0, 2, 3};
    // Only four vertices with exactly this index pattern are examined as a quad; everything else
    // goes straight to SubmitTriangles.
    if (vertices.size() == 4 && indices && *indices == quad) {
        float x0 = vertices[0].pos.x, x1 = x0, y0 = vertices[0].pos.y, y1 = y0;
        bool aligned = true, oneColour = true;
        for (const Vertex& v : vertices) {
            x0 = std::min(x0, v.pos.x), x1 = std::max(x1, v.pos.x), y0 = std::min(y0, v.pos.y),
            y1 = std::max(y1, v.pos.y);
            oneColour = oneColour && v.color == vertices[0].color;
        }
        Vector2 uvMin(1e9f, 1e9f), uvMax(-1e9f, -1e9f), uvAtTopLeft, uvAtTopRight, uvAtBottomLeft;
        for (const Vertex& v : vertices) {
            // A corner counts as lying on an edge of the bounding box within 0.01 units, which
            // absorbs rounding from earlier transforms. One vertex off the box edges makes the
            // quad unaligned.
            const bool left = std::abs(v.pos.x - x0) < 0.01f, right = std::abs(v.pos.x - x1) < 0.01f;
            const bool top = std::abs(v.pos.y - y0) < 0.01f, bottom = std::abs(v.pos.y - y1) < 0.01f;
            aligned = aligned && (left || right) && (top || bottom);
            if (left && top) uvAtTopLeft = v.uv;
            if (right && top) uvAtTopRight = v.uv;
            if (left && bottom) uvAtBottomLeft = v.uv;
            uvMin = Vector2(std::min(uvMin.x, v.uv.x), std::min(uvMin.y, v.uv.y));
            uvMax = Vector2(std::max(uvMax.x, v.uv.x), std::max(uvMax.y, v.uv.y));
        }
        // Comparing three corners tells how the picture lies: v constant along the top edge means
        // upright or flipped, u constant there means a quarter turn. Both tests fail for a skewed
        // mapping, which a rectangle copy cannot show.
        const bool rowsAlongX =
            std::abs(uvAtTopRight.y - uvAtTopLeft.y) < 1e-4f && std::abs(uvAtBottomLeft.x - uvAtTopLeft.x) < 1e-4f;
        const bool rowsAlongY =
            std::abs(uvAtTopRight.x - uvAtTopLeft.x) < 1e-4f && std::abs(uvAtBottomLeft.y - uvAtTopLeft.y) < 1e-4f;
        // Quads without width or height are excluded, since a rectangle needs a positive extent on
        // both axes.
        if (drawsTriangles_ && aligned && oneColour && x1 > x0 && y1 > y0 && (!texture || rowsAlongX || rowsAlongY))
            return SubmitRectangle(vertices, x0, y0, x1, y1, texture);
        if (aligned && oneColour && x1 > x0 && y1 > y0 && !texture) {
            // A plain rectangle fills far faster than its two triangles.
            const SDL_Color c = ToSdl(vertices[0].color);
            device_->SetDrawColor(c.r, c.g, c.b, c.a);
            const SDL_FRect rect{x0, y0, x1 - x0, y1 - y0};
            device_->FillRectF(rect);
            return;
        }
        if (texture) {
            // Texture rows along the screen's x take flips; a quarter turn lays them along y, which
            // takes a 90 degree copy of the rectangle with its sides swapped.
            if (aligned && (rowsAlongX || rowsAlongY) && oneColour && x1 > x0 && y1 > y0) {
                int tw = 0, th = 0;
                device_->TextureSize(texture, tw, th);
                // Converts the uv range to whole texels: u from 0.25 to 0.5 on a 256 texel wide
                // texture gives x = 64 and width 64. The minimum of 1 keeps a very thin range from
                // becoming an empty source.
                const SDL_Rect src{static_cast<int>(std::lround(uvMin.x * tw)),
                                   static_cast<int>(std::lround(uvMin.y * th)),
                                   std::max(1, static_cast<int>(std::lround((uvMax.x - uvMin.x) * tw))),
                                   std::max(1, static_cast<int>(std::lround((uvMax.y - uvMin.y) * th)))};
                SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
                double angle = 0.0;
                int flip = SDL_FLIP_NONE;
                if (rowsAlongX) {
                    // The source rectangle is built from the smallest u and v, so a top left
                    // corner holding the larger value means that axis runs backwards.
                    if (uvAtTopLeft.x > uvMin.x) flip |= SDL_FLIP_HORIZONTAL;
                    if (uvAtTopLeft.y > uvMin.y) flip |= SDL_FLIP_VERTICAL;
                } else {
                    // Turned back by the copy's 90 degrees, u running down is u running right and
                    // v running right is v running up.
                    angle = 90.0;
                    if (uvAtBottomLeft.x < uvAtTopLeft.x) flip |= SDL_FLIP_HORIZONTAL;
                    if (uvAtTopRight.y > uvAtTopLeft.y) flip |= SDL_FLIP_VERTICAL;
                    const float w = x1 - x0, h = y1 - y0;
                    // The copy turns about the rectangle's centre, so the swapped sides must share
                    // that centre. For a 100 x 40 area at the origin this gives x = 30, y = -30,
                    // width 40 and height 100, which covers the area again once turned.
                    dst = SDL_FRect{(x0 + x1 - h) * 0.5f, (y0 + y1 - w) * 0.5f, h, w};
                }
                const SDL_Color c = ToSdl(vertices[0].color);
                device_->SetTextureMod(texture, c.r, c.g, c.b, c.a);
                device_->CopyEx(texture, &src, dst, angle, static_cast<SDL_RendererFlip>(flip));
                // The modulation stays with the texture, so it returns to white and opaque here;
                // otherwise this tint would colour the texture's next draw.
                device_->SetTextureMod(texture, 255, 255, 255, 255);
                return;
            }
            if (drawsTriangles_) return SubmitTriangles(vertices, indices, texture);
            Vertex centre{Vector2(), Color(), Vector2()};
            for (const Vertex& v : vertices) {
                // Each corner adds a quarter, so the centre is the average of position, uv and
                // colour.
                centre.pos = centre.pos + v.pos * 0.25f;
                centre.uv = centre.uv + v.uv * 0.25f;
                centre.color = Color(centre.color.r + v.color.r * 0.25f, centre.color.g + v.color.g * 0.25f,
                                     centre.color.b + v.color.b * 0.25f, centre.color.a + v.color.a * 0.25f);
            }
            std::vector<Vertex> fan(vertices);
            fan.push_back(centre);
            static const std::vector<int> fanIndices{4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0};
            // The fan has five vertices, so this second pass skips the quad tests and ends in
            // SubmitTriangles; the recursion goes one level deep.
            return Submit(fan, &fanIndices, texture);
        }
    }
    SubmitTriangles(vertices, indices, texture);
}

// With null indices, each three consecutive vertices form a triangle. The vertices are copied into
// scratch_, so the steps below can adjust them without touching the caller's data.
void RenderBackend::SubmitTriangles(const std::vector<Vertex>& vertices, const std::vector<int>* indices,
                                    DeviceTexture* texture) {
    scratch_.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        scratch_[i] = SDL_Vertex{SDL_FPoint{v.pos.x, v.pos.y}, ToSdl(v.color), SDL_FPoint{v.uv.x, v.uv.y}};
    }
    if (drawsTriangles_) SnapToSoftwarePixels(scratch_);
    // The atlas receives the converted vertices along with the texture, and what it returns is
    // drawn instead. This has to come after scratch_ is filled and before Geometry reads it.
    if (atlas_) texture = SdlDevice::Wrap(atlas_->Remap(SdlDevice::Native(texture), scratch_));
    device_->Geometry(texture, scratch_.data(), static_cast<int>(scratch_.size()), indices ? indices->data() : nullptr,
                      indices ? static_cast<int>(indices->size()) : 0);
}

namespace {

// A vertex with its position t along the fill direction, the value by which SubmitLook cuts
// triangles.
struct FillVertex {
    Vector2 pos;
    Color color;
    Vector2 uv;
    float t;
};

// Blends all attributes by the same k, t included, so a cut point keeps the colour and texture of
// its edge and can be clipped again.
FillVertex Lerp(const FillVertex& a, const FillVertex& b, float k) {
    return {a.pos + (b.pos - a.pos) * k, Color::Lerp(a.color, b.color, k), a.uv + (b.uv - a.uv) * k,
            a.t + (b.t - a.t) * k};
}

// Keeps the part of a convex polygon with t on the kept side of `edge`.
std::vector<FillVertex> ClipPolygon(const std::vector<FillVertex>& in, float edge, bool keepBelow) {
    std::vector<FillVertex> out;
    // A point exactly on the edge counts as inside for both directions, so the two halves of a cut
    // meet without a gap.
    auto inside = [&](const FillVertex& v) { return keepBelow ? v.t <= edge : v.t >= edge; };
    for (size_t i = 0; i < in.size(); ++i) {
        const FillVertex& a = in[i];
        const FillVertex& b = in[(i + 1) % in.size()];
        if (inside(a)) out.push_back(a);
        // An edge whose ends lie on different sides gains a point at the crossing: t from 0.2 to
        // 0.8 with the edge at 0.5 gives k = 0.5. The ends then have different t, so the divisor
        // is not zero.
        if (inside(a) != inside(b)) out.push_back(Lerp(a, b, (edge - a.t) / (b.t - a.t)));
    }
    return out;
}

}  // namespace

// Rebuilds the mesh as separate triangles, tinted by the look's base colour or fill colours, and
// submits them in one call. Each triangle takes the cheapest route that fits: whole in the base
// colour, whole in a single fill colour, or clipped into pieces.
void RenderBackend::SubmitLook(const std::vector<Vertex>& vertices, const std::vector<int>& indices,
                               const SurfaceLook& look, DeviceTexture* texture) {
    std::vector<Vertex>& out = lookScratch_;
    out.clear();
    out.reserve(indices.size());
    auto emit = [&](const std::vector<FillVertex>& polygon, const Color& color) {
        // Splits a convex polygon into triangles from its first point: five points give three, and
        // fewer than three give none, so empty clip results need no check.
        for (size_t i = 1; i + 1 < polygon.size(); ++i)
            for (size_t k : {size_t(0), i, i + 1}) {
                const FillVertex& v = polygon[k];
                // Mesh uvs have v running up while device textures start at the top row, so v is
                // turned round here.
                out.push_back({v.pos, Mul(v.color, color), Vector2(v.uv.x, 1.f - v.uv.y)});
            }
    };
    const auto [start, end] = look.FillRange();
    const size_t bands = look.fillColors.size();
    std::vector<FillVertex> tri;
    // Indices left over after the last full group of three are ignored.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        tri.clear();
        for (int k = 0; k < 3; ++k) {
            const Vertex& v = vertices[static_cast<size_t>(indices[i + k])];
            tri.push_back({v.pos, v.color, v.uv, look.FillCoordinate(v.uv)});
        }
        if (!look.hasFill || end <= start) {
            emit(tri, look.color);
            continue;
        }
        // Most triangles of a long tube lie wholly outside the liquid or inside one band: no clipping.
        const float lo = std::min({tri[0].t, tri[1].t, tri[2].t}), hi = std::max({tri[0].t, tri[1].t, tri[2].t});
        if (hi <= start || lo >= end) {
            emit(tri, look.color);
            continue;
        }
        // Only a single band allows this shortcut; with several, a triangle inside the range may
        // still cross a border between two colours.
        if (bands == 1 && lo >= start && hi <= end) {
            emit(tri, look.fillColors[0]);
            continue;
        }
        // The parts before the start and after the end keep the base colour; what lies between
        // them is divided into bands below.
        emit(ClipPolygon(tri, start, true), look.color);
        emit(ClipPolygon(tri, end, false), look.color);
        const std::vector<FillVertex> filled = ClipPolygon(ClipPolygon(tri, start, false), end, true);
        for (size_t b = 0; b < bands && !filled.empty(); ++b) {
            // Bands share the range equally: from 0.2 to 0.8 with three colours, band 1 covers 0.4
            // to 0.6. One band's upper border is computed like the next one's lower border, so no
            // gap opens between them.
            const float a0 = start + (end - start) * b / bands, a1 = start + (end - start) * (b + 1) / bands;
            emit(ClipPolygon(ClipPolygon(filled, a0, false), a1, true), look.fillColors[b]);
        }
    }
    // The list already holds three vertices per triangle, so no indices are passed, and Submit's
    // quad shortcuts, which need them, do not apply.
    Submit(out, nullptr, texture);
}

}  // namespace engine::render::backend
