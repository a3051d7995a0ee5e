#pragma once
// Canvas: the root (or a nested override) of a UI tree. Sorting order and layer decide which
// canvas draws over which; the scale factor maps canvas units to screen pixels. A root canvas in a
// screen-space mode is fitted to the screen once per frame (and on ForceUpdateCanvases).
// CanvasScaler computes the scale factor from the screen size.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math/Vector2.h"
#include "engine/core/meta/Event.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
ENGINE_DECLARE_TYPE(RenderMode);

class Canvas : public scene::Cloneable<Canvas> {
    ENGINE_TYPE_FRIEND(Canvas);

public:
    RenderMode GetRenderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    // A nested canvas sorts on its own only with override sorting.
    bool OverrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value) { overrideSorting_ = value; }
    const std::string& SortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string_view name);
    int SortingLayerID() const { return sortingLayerId_; }
    // The camera of ScreenSpaceCamera and WorldSpace canvases (and of their event handling).
    render::Camera* WorldCamera() const { return worldCamera_.Get(); }
    void SetWorldCamera(render::Camera* camera) { worldCamera_ = Ref<render::Camera>(camera); }
    float PlaneDistance() const { return planeDistance_; }
    void SetPlaneDistance(float distance) { planeDistance_ = distance; }
    // Screen pixels per canvas unit (a root canvas's; a nested canvas reads its root's).
    float ScaleFactor() const;
    void SetScaleFactor(float factor);
    float ReferencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float ppu) { referencePixelsPerUnit_ = ppu; }

    // No canvas above it.
    bool IsRootCanvas() const;
    Canvas& RootCanvas();
    // The order it draws in: its own sorting order for a root or override canvas, else its root's.
    int EffectiveSortingOrder();
    RectTransform* GetRectTransform() const;

    // Fits root canvases to the screen (running the canvas scalers first), then raises WillRenderCanvases.
    static void ForceUpdateCanvases();
    // Raised before canvases draw: layout rebuilds hook in here.
    static Event<>& WillRenderCanvases();
    // Live canvases in the order they became live.
    static std::vector<Canvas*> AllCanvases();

    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(scene::Remapper& remapper) override;

private:
    void FitToScreen();
    void OnAfterLoad();

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    std::string sortingLayerName_ = "Default";
    int sortingLayerId_ = 0;
    Ref<render::Camera> worldCamera_;
    float planeDistance_ = 100.f;
    float scaleFactor_ = 1.f;
    float referencePixelsPerUnit_ = 100.f;
};
ENGINE_DECLARE_TYPE(Canvas);

class CanvasScaler : public scene::Cloneable<CanvasScaler> {
    ENGINE_TYPE_FRIEND(CanvasScaler);

public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode UiScaleMode() const { return scaleMode_; }
    void SetUiScaleMode(ScaleMode mode) { scaleMode_ = mode; }
    // The factor of ConstantPixelSize.
    float ScaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor) { scaleFactor_ = factor; }
    const Vector2& ReferenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(const Vector2& resolution) { referenceResolution_ = resolution; }
    ScreenMatchMode MatchMode() const { return matchMode_; }
    void SetMatchMode(ScreenMatchMode mode) { matchMode_ = mode; }
    // 0: match the width, 1: match the height, between: a log-space blend.
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match) { match_ = match; }

    // The factor for a screen of this size.
    float ComputeScaleFactor(float screenWidth, float screenHeight) const;
    // Sets the canvas's scale factor for the current screen.
    void Apply();

private:
    ScaleMode scaleMode_ = ScaleMode::ConstantPixelSize;
    float scaleFactor_ = 1.f;
    Vector2 referenceResolution_{800.f, 600.f};
    ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float match_ = 0.f;
};
ENGINE_DECLARE_TYPE(CanvasScaler);
ENGINE_DECLARE_TYPE(CanvasScaler::ScaleMode);
ENGINE_DECLARE_TYPE(CanvasScaler::ScreenMatchMode);

}  // namespace engine::ui
