#include "engine/ui/events/GraphicRaycaster.h"

#include "engine/render/SortingLayer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {

ENGINE_REGISTER_TYPE(GraphicRaycaster) {
    r.Name("engine.ui.GraphicRaycaster").Base<scene::Component>();
}

namespace {

struct Walk {
    const Vector2 point;
    const render::Camera* camera;
    std::vector<RaycastResult>& out;
    int depth = 0;

    void Visit(scene::SceneObject& object, Canvas& canvas, bool isRoot) {
        if (!object.ActiveInHierarchy()) return;
        Canvas* current = &canvas;
        if (!isRoot)
            if (Canvas* nested = object.GetComponent<Canvas>(); nested && nested->IsActiveAndEnabled()) {
                if (auto* own = object.GetComponent<GraphicRaycaster>(); own && own->IsActiveAndEnabled()) return;
                current = nested;
            }
        for (scene::Component* c : object.Components()) {
            auto* g = dynamic_cast<Graphic*>(c);
            if (!g) continue;
            ++depth;
            if (!g->IsActiveAndEnabled() || !g->RaycastTarget()) continue;
            const RectTransform* rt = g->GetRectTransform();
            if (!rt || !RectTransformUtility::RectangleContainsScreenPoint(*rt, point, camera)) continue;
            if (!CanvasGroup::BlocksRaycasts(object)) continue;
            RaycastResult hit;
            hit.gameObject = Ref<scene::SceneObject>(&object);
            hit.isGraphic = true;
            hit.depth = depth;
            Canvas& sorting = current->IsRootCanvas() || current->OverrideSorting() ? *current : current->RootCanvas();
            hit.sortingLayer = render::SortingLayer::GetLayerValueFromID(sorting.SortingLayerID());
            hit.sortingOrder = sorting.SortingOrder();
            hit.screenPosition = point;
            hit.worldPosition = rt->Position();
            if (camera) hit.distance = Vector3::Distance(camera->GetTransform().Position(), hit.worldPosition);
            out.push_back(std::move(hit));
        }
        for (scene::SceneObject* child : object.Children()) Visit(*child, *current, false);
    }
};

}  // namespace

render::Camera* GraphicRaycaster::EventCamera() const {
    const Canvas* canvas = GetComponent<Canvas>();
    if (!canvas || canvas->GetRenderMode() == RenderMode::ScreenSpaceOverlay) return nullptr;
    if (canvas->GetRenderMode() == RenderMode::ScreenSpaceCamera && !canvas->WorldCamera()) return nullptr;
    return canvas->WorldCamera() ? canvas->WorldCamera() : render::Camera::Main();
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) {
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->IsActiveAndEnabled()) return;
    Walk walk{eventData.position, EventCamera(), resultAppendList};
    walk.Visit(GetSceneObject(), *canvas, true);
}

}  // namespace engine::ui
