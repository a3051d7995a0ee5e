/*
 * Common base of the layout groups: it keeps the list of children to lay out, the measured totals
 * per axis and the arithmetic for alignment and padding. A late-update check notices changes among
 * the children and marks a rebuild. Derived groups fill the totals through SetLayoutInputForAxis
 * and place children through SetChildAlongAxis.
 */
#include "engine/ui/layout/LayoutGroup.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/layout/LayoutUtility.h"

namespace engine::ui {

ENGINE_REGISTER_TYPE(RectOffset) {
    r.Name("engine.ui.RectOffset");
    r.Field("left", &RectOffset::left).Field("right", &RectOffset::right);
    r.Field("top", &RectOffset::top).Field("bottom", &RectOffset::bottom);
}

ENGINE_REGISTER_TYPE(LayoutGroup) {
    r.Name("engine.ui.LayoutGroup").Base<scene::Component>();
    r.Field("padding", &LayoutGroup::padding_).Field("childAlignment", &LayoutGroup::childAlignment_);
}

void LayoutGroup::SetDirty() {
    if (auto* rt = dynamic_cast<RectTransform*>(&GetTransform())) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void LayoutGroup::OnLateUpdate() {
    // Children added, removed, reordered or switched on or off since the last look.
    const auto children = GetSceneObject().Children();
    bool changed = children.size() != childrenSeen_.size();
    // Compares position by position, so swapping two children counts as a change; the loop stops
    // at the first difference.
    for (size_t i = 0; !changed && i < children.size(); ++i)
        changed = childrenSeen_[i].first != children[i]->GetInstanceID() ||
                  childrenSeen_[i].second != children[i]->ActiveSelf();
    if (!changed) return;
    // The record is replaced along with the mark, so one change marks only one rebuild.
    childrenSeen_.clear();
    for (scene::SceneObject* c : children) childrenSeen_.emplace_back(c->GetInstanceID(), c->ActiveSelf());
    SetDirty();
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    // Rebuilt from scratch in child order, leaving out children without a RectTransform and those
    // that are ignored. Derived groups must call this before they read the list.
    rectChildren_.clear();
    for (scene::SceneObject* child : GetSceneObject().Children())
        if (auto* rt = dynamic_cast<RectTransform*>(&child->GetTransform()); rt && !LayoutUtility::IsIgnored(*rt))
            rectChildren_.push_back(rt);
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    // Reads the alignment as a 3 by 3 table, row by row: value 5 has remainder 2 and quotient 1,
    // so 1.0 across (right) and 0.5 down (middle).
    const int a = static_cast<int>(childAlignment_);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float requiredSpace =
        requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding_.Horizontal() : padding_.Vertical());
    const float available = GetRectTransform().GetRect().Size()[axis];
    // With 300 available, padding of 10 on each side and 200 required, the surplus is 80, so
    // centred content starts at 10 + 40 = 50. If the content is too large the surplus is negative,
    // and centred content overflows on both sides.
    const float surplus = available - requiredSpace;
    return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    SetChildAlongAxis(child, axis, pos, child.SizeDelta()[axis]);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    // Positions are insets from the left or top edge, so on the vertical axis larger values lie
    // further down.
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? Edge::Left : Edge::Top, pos, size);
}

}  // namespace engine::ui
