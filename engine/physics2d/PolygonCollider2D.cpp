/*
 * Stores a polygon collider's outlines as lists of points and turns them into the shape the
 * physics code works on. The editing methods change paths_ first and call ShapeChanged last, so a
 * rebuild that follows reads the finished points. BuildLocalShape copies the paths out with the
 * collider's offset added.
 */
#include "engine/physics2d/PolygonCollider2D.h"

#include "engine/core/base/Exceptions.h"
#include "engine/physics2d/detail/Shape2D.h"

namespace engine::physics2d {

// One path: a 1 by 1 square centred on the origin, counter-clockwise from the lower left.
PolygonCollider2D::PolygonCollider2D() : paths_{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}} {}

void PolygonCollider2D::SetPathCount(size_t count) {
    paths_.resize(count);
    ShapeChanged();
}

std::vector<Vector2> PolygonCollider2D::GetPath(size_t index) const {
    if (index >= paths_.size()) throw ArgumentOutOfRangeException("index", "Path index is out of range.");
    return paths_[index];
}

void PolygonCollider2D::SetPath(size_t index, std::vector<Vector2> points) {
    if (index >= paths_.size()) throw ArgumentOutOfRangeException("index", "Path index is out of range.");
    paths_[index] = std::move(points);
    ShapeChanged();
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    // Replaces the whole list, so earlier holes go too.
    paths_.assign(1, std::move(points));
    ShapeChanged();
}

size_t PolygonCollider2D::TotalPointCount() const {
    size_t n = 0;
    for (const auto& p : paths_) n += p.size();
    return n;
}

void PolygonCollider2D::BuildLocalShape(detail::Shape2D& out) const {
    out.kind = detail::ShapeKind::Polygon;
    const Vector2 offset = Offset();
    for (const auto& path : paths_) {
        auto& q = out.paths.emplace_back();
        q.reserve(path.size());
        for (const auto& p : path) q.push_back(p + offset);
    }
}

}  // namespace engine::physics2d
