#pragma once
// The layout sizes of a rect transform's object along an axis: each comes from the live layout
// elements on it (the highest layout priority wins; ties take the largest value; negative values
// do not count). Labels, rich labels and images with a sprite prefer their measured text or
// sprite size at priority 0.
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, int axis);
    // At least the minimum.
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    static float GetMinWidth(const RectTransform& rect) { return GetMinSize(rect, 0); }
    static float GetPreferredWidth(const RectTransform& rect) { return GetPreferredSize(rect, 0); }
    static float GetMinHeight(const RectTransform& rect) { return GetMinSize(rect, 1); }
    static float GetPreferredHeight(const RectTransform& rect) { return GetPreferredSize(rect, 1); }
    // Whether layout groups skip this object (inactive, or a live ignorer says so).
    static bool IsIgnored(const RectTransform& rect);
};

}  // namespace engine::ui
