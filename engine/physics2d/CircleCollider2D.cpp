/*
 * Stores a radius and writes it out as a circle shape.
 */
#include "engine/physics2d/CircleCollider2D.h"

#include <algorithm>

#include "engine/physics2d/detail/Shape2D.h"

namespace engine::physics2d {

void CircleCollider2D::SetRadius(float radius) {
    // Negative radii become 0, for loaded values too, since OnAfterLoad calls this.
    radius_ = std::max(radius, 0.f);
    ShapeChanged();
}

void CircleCollider2D::BuildLocalShape(detail::Shape2D& out) const {
    out.kind = detail::ShapeKind::Circle;
    out.center = Offset();
    out.radius = radius_;
}

}  // namespace engine::physics2d
