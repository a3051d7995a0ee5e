/*
 * Turns each UI shortcut into a getter and setter over one component, which ComponentTo makes into
 * a registered tween.
 */
#include "engine/tween/UiTweens.h"

#include "engine/tween/detail/ComponentTween.h"

namespace engine::tween {
namespace {

using detail::ComponentTo;

// Both lambdas keep the graphic's address, so they must not be called once it is gone.
auto GraphicColor(ui::Graphic& g) {
    return std::pair{[p = &g] { return p->GetColor(); }, [p = &g](Color c) { p->SetColor(c); }};
}

Tween AnchorAxis(ui::RectTransform& rect, int axis, float end, float duration) {
    return ComponentTo(
        rect, [r = &rect, axis] { return r->AnchoredPosition()[axis]; },
        [r = &rect, axis](float v) {
            // Reads the whole position again at every step and replaces one axis, so X and Y
            // tweens can run together: at (10, 20), writing 50 to axis 0 gives (50, 20).
            Vector2 p = r->AnchoredPosition();
            p[axis] = v;
            r->SetAnchoredPosition(p);
        },
        end, duration);
}

}  // namespace

Tween Fade(ui::CanvasGroup& group, float endAlpha, float duration) {
    return ComponentTo(
        group, [g = &group] { return g->Alpha(); }, [g = &group](float a) { g->SetAlpha(a); }, endAlpha, duration);
}

Tween Fade(ui::Graphic& graphic, float endAlpha, float duration) {
    auto [colorGet, colorSet] = GraphicColor(graphic);
    // AlphaOf copies the colour accessors into its own lambdas, so the tween does not depend on
    // these locals.
    auto [get, set] = detail::AlphaOf(colorGet, colorSet);
    return ComponentTo(graphic, get, set, endAlpha, duration);
}

Tween ColorTo(ui::Graphic& graphic, Color end, float duration) {
    auto [get, set] = GraphicColor(graphic);
    return ComponentTo(graphic, get, set, end, duration);
}

// Writes both axes each step, so beside a single-axis tween on the same rect the later write wins.
Tween AnchorMove(ui::RectTransform& rect, Vector2 end, float duration) {
    return ComponentTo(
        rect, [r = &rect] { return r->AnchoredPosition(); }, [r = &rect](Vector2 v) { r->SetAnchoredPosition(v); }, end,
        duration);
}

Tween AnchorMoveX(ui::RectTransform& rect, float endX, float duration) {
    return AnchorAxis(rect, 0, endX, duration);
}

Tween AnchorMoveY(ui::RectTransform& rect, float endY, float duration) {
    return AnchorAxis(rect, 1, endY, duration);
}

}  // namespace engine::tween
