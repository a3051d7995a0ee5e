/*
 * Scrolls a content rectangle inside a view by moving its anchored position. Both boxes are
 * measured in the view's local space, and CalculateOffset gives the shift that would close a gap
 * between a content edge and the view edge; dragging, the wheel and the per-frame step share it.
 * Drag events place the content directly, while OnLateUpdate samples its speed, then coasts or
 * springs it after release. OnLateUpdate also raises onValueChanged, by comparing the position
 * with that of the previous frame.
 */
#include "engine/ui/widgets/ScrollRect.h"

#include <cmath>

#include "engine/core/base/Time.h"
#include "engine/core/math/Mathf.h"
#include "engine/scene/Remapper.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {

ENGINE_REGISTER_TYPE(ScrollRect::MovementType) {
    r.Name("engine.ui.ScrollRect+MovementType")
        .Value("Unrestricted", ScrollRect::MovementType::Unrestricted)
        .Value("Elastic", ScrollRect::MovementType::Elastic)
        .Value("Clamped", ScrollRect::MovementType::Clamped);
}

ENGINE_REGISTER_TYPE(ScrollRect) {
    r.Name("engine.ui.ScrollRect").Base<scene::Component>();
    r.Field("content", &ScrollRect::content_).Field("horizontal", &ScrollRect::horizontal_);
    r.Field("vertical", &ScrollRect::vertical_).Field("movementType", &ScrollRect::movementType_);
    r.Field("elasticity", &ScrollRect::elasticity_).Field("inertia", &ScrollRect::inertia_);
    r.Field("decelerationRate", &ScrollRect::decelerationRate_);
    r.Field("scrollSensitivity", &ScrollRect::scrollSensitivity_).Field("viewport", &ScrollRect::viewport_);
}

// Without an assigned viewport the object's own rectangle serves; the result is null when its
// transform is not a RectTransform, so callers test it.
RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport_.Get()) return v;
    return dynamic_cast<RectTransform*>(&GetTransform());
}

ScrollRect::Bounds2 ScrollRect::ViewBounds() const {
    const RectTransform* view = ViewRect();
    if (!view) return {};
    const Rect r = view->GetRect();
    return {{r.XMin(), r.YMin()}, {r.XMax(), r.YMax()}};
}

ScrollRect::Bounds2 ScrollRect::ContentBounds() const {
    const RectTransform* content = content_.Get();
    const RectTransform* view = ViewRect();
    if (!content || !view) return {};
    // Starts inverted so that the first corner sets both ends. Taking the min and max over all
    // corners gives an upright box even for rotated content.
    Bounds2 b{{Mathf::Infinity, Mathf::Infinity}, {-Mathf::Infinity, -Mathf::Infinity}};
    for (const Vector3& corner : content->GetWorldCorners()) {
        const Vector3 p = view->InverseTransformPoint(corner);
        b.min = Vector2::Min(b.min, {p.x, p.y});
        b.max = Vector2::Max(b.max, {p.x, p.y});
    }
    // Content smaller than the view counts as view-sized, grown around its pivot.
    const Bounds2 v = ViewBounds();
    const Vector2 pivot = content->Pivot();
    for (int i = 0; i < 2; ++i) {
        const float diff = v.Size()[i] - b.Size()[i];
        if (diff > 0.f) {
            // The two shares add up to diff: with a view of 300, content of 100 and pivot 0.25,
            // min drops by 50 and max rises by 150, giving 300.
            b.min[i] -= diff * pivot[i];
            b.max[i] += diff * (1.f - pivot[i]);
        }
    }
    return b;
}

// Tests a move before it is made: delta is added to the present bounds. With the view at 0 to 100
// and content that would land at 20 to 220, the x offset is -20. An axis that does not scroll
// keeps 0.
Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const {
    Vector2 offset;
    if (movementType_ == MovementType::Unrestricted) return offset;
    const Bounds2 view = ViewBounds();
    const Bounds2 content = ContentBounds();
    const Vector2 min = content.min + delta, max = content.max + delta;
    if (horizontal_) {
        if (min.x > view.min.x)
            offset.x = view.min.x - min.x;
        else if (max.x < view.max.x)
            offset.x = view.max.x - max.x;
    }
    if (vertical_) {
        if (max.y < view.max.y)
            offset.y = view.max.y - max.y;
        else if (min.y > view.min.y)
            offset.y = view.min.y - min.y;
    }
    return offset;
}

// Turns overshoot into a shrinking displacement that keeps its sign and stays below the view size.
// An overshoot of 100 in a view of 100 gives (1 - 1/1.55) * 100, about 35.5.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.f) return 0.f;
    return (1.f - 1.f / ((std::abs(overStretching) * 0.55f / viewSize) + 1.f)) * viewSize *
           (overStretching < 0.f ? -1.f : 1.f);
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = content_.Get();
    if (!content) return;
    const Vector2 current = content->AnchoredPosition();
    // A locked axis keeps its present value here, so drag, wheel and inertia code can compute both
    // axes freely.
    if (!horizontal_) position.x = current.x;
    if (!vertical_) position.y = current.y;
    if (position != current) content->SetAnchoredPosition(position);
}

Vector2 ScrollRect::NormalizedPosition() const {
    const Bounds2 view = ViewBounds(), content = ContentBounds();
    Vector2 out;
    for (int i = 0; i < 2; ++i) {
        const float hidden = content.Size()[i] - view.Size()[i];
        // With nothing hidden there is no range to divide by, so the result is just one end or the
        // other. Otherwise content of 300 in a view of 100 hides 200, and a content min 50 below
        // the view's gives 0.25.
        if (hidden <= 0.f)
            out[i] = view.min[i] > content.min[i] ? 1.f : 0.f;
        else
            out[i] = (view.min[i] - content.min[i]) / hidden;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(const Vector2& value) {
    SetNormalizedPositionOnAxis(value.x, 0);
    SetNormalizedPositionOnAxis(value.y, 1);
}

void ScrollRect::SetNormalizedPositionOnAxis(float value, int axis) {
    RectTransform* content = content_.Get();
    if (!content) return;
    const Bounds2 view = ViewBounds(), bounds = ContentBounds();
    const float hidden = bounds.Size()[axis] - view.Size()[axis];
    // Inverse of NormalizedPosition: 0.25 with 200 hidden puts the content's min 50 below the
    // view's. The value is not clamped, so one outside 0 to 1 goes past the edge.
    const float wantedMin = view.min[axis] - value * hidden;
    const float shift = wantedMin - bounds.min[axis];
    if (std::abs(shift) <= 0.001f) return;
    Vector2 pos = content->AnchoredPosition();
    pos[axis] += shift;
    content->SetAnchoredPosition(pos);
    // Stops leftover inertia from carrying the content away from the position just set.
    velocity_[axis] = 0.f;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    // Leftover coasting speed would otherwise blend into the velocity sampled during the new drag.
    velocity_ = Vector2::Zero();
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    RectTransform* view = ViewRect();
    if (!view || !content_) return;
    const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *view, eventData.position, RectTransformUtility::EventCameraFor(GetSceneObject()));
    if (!local) return;
    // OnDrag measures from this fixed start rather than adding up steps, so a pointer that went
    // past a limit and returns finds the content where it was. If no start point can be found,
    // dragging_ stays as it was.
    pointerStartLocalCursor_ = *local;
    contentStartPosition_ = content_->AnchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    RectTransform* view = ViewRect();
    if (!dragging_ || !view || !content_) return;
    const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *view, eventData.position, RectTransformUtility::EventCameraFor(GetSceneObject()));
    if (!local) return;
    Vector2 position = contentStartPosition_ + (*local - pointerStartLocalCursor_);
    const Vector2 offset = CalculateOffset(position - content_->AnchoredPosition());
    // Brings the position back to the edge; elastic movement then lets part of the overshoot out
    // again. Pulled 100 past the left edge of a 100-wide view, offset is -100 and the content ends
    // about 35.5 past it.
    position += offset;
    if (movementType_ == MovementType::Elastic) {
        const Vector2 viewSize = ViewBounds().Size();
        for (int i = 0; i < 2; ++i)
            if (offset[i] != 0.f) position[i] -= RubberDelta(offset[i], viewSize[i]);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    RectTransform* content = content_.Get();
    if (!content) return;
    Vector2 delta = eventData.scrollDelta;
    delta.y *= -1.f;  // the wheel's up moves content down
    if (vertical_ && !horizontal_) {
        // With one scrolling axis, the stronger wheel direction drives it, so a sideways wheel can
        // scroll a vertical list.
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0.f;
    }
    if (horizontal_ && !vertical_) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0.f;
    }
    Vector2 position = content->AnchoredPosition() + delta * scrollSensitivity_;
    // Elastic content may overshoot here; OnLateUpdate springs it back.
    if (movementType_ == MovementType::Clamped) position += CalculateOffset(position - content->AnchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEnable() {
    // The first frame after enabling only records the position, so movement made while disabled
    // raises no event and gives no velocity.
    hasPrev_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = Vector2::Zero();
}

void ScrollRect::OnLateUpdate() {
    RectTransform* content = content_.Get();
    if (!content) return;
    const float dt = Time::UnscaledDeltaTime();
    const Vector2 offset = CalculateOffset(Vector2::Zero());
    if (!dragging_ && dt > 0.f && (offset != Vector2::Zero() || velocity_ != Vector2::Zero())) {
        Vector2 position = content->AnchoredPosition();
        for (int i = 0; i < 2; ++i) {
            if (movementType_ == MovementType::Elastic && offset[i] != 0.f) {
                float speed = velocity_[i];
                // The target is the edge itself, position plus offset. SmoothDamp takes the
                // current speed and updates it, so a fast release flows into the spring.
                position[i] = Mathf::SmoothDamp(position[i], position[i] + offset[i], speed, elasticity_, dt);
                if (std::abs(speed) < 1.f) speed = 0.f;
                velocity_[i] = speed;
            } else if (inertia_) {
                // Raising the rate to dt makes the decay independent of frame rate: at 0.25, two
                // half-second steps keep 0.5 each, the same as one full second.
                velocity_[i] *= std::pow(Mathf::Clamp01(decelerationRate_), dt);  // authored rates outside [0, 1] clamp
                // Decay alone never reaches zero, so speeds below 1 unit per second are cut to end
                // the coast.
                if (std::abs(velocity_[i]) < 1.f) velocity_[i] = 0.f;
                position[i] += velocity_[i] * dt;
            } else {
                velocity_[i] = 0.f;
            }
        }
        if (movementType_ == MovementType::Clamped) position += CalculateOffset(position - content->AnchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia_ && dt > 0.f && hasPrev_) {
        const Vector2 newVelocity = (content->AnchoredPosition() - prevPosition_) / dt;
        // Blends in a share of the newest sample, 0.2 at a dt of 0.02, so one jerky frame before
        // release does not decide the coasting speed.
        velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10.f);
    }
    const Vector2 now = content->AnchoredPosition();
    // Comparing positions catches moves from any source, including outside code. Since now was
    // read before the call, a listener that moves the content causes another event next frame.
    if (hasPrev_ && now != prevPosition_) onValueChanged.Invoke(NormalizedPosition());
    prevPosition_ = now;
    hasPrev_ = true;
}

void ScrollRect::RemapReferences(scene::Remapper& remapper) {
    remapper.Remap(content_);
    remapper.Remap(viewport_);
}

}  // namespace engine::ui
