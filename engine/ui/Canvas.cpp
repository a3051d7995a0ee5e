/*
 * Keeps a list of enabled canvases and fits the root ones to the screen at the end of each frame.
 * OnEnable and OnDisable maintain the list; the frame hook calls ForceUpdateCanvases, which
 * applies the active scalers, fits the canvases and then raises willRender. The scale factor links
 * the two classes: CanvasScaler computes it from the screen size and stores it in the Canvas on
 * its own object, and FitToScreen divides the screen size by it. A scaler therefore has to run
 * before the fit that should use its result.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/base/FrameHooks.h"
#include "engine/core/math/Mathf.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayer.h"
#include "engine/scene/Remapper.h"
#include "engine/scene/SceneObject.h"

namespace engine::ui {

namespace {
// The run's live canvases; fits the roots to the screen once per frame before the sweep.
struct CanvasList {
    std::vector<Ref<Canvas>> live;
    Event<> willRender;
    HookId hook = 0;
    CanvasList() {
        hook = FrameHooks::Add(FramePhase::EndOfFrame, 1000, [] { Canvas::ForceUpdateCanvases(); });
    }
    ~CanvasList() { FrameHooks::Remove(hook); }
    // A copy would hold the same hook id, and its destructor would remove the hook the first list
    // still needs.
    CanvasList(const CanvasList&) = delete;
    CanvasList& operator=(const CanvasList&) = delete;
};
}  // namespace

void Canvas::SetSortingLayerName(std::string_view name) {
    sortingLayerId_ = render::SortingLayer::NameToID(name);
    sortingLayerName_ = render::SortingLayer::IDToName(sortingLayerId_);
}

float Canvas::ScaleFactor() const {
    if (IsRootCanvas()) return scaleFactor_;
    return const_cast<Canvas*>(this)->RootCanvas().scaleFactor_;
}

void Canvas::SetScaleFactor(float factor) {
    // Zero, negative and NaN factors become 1, because FitToScreen divides by this value.
    scaleFactor_ = factor > 0.f ? factor : 1.f;
}

bool Canvas::IsRootCanvas() const {
    const scene::SceneObject* parent = GetSceneObject().Parent();
    return !parent || !parent->GetComponentInParent<Canvas>(true);
}

Canvas& Canvas::RootCanvas() {
    Canvas* root = this;
    // Each canvas found replaces the one before, so the topmost wins, not the nearest.
    for (scene::SceneObject* o = GetSceneObject().Parent(); o; o = o->Parent())
        if (Canvas* c = o->GetComponent<Canvas>()) root = c;
    return *root;
}

int Canvas::EffectiveSortingOrder() {
    return IsRootCanvas() || overrideSorting_ ? sortingOrder_ : RootCanvas().sortingOrder_;
}

RectTransform* Canvas::GetRectTransform() const {
    return dynamic_cast<RectTransform*>(&GetTransform());
}

void Canvas::FitToScreen() {
    if (!IsRootCanvas()) return;
    RectTransform* rt = GetRectTransform();
    if (!rt) return;
    // A root canvas under a plain object of an instantiated template is reached by no parent rect:
    // this places it and, the first time, its whole tree.
    rt->Refresh();
    if (renderMode_ == RenderMode::WorldSpace) return;
    const float w = static_cast<float>(render::Screen::Width()), h = static_cast<float>(render::Screen::Height());
    const float s = scaleFactor_;
    // With both anchors on one point the size delta is the whole size: a 1920x1080 screen at
    // factor 2 gives 960x540 canvas units.
    rt->SetAnchorMin(Vector2::Zero());
    rt->SetAnchorMax(Vector2::Zero());
    rt->SetSizeDelta({w / s, h / s});
    if (renderMode_ == RenderMode::ScreenSpaceOverlay) {
        // Canvas units times the scale factor are screen pixels; the pivot sits at the screen's centre.
        if (rt->LocalScale() != Vector3(s, s, s)) rt->SetLocalScale({s, s, s});
        // The pivot's distance from the lower-left corner, which puts that corner at (0, 0): pivot
        // (0.5, 0.5) on 1920x1080 gives (960, 540).
        const Vector2 centre = Vector2::Scale({w, h}, rt->Pivot());
        if (rt->Position() != Vector3(centre.x, centre.y, 0.f)) rt->SetPosition({centre.x, centre.y, 0.f});
    }
}

void Canvas::ForceUpdateCanvases() {
    CanvasList* list = Systems::TryGet<CanvasList>();
    if (!list) return;
    // Loops over a copy, since enabling or disabling a canvas on the way edits live and would
    // invalidate the iterators.
    const std::vector<Ref<Canvas>> snapshot = list->live;
    for (const auto& ref : snapshot)
        if (Canvas* c = ref.Get())
            if (auto* scaler = c->GetComponent<CanvasScaler>(); scaler && scaler->IsActiveAndEnabled()) scaler->Apply();
    for (const auto& ref : snapshot)
        if (Canvas* c = ref.Get()) c->FitToScreen();
    list->willRender.Raise();
}

Event<>& Canvas::WillRenderCanvases() {
    return Systems::Get<CanvasList>().willRender;
}

std::vector<Canvas*> Canvas::AllCanvases() {
    std::vector<Canvas*> out;
    if (CanvasList* list = Systems::TryGet<CanvasList>())
        for (const auto& ref : list->live)
            if (Canvas* c = ref.Get()) out.push_back(c);
    return out;
}

void Canvas::OnEnable() {
    auto& list = Systems::Get<CanvasList>();
    std::erase_if(list.live, [](const Ref<Canvas>& r) { return !r; });
    list.live.emplace_back(this);
    // Applied before the fit, so the canvas has its scaled size at once and not only from the end
    // of the frame.
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->IsEnabled()) scaler->Apply();
    FitToScreen();
}

void Canvas::OnDisable() {
    if (CanvasList* list = Systems::TryGet<CanvasList>())
        std::erase_if(list->live, [this](const Ref<Canvas>& r) { return !r || r.Get() == this; });
}

void Canvas::RemapReferences(scene::Remapper& remapper) {
    remapper.Remap(worldCamera_);
}

float CanvasScaler::ComputeScaleFactor(float screenWidth, float screenHeight) const {
    if (scaleMode_ == ScaleMode::ConstantPixelSize) return scaleFactor_ > 0.f ? scaleFactor_ : 1.f;
    if (referenceResolution_.x <= 0.f || referenceResolution_.y <= 0.f || screenWidth <= 0.f || screenHeight <= 0.f)
        return 1.f;
    const float wr = screenWidth / referenceResolution_.x, hr = screenHeight / referenceResolution_.y;
    switch (matchMode_) {
        // The smaller ratio leaves the canvas at least as large as the reference on both axes;
        // Shrink's larger ratio leaves it at most as large.
        case ScreenMatchMode::Expand:
            return std::min(wr, hr);
        case ScreenMatchMode::Shrink:
            return std::max(wr, hr);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Blending logarithms makes doubling and halving cancel out: ratios 2 and 0.5 at match 0.5
    // give logs 1 and -1, blend 0, factor 1, where a plain average would give 1.25.
    const float blended = Mathf::Lerp(std::log2(wr), std::log2(hr), match_);
    return std::pow(2.f, blended);
}

void CanvasScaler::Apply() {
    if (Canvas* canvas = GetComponent<Canvas>())
        canvas->SetScaleFactor(ComputeScaleFactor(static_cast<float>(render::Screen::Width()),
                                                  static_cast<float>(render::Screen::Height())));
}

}  // namespace engine::ui
