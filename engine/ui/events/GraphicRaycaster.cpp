/*
 * Finds the graphics of one canvas under a screen point by walking its objects depth first.
 * Raycast starts a Walk at the canvas object; Visit tests an object's own graphics, then its
 * masks, then its children, handing down the rectangle and the canvas that applies to them. The
 * depth counter runs through the whole walk, so objects visited later rank higher in
 * RaycastComparer. Hits are appended unsorted.
 */
#include "engine/ui/events/GraphicRaycaster.h"

#include "engine/render/SortingLayer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {

ENGINE_REGISTER_TYPE(GraphicRaycaster) {
    r.Name("engine.ui.GraphicRaycaster").Base<scene::Component>();
}

namespace {

// A rect transform's rectangle from its parent's (GetRect without the walk up to the root).
Rect RectIn(const RectTransform& rt, const Rect& parent) {
    // A parent width of 200, anchors at 0.25 and 0.75 and a size delta of 20 give 200 * 0.5 + 20 =
    // 120. With a pivot of 0.5 the rectangle then starts at x = -60.
    const Vector2 size = Vector2::Scale(parent.Size(), rt.AnchorMax() - rt.AnchorMin()) + rt.SizeDelta();
    return {-rt.Pivot().x * size.x, -rt.Pivot().y * size.y, size.x, size.y};
}

struct Walk {
    const Vector2 point;
    const render::Camera* camera;
    std::vector<RaycastResult>& out;
    int depth = 0;
    std::vector<Graphic*> graphics;  // the object's graphics, used before its children are visited

    void Visit(scene::SceneObject& object, Canvas& canvas, const Rect& parentRect, bool isRoot) {
        if (!object.ActiveSelf()) return;
        Canvas* current = &canvas;
        auto* rt = dynamic_cast<RectTransform*>(&object.GetTransform());
        const Rect rect = rt ? (isRoot ? rt->GetRect() : RectIn(*rt, parentRect)) : Rect();
        const scene::Component* transform = &object.GetTransform();
        graphics.clear();
        for (scene::Component* c : object.Components()) {
            if (c == transform) continue;
            if (auto* g = dynamic_cast<Graphic*>(c)) {
                graphics.push_back(g);
                continue;
            }
            if (isRoot) continue;
            if (auto* nested = dynamic_cast<Canvas*>(c); nested && nested->IsActiveAndEnabled()) {
                // Leaves out the whole subtree, which the nested raycaster reports itself.
                // Graphics are only gathered in this loop and tested after it, since one listed
                // before the canvas component would otherwise be reported twice.
                if (auto* own = object.GetComponent<GraphicRaycaster>(); own && own->IsActiveAndEnabled()) return;
                current = nested;
            }
        }
        for (Graphic* g : graphics) {
            // Counted before the tests, so depth follows the place in the tree and not the number
            // of hits: if only the first and third graphic are hit, they get 1 and 3.
            ++depth;
            if (!rt || !g->IsActiveAndEnabled() || !g->RaycastTarget()) continue;
            const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, point, camera);
            if (!local || local->x < rect.XMin() || local->x > rect.XMax() || local->y < rect.YMin() ||
                local->y > rect.YMax())
                continue;
            if (!CanvasGroup::BlocksRaycasts(object)) continue;
            RaycastResult hit;
            hit.gameObject = Ref<scene::SceneObject>(&object);
            hit.isGraphic = true;
            hit.depth = depth;
            // A nested canvas that does not override sorting ranks with the layer and order of its
            // root canvas.
            Canvas& sorting = current->IsRootCanvas() || current->OverrideSorting() ? *current : current->RootCanvas();
            hit.sortingLayer = render::SortingLayer::GetLayerValueFromID(sorting.SortingLayerID());
            hit.sortingOrder = sorting.SortingOrder();
            hit.screenPosition = point;
            hit.worldPosition = rt->Position();
            if (camera) hit.distance = Vector3::Distance(camera->GetTransform().Position(), hit.worldPosition);
            out.push_back(std::move(hit));
        }
        // A point outside a mask's visible part hits nothing under it.
        for (const RectMask2D* m : object.GetComponents<RectMask2D>())
            if (m->IsActiveAndEnabled() && !m->IsRaycastLocationValid(point, camera)) return;
        // Both mask checks follow the object's own graphics, so a mask cuts off its descendants
        // but not the graphics beside it on the same object.
        for (const Mask* m : object.GetComponents<Mask>())
            if (m->MaskEnabled() && !m->IsRaycastLocationValid(point, camera)) return;
        for (size_t i = 0, n = object.ChildCount(); i < n; ++i) Visit(object.Child(i), *current, rect, false);
    }
};

}  // namespace

render::Camera* GraphicRaycaster::EventCamera() const {
    const Canvas* canvas = GetComponent<Canvas>();
    if (!canvas || canvas->GetRenderMode() == RenderMode::ScreenSpaceOverlay) return nullptr;
    // Without a camera this mode is handled like an overlay. The remaining case below falls back
    // to the main camera.
    if (canvas->GetRenderMode() == RenderMode::ScreenSpaceCamera && !canvas->WorldCamera()) return nullptr;
    return canvas->WorldCamera() ? canvas->WorldCamera() : render::Camera::Main();
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) {
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->IsActiveAndEnabled()) return;
    Walk walk{eventData.position, EventCamera(), resultAppendList, 0, {}};
    // Visit looks only at ActiveSelf, which is enough below an active parent; this covers the
    // ancestors above the canvas.
    if (!GetSceneObject().ActiveInHierarchy()) return;
    walk.Visit(GetSceneObject(), *canvas, Rect(), true);
}

}  // namespace engine::ui
