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

const Color kMagenta(1.f, 0.f, 1.f, 1.f);
// Rendered text kept between frames; beyond this the cache starts again.
constexpr size_t kTextCacheLimit = 512;

SDL_Color ToSdl(const Color& c) {
    auto b = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return SDL_Color{b(c.r), b(c.g), b(c.b), b(c.a)};
}

Color Mul(const Color& a, const Color& b) {
    return Color(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a);
}

bool InitVideo(bool needDisplay, std::string* error) {
    const Uint32 what = needDisplay ? SDL_INIT_VIDEO : 0;
    if (what && SDL_WasInit(what) == 0 && SDL_InitSubSystem(what) != 0) {
        if (error) *error = std::string("SDL video: ") + SDL_GetError();
        return false;
    }
    return true;
}

}  // namespace

// One camera's pass: the projection into the pass's viewport.
struct RenderBackend::View {
    Camera* camera = nullptr;
    Matrix4x4 worldToCamera;
    Matrix4x4 worldToClip;
    float width = 0.f, height = 0.f;

    // Viewport pixels, top left origin; z is the distance in front of the camera.
    Vector3 Project(const Vector3& world) const {
        const Vector4 c = worldToClip * Vector4(world.x, world.y, world.z, 1.f);
        const float w = std::abs(c.w) > 1e-6f ? c.w : 1e-6f;
        const float nx = c.x / w, ny = c.y / w;
        const Vector3 eye = worldToCamera.MultiplyPoint3x4(world);
        return Vector3((nx + 1.f) * 0.5f * width, (1.f - ny) * 0.5f * height, -eye.z);
    }
};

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
    if (!b->renderer_) b->renderer_ = SDL_CreateRenderer(b->window_, -1, flags | SDL_RENDERER_SOFTWARE);
    if (!b->renderer_) {
        if (error) *error = std::string("SDL renderer: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(b->renderer_, SDL_BLENDMODE_BLEND);
    return b;
}

RenderBackend::~RenderBackend() {
    atlas_.reset();
    for (auto& [key, cached] : textures_) SDL_DestroyTexture(cached.texture);
    for (auto& [key, texture] : texts_) SDL_DestroyTexture(texture);
    if (gradient_) SDL_DestroyTexture(gradient_);
    ReleaseMaskLayers();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    for (SDL_Window* w : {window_, hiddenWindow_})
        if (w) {
            SDL_DestroyWindow(w);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
}

int RenderBackend::Width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int RenderBackend::Height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

std::string RenderBackend::RendererName() const {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "";
}

bool RenderBackend::PumpWindowEvents() {
    if (!window_) return true;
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
    if (Screen::Width() == w && Screen::Height() == h) return;
    if (auto desktop = std::dynamic_pointer_cast<platform::DesktopDevice>(platform::Device::CurrentShared()))
        desktop->SetScreenSize(w, h);
}

void RenderBackend::Missing(const std::string& what) {
    if (missing_.insert(what).second) Log::Error("Drawing " + what + " as a magenta placeholder: it is missing.");
}

void RenderBackend::DrawFrame() {
    if (window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED)) return;
    SyncScreenSize();
    if (Width() < 1 || Height() < 1) return;
    ui::Canvas::ForceUpdateCanvases();
    if (texts_.size() > kTextCacheLimit) {
        for (auto& [key, texture] : texts_) DestroyTexture(texture);
        texts_.clear();
    }

    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);

    // Buffers executed once since the last frame draw first (into the textures they target).
    for (const CommandBuffer& executed : Graphics::TakeExecutedBuffers()) PlayCommands(executed, nullptr, 0, 0);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetViewport(renderer_, nullptr);

    std::vector<Camera*> cameras = Camera::AllCameras();
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) {
        // Render-texture cameras first so their images are ready for the cameras that show them.
        const bool ta = a->TargetTexture() != nullptr, tb = b->TargetTexture() != nullptr;
        if (ta != tb) return ta;
        return a->Depth() < b->Depth();
    });
    for (Camera* camera : cameras) DrawCamera(*camera);

    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetViewport(renderer_, nullptr);
    // Overlay canvases (and camera canvases without a camera) over everything.
    std::vector<ui::Canvas*> overlays;
    for (ui::Canvas* c : ui::Canvas::AllCanvases())
        if (c->IsRootCanvas() && c->IsActiveAndEnabled() &&
            (c->GetRenderMode() == ui::RenderMode::ScreenSpaceOverlay ||
             (c->GetRenderMode() == ui::RenderMode::ScreenSpaceCamera && !c->WorldCamera())))
            overlays.push_back(c);
    std::stable_sort(overlays.begin(), overlays.end(),
                     [](ui::Canvas* a, ui::Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
    for (ui::Canvas* c : overlays) DrawCanvas(*c, nullptr);
    if (hiddenWindow_) FinishGlFrame();
}

void RenderBackend::Present() {
    if (window_) SDL_RenderPresent(renderer_);
}

RgbaImage RenderBackend::ReadPixels() const {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetViewport(renderer_, nullptr);
    RgbaImage image(Width(), Height());
    if (image.Empty() ||
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.width * 4) != 0) {
        Log::Error(std::string("Reading the frame back failed: ") + SDL_GetError());
        return RgbaImage();
    }
    return image;
}

void RenderBackend::DrawCamera(Camera& camera) {
    int targetW = Width(), targetH = Height();
    if (const auto& target = camera.TargetTexture()) {
        SDL_Texture* t = TextureOf(target);
        if (!t) return;
        SDL_SetRenderTarget(renderer_, t);
        targetW = target->Width();
        targetH = target->Height();
    } else {
        SDL_SetRenderTarget(renderer_, nullptr);
    }
    const Rect r = camera.PixelRect();  // origin bottom left
    SDL_Rect viewport{static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(targetH - r.y - r.height)),
                      static_cast<int>(std::lround(r.width)), static_cast<int>(std::lround(r.height))};
    SDL_Rect bounds{0, 0, targetW, targetH};
    SDL_Rect clipped;
    if (!SDL_IntersectRect(&viewport, &bounds, &clipped)) return;
    SDL_RenderSetViewport(renderer_, &viewport);

    const CameraClearFlags clear = camera.ClearFlags();
    if (clear == CameraClearFlags::SolidColor || clear == CameraClearFlags::Skybox) {
        const SDL_Color c = ToSdl(camera.BackgroundColor());
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_Rect all{0, 0, viewport.w, viewport.h};
        SDL_RenderFillRect(renderer_, &all);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    PlayCameraCommands(camera, true, viewport.w, viewport.h);

    View view;
    view.camera = &camera;
    view.worldToCamera = camera.WorldToCameraMatrix();
    view.worldToClip = camera.ProjectionMatrix() * view.worldToCamera;
    view.width = static_cast<float>(viewport.w);
    view.height = static_cast<float>(viewport.h);

    // What this camera sees, in draw order.
    struct Item {
        int layer, order;
        float distance;
        size_t sequence;
        Renderer* renderer;
        ParticleSystem* particles;
    };
    std::vector<Item> items;
    const int mask = camera.CullingMask();
    auto visible = [&](const scene::Component& c) {
        const int layer = c.GetSceneObject().Layer();
        return layer >= 0 && layer < 32 && (mask & (1 << layer)) != 0;
    };
    auto* runtime = scene::Runtime::TryCurrent();
    if (!runtime) return;
    for (Renderer* renderer : runtime->FindObjectsOfType<Renderer>()) {
        if (!renderer->IsActiveAndEnabled() || !visible(*renderer)) continue;
        const Vector3 centre = renderer->Bounds().center;
        items.push_back({SortingLayer::GetLayerValueFromID(renderer->SortingLayerID()), renderer->SortingOrder(),
                         -view.worldToCamera.MultiplyPoint3x4(centre).z, items.size(), renderer, nullptr});
    }
    for (ParticleSystem* ps : runtime->FindObjectsOfType<ParticleSystem>()) {
        if (!ps->IsActiveAndEnabled() || !visible(*ps) || ps->ParticleCount() == 0) continue;
        items.push_back(
            {0, 0, -view.worldToCamera.MultiplyPoint3x4(ps->GetTransform().Position()).z, items.size(), nullptr, ps});
    }
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return std::tie(a.layer, a.order, b.distance, a.sequence) < std::tie(b.layer, b.order, a.distance, b.sequence);
    });
    for (const Item& item : items) {
        if (item.renderer)
            DrawRenderer(view, *item.renderer);
        else
            DrawParticles(view, *item.particles);
    }
    PlayCameraCommands(camera, false, viewport.w, viewport.h);

    // Canvases placed in this camera's space (or the world it shows).
    std::vector<ui::Canvas*> canvases;
    for (ui::Canvas* c : ui::Canvas::AllCanvases()) {
        if (!c->IsRootCanvas() || !c->IsActiveAndEnabled() || !visible(*c)) continue;
        const ui::RenderMode mode = c->GetRenderMode();
        if ((mode == ui::RenderMode::ScreenSpaceCamera && c->WorldCamera() == &camera) ||
            (mode == ui::RenderMode::WorldSpace &&
             (c->WorldCamera() ? c->WorldCamera() == &camera : Camera::Main() == &camera)))
            canvases.push_back(c);
    }
    std::stable_sort(canvases.begin(), canvases.end(), [](ui::Canvas* a, ui::Canvas* b) {
        return std::make_pair(SortingLayer::GetLayerValueFromID(a->SortingLayerID()), a->SortingOrder()) <
               std::make_pair(SortingLayer::GetLayerValueFromID(b->SortingLayerID()), b->SortingOrder());
    });
    for (ui::Canvas* c : canvases) DrawCanvas(*c, &view);
}

void RenderBackend::DrawRenderer(const View& view, Renderer& renderer) {
    if (auto* sprite = dynamic_cast<SpriteRenderer*>(&renderer)) return DrawSprite(view, *sprite);
    if (auto* mesh = dynamic_cast<MeshRenderer*>(&renderer)) return DrawMesh(view, *mesh);
    if (auto* line = dynamic_cast<LineRenderer*>(&renderer))
        return DrawStrip(view, line->WorldPositions(), renderer, line->Loop());
    if (auto* trail = dynamic_cast<TrailRenderer*>(&renderer)) {
        std::vector<Vector3> points;
        for (const auto& p : trail->Points()) points.push_back(p.position);
        return DrawStrip(view, points, renderer, false);
    }
}

void RenderBackend::DrawSprite(const View& view, SpriteRenderer& renderer) {
    const auto& sprite = renderer.GetSprite();
    if (!sprite) return;
    const Rect rect = sprite->Rect();
    const float ppu = sprite->PixelsPerUnit() > 0.f ? sprite->PixelsPerUnit() : 100.f;
    const Vector2 pivot = sprite->Pivot();
    float x0 = -pivot.x / ppu, x1 = (rect.width - pivot.x) / ppu;
    float y0 = -pivot.y / ppu, y1 = (rect.height - pivot.y) / ppu;
    if (renderer.FlipX()) std::swap(x0, x1);
    if (renderer.FlipY()) std::swap(y0, y1);
    const auto& tex = sprite->GetTexture();
    float u0 = 0.f, u1 = 1.f, v0 = 0.f, v1 = 1.f;  // v down, as SDL samples
    if (tex) {
        u0 = rect.x / tex->Width();
        u1 = (rect.x + rect.width) / tex->Width();
        v0 = 1.f - (rect.y + rect.height) / tex->Height();
        v1 = 1.f - rect.y / tex->Height();
    }
    SurfaceLook look;
    if (auto m = renderer.SharedMaterial()) look = shaders_.Resolve(*m, &renderer, 0);
    const Color color = Mul(renderer.GetColor(), look.color);
    const Matrix4x4& world = renderer.GetTransform().LocalToWorldMatrix();
    const std::array<Vector3, 4> local{Vector3(x0, y0, 0), Vector3(x0, y1, 0), Vector3(x1, y1, 0), Vector3(x1, y0, 0)};
    const std::array<Vector2, 4> uvs{Vector2(u0, v1), Vector2(u0, v0), Vector2(u1, v0), Vector2(u1, v1)};
    std::vector<Vertex> vertices;
    for (int i = 0; i < 4; ++i) {
        const Vector3 p = view.Project(world.MultiplyPoint3x4(local[i]));
        vertices.push_back({Vector2(p.x, p.y), color, uvs[i]});
    }
    SDL_Texture* texture = TextureOf(tex);
    if (!texture) {
        Missing("the texture of sprite \"" + sprite->Name() + "\"");
        for (auto& v : vertices) v.color = kMagenta;
    }
    static const std::vector<int> quad{0, 1, 2, 0, 2, 3};
    Submit(vertices, &quad, texture);
}

void RenderBackend::DrawMesh(const View& view, MeshRenderer& renderer) {
    auto* filter = renderer.GetSceneObject().GetComponent<MeshFilter>();
    const std::shared_ptr<Mesh> mesh = filter ? filter->SharedMesh() : nullptr;
    if (!mesh || mesh->VertexCount() == 0) return;
    const Matrix4x4& world = renderer.GetTransform().LocalToWorldMatrix();
    const auto& positions = mesh->Vertices();
    const auto& uvs = mesh->Uv();
    const auto& colors = mesh->Colors();
    std::vector<Vector3> bent = BentPositions(renderer, positions);
    // The line's points are in the renderer's own space, as a vertex shader's input is.
    for (Vector3& p : bent) p = world.MultiplyPoint3x4(p);
    // A bent tube is closed: its near side hides its far side, which is not drawn (half the triangles).
    const bool cullFarSide = !bent.empty();
    std::vector<Vertex> vertices(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        const Vector3 p = view.Project(bent.empty() ? world.MultiplyPoint3x4(positions[i]) : bent[i]);
        vertices[i].pos = Vector2(p.x, p.y);
        vertices[i].color = i < colors.size() ? colors[i] : Color::White();
        // Kept in the mesh's own orientation (v up) for the fill rules; flipped when submitted.
        vertices[i].uv = i < uvs.size() ? uvs[i] : Vector2();
    }
    const auto& materials = renderer.SharedMaterials();
    for (int sub = 0; sub < mesh->SubMeshCount(); ++sub) {
        const std::vector<int>& all = mesh->GetTriangles(sub);
        if (all.empty()) continue;
        std::vector<int> facing;
        if (cullFarSide) facing = FacingTriangles(vertices, all);
        const std::vector<int>& indices = cullFarSide ? facing : all;
        if (indices.empty()) continue;
        const std::shared_ptr<Material> material = sub < static_cast<int>(materials.size())
                                                       ? materials[sub]
                                                       : (materials.empty() ? nullptr : materials.back());
        SurfaceLook look;
        SDL_Texture* texture = nullptr;
        if (!material) {
            Missing("the material of \"" + renderer.GetSceneObject().Name() + "\"");
            look.color = kMagenta;
        } else {
            look = shaders_.Resolve(*material, &renderer, sub);
            if (look.texture) {
                texture = TextureOf(look.texture);
                if (!texture) {
                    Missing("texture \"" + look.texture->Name() + "\"");
                    look.color = kMagenta;
                }
            }
        }
        SubmitLook(vertices, indices, look, texture);
    }
}

// The triangles wound clockwise as seen (in screen space, y down: a positive turn), as a front face is.
std::vector<int> RenderBackend::FacingTriangles(const std::vector<Vertex>& vertices, const std::vector<int>& indices) {
    std::vector<int> out;
    out.reserve(indices.size() / 2 + 3);
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vector2& a = vertices[static_cast<size_t>(indices[i])].pos;
        const Vector2& b = vertices[static_cast<size_t>(indices[i + 1])].pos;
        const Vector2& c = vertices[static_cast<size_t>(indices[i + 2])].pos;
        if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) >= 0.f)
            out.insert(out.end(), {indices[i], indices[i + 1], indices[i + 2]});
    }
    return out;
}

// A tube shader moves the vertices along its line of points; without the points the mesh draws as it is.
std::vector<Vector3> RenderBackend::BentPositions(MeshRenderer& renderer, const std::vector<Vector3>& positions) {
    const std::shared_ptr<Material> material = renderer.SharedMaterial();
    if (!material || !material->GetShader()) return {};
    const ShaderRule& rule = shaders_.Rule(material->GetShader()->Name());
    if (rule.bendAlong.empty()) return {};
    std::vector<Vector4> line = material->GetVectorArray(PropertyId(rule.bendAlong));
    if (!rule.bendCount.empty()) {
        const int count = material->GetInt(PropertyId(rule.bendCount));
        if (count > 0 && static_cast<size_t>(count) < line.size()) line.resize(static_cast<size_t>(count));
    }
    if (line.size() < 2) return {};
    const size_t last = line.size() - 1;
    std::vector<Vector3> out(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        const Vector3& v = positions[i];
        const float at = std::clamp(v.x, 0.f, 1.f) * static_cast<float>(last);
        const size_t k = std::min(static_cast<size_t>(at), last - 1);
        const float f = at - static_cast<float>(k);
        const Vector3 a(line[k].x, line[k].y, line[k].z), b(line[k + 1].x, line[k + 1].y, line[k + 1].z);
        Vector3 along = b - a;
        along.z = 0.f;
        const float len = along.Magnitude();
        const Vector3 across = len > 1e-6f ? Vector3(-along.y / len, along.x / len, 0.f) : Vector3(0.f, 1.f, 0.f);
        out[i] = a + (b - a) * f + across * v.y + Vector3(0.f, 0.f, v.z);
    }
    return out;
}

void RenderBackend::DrawStrip(const View& view, const std::vector<Vector3>& points, Renderer& renderer, bool loop) {
    if (points.size() < 2) return;
    const LineStyle* style = nullptr;
    if (auto* line = dynamic_cast<LineRenderer*>(&renderer)) style = &line->Style();
    if (auto* trail = dynamic_cast<TrailRenderer*>(&renderer)) style = &trail->Style();
    if (!style) return;
    SurfaceLook look;
    if (auto m = renderer.SharedMaterial()) look = shaders_.Resolve(*m, &renderer, 0);
    std::vector<Vector3> pts = points;
    if (loop) pts.push_back(points.front());
    const size_t n = pts.size();
    // Lengths along the line pick the width and colour at each point.
    std::vector<float> along(n, 0.f);
    for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + Vector3::Distance(pts[i - 1], pts[i]);
    const float total = along.back() > 0.f ? along.back() : 1.f;
    std::vector<Vector3> screen(n);
    for (size_t i = 0; i < n; ++i) screen[i] = view.Project(pts[i]);
    const Vector3 camRight = view.camera->CameraToWorldMatrix().MultiplyVector(Vector3(1, 0, 0));
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    for (size_t i = 0; i < n; ++i) {
        const float t = along[i] / total;
        const Vector3 prev = screen[i == 0 ? 0 : i - 1], next = screen[i + 1 < n ? i + 1 : n - 1];
        Vector2 dir(next.x - prev.x, next.y - prev.y);
        const float len = std::sqrt(dir.x * dir.x + dir.y * dir.y);
        dir = len > 1e-6f ? Vector2(dir.x / len, dir.y / len) : Vector2(1, 0);
        const Vector2 normal(-dir.y, dir.x);
        // World width to pixels at this point's depth.
        const Vector3 side = view.Project(pts[i] + camRight * (style->WidthAt(t) * 0.5f));
        const float half = std::sqrt((side.x - screen[i].x) * (side.x - screen[i].x) +
                                     (side.y - screen[i].y) * (side.y - screen[i].y));
        const Color c = Mul(style->ColorAt(t), look.color);
        vertices.push_back({Vector2(screen[i].x + normal.x * half, screen[i].y + normal.y * half), c, Vector2(t, 0.f)});
        vertices.push_back({Vector2(screen[i].x - normal.x * half, screen[i].y - normal.y * half), c, Vector2(t, 1.f)});
        if (i > 0) {
            const int b = static_cast<int>(2 * i);
            indices.insert(indices.end(), {b - 2, b - 1, b, b - 1, b + 1, b});
        }
    }
    SDL_Texture* texture = look.texture ? TextureOf(look.texture) : nullptr;
    Submit(vertices, &indices, texture);
}

void RenderBackend::DrawParticles(const View& view, ParticleSystem& ps) {
    std::vector<Particle> particles(static_cast<size_t>(ps.ParticleCount()));
    const int n = ps.GetParticles(particles);
    const bool local = ps.Main().simulationSpace == ParticleSystemSimulationSpace::Local;
    const Matrix4x4& world = ps.GetTransform().LocalToWorldMatrix();
    const Vector3 camRight = view.camera->CameraToWorldMatrix().MultiplyVector(Vector3(1, 0, 0));
    SDL_Texture* texture = nullptr;
    SurfaceLook look;
    if (auto* r = ps.GetSceneObject().GetComponent<Renderer>(); r && r->SharedMaterial()) {
        look = shaders_.Resolve(*r->SharedMaterial(), r, 0);
        texture = look.texture ? TextureOf(look.texture) : nullptr;
    }
    // Back to front within the system.
    std::vector<std::pair<float, int>> order;
    std::vector<Vector3> centres(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const Vector3 p = local ? world.MultiplyPoint3x4(particles[i].position) : particles[i].position;
        centres[i] = p;
        order.emplace_back(-view.worldToCamera.MultiplyPoint3x4(p).z, i);
    }
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    vertices.reserve(order.size() * 4);
    indices.reserve(order.size() * 6);
    for (const auto& [distance, i] : order) {
        const Particle& p = particles[i];
        const Vector3 c = view.Project(centres[i]);
        const Vector3 side = view.Project(centres[i] + camRight * (ps.GetCurrentSize(p) * 0.5f));
        const float half = std::sqrt((side.x - c.x) * (side.x - c.x) + (side.y - c.y) * (side.y - c.y));
        const float rad = p.rotation * 3.14159265f / 180.f;
        const float cs = std::cos(rad) * half, sn = std::sin(rad) * half;
        const Color color = Mul(ps.GetCurrentColor(p), look.color);
        const int b = static_cast<int>(vertices.size());
        // Corners turned by the particle's rotation (clockwise on screen, as y grows down).
        vertices.push_back({Vector2(c.x - cs + sn, c.y - sn - cs), color, Vector2(0, 0)});
        vertices.push_back({Vector2(c.x + cs + sn, c.y + sn - cs), color, Vector2(1, 0)});
        vertices.push_back({Vector2(c.x + cs - sn, c.y + sn + cs), color, Vector2(1, 1)});
        vertices.push_back({Vector2(c.x - cs - sn, c.y - sn + cs), color, Vector2(0, 1)});
        indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    Submit(vertices, &indices, texture);
}

void RenderBackend::DrawCanvas(ui::Canvas& canvas, const View* view) {
    clip_.reset();
    ApplyClip();
    DrawUiTree(canvas.GetSceneObject(), view);
    clip_.reset();
    ApplyClip();
}

namespace {

// The point where a ray from `c` at `degrees` leaves the unit square.
Vector2 EdgePoint(const Vector2& c, float degrees) {
    const float a = degrees * 3.14159265f / 180.f;
    const float dx = std::cos(a), dy = std::sin(a);
    float t = 1e9f;
    if (dx > 1e-6f) t = std::min(t, (1.f - c.x) / dx);
    if (dx < -1e-6f) t = std::min(t, -c.x / dx);
    if (dy > 1e-6f) t = std::min(t, (1.f - c.y) / dy);
    if (dy < -1e-6f) t = std::min(t, -c.y / dy);
    return Vector2(c.x + dx * t, c.y + dy * t);
}

// The filled part of an image as a triangle list in unit coordinates (0..1 across the rect, y up).
std::vector<Vector2> FilledShape(const ui::Image& image) {
    const float amount = std::clamp(image.FillAmount(), 0.f, 1.f);
    const int origin = image.FillOrigin();
    std::vector<Vector2> tris;
    auto rect = [&](float x0, float y0, float x1, float y1) {
        tris.insert(tris.end(), {Vector2(x0, y0), Vector2(x0, y1), Vector2(x1, y1), Vector2(x0, y0), Vector2(x1, y1),
                                 Vector2(x1, y0)});
    };
    if (amount <= 0.f) return tris;
    switch (image.GetFillMethod()) {
        case ui::Image::FillMethod::Horizontal:
            if (origin == 1)
                rect(1.f - amount, 0, 1, 1);
            else
                rect(0, 0, amount, 1);
            return tris;
        case ui::Image::FillMethod::Vertical:
            if (origin == 1)
                rect(0, 1.f - amount, 1, 1);
            else
                rect(0, 0, 1, amount);
            return tris;
        default:
            break;
    }
    // Radial fills: a fan from the centre, starting at the origin's edge and turning clockwise
    // (or back from the far end when counter-clockwise).
    Vector2 centre(0.5f, 0.5f);
    float start = -90.f, sweep = 360.f;
    const int o = std::clamp(origin, 0, 3);
    if (image.GetFillMethod() == ui::Image::FillMethod::Radial360) {
        static const float starts[] = {-90.f, 180.f, 90.f, 0.f};
        start = starts[o];
    } else if (image.GetFillMethod() == ui::Image::FillMethod::Radial180) {
        static const Vector2 centres[] = {{0.5f, 0.f}, {0.f, 0.5f}, {0.5f, 1.f}, {1.f, 0.5f}};
        static const float starts[] = {180.f, 90.f, 0.f, -90.f};
        centre = centres[o];
        start = starts[o];
        sweep = 180.f;
    } else {
        static const Vector2 centres[] = {{0.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}, {1.f, 0.f}};
        static const float starts[] = {90.f, 0.f, -90.f, 180.f};
        centre = centres[o];
        start = starts[o];
        sweep = 90.f;
    }
    float from = start, to = start - sweep * amount;
    if (!image.FillClockwise()) {
        from = start - sweep;
        to = from + sweep * amount;
    }
    const int steps = std::max(2, static_cast<int>(std::ceil(std::abs(to - from) / 5.f)));
    Vector2 prev = EdgePoint(centre, from);
    for (int i = 1; i <= steps; ++i) {
        const Vector2 next = EdgePoint(centre, from + (to - from) * i / steps);
        tris.insert(tris.end(), {centre, prev, next});
        prev = next;
    }
    return tris;
}

}  // namespace

void RenderBackend::DrawGraphic(ui::Graphic& graphic, const View* view) {
    ui::RectTransform* rt = graphic.GetRectTransform();
    if (!rt) return;
    const std::vector<Vector2> corners = PixelCorners(*rt, view);
    Color tint = Mul(graphic.GetColor(), graphic.TintColor());
    tint.a *= ui::CanvasGroup::GroupAlpha(graphic.GetSceneObject());
    if (tint.a <= 0.f) return;
    if (auto* m = graphic.GetMaterial().get()) tint = Mul(tint, shaders_.Resolve(*m, nullptr, 0).color);

    if (dynamic_cast<ui::Label*>(&graphic) || dynamic_cast<ui::RichLabel*>(&graphic))
        return DrawLabel(graphic, corners, tint);

    // Unit square (y up) to the rect's pixels.
    auto at = [&](const Vector2& u) {
        const Vector2 bottom = corners[0] + (corners[3] - corners[0]) * u.x;
        const Vector2 top = corners[1] + (corners[2] - corners[1]) * u.x;
        return bottom + (top - bottom) * u.y;
    };
    std::shared_ptr<Texture> tex;
    Rect uvRect(0, 0, 1, 1);  // texture coordinates, v up
    std::vector<Vector2> shape{Vector2(0, 0), Vector2(0, 1), Vector2(1, 1),
                               Vector2(0, 0), Vector2(1, 1), Vector2(1, 0)};
    bool placeholder = false;
    if (auto* image = dynamic_cast<ui::Image*>(&graphic)) {
        if (const auto& sprite = image->GetSprite()) {
            tex = sprite->GetTexture();
            if (!tex) {
                Missing("the texture of sprite \"" + sprite->Name() + "\"");
                placeholder = true;
            } else {
                const Rect r = sprite->Rect();
                uvRect =
                    Rect(r.x / tex->Width(), r.y / tex->Height(), r.width / tex->Width(), r.height / tex->Height());
            }
        }
        if (image->GetType() == ui::Image::Type::Filled) shape = FilledShape(*image);
    } else if (auto* raw = dynamic_cast<ui::RawImage*>(&graphic)) {
        tex = raw->GetTexture();
        uvRect = raw->UvRect();
    }
    SDL_Texture* texture = tex ? TextureOf(tex) : nullptr;
    if (tex && !texture) {
        Missing("texture \"" + tex->Name() + "\"");
        placeholder = true;
    }
    std::vector<Vertex> vertices;
    auto vertex = [&](const Vector2& u) {
        return Vertex{at(u), placeholder ? kMagenta : tint,
                      Vector2(uvRect.x + u.x * uvRect.width, 1.f - (uvRect.y + u.y * uvRect.height))};
    };
    if (shape.size() == 6 && shape[0] == Vector2(0, 0) && shape[2] == Vector2(1, 1)) {
        static const std::vector<int> quad{0, 1, 2, 0, 2, 3};
        for (const Vector2& u : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)})
            vertices.push_back(vertex(u));
        return Submit(vertices, &quad, placeholder ? nullptr : texture);
    }
    vertices.reserve(shape.size());
    for (const Vector2& u : shape) vertices.push_back(vertex(u));
    Submit(vertices, nullptr, placeholder ? nullptr : texture);
}

std::vector<Vector2> RenderBackend::PixelCorners(const ui::RectTransform& rt, const View* view) const {
    const std::array<Vector3, 4> world = rt.GetWorldCorners();  // bl, tl, tr, br
    std::vector<Vector2> corners(4);
    for (int i = 0; i < 4; ++i) {
        if (view) {
            const Vector3 p = view->Project(world[i]);
            corners[i] = Vector2(p.x, p.y);
        } else {
            corners[i] = Vector2(world[i].x, static_cast<float>(Height()) - world[i].y);
        }
    }
    return corners;
}

void RenderBackend::DrawLabel(ui::Graphic& graphic, const std::vector<Vector2>& corners, const Color& tint) {
    ui::TextLayoutResult layout;
    std::string fontName;
    bool bold = false, italic = false;
    Rect rect = graphic.GetRectTransform()->GetRect();
    if (auto* label = dynamic_cast<ui::Label*>(&graphic)) {
        layout = ui::LabelLayout::Layout(*label);
        fontName = label->FontName();
        bold = label->Style() == ui::FontStyle::Bold || label->Style() == ui::FontStyle::BoldAndItalic;
        italic = label->Style() == ui::FontStyle::Italic || label->Style() == ui::FontStyle::BoldAndItalic;
    } else if (auto* rich = dynamic_cast<ui::RichLabel*>(&graphic)) {
        layout = ui::LabelLayout::Layout(*rich);
        fontName = rich->FontName();
    }
    if (!layout.ok) {
        Missing("the font of \"" + graphic.GetSceneObject().Name() + "\" (" + layout.error + ")");
        MagentaQuad(corners);
        return;
    }
    if (rect.width <= 0.f || rect.height <= 0.f) return;
    // Canvas units to pixels along the rect's top edge and down its side.
    const Vector2 origin = corners[1];
    const Vector2 ax = (corners[2] - corners[1]) * (1.f / rect.width);
    const Vector2 ay = (corners[0] - corners[1]) * (1.f / rect.height);
    const float scale = std::sqrt(ax.x * ax.x + ax.y * ax.y);
    if (scale <= 0.f) return;
    const std::string file = ui::FontLibrary::ResolveFile(fontName, layout.script);
    const size_t lines = std::min(layout.visibleLineCount, layout.lines.size());
    for (size_t li = 0; li < lines; ++li) {
        const ui::TextLine& line = layout.lines[li];
        for (const ui::TextRun& run : line.runs) {
            if (run.text.empty()) continue;
            const bool b = bold || run.bold, it = italic || run.italic;
            const float pixelSize = run.size * scale;
            auto face = ui::FontLibrary::Get(file, pixelSize, b, it, layout.script);
            if (!face) {
                Missing("font \"" + file + "\"");
                MagentaQuad(corners);
                return;
            }
            const TextKey key{file, run.text, static_cast<int>(std::lround(face->Size() * 4.f)), b, it};
            SDL_Texture*& texture = texts_[key];
            if (!texture) {
                SDL_Surface* s = TTF_RenderUTF8_Blended(static_cast<TTF_Font*>(face->NativeHandle()), run.text.c_str(),
                                                        SDL_Color{255, 255, 255, 255});
                if (s) {
                    texture = SDL_CreateTextureFromSurface(renderer_, s);
                    if (texture && atlas_) PutInAtlas(texture, s);
                    SDL_FreeSurface(s);
                }
                if (!texture) {
                    texts_.erase(key);
                    continue;
                }
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            }
            int tw = 0, th = 0;
            SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
            // The glyph image's top sits one font ascent above the line's baseline.
            const float left = line.x + run.x;
            const float top = line.y + line.ascent - face->Ascent() / scale;
            const Vector2 p0 = origin + ax * left + ay * top;
            const Vector2 dx = ax * (static_cast<float>(tw) / scale), dy = ay * (static_cast<float>(th) / scale);
            // A run's own colour (a <color> tag) replaces the graphic's, keeping the faded alpha.
            const Color c = run.color ? Color(run.color->r, run.color->g, run.color->b, run.color->a * tint.a) : tint;
            const std::vector<Vertex> quad{{p0, c, Vector2(0, 0)},
                                           {p0 + dx, c, Vector2(1, 0)},
                                           {p0 + dx + dy, c, Vector2(1, 1)},
                                           {p0 + dy, c, Vector2(0, 1)}};
            static const std::vector<int> indices{0, 1, 2, 0, 2, 3};
            Submit(quad, &indices, texture);
        }
    }
}

void RenderBackend::MagentaQuad(const std::vector<Vector2>& corners) {
    std::vector<Vertex> v;
    for (const Vector2& c : corners) v.push_back({c, kMagenta, Vector2()});
    static const std::vector<int> quad{0, 1, 2, 0, 2, 3};
    Submit(v, &quad, nullptr);
}

void RenderBackend::Submit(const std::vector<Vertex>& vertices, const std::vector<int>* indices, SDL_Texture* texture) {
    if (vertices.empty()) return;
    // SDL's software renderer turns a textured quad of two triangles into a rectangle blit that
    // samples one texel when the corners start at the bottom left. An axis-aligned quad of one
    // colour is drawn as the rectangle copy it is; any other quad as four triangles round its centre.
    static const std::vector<int> quad{0, 1, 2, 0, 2, 3};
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
            const bool left = std::abs(v.pos.x - x0) < 0.01f, right = std::abs(v.pos.x - x1) < 0.01f;
            const bool top = std::abs(v.pos.y - y0) < 0.01f, bottom = std::abs(v.pos.y - y1) < 0.01f;
            aligned = aligned && (left || right) && (top || bottom);
            if (left && top) uvAtTopLeft = v.uv;
            if (right && top) uvAtTopRight = v.uv;
            if (left && bottom) uvAtBottomLeft = v.uv;
            uvMin = Vector2(std::min(uvMin.x, v.uv.x), std::min(uvMin.y, v.uv.y));
            uvMax = Vector2(std::max(uvMax.x, v.uv.x), std::max(uvMax.y, v.uv.y));
        }
        const bool rowsAlongX =
            std::abs(uvAtTopRight.y - uvAtTopLeft.y) < 1e-4f && std::abs(uvAtBottomLeft.x - uvAtTopLeft.x) < 1e-4f;
        const bool rowsAlongY =
            std::abs(uvAtTopRight.x - uvAtTopLeft.x) < 1e-4f && std::abs(uvAtBottomLeft.y - uvAtTopLeft.y) < 1e-4f;
        if (drawsTriangles_ && aligned && oneColour && x1 > x0 && y1 > y0 && (!texture || rowsAlongX || rowsAlongY))
            return SubmitRectangle(vertices, x0, y0, x1, y1, texture);
        if (aligned && oneColour && x1 > x0 && y1 > y0 && !texture) {
            // A plain rectangle fills far faster than its two triangles.
            const SDL_Color c = ToSdl(vertices[0].color);
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            const SDL_FRect rect{x0, y0, x1 - x0, y1 - y0};
            SDL_RenderFillRectF(renderer_, &rect);
            return;
        }
        if (texture) {
            // Texture rows along the screen's x take flips; a quarter turn lays them along y, which
            // takes a 90 degree copy of the rectangle with its sides swapped.
            if (aligned && (rowsAlongX || rowsAlongY) && oneColour && x1 > x0 && y1 > y0) {
                int tw = 0, th = 0;
                SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
                const SDL_Rect src{static_cast<int>(std::lround(uvMin.x * tw)),
                                   static_cast<int>(std::lround(uvMin.y * th)),
                                   std::max(1, static_cast<int>(std::lround((uvMax.x - uvMin.x) * tw))),
                                   std::max(1, static_cast<int>(std::lround((uvMax.y - uvMin.y) * th)))};
                SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
                double angle = 0.0;
                int flip = SDL_FLIP_NONE;
                if (rowsAlongX) {
                    if (uvAtTopLeft.x > uvMin.x) flip |= SDL_FLIP_HORIZONTAL;
                    if (uvAtTopLeft.y > uvMin.y) flip |= SDL_FLIP_VERTICAL;
                } else {
                    // Turned back by the copy's 90 degrees, u running down is u running right and
                    // v running right is v running up.
                    angle = 90.0;
                    if (uvAtBottomLeft.x < uvAtTopLeft.x) flip |= SDL_FLIP_HORIZONTAL;
                    if (uvAtTopRight.y > uvAtTopLeft.y) flip |= SDL_FLIP_VERTICAL;
                    const float w = x1 - x0, h = y1 - y0;
                    dst = SDL_FRect{(x0 + x1 - h) * 0.5f, (y0 + y1 - w) * 0.5f, h, w};
                }
                const SDL_Color c = ToSdl(vertices[0].color);
                SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(texture, c.a);
                SDL_RenderCopyExF(renderer_, texture, &src, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
                SDL_SetTextureColorMod(texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(texture, 255);
                return;
            }
            if (drawsTriangles_) return SubmitTriangles(vertices, indices, texture);
            Vertex centre{Vector2(), Color(), Vector2()};
            for (const Vertex& v : vertices) {
                centre.pos = centre.pos + v.pos * 0.25f;
                centre.uv = centre.uv + v.uv * 0.25f;
                centre.color = Color(centre.color.r + v.color.r * 0.25f, centre.color.g + v.color.g * 0.25f,
                                     centre.color.b + v.color.b * 0.25f, centre.color.a + v.color.a * 0.25f);
            }
            std::vector<Vertex> fan(vertices);
            fan.push_back(centre);
            static const std::vector<int> fanIndices{4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0};
            return Submit(fan, &fanIndices, texture);
        }
    }
    SubmitTriangles(vertices, indices, texture);
}

void RenderBackend::SubmitTriangles(const std::vector<Vertex>& vertices, const std::vector<int>* indices,
                                    SDL_Texture* texture) {
    scratch_.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        scratch_[i] = SDL_Vertex{SDL_FPoint{v.pos.x, v.pos.y}, ToSdl(v.color), SDL_FPoint{v.uv.x, v.uv.y}};
    }
    if (drawsTriangles_) SnapToSoftwarePixels(scratch_);
    if (atlas_) texture = atlas_->Remap(texture, scratch_);
    SDL_RenderGeometry(renderer_, texture, scratch_.data(), static_cast<int>(scratch_.size()),
                       indices ? indices->data() : nullptr, indices ? static_cast<int>(indices->size()) : 0);
}

namespace {

struct FillVertex {
    Vector2 pos;
    Color color;
    Vector2 uv;
    float t;
};

FillVertex Lerp(const FillVertex& a, const FillVertex& b, float k) {
    return {a.pos + (b.pos - a.pos) * k, Color::Lerp(a.color, b.color, k), a.uv + (b.uv - a.uv) * k,
            a.t + (b.t - a.t) * k};
}

// Keeps the part of a convex polygon with t on the kept side of `edge`.
std::vector<FillVertex> ClipPolygon(const std::vector<FillVertex>& in, float edge, bool keepBelow) {
    std::vector<FillVertex> out;
    auto inside = [&](const FillVertex& v) { return keepBelow ? v.t <= edge : v.t >= edge; };
    for (size_t i = 0; i < in.size(); ++i) {
        const FillVertex& a = in[i];
        const FillVertex& b = in[(i + 1) % in.size()];
        if (inside(a)) out.push_back(a);
        if (inside(a) != inside(b)) out.push_back(Lerp(a, b, (edge - a.t) / (b.t - a.t)));
    }
    return out;
}

}  // namespace

void RenderBackend::SubmitLook(const std::vector<Vertex>& vertices, const std::vector<int>& indices,
                               const SurfaceLook& look, SDL_Texture* texture) {
    std::vector<Vertex> out;
    out.reserve(indices.size());
    auto emit = [&](const std::vector<FillVertex>& polygon, const Color& color) {
        for (size_t i = 1; i + 1 < polygon.size(); ++i)
            for (size_t k : {size_t(0), i, i + 1}) {
                const FillVertex& v = polygon[k];
                out.push_back({v.pos, Mul(v.color, color), Vector2(v.uv.x, 1.f - v.uv.y)});
            }
    };
    const auto [start, end] = look.FillRange();
    const size_t bands = look.fillColors.size();
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        std::vector<FillVertex> tri;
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
        if (bands == 1 && lo >= start && hi <= end) {
            emit(tri, look.fillColors[0]);
            continue;
        }
        emit(ClipPolygon(tri, start, true), look.color);
        emit(ClipPolygon(tri, end, false), look.color);
        const std::vector<FillVertex> filled = ClipPolygon(ClipPolygon(tri, start, false), end, true);
        for (size_t b = 0; b < bands && !filled.empty(); ++b) {
            const float a0 = start + (end - start) * b / bands, a1 = start + (end - start) * (b + 1) / bands;
            emit(ClipPolygon(ClipPolygon(filled, a0, false), a1, true), look.fillColors[b]);
        }
    }
    Submit(out, nullptr, texture);
}

SDL_Texture* RenderBackend::TargetOf(Texture& texture) {
    CachedTexture& cached = textures_[&texture];
    if (cached.texture && (cached.width != texture.Width() || cached.height != texture.Height())) {
        DestroyTexture(cached.texture);
        cached.texture = nullptr;
    }
    if (!cached.texture) {
        cached.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, texture.Width(),
                                           texture.Height());
        cached.width = texture.Width();
        cached.height = texture.Height();
        if (!cached.texture) {
            Missing("render texture \"" + texture.Name() + "\"");
            textures_.erase(&texture);
            return nullptr;
        }
        SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
    }
    return cached.texture;
}

SDL_Texture* RenderBackend::TextureOf(const std::shared_ptr<Texture>& texture) {
    if (!texture) return nullptr;
    // An entry whose texture died may share its address with a new one.
    auto found = textures_.find(texture.get());
    if (found != textures_.end() && found->second.owner.expired()) {
        DestroyTexture(found->second.texture);
        textures_.erase(found);
    }
    if (dynamic_cast<RenderTexture*>(texture.get())) {
        SDL_Texture* t = TargetOf(*texture);
        if (t) textures_[texture.get()].owner = texture;
        return t;
    }
    auto* tex2d = dynamic_cast<Texture2D*>(texture.get());
    if (!tex2d) return nullptr;
    CachedTexture& cached = textures_[texture.get()];
    cached.owner = texture;
    if (cached.texture && cached.version == tex2d->Version() + 1 && cached.width == tex2d->Width() &&
        cached.height == tex2d->Height())
        return cached.texture;
    if (cached.texture && (cached.width != tex2d->Width() || cached.height != tex2d->Height())) {
        DestroyTexture(cached.texture);
        cached.texture = nullptr;
    }
    const int w = tex2d->Width(), h = tex2d->Height();
    if (!cached.texture) {
        cached.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!cached.texture) {
            textures_.erase(texture.get());
            return nullptr;
        }
        SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(cached.texture,
                                tex2d->Filter() == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    }
    // Textures keep the bottom row first; SDL wants the top row first.
    const auto& pixels = tex2d->GetPixels32();
    std::vector<Color32> flipped(pixels.size());
    for (int row = 0; row < h; ++row)
        std::copy_n(pixels.begin() + static_cast<ptrdiff_t>(row) * w, w,
                    flipped.begin() + static_cast<ptrdiff_t>(h - 1 - row) * w);
    SDL_UpdateTexture(cached.texture, nullptr, flipped.data(), w * 4);
    if (atlas_) atlas_->Put(cached.texture, flipped.data(), w, h, tex2d->Filter() != FilterMode::Point);
    cached.version = tex2d->Version() + 1;
    cached.width = w;
    cached.height = h;
    return cached.texture;
}

}  // namespace engine::render::backend
