#pragma once
// Tweens of the UI data types: canvas-group alpha, a graphic's colour and alpha (images, raw
// images, labels and rich labels are all graphics), and a rect transform's anchored position.
// Each is bound to its component (it dies silently with it) and targets it, so Kill(&image) or
// Kill(&rectTransform) stops them.
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::tween {

// The group's own alpha (clamped to [0, 1] by the group, so overshooting eases flatten).
Tween Fade(ui::CanvasGroup& group, float endAlpha, float duration);
Tween Fade(ui::Graphic& graphic, float endAlpha, float duration);
Tween ColorTo(ui::Graphic& graphic, Color end, float duration);

// The anchored position, or one of its axes.
Tween AnchorMove(ui::RectTransform& rect, Vector2 end, float duration);
Tween AnchorMoveX(ui::RectTransform& rect, float endX, float duration);
Tween AnchorMoveY(ui::RectTransform& rect, float endY, float duration);

}  // namespace engine::tween
