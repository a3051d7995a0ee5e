#pragma once
// Horizontal and vertical layout groups: children in a row (or column) with spacing between them.
// With child control on an axis a child gets its layout size there (its minimum, growing towards
// its preferred size as room allows, plus a share of the rest by flexible size); without it the
// child keeps its size and is only placed. Force-expand counts every child as flexible (at least
// 1). Across the row the child fills the room up to its preferred size (flexible: all of it).
#include "engine/ui/layout/LayoutGroup.h"

namespace engine::ui {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing) { Change(spacing_, spacing); }
    bool ChildForceExpandWidth() const { return childForceExpandWidth_; }
    void SetChildForceExpandWidth(bool v) { Change(childForceExpandWidth_, v); }
    bool ChildForceExpandHeight() const { return childForceExpandHeight_; }
    void SetChildForceExpandHeight(bool v) { Change(childForceExpandHeight_, v); }
    bool ChildControlWidth() const { return childControlWidth_; }
    void SetChildControlWidth(bool v) { Change(childControlWidth_, v); }
    bool ChildControlHeight() const { return childControlHeight_; }
    void SetChildControlHeight(bool v) { Change(childControlHeight_, v); }

protected:
    ENGINE_TYPE_FRIEND(HorizontalOrVerticalLayoutGroup);
    HorizontalOrVerticalLayoutGroup() = default;
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

    float spacing_ = 0.f;
    bool childForceExpandWidth_ = true;
    bool childForceExpandHeight_ = true;
    bool childControlWidth_ = true;
    bool childControlHeight_ = true;

private:
    void GetChildSizes(const RectTransform& child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;
};

class HorizontalLayoutGroup : public scene::Cloneable<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public scene::Cloneable<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

ENGINE_DECLARE_TYPE(HorizontalOrVerticalLayoutGroup);
ENGINE_DECLARE_TYPE(HorizontalLayoutGroup);
ENGINE_DECLARE_TYPE(VerticalLayoutGroup);

}  // namespace engine::ui
