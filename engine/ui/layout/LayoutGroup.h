#pragma once
// LayoutGroup: the base of the groups that place their children (active rect transforms not
// ignoring layout, in sibling order) inside their own rectangle less the padding, aligned by the
// child alignment. It reports the sizes its children need as its own layout sizes. It marks
// itself for rebuild when enabled, disabled, resized, changed, or when its children change.
#include <vector>

#include "engine/core/math/Vector2.h"
#include "engine/core/meta/TypeRegistry.h"
#include "engine/render/TextAnchor.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/LayoutInterfaces.h"

namespace engine::ui {

struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int Horizontal() const { return left + right; }
    int Vertical() const { return top + bottom; }
    friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

class LayoutGroup : public scene::Component, public ILayoutElement, public ILayoutGroup {
public:
    const RectOffset& Padding() const { return padding_; }
    void SetPadding(const RectOffset& padding) { Change(padding_, padding); }
    render::TextAnchor ChildAlignment() const { return childAlignment_; }
    void SetChildAlignment(render::TextAnchor alignment) { Change(childAlignment_, alignment); }

    void CalculateLayoutInputHorizontal() override;
    float MinWidth() const override { return totalMin_.x; }
    float PreferredWidth() const override { return totalPreferred_.x; }
    float FlexibleWidth() const override { return totalFlexible_.x; }
    float MinHeight() const override { return totalMin_.y; }
    float PreferredHeight() const override { return totalPreferred_.y; }
    float FlexibleHeight() const override { return totalFlexible_.y; }
    int LayoutPriority() const override { return 0; }

    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
    void OnRectTransformDimensionsChange() override { SetDirty(); }
    void OnLateUpdate() override;

    void SetDirty();

protected:
    ENGINE_TYPE_FRIEND(LayoutGroup);
    LayoutGroup() = default;
    // Kept: the grid and linear layout groups copy their own members whole and come through here for this part.
    LayoutGroup(const LayoutGroup& other)
        : Component(other), padding_(other.padding_), childAlignment_(other.childAlignment_) {}

    template <class T>
    void Change(T& field, T value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }
    RectTransform& GetRectTransform() const { return dynamic_cast<RectTransform&>(GetTransform()); }
    const std::vector<RectTransform*>& RectChildren() const { return rectChildren_; }
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
    float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
    float GetAlignmentOnAxis(int axis) const;
    // Where content of this size starts along the axis, after the padding, by the alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Places a child's edge `pos` from the parent's left (axis 0) or top (axis 1) edge.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);

    RectOffset padding_;
    render::TextAnchor childAlignment_ = render::TextAnchor::UpperLeft;

private:
    std::vector<RectTransform*> rectChildren_;  // valid during a rebuild
    Vector2 totalMin_, totalPreferred_, totalFlexible_;
    std::vector<std::pair<int, bool>> childrenSeen_;  // instance ids and active flags, for changes
};

ENGINE_DECLARE_TYPE(RectOffset);
ENGINE_DECLARE_TYPE(LayoutGroup);

}  // namespace engine::ui
