#pragma once
// Image and RawImage: a sprite, respectively a whole texture, drawn in a rectangle and tinted.
#include <memory>

#include "engine/core/math/Rect.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class Image : public scene::Cloneable<Image, Graphic> {
    ENGINE_TYPE_FRIEND(Image);

public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    const std::shared_ptr<render::Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<render::Sprite> sprite);
    Type GetType() const { return type_; }
    void SetType(Type type) {
        type_ = type;
        SetVerticesDirty();
    }
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) {
        fillMethod_ = method;
        SetVerticesDirty();
    }
    int FillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) {
        fillOrigin_ = origin;
        SetVerticesDirty();
    }
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise) {
        fillClockwise_ = clockwise;
        SetVerticesDirty();
    }
    // The drawn share of a Filled image, clamped to [0, 1].
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve) {
        preserveAspect_ = preserve;
        SetVerticesDirty();
    }
    // Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();

private:
    void OnAfterLoad() { SetFillAmount(fillAmount_); }

    std::shared_ptr<render::Sprite> sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float fillAmount_ = 1.f;
    bool preserveAspect_ = false;
};
ENGINE_DECLARE_TYPE(Image);
ENGINE_DECLARE_TYPE(Image::Type);
ENGINE_DECLARE_TYPE(Image::FillMethod);

class RawImage : public scene::Cloneable<RawImage, Graphic> {
    ENGINE_TYPE_FRIEND(RawImage);

public:
    const std::shared_ptr<render::Texture>& GetTexture() const { return texture_; }
    void SetTexture(std::shared_ptr<render::Texture> texture) {
        texture_ = std::move(texture);
        SetMaterialDirty();
    }
    // The part of the texture drawn, normalised.
    const Rect& UvRect() const { return uvRect_; }
    void SetUvRect(const Rect& rect) {
        uvRect_ = rect;
        SetVerticesDirty();
    }
    // Sizes the rectangle to the texture's pixels times the uv rectangle.
    void SetNativeSize();

private:
    std::shared_ptr<render::Texture> texture_;
    Rect uvRect_{0.f, 0.f, 1.f, 1.f};
};
ENGINE_DECLARE_TYPE(RawImage);

}  // namespace engine::ui
