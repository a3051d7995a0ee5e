#include "engine/ui/RectTransform.h"

#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"

namespace engine::ui {

namespace detail {
void RegisterToolkitTypes();
}
namespace {
const bool kToolkitTypesRegistered = (detail::RegisterToolkitTypes(), true);
}  // namespace

RectTransform::RectTransform(const RectTransform& other)
    : Cloneable(other),
      anchorMin_(other.anchorMin_),
      anchorMax_(other.anchorMax_),
      pivot_(other.pivot_),
      anchoredPosition_(other.anchoredPosition_),
      sizeDelta_(other.sizeDelta_) {}

Rect RectTransform::ParentRect() const {
    if (const auto* parent = dynamic_cast<const RectTransform*>(Parent())) return parent->GetRect();
    return {};
}

Vector2 RectTransform::AnchorReference() const {
    const Rect parent = ParentRect();
    // Equal anchors: the anchor point; stretched anchors: the point of their span under the pivot.
    const Vector2 ref = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
    return parent.Position() + Vector2::Scale(parent.Size(), ref);
}

Rect RectTransform::GetRect() const {
    const Rect parent = ParentRect();
    const Vector2 size = Vector2::Scale(parent.Size(), anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::SetAnchorMin(const Vector2& v) {
    anchorMin_ = v;
    Apply();
}

void RectTransform::SetAnchorMax(const Vector2& v) {
    anchorMax_ = v;
    Apply();
}

void RectTransform::SetPivot(const Vector2& v) {
    pivot_ = v;
    Apply();
}

void RectTransform::SetAnchoredPosition(const Vector2& v) {
    anchoredPosition_ = v;
    Apply();
}

void RectTransform::SetSizeDelta(const Vector2& v) {
    sizeDelta_ = v;
    Apply();
}

void RectTransform::SetOffsetMin(const Vector2& v) {
    const Vector2 offset = v - OffsetMin();
    sizeDelta_ -= offset;
    anchoredPosition_ += Vector2::Scale(offset, Vector2::One() - pivot_);
    Apply();
}

void RectTransform::SetOffsetMax(const Vector2& v) {
    const Vector2 offset = v - OffsetMax();
    sizeDelta_ += offset;
    anchoredPosition_ += Vector2::Scale(offset, pivot_);
    Apply();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    const Rect parent = ParentRect();
    const float parentSize = i == 0 ? parent.width : parent.height;
    sizeDelta_[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
    Apply();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float anchor = end ? 1.f : 0.f;
    anchorMin_[i] = anchor;
    anchorMax_[i] = anchor;
    sizeDelta_[i] = size;
    anchoredPosition_[i] = end ? -inset - size * (1.f - pivot_[i]) : inset + size * pivot_[i];
    Apply();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = GetRect();
    return {Vector3(r.XMin(), r.YMin(), 0.f), Vector3(r.XMin(), r.YMax(), 0.f), Vector3(r.XMax(), r.YMax(), 0.f),
            Vector3(r.XMax(), r.YMin(), 0.f)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> corners = GetLocalCorners();
    for (Vector3& c : corners) c = TransformPoint(c);
    return corners;
}

void RectTransform::OnPoseChanged() {
    if (applying_) return;
    // The local position was set through the transform: the anchored position follows it.
    const Vector3& p = LocalPosition();
    anchoredPosition_ = Vector2(p.x, p.y) - AnchorReference();
}

void RectTransform::OnParentChanged() {
    // Also reached for the root of an instantiated copy: its copied descendants are attached too.
    // The anchored position is kept and placed in the new parent's rectangle, so a copy or a moved
    // item sits where its anchors say. A move that keeps the world pose has already set the local
    // position under the new parent, which updated the anchored position to match.
    MarkAttached();
    Refresh();
}

void RectTransform::MarkAttached() {
    if (attached_) return;
    attached_ = true;
    for (scene::SceneObject* child : GetSceneObject().Children())
        if (auto* rt = dynamic_cast<RectTransform*>(&child->GetTransform())) rt->MarkAttached();
}

void RectTransform::Apply() {
    const Vector2 place = AnchorReference() + anchoredPosition_;
    const Vector3& current = LocalPosition();
    if (current.x != place.x || current.y != place.y) {
        applying_ = true;
        SetLocalPosition({place.x, place.y, current.z});
        applying_ = false;
    }
    if (!attached_) return;
    const Rect rect = GetRect();
    if (lastRect_ && *lastRect_ == rect) return;
    const bool resized = !lastRect_ || lastRect_->Size() != rect.Size();
    lastRect_ = rect;
    scene::SceneObject& object = GetSceneObject();
    // Children are placed in this rectangle: they move or resize with it.
    for (scene::SceneObject* child : object.Children())
        if (auto* rt = dynamic_cast<RectTransform*>(&child->GetTransform())) rt->Refresh();
    if (!resized) return;
    if (scene::Runtime* runtime = scene::Runtime::TryCurrent(); runtime && object.IsInScene())
        runtime->SendToLive(object, "OnRectTransformDimensionsChange",
                            [](scene::Component& c) { c.OnRectTransformDimensionsChange(); });
}

void RectTransform::Refresh() {
    attached_ = true;  // reached through its object's parent
    Apply();
}

}  // namespace engine::ui
