#pragma once
// A sprite: a rectangle of a texture in pixels, a pivot (normalised within the rectangle) and
// how many pixels make one world unit.
#include <memory>
#include <string>

#include "engine/core/math/Bounds.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/meta/TypeRegistry.h"

namespace engine::render {

class Texture2D;

class Sprite {
public:
    // The whole texture with the pivot at the centre, 100 pixels per unit. Null texture: null sprite.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture);
    // `rect` in texture pixels (clamped into the texture), `pivot` normalised. Null texture: null sprite.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                          const Vector2& pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.f);

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::shared_ptr<Texture2D>& GetTexture() const { return texture_; }
    // In texture pixels.
    const engine::Rect& Rect() const { return rect_; }
    // Normalised within the rectangle (0.5, 0.5 is the centre).
    const Vector2& NormalizedPivot() const { return pivot_; }
    // In pixels from the rectangle's bottom-left corner.
    Vector2 Pivot() const { return {pivot_.x * rect_.width, pivot_.y * rect_.height}; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    // The sprite's extent in its own space (world units, pivot at the origin).
    engine::Bounds Bounds() const;

private:
    Sprite() = default;
    std::string name_;
    std::shared_ptr<Texture2D> texture_;
    engine::Rect rect_;
    Vector2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100.f;
};

// Registered so content loads sprites by type (ImageAssets.cpp, which also adds the ".png" loaders).
ENGINE_DECLARE_TYPE(Sprite);

}  // namespace engine::render
