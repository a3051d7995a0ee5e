// The UI pass: graphics of a canvas (images with their fills, raw images, labels) as quads in pixels.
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

// Draws one canvas by clearing the clip, walking the tree under its scene object and clearing the
// clip again, so that no clip carries over from earlier drawing or on to what follows. DrawGraphic
// turns one graphic into coloured vertices in pixels: PixelCorners places its rectangle,
// FilledShape cuts a partly filled image into triangles in a unit square, and DrawLabel takes over
// for text. The results go to Submit. With a null view the canvas coordinates are taken as screen
// pixels with y up; otherwise the camera's view projects them. A missing texture or font shows as
// magenta.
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
    // The ray leaves the square at the nearest side it heads for, so t shrinks to the smallest of
    // the distances along x and y. From (0.5, 0.5) at 0 degrees, dx is 1, t is 0.5 and the point
    // is (1, 0.5).
    const float a = degrees * 3.14159265f / 180.f;
    const float dx = std::cos(a), dy = std::sin(a);
    float t = 1e9f;
    // The small threshold does more than avoid a division by zero. At 180 degrees the sine comes
    // out as a tiny non-zero number; from a centre on the bottom edge it would give t = 0 and
    // collapse the point onto the centre.
    if (dx > 1e-6f) t = std::min(t, (1.f - c.x) / dx);
    if (dx < -1e-6f) t = std::min(t, -c.x / dx);
    if (dy > 1e-6f) t = std::min(t, (1.f - c.y) / dy);
    if (dy < -1e-6f) t = std::min(t, -c.y / dy);
    return Vector2(c.x + dx * t, c.y + dy * t);
}

// The filled part of an image as a triangle list in unit coordinates (0..1 across the rect, y up).
std::vector<Vector2> FilledShape(const ui::Image& image) {
    // An amount of zero or less gives an empty list, and an amount of 1 with a straight fill gives
    // the whole square in the point order that DrawGraphic recognises as a plain quad.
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
            // Origin 1 fills from the far side: an amount of 0.25 covers x from 0.75 to 1, while
            // any other origin covers 0 to 0.25. The vertical fill does the same along y.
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
    // The origin indexes the four-entry tables below, so it must stay within 0 to 3.
    const int o = std::clamp(origin, 0, 3);
    if (image.GetFillMethod() == ui::Image::FillMethod::Radial360) {
        static const float starts[] = {-90.f, 180.f, 90.f, 0.f};
        start = starts[o];
    } else if (image.GetFillMethod() == ui::Image::FillMethod::Radial180) {
        // The pivot is the middle of an edge, and the start angle is the one from which a
        // clockwise half turn stays inside the square. Origin 0 pivots at the bottom middle and
        // goes from 180 degrees (left) over the top to 0 (right).
        static const Vector2 centres[] = {{0.5f, 0.f}, {0.f, 0.5f}, {0.5f, 1.f}, {1.f, 0.5f}};
        static const float starts[] = {180.f, 90.f, 0.f, -90.f};
        centre = centres[o];
        start = starts[o];
        sweep = 180.f;
    } else {
        // The pivot is a corner, with the quarter turn running between the two sides that meet
        // there: origin 0 pivots at the bottom left and goes from 90 degrees down to 0. Centres
        // and starts must be changed together.
        static const Vector2 centres[] = {{0.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}, {1.f, 0.f}};
        static const float starts[] = {90.f, 0.f, -90.f, 180.f};
        centre = centres[o];
        start = starts[o];
        sweep = 90.f;
    }
    // Angles grow counter-clockwise with y up, so clockwise subtracts. For a quarter turn from 90
    // degrees filled to 0.25, clockwise covers 90 to 67.5, and counter-clockwise covers 0 to 22.5.
    // Both reach the same full shape at 1.
    float from = start, to = start - sweep * amount;
    if (!image.FillClockwise()) {
        from = start - sweep;
        to = from + sweep * amount;
    }
    // A step spans at most 5 degrees: a half-filled full circle sweeps 180 degrees and takes 36
    // triangles.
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

// Colours are multiplied together first, since a graphic faded to nothing can be dropped before
// its text is laid out or its texture uploaded. The group's alpha scales only the alpha; the
// material's colour is applied after that test.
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
        // Corners run bottom left, top left, top right, bottom right. The point is blended along
        // the bottom and top edges by u.x, then between them by u.y, so a rotated or projected
        // rectangle works as well; (0.5, 0.5) gives the middle of the two edge midpoints.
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
        // An image with no sprite is not an error: it has no texture and draws as a plain area in
        // the tint. A sprite that has lost its texture is reported and drawn as a placeholder.
        if (const auto& sprite = image->GetSprite()) {
            tex = sprite->GetTexture();
            if (!tex) {
                Missing("the texture of sprite \"" + sprite->Name() + "\"");
                placeholder = true;
            } else {
                // Texels become fractions of the texture: a sprite 64 wide at x = 128 in a texture
                // 256 wide gets x = 0.5 and width 0.25.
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
    DeviceTexture* texture = tex ? TextureOf(tex) : nullptr;
    if (tex && !texture) {
        Missing("texture \"" + tex->Name() + "\"");
        placeholder = true;
    }
    std::vector<Vertex> vertices;
    auto vertex = [&](const Vector2& u) {
        // Shapes and uvRect have v up while the device samples v down, hence the 1 minus. With
        // uvRect.y = 0.25 and height 0.5, the bottom edge samples v = 0.75 and the top edge 0.25.
        return Vertex{at(u), placeholder ? kMagenta : tint,
                      Vector2(uvRect.x + u.x * uvRect.width, 1.f - (uvRect.y + u.y * uvRect.height))};
    };
    // The first and third points tell a full square from a partial fill, which also can have six
    // points. The square is then sent as four shared corners with indices.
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

// Keeps the corner order that DrawGraphic and DrawLabel index by number. Without a view only y is
// flipped: at a height of 1080, y = 1000 becomes 80.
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

// Places the laid-out lines, which are in canvas units from the rect's top left, through two pixel
// vectors taken from the corners. Each non-empty run becomes one textured quad, its image kept in
// texts_ for later frames.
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
    // Both sizes are divided by just below.
    if (rect.width <= 0.f || rect.height <= 0.f) return;
    // Canvas units to pixels along the rect's top edge and down its side.
    const Vector2 origin = corners[1];
    // A rect 200 units wide that spans 400 pixels gives ax = (2, 0) and a scale of 2. The scale
    // comes from the width alone and sets the font size for both directions.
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
            // Glyphs are rasterised at their size on screen, so that the quad need not stretch
            // them.
            const float pixelSize = run.size * scale;
            auto face = ui::FontLibrary::Get(file, pixelSize, b, it, layout.script);
            if (!face) {
                Missing("font \"" + file + "\"");
                MagentaQuad(corners);
                return;
            }
            // The size is keyed in quarter pixels: 18.25 and 18.3 both give 73 and share an image.
            // Colour is left out of the key because the text is rendered white and tinted through
            // the vertices.
            const TextKey key{file, run.text, static_cast<int>(std::lround(face->Size() * 4.f)), b, it};
            // This is a reference into the cache, and looking up a new key inserts a null entry. A
            // failed render must erase that entry, after which the reference must not be used.
            DeviceTexture*& texture = texts_[key];
            if (!texture) {
                SDL_Surface* s = TTF_RenderUTF8_Blended(static_cast<TTF_Font*>(face->NativeHandle()), run.text.c_str(),
                                                        SDL_Color{255, 255, 255, 255});
                if (s) {
                    texture = device_->CreateTextureFromSurface(s);
                    // The atlas reads its pixels from the surface, so the surface is freed after
                    // this.
                    if (texture && atlas_) PutInAtlas(texture, s);
                    SDL_FreeSurface(s);
                }
                if (!texture) {
                    texts_.erase(key);
                    continue;
                }
                device_->SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            }
            int tw = 0, th = 0;
            device_->TextureSize(texture, tw, th);
            // The glyph image's top sits one font ascent above the line's baseline.
            const float left = line.x + run.x;
            // For a line at y = 10 with ascent 16 and a face ascent of 30 pixels at scale 2, the
            // top is 10 + 16 - 15 = 11 units. Runs of different sizes thus share one baseline.
            const float top = line.y + line.ascent - face->Ascent() / scale;
            const Vector2 p0 = origin + ax * left + ay * top;
            // The image's pixel size is divided by the scale to get canvas units, which ax and ay
            // turn back into pixels along the rect's own directions.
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

}  // namespace engine::render::backend
