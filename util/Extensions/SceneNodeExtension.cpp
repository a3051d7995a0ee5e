#include "util/Extensions/SceneNodeExtension.h"

#include "engine/render/Renderer.h"
#include "engine/render/SortingLayer.h"
#include "engine/ui/Canvas.h"

void SceneNodeExtension::SetLayerRecursively(SceneObject& object, int layer) {
    object.SetLayer(layer);
    for (SceneObject* child : object.Children()) SetLayerRecursively(*child, layer);
}

void SceneNodeExtension::SetSortingLayerRecursively(SceneObject& object, int sortingLayerId, std::optional<int> order) {
    object.VisitPreOrder(true, [&](const SceneObject& o) {
        for (engine::render::Renderer* renderer : o.GetComponents<engine::render::Renderer>()) {
            renderer->SetSortingLayerID(sortingLayerId);
            if (order) renderer->SetSortingOrder(*order);
        }
        for (engine::ui::Canvas* canvas : o.GetComponents<engine::ui::Canvas>()) {
            canvas->SetSortingLayerName(engine::render::SortingLayer::IDToName(sortingLayerId));
            if (order) canvas->SetSortingOrder(*order);
        }
        return false;
    });
}
