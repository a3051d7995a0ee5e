/*
 * Builds sprites from a texture region and derives their world-space size from pixels per unit and
 * pivot.
 */
#include "engine/render/Sprite.h"

#include <algorithm>

#include "engine/render/Texture.h"

namespace engine::render {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture) {
    if (!texture) return nullptr;
    const engine::Rect full(0.f, 0.f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
    return Create(std::move(texture), full);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const engine::Rect& rect,
                                       const Vector2& pivot, float pixelsPerUnit) {
    if (!texture) return nullptr;
    std::shared_ptr<Sprite> sprite(new Sprite());
    const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
    // The far edges are clamped from x0 and y0 upwards, so the size is never negative. On a
    // 256-wide texture, -10 to 300 becomes 0 to 256, and 300 to 400 collapses to zero width at
    // 256.
    const float x0 = std::clamp(rect.XMin(), 0.f, w), y0 = std::clamp(rect.YMin(), 0.f, h);
    const float x1 = std::clamp(rect.XMax(), x0, w), y1 = std::clamp(rect.YMax(), y0, h);
    sprite->rect_ = engine::Rect::MinMaxRect(x0, y0, x1, y1);
    sprite->pivot_ = pivot;
    // Bounds divides by this value, so zero and negative input become 100.
    sprite->pixelsPerUnit_ = pixelsPerUnit > 0.f ? pixelsPerUnit : 100.f;
    sprite->name_ = texture->Name();
    sprite->texture_ = std::move(texture);
    return sprite;
}

engine::Bounds Sprite::Bounds() const {
    const Vector2 size = rect_.Size() / pixelsPerUnit_;
    // With size (1, 2) and pivot (0.5, 0) the centre is (0, 1): the box stands on the origin.
    const Vector2 centre = Vector2(0.5f - pivot_.x, 0.5f - pivot_.y) * size;
    return {Vector3(centre.x, centre.y, 0.f), Vector3(size.x, size.y, 0.f)};
}

}  // namespace engine::render
