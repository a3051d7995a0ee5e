/*
 * Stores line points and computes their boxes, and grows and expires a trail's points over time. A
 * line's points are in world or local space depending on useWorldSpace_, and WorldPositions and
 * LocalBounds convert when the other space is asked for. The bounds are recomputed from the points
 * on each call.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Time.h"
#include "engine/core/math/Mathf.h"
#include "engine/scene/Transform.h"

namespace engine::render {

namespace {
engine::Bounds BoundsOf(const std::vector<Vector3>& points) {
    if (points.empty()) return {};
    // Starts from the first point, not from zero, so the origin is not pulled into the box: x
    // values 2 and 4 give 2..4.
    Vector3 lo = points[0], hi = points[0];
    for (const Vector3& p : points) {
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    engine::Bounds b;
    b.SetMinMax(lo, hi);
    return b;
}
}  // namespace

float LineStyle::WidthAt(float t) const {
    // Widths 1 to 3 with multiplier 2 give 4 at t 0.5.
    return Mathf::Lerp(startWidth, endWidth, t) * widthMultiplier;
}

// A negative count is treated as 0. Shrinking keeps the leading points.
void LineRenderer::SetPositionCount(int count) {
    positions_.resize(static_cast<size_t>(count < 0 ? 0 : count));
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= PositionCount()) throw ArgumentOutOfRangeException("index", "Index out of bounds.");
    positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) throw ArgumentOutOfRangeException("index", "Index out of bounds.");
    return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) {
    positions_.assign(positions.begin(), positions.end());
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
    if (useWorldSpace_) return positions_;
    std::vector<Vector3> out;
    out.reserve(positions_.size());
    const Matrix4x4& m = GetTransform().LocalToWorldMatrix();
    for (const Vector3& p : positions_) out.push_back(m.MultiplyPoint3x4(p));
    return out;
}

engine::Bounds LineRenderer::LocalBounds() const {
    if (!useWorldSpace_) return BoundsOf(positions_);
    std::vector<Vector3> local;
    local.reserve(positions_.size());
    // Converts point by point before boxing; converting a finished world box would give a looser
    // one under rotation.
    for (const Vector3& p : positions_) local.push_back(GetTransform().InverseTransformPoint(p));
    return BoundsOf(local);
}

engine::Bounds LineRenderer::Bounds() const {
    return BoundsOf(WorldPositions());
}

engine::Bounds TrailRenderer::Bounds() const {
    std::vector<Vector3> points;
    points.reserve(points_.size());
    for (const Point& p : points_) points.push_back(p.position);
    return BoundsOf(points);
}

void TrailRenderer::OnLateUpdate() {
    const double now = engine::Time::Elapsed();
    // Runs before the emitting check, so an existing trail still fades after emission stops. With
    // a time of 5, a point made at 2 survives at 7 and goes after that.
    std::erase_if(points_, [&](const Point& p) { return now - p.time > time_; });
    if (!emitting_) return;
    const Vector3 here = GetTransform().Position();
    // Distance is measured from the newest kept point, so slow movement adds up until it reaches
    // the minimum. An empty trail takes a point at once, which also keeps back() valid.
    if (points_.empty() || Vector3::Distance(points_.back().position, here) >= minVertexDistance_)
        points_.push_back({here, now});
}

}  // namespace engine::render
