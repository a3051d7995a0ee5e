#pragma once
// Draws a sprite in the world, tinted by a colour, ordered by sorting layer and order.
#include <memory>
#include <string_view>

#include "engine/core/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine::render {

class SpriteRenderer : public scene::Cloneable<SpriteRenderer, Renderer> {
    ENGINE_TYPE_FRIEND(SpriteRenderer);

public:
    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    bool FlipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    bool FlipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }

    engine::Bounds LocalBounds() const override { return sprite_ ? sprite_->Bounds() : engine::Bounds(); }
    // "color.r" (g, b, a) tints the sprite; material values as every renderer.
    bool SetAnimatedProperty(std::string_view property, float value) override;

private:
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::White();
    bool flipX_ = false;
    bool flipY_ = false;
};
ENGINE_DECLARE_TYPE(SpriteRenderer);

}  // namespace engine::render
