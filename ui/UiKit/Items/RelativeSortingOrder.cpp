/*
 * Offsets one renderer or canvas from the sorting order of the screen or popup that holds it,
 * writing order and layer together.
 */
#include "ui/UiKit/Items/RelativeSortingOrder.h"

#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "ui/UiKit/Items/UiPopup.h"
#include "ui/UiKit/Items/UiScreen.h"

namespace Modules::UiKit {

void RelativeSortingOrder::Apply(const std::string& layerName, int rootOrder) {
    if (auto* renderer = GetComponent<engine::render::Renderer>()) {
        // With a root order of 200 and an `order` of 5 the renderer gets 205; a negative `order`
        // puts it below the root.
        renderer->SetSortingOrder(rootOrder + order);
        renderer->SetSortingLayerName(layerName);
    } else if (auto* canvas = GetComponent<engine::ui::Canvas>()) {
        canvas->SetSortingOrder(rootOrder + order);
        canvas->SetSortingLayerName(layerName);
    }
}

void RelativeSortingOrder::OnEnable() {
    if (!isDynamic) return;
    // A screen found above wins over a popup; with neither, the authored sorting stays.
    if (auto* screen = GetComponentInParent<UiScreen>(true))
        Apply(screen->SortingLayerName(), screen->SortingOrder());
    else if (auto* popup = GetComponentInParent<UiPopup>(true))
        Apply(popup->SortingLayerName(), popup->SortingOrder());
}

}  // namespace Modules::UiKit
