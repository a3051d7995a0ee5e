/*
 * Measures and places children in a line, with one shared implementation for rows and columns.
 * CalcAlongAxis sums the children's sizes into totals for an axis, and SetChildrenAlongAxis later
 * compares those totals with the real size to share out the room, so measuring must come before
 * placing on each axis. Each method has two branches: along the line sizes add up, across it each
 * child is handled by itself.
 */
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/core/math/Mathf.h"
#include "engine/ui/layout/LayoutUtility.h"

namespace engine::ui {

ENGINE_REGISTER_TYPE(HorizontalOrVerticalLayoutGroup) {
    r.Name("engine.ui.HorizontalOrVerticalLayoutGroup").Base<LayoutGroup>();
    r.Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing_);
    r.Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth_);
    r.Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight_);
    r.Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth_);
    r.Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight_);
}

ENGINE_REGISTER_TYPE(HorizontalLayoutGroup) {
    r.Name("engine.ui.HorizontalLayoutGroup").Base<HorizontalOrVerticalLayoutGroup>();
}

ENGINE_REGISTER_TYPE(VerticalLayoutGroup) {
    r.Name("engine.ui.VerticalLayoutGroup").Base<HorizontalOrVerticalLayoutGroup>();
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    // The base call collects the children; CalcAlongAxis would otherwise measure the previous
    // list.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    // As in the horizontal group, the child list has to be refilled before measuring.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    // A child whose size is not controlled reports its present size as both minimum and preferred,
    // so the room available never changes its share.
    if (!controlSize) {
        min = child.SizeDelta()[axis];
        preferred = min;
        flexible = 0.f;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Applies to uncontrolled children too: their cell can grow although they keep their own size.
    if (forceExpand) flexible = std::max(flexible, 1.f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = static_cast<float>(axis == 0 ? padding_.Horizontal() : padding_.Vertical());
    const bool controlSize = axis == 0 ? childControlWidth_ : childControlHeight_;
    const bool forceExpand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0.f;
    // True when the axis runs across the line: the width of a vertical group (true ^ false) or the
    // height of a horizontal one (false ^ true).
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    const auto& children = RectChildren();
    for (const RectTransform* child : children) {
        float min = 0.f, preferred = 0.f, flexible = 0.f;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (alongOtherAxis) {
            // Across the line the largest child decides, with padding added to each candidate
            // because the totals already start at the padding.
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    // The loop added a spacing after each child, so the last one is taken back: children of 50 and
    // 30 with spacing 10 give 60 + 40 - 10 = 90. Without children there is none to remove and the
    // total stays at the padding.
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    // A child may prefer less than its minimum; raising the total keeps the range used for
    // interpolation in SetChildrenAlongAxis from being negative.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const float size = GetRectTransform().GetRect().Size()[axis];
    const bool controlSize = axis == 0 ? childControlWidth_ : childControlHeight_;
    const bool forceExpand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
    const float alignmentOnAxis = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    const float padding = static_cast<float>(axis == 0 ? padding_.Horizontal() : padding_.Vertical());
    const auto children = RectChildren();
    if (alongOtherAxis) {
        const float innerSize = size - padding;
        for (RectTransform* child : children) {
            float min = 0.f, preferred = 0.f, flexible = 0.f;
            GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
            // With 200 inside the padding, a minimum of 50 and a preferred size of 120, a child
            // gets 120, or the full 200 if it is flexible. With only 30 inside, it still gets its
            // minimum of 50 and overflows.
            const float requiredSpace = Mathf::Clamp(innerSize, min, flexible > 0.f ? size : preferred);
            const float startOffset = GetStartOffset(axis, requiredSpace);
            if (controlSize) {
                SetChildAlongAxis(*child, axis, startOffset, requiredSpace);
            } else {
                // The child keeps its size and is shifted within its cell by the alignment: 80 in
                // a cell of 120, centred, moves by 20.
                const float offsetInCell = (requiredSpace - child->SizeDelta()[axis]) * alignmentOnAxis;
                SetChildAlongAxis(*child, axis, startOffset + offsetInCell);
            }
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? padding_.left : padding_.top);
    float itemFlexibleMultiplier = 0.f;
    const float surplusSpace = size - GetTotalPreferredSize(axis);
    if (surplusSpace > 0.f) {
        // With nothing flexible to take the surplus, the children move as one block by the
        // alignment. Padding is subtracted because GetStartOffset adds it again. Otherwise the
        // surplus is divided per unit of flexible size: 60 left over for a total of 3 gives 20 per
        // unit.
        if (GetTotalFlexibleSize(axis) == 0.f)
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - padding);
        else if (GetTotalFlexibleSize(axis) > 0.f)
            itemFlexibleMultiplier = surplusSpace / GetTotalFlexibleSize(axis);
    }
    float minMaxLerp = 0.f;
    // How far the children grow from minimum to preferred: a size of 150 between totals of 100 and
    // 200 gives 0.5. Equal totals are skipped to avoid dividing by zero; below the minimum the
    // result is 0 and the children run past the edge.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp =
            Mathf::Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    for (RectTransform* child : children) {
        float min = 0.f, preferred = 0.f, flexible = 0.f;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        float childSize = Mathf::Lerp(min, preferred, minMaxLerp);
        childSize += flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            const float offsetInCell = (childSize - child->SizeDelta()[axis]) * alignmentOnAxis;
            SetChildAlongAxis(*child, axis, pos + offsetInCell);
        }
        // Advances by the cell's size, not the child's own, so an uncontrolled child still takes
        // up its whole cell.
        pos += childSize + spacing_;
    }
}

}  // namespace engine::ui
