/*
 * Converts the safe area from pixels to anchor fractions on the object's own RectTransform.
 * OnEnable looks up that transform and then refreshes; before that, or on an object with another
 * kind of transform, ApplySafeArea returns without effect.
 */
#include "ui/UiKit/Helpers/SafeArea.h"

#include "engine/core/base/Log.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

namespace Modules::UiKit {

ENGINE_REGISTER_TYPE(SafeArea) {
    r.Name("Modules.UiKit.SafeArea").Base<engine::scene::Component>();
}

void SafeArea::OnEnable() {
    safeAreaRect = dynamic_cast<engine::ui::RectTransform*>(&GetTransform());
    Refresh();
}

void SafeArea::Refresh() {
    ApplySafeArea(engine::render::Screen::SafeArea());
}

void SafeArea::ApplySafeArea(const engine::Rect& rect) {
    auto* target = safeAreaRect.Get();
    if (!target) return;
    engine::ui::Canvas::ForceUpdateCanvases();
    const float width = static_cast<float>(engine::render::Screen::Width());
    const float height = static_cast<float>(engine::render::Screen::Height());
    if (width <= 0.f || height <= 0.f) {
        engine::Log::Warning("SafeArea: the screen has no size; the anchors are left as they are.");
        return;
    }
    // On a 1000 by 2000 screen, a rectangle at (0, 100) sized 1000 by 1800 gives the anchors (0,
    // 0.05) and (1, 0.95).
    target->SetAnchorMin({rect.x / width, rect.y / height});
    target->SetAnchorMax({(rect.x + rect.width) / width, (rect.y + rect.height) / height});
}

}  // namespace Modules::UiKit
