#pragma once
// Graphic: the base of everything a canvas draws (images, raw images, labels): colour, whether
// it takes pointer hits, an optional material, and dirty flags the UI toolkit's rebuild reads.
// Clips animate its colour by channel: "color.r", "color.g", "color.b", "color.a".
#include <memory>
#include <string_view>
#include <utility>

#include "engine/anim/IAnimatedProperties.h"
#include "engine/core/math/Color.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class Canvas;

class Graphic : public scene::Component, public anim::IAnimatedProperties {
    ENGINE_TYPE_FRIEND(Graphic);

public:
    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color);
    float Alpha() const { return color_.a; }
    void SetAlpha(float alpha);
    // Whether pointer hits on it count (a fade image blocks touches with it on).
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }
    // Null: the default UI material.
    const std::shared_ptr<render::Material>& GetMaterial() const { return material_; }
    void SetMaterial(std::shared_ptr<render::Material> material);

    RectTransform* GetRectTransform() const { return dynamic_cast<RectTransform*>(&GetTransform()); }
    // The nearest canvas at or above it.
    Canvas* GetCanvas() const;
    // Its colour's alpha times the alpha of the canvas groups above it.
    float EffectiveAlpha() const;

    // Marks what the next rebuild must redo.
    void SetVerticesDirty() { verticesDirty_ = true; }
    void SetMaterialDirty() { materialDirty_ = true; }
    void SetLayoutDirty() { layoutDirty_ = true; }
    void SetAllDirty() {
        SetVerticesDirty();
        SetMaterialDirty();
        SetLayoutDirty();
    }
    bool IsVerticesDirty() const { return verticesDirty_; }
    bool IsLayoutDirty() const { return layoutDirty_; }
    bool IsMaterialDirty() const { return materialDirty_; }
    void ClearDirty() { verticesDirty_ = materialDirty_ = layoutDirty_ = false; }

    void OnRectTransformDimensionsChange() override { SetVerticesDirty(); }
    bool SetAnimatedProperty(std::string_view property, float value) override;

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;
    // Sets a field of a derived graphic; true when the value changed.
    template <class T>
    static bool Assign(T& field, T value) {
        if (field == value) return false;
        field = std::move(value);
        return true;
    }

private:
    Color color_ = Color::White();
    bool raycastTarget_ = true;
    std::shared_ptr<render::Material> material_;
    bool verticesDirty_ = true;
    bool materialDirty_ = true;
    bool layoutDirty_ = true;
};
ENGINE_DECLARE_TYPE(Graphic);

}  // namespace engine::ui
