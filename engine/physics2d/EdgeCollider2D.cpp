/*
 * Stores a chain of points and writes it out as a single edge path, shifted by the offset.
 */
#include "engine/physics2d/EdgeCollider2D.h"

#include "engine/physics2d/detail/Shape2D.h"

namespace engine::physics2d {

// The default is a horizontal segment one unit long, centred on the offset.
EdgeCollider2D::EdgeCollider2D() : points_{{-0.5f, 0.f}, {0.5f, 0.f}} {}

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

void EdgeCollider2D::BuildLocalShape(detail::Shape2D& out) const {
    out.kind = detail::ShapeKind::Edge;
    const Vector2 offset = Offset();
    auto& q = out.paths.emplace_back();
    q.reserve(points_.size());
    for (const auto& p : points_) q.push_back(p + offset);
}

}  // namespace engine::physics2d
