#pragma once
// RectTransform: the transform of UI objects, a rectangle placed in its parent's rectangle by
// anchors (normalised points of the parent's rect), a pivot (normalised point of its own rect),
// the pivot's offset from the anchors (anchoredPosition) and the size beyond the anchors' span
// (sizeDelta). It derives from the scene's Transform and replaces it on an object through
// SceneObject::UseTransform<RectTransform>(), so the hierarchy and matrices stay the scene's.
// When its rectangle changes size, the object's components get OnRectTransformDimensionsChange.
#include <array>
#include <optional>

#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/scene/Transform.h"

namespace engine::ui {

enum class Axis { Horizontal = 0, Vertical = 1 };
enum class Edge { Left, Right, Top, Bottom };

class RectTransform : public scene::Cloneable<RectTransform, scene::Transform> {
    ENGINE_TYPE_FRIEND(RectTransform);

public:
    RectTransform() = default;
    // Kept: Transform's copy carries the local pose, which is not a registered field.
    RectTransform(const RectTransform& other);

    const Vector2& AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(const Vector2& v);
    const Vector2& AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(const Vector2& v);
    const Vector2& Pivot() const { return pivot_; }
    void SetPivot(const Vector2& v);
    // The pivot's position relative to the anchors' reference point, in the parent's units.
    const Vector2& AnchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(const Vector2& v);
    // The size minus what the anchors span of the parent.
    const Vector2& SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const Vector2& v);
    // The lower-left corner relative to the lower-left anchor, and the upper-right corner
    // relative to the upper-right anchor; setting one keeps the other corner in place.
    Vector2 OffsetMin() const { return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_); }
    void SetOffsetMin(const Vector2& v);
    Vector2 OffsetMax() const { return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::One() - pivot_); }
    void SetOffsetMax(const Vector2& v);

    // The rectangle in its own space: the pivot at the origin.
    Rect GetRect() const;
    // Makes the size along `axis` equal `size`, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Puts both anchors on a parent edge and places the rectangle `inset` from it with `size`.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Corners (bottom-left, top-left, top-right, bottom-right) in its own space and in the world.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

    // The parent's rectangle, or an empty one at the origin when the parent is not a rect transform.
    Rect ParentRect() const;
    // Recomputes position and size from the parent (after the parent's rectangle changed).
    void Refresh();

protected:
    void OnParentChanged() override;
    void OnPoseChanged() override;

private:
    Vector2 AnchorReference() const;
    void Apply();
    void MarkAttached();
    // After content filled the authored anchors, pivot, position and size: places the rectangle.
    void OnAfterLoad() { Apply(); }

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100.f, 100.f};
    std::optional<Rect> lastRect_;
    bool attached_ = false;
    bool applying_ = false;
};
ENGINE_DECLARE_TYPE(RectTransform);

}  // namespace engine::ui
