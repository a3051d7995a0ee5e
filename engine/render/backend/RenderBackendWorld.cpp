// The world pass: a camera's viewport, clear and renderers (sprites, meshes, lines, trails, particles)
// in draw order, then the canvases it shows.
#include <SDL.h>
#include <SDL_ttf.h>
#include "engine/render/backend/RenderBackend.h"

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

// Draws what one camera sees, in a fixed order: target and viewport, clear, early camera commands,
// sorted renderers and particle systems, late commands, then canvases. DrawRenderer picks the
// drawing method by the renderer's type. Sprites, meshes, strips and particles are each projected
// through the View built here, coloured by what shaders_ resolves from the material, and handed on
// as vertices with a texture from TextureOf. Meshes go to SubmitLook and the others to Submit.
// Sprites and meshes build their vertices in member buffers that the next sprite or mesh
// overwrites.
void RenderBackend::DrawCamera(Camera& camera) {
    int targetW = Width(), targetH = Height();
    if (const auto& target = camera.TargetTexture()) {
        // If the target texture cannot be made, the camera is skipped rather than drawn onto the
        // screen.
        DeviceTexture* t = TextureOf(target);
        if (!t) return;
        device_->SetTarget(t);
        targetW = target->Width();
        targetH = target->Height();
    } else {
        device_->SetTarget(nullptr);
    }
    const Rect r = camera.PixelRect();  // origin bottom left
    // The camera's rect counts y from the bottom and the device from the top: on a target 600
    // high, a rect at y = 100 with height 200 starts at 600 - 100 - 200 = 300.
    SDL_Rect viewport{static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(targetH - r.y - r.height)),
                      static_cast<int>(std::lround(r.width)), static_cast<int>(std::lround(r.height))};
    SDL_Rect bounds{0, 0, targetW, targetH};
    SDL_Rect clipped;
    // The intersection serves only as a test for a camera wholly outside the target. The viewport
    // itself is set uncut, so a camera partly outside keeps its full size and proportions.
    if (!SDL_IntersectRect(&viewport, &bounds, &clipped)) return;
    device_->SetViewport(&viewport);

    const CameraClearFlags clear = camera.ClearFlags();
    // Skybox clears to the background colour too. With other flags the target keeps what was drawn
    // before.
    if (clear == CameraClearFlags::SolidColor || clear == CameraClearFlags::Skybox) {
        const SDL_Color c = ToSdl(camera.BackgroundColor());
        // Blending is off so that the background's alpha is written as it is instead of being
        // mixed with the old picture. A filled rectangle is used because SDL's clear ignores the
        // viewport and would wipe the parts belonging to other cameras.
        device_->SetDrawBlendMode(SDL_BLENDMODE_NONE);
        device_->SetDrawColor(c.r, c.g, c.b, c.a);
        SDL_Rect all{0, 0, viewport.w, viewport.h};
        device_->FillRect(&all);
        device_->SetDrawBlendMode(SDL_BLENDMODE_BLEND);
    }
    PlayCameraCommands(camera, true, viewport.w, viewport.h);

    View view;
    view.camera = &camera;
    view.worldToCamera = camera.WorldToCameraMatrix();
    // The matrix on the right applies first: world to camera, then camera to clip.
    view.worldToClip = camera.ProjectionMatrix() * view.worldToCamera;
    view.width = static_cast<float>(viewport.w);
    view.height = static_cast<float>(viewport.h);

    // What this camera sees, in draw order.
    struct Item {
        // One of renderer and particles is set and the other null; the draw loop tells them apart
        // by that. The sequence is the item's place when gathered.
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
        // The range test comes first because shifting by a negative count or by 32 is undefined.
        // Layer 5 is visible when the mask has bit value 32.
        return layer >= 0 && layer < 32 && (mask & (1 << layer)) != 0;
    };
    auto* runtime = scene::Runtime::TryCurrent();
    if (!runtime) return;
    for (Renderer* renderer : runtime->FindObjectsOfType<Renderer>()) {
        if (!renderer->IsActiveAndEnabled() || !visible(*renderer)) continue;
        // The camera looks along negative z in its own space, so the sign is turned to make larger
        // numbers farther away. The bounds' centre stands for the whole renderer.
        const Vector3 centre = renderer->Bounds().center;
        items.push_back({SortingLayer::GetLayerValueFromID(renderer->SortingLayerID()), renderer->SortingOrder(),
                         -view.worldToCamera.MultiplyPoint3x4(centre).z, items.size(), renderer, nullptr});
    }
    for (ParticleSystem* ps : runtime->FindObjectsOfType<ParticleSystem>()) {
        if (!ps->IsActiveAndEnabled() || !visible(*ps) || ps->ParticleCount() == 0) continue;
        // A particle system enters with layer value 0 and order 0, and its transform's position
        // gives the distance.
        items.push_back(
            {0, 0, -view.worldToCamera.MultiplyPoint3x4(ps->GetTransform().Position()).z, items.size(), nullptr, ps});
    }
    // Layer and order sort upwards, but distance is swapped between the two sides and so sorts
    // downwards: of two items in one layer and order, the one at 12 is drawn before the one at 5
    // and the nearer blends over it.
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
        // A screen-space canvas belongs to the camera it names. A world-space canvas without a
        // camera goes to the main camera, so it is not drawn again by the others. Canvases in any
        // other mode are not drawn here.
        if ((mode == ui::RenderMode::ScreenSpaceCamera && c->WorldCamera() == &camera) ||
            (mode == ui::RenderMode::WorldSpace &&
             (c->WorldCamera() ? c->WorldCamera() == &camera : Camera::Main() == &camera)))
            canvases.push_back(c);
    }
    // Canvases sort by layer value and order without distance; equal ones keep the order in which
    // they were listed.
    std::stable_sort(canvases.begin(), canvases.end(), [](ui::Canvas* a, ui::Canvas* b) {
        return std::make_pair(SortingLayer::GetLayerValueFromID(a->SortingLayerID()), a->SortingOrder()) <
               std::make_pair(SortingLayer::GetLayerValueFromID(b->SortingLayerID()), b->SortingOrder());
    });
    for (ui::Canvas* c : canvases) DrawCanvas(*c, &view);
}

// The first matching type wins, and a renderer of none of these types draws nothing. A trail is
// drawn as an open line through its points.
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
    // Sizes are divided by this, so zero or less falls back to 100. A sprite 64 wide with its
    // pivot at 32 then spans -0.32 to 0.32 units.
    const float ppu = sprite->PixelsPerUnit() > 0.f ? sprite->PixelsPerUnit() : 100.f;
    const Vector2 pivot = sprite->Pivot();
    float x0 = -pivot.x / ppu, x1 = (rect.width - pivot.x) / ppu;
    float y0 = -pivot.y / ppu, y1 = (rect.height - pivot.y) / ppu;
    if (renderer.FlipX()) std::swap(x0, x1);
    if (renderer.FlipY()) std::swap(y0, y1);
    const auto& tex = sprite->GetTexture();
    float u0 = 0.f, u1 = 1.f, v0 = 0.f, v1 = 1.f;  // v down, as SDL samples
    if (tex) {
        // The sprite's rect has y up and v runs down. For a rect at y = 64 with height 64 in a
        // texture 256 high, v0 is 0.5 at the top and v1 is 0.75 at the bottom.
        u0 = rect.x / tex->Width();
        u1 = (rect.x + rect.width) / tex->Width();
        v0 = 1.f - (rect.y + rect.height) / tex->Height();
        v1 = 1.f - rect.y / tex->Height();
    }
    SurfaceLook look;
    if (auto m = renderer.SharedMaterial()) look = shaders_.Resolve(*m, &renderer, 0);
    const Color color = Mul(renderer.GetColor(), look.color);
    const Matrix4x4& world = renderer.GetTransform().LocalToWorldMatrix();
    // Corners and uvs are paired by index, starting at the bottom left and going by the top left,
    // so the two arrays must change together.
    const std::array<Vector3, 4> local{Vector3(x0, y0, 0), Vector3(x0, y1, 0), Vector3(x1, y1, 0), Vector3(x1, y0, 0)};
    const std::array<Vector2, 4> uvs{Vector2(u0, v1), Vector2(u0, v0), Vector2(u1, v0), Vector2(u1, v1)};
    std::vector<Vertex>& vertices = spriteScratch_;
    vertices.clear();
    for (int i = 0; i < 4; ++i) {
        const Vector3 p = view.Project(world.MultiplyPoint3x4(local[i]));
        vertices.push_back({Vector2(p.x, p.y), color, uvs[i]});
    }
    DeviceTexture* texture = TextureOf(tex);
    // This also covers a sprite with no texture at all. The quad is still drawn, in magenta, to
    // mark the place.
    if (!texture) {
        Missing("the texture of sprite \"" + sprite->Name() + "\"");
        for (auto& v : vertices) v.color = kMagenta;
    }
    static const std::vector<int> quad{0, 1, 2, 0, 2, 3};
    Submit(vertices, &quad, texture);
}

// Projects the vertices once and shares them among the submeshes, each of which has its own
// indices, material and texture.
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
    std::vector<Vertex>& vertices = meshScratch_;
    vertices.resize(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        // Bent positions are already in world space by now; applying the world matrix to them
        // again would move them twice.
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
        // Facing is judged by winding on screen, so this must follow the projection above.
        if (cullFarSide) facing = FacingTriangles(vertices, all);
        const std::vector<int>& indices = cullFarSide ? facing : all;
        if (indices.empty()) continue;
        // Submeshes beyond the material list reuse the last material: with two materials, the
        // third submesh takes the second. An empty list gives null and the magenta fallback.
        const std::shared_ptr<Material> material = sub < static_cast<int>(materials.size())
                                                       ? materials[sub]
                                                       : (materials.empty() ? nullptr : materials.back());
        SurfaceLook look;
        DeviceTexture* texture = nullptr;
        if (!material) {
            Missing("the material of \"" + renderer.GetSceneObject().Name() + "\"");
            look.color = kMagenta;
        } else {
            look = shaders_.Resolve(*material, &renderer, sub);
            // A look without a texture is valid and draws in plain colour; only a texture that
            // cannot be obtained turns the submesh magenta.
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
    // Leftover indices that do not make up a full triangle are ignored.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vector2& a = vertices[static_cast<size_t>(indices[i])].pos;
        const Vector2& b = vertices[static_cast<size_t>(indices[i + 1])].pos;
        const Vector2& c = vertices[static_cast<size_t>(indices[i + 2])].pos;
        // The sign of the cross product gives the turn: (0,0), (10,0), (10,10) gives 100 and is
        // kept, while swapping the last two gives -100 and drops it. Triangles of zero area are
        // kept.
        if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) >= 0.f)
            out.insert(out.end(), {indices[i], indices[i + 1], indices[i + 2]});
    }
    return out;
}

// A tube shader moves the vertices along its line of points; without the points the mesh draws as it is.
std::vector<Vector3> RenderBackend::BentPositions(MeshRenderer& renderer, const std::vector<Vector3>& positions) {
    // An empty result means the mesh is not bent, and DrawMesh relies on that. Otherwise there is
    // one position for each input, in the same order.
    const std::shared_ptr<Material> material = renderer.SharedMaterial();
    if (!material || !material->GetShader()) return {};
    const ShaderRule& rule = shaders_.Rule(material->GetShader()->Name());
    if (rule.bendAlong.empty()) return {};
    std::vector<Vector4> line = material->GetVectorArray(PropertyId(rule.bendAlong));
    if (!rule.bendCount.empty()) {
        const int count = material->GetInt(PropertyId(rule.bendCount));
        // The count can only shorten the line; zero, a negative count or one beyond the array
        // leaves all its points in use.
        if (count > 0 && static_cast<size_t>(count) < line.size()) line.resize(static_cast<size_t>(count));
    }
    if (line.size() < 2) return {};
    const size_t last = line.size() - 1;
    std::vector<Vector3> out(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        const Vector3& v = positions[i];
        // The vertex's x runs 0 to 1 along the whole line, with an equal share for each segment
        // whatever its length. With five points, x = 0.6 gives at = 2.4, so segment 2 at f = 0.4.
        const float at = std::clamp(v.x, 0.f, 1.f) * static_cast<float>(last);
        // At x = 1 the whole part would be the last point, which starts no segment. The cap picks
        // the final segment with f = 1, which is the end point itself.
        const size_t k = std::min(static_cast<size_t>(at), last - 1);
        const float f = at - static_cast<float>(k);
        const Vector3 a(line[k].x, line[k].y, line[k].z), b(line[k + 1].x, line[k + 1].y, line[k + 1].z);
        Vector3 along = b - a;
        // The sideways direction is taken in the xy plane, so depth is dropped before measuring.
        // Where two points coincide in that plane, straight up stands in and avoids a division by
        // zero.
        along.z = 0.f;
        const float len = along.Magnitude();
        const Vector3 across = len > 1e-6f ? Vector3(-along.y / len, along.x / len, 0.f) : Vector3(0.f, 1.f, 0.f);
        // The point on the line, moved sideways by the vertex's y; its z is added unturned.
        out[i] = a + (b - a) * f + across * v.y + Vector3(0.f, 0.f, v.z);
    }
    return out;
}

// Builds a ribbon with two vertices per point, pushed apart across the line's direction on screen,
// so it faces the viewer wherever the camera stands. Fewer than two points draw nothing.
void RenderBackend::DrawStrip(const View& view, const std::vector<Vector3>& points, Renderer& renderer, bool loop) {
    if (points.size() < 2) return;
    const LineStyle* style = nullptr;
    if (auto* line = dynamic_cast<LineRenderer*>(&renderer)) style = &line->Style();
    if (auto* trail = dynamic_cast<TrailRenderer*>(&renderer)) style = &trail->Style();
    if (!style) return;
    SurfaceLook look;
    if (auto m = renderer.SharedMaterial()) look = shaders_.Resolve(*m, &renderer, 0);
    std::vector<Vector3> pts = points;
    // The first point is repeated at the end, so the closing segment has a length and takes its
    // share of the width and colour range.
    if (loop) pts.push_back(points.front());
    const size_t n = pts.size();
    // Lengths along the line pick the width and colour at each point.
    std::vector<float> along(n, 0.f);
    for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + Vector3::Distance(pts[i - 1], pts[i]);
    // If the points all coincide the length is zero, and dividing by 1 leaves t at 0. Segments of
    // 3 and 1 give lengths 0, 3, 4 and so t = 0, 0.75, 1.
    const float total = along.back() > 0.f ? along.back() : 1.f;
    std::vector<Vector3> screen(n);
    for (size_t i = 0; i < n; ++i) screen[i] = view.Project(pts[i]);
    const Vector3 camRight = view.camera->CameraToWorldMatrix().MultiplyVector(Vector3(1, 0, 0));
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    for (size_t i = 0; i < n; ++i) {
        const float t = along[i] / total;
        // The direction at a point runs from its previous to its next neighbour, which evens out
        // the turn at a bend. The two ends use their single segment.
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
            // Point i owns vertices 2i and 2i + 1. At i = 1 the triangles are 0, 1, 2 and 1, 3, 2,
            // which share the edge from 1 to 2.
            const int b = static_cast<int>(2 * i);
            indices.insert(indices.end(), {b - 2, b - 1, b, b - 1, b + 1, b});
        }
    }
    DeviceTexture* texture = look.texture ? TextureOf(look.texture) : nullptr;
    Submit(vertices, &indices, texture);
}

// Turns a system's particles into camera-facing quads and submits them together with one texture
// and one material colour.
void RenderBackend::DrawParticles(const View& view, ParticleSystem& ps) {
    std::vector<Particle> particles(static_cast<size_t>(ps.ParticleCount()));
    // The returned count, not the size of the buffer, bounds the loops below.
    const int n = ps.GetParticles(particles);
    const bool local = ps.Main().simulationSpace == ParticleSystemSimulationSpace::Local;
    const Matrix4x4& world = ps.GetTransform().LocalToWorldMatrix();
    const Vector3 camRight = view.camera->CameraToWorldMatrix().MultiplyVector(Vector3(1, 0, 0));
    DeviceTexture* texture = nullptr;
    SurfaceLook look;
    // The material comes from a renderer on the same object; without one the quads are untextured.
    if (auto* r = ps.GetSceneObject().GetComponent<Renderer>(); r && r->SharedMaterial()) {
        look = shaders_.Resolve(*r->SharedMaterial(), r, 0);
        texture = look.texture ? TextureOf(look.texture) : nullptr;
    }
    // Back to front within the system.
    std::vector<std::pair<float, int>> order;
    std::vector<Vector3> centres(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        // Particles simulated in local space need the system's matrix; the others are already in
        // world space.
        const Vector3 p = local ? world.MultiplyPoint3x4(particles[i].position) : particles[i].position;
        centres[i] = p;
        // The index travels with the distance, so sorting leaves particles and centres in place
        // and they still match.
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
        // The size is a full width in world units; half of it is projected to get pixels, as
        // DrawStrip does for its lines.
        const Vector3 side = view.Project(centres[i] + camRight * (ps.GetCurrentSize(p) * 0.5f));
        const float half = std::sqrt((side.x - c.x) * (side.x - c.x) + (side.y - c.y) * (side.y - c.y));
        const float rad = p.rotation * 3.14159265f / 180.f;
        // With half = 10 and no rotation, the first corner is 10 left of and 10 above the centre.
        // At 90 degrees cs is 0 and sn is 10, which moves it to the right and above: a clockwise
        // quarter turn.
        const float cs = std::cos(rad) * half, sn = std::sin(rad) * half;
        const Color color = Mul(ps.GetCurrentColor(p), look.color);
        const int b = static_cast<int>(vertices.size());
        // Corners turned by the particle's rotation (clockwise on screen, as y grows down).
        vertices.push_back({Vector2(c.x - cs + sn, c.y - sn - cs), color, Vector2(0, 0)});
        vertices.push_back({Vector2(c.x + cs + sn, c.y + sn - cs), color, Vector2(1, 0)});
        vertices.push_back({Vector2(c.x + cs - sn, c.y + sn + cs), color, Vector2(1, 1)});
        vertices.push_back({Vector2(c.x - cs - sn, c.y - sn + cs), color, Vector2(0, 1)});
        // The indices are offset by b, the number of vertices before this quad, since the quads
        // share one list. Their order there is the drawing order set by the sort.
        indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    Submit(vertices, &indices, texture);
}

}  // namespace engine::render::backend
