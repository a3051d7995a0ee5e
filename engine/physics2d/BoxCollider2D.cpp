/*
 * Stores a box size and turns it into a four-corner polygon around the offset.
 */
#include "engine/physics2d/BoxCollider2D.h"

#include <cmath>

#include "engine/physics2d/detail/Shape2D.h"

namespace engine::physics2d {

void BoxCollider2D::SetSize(const Vector2& size) {
    size_ = size;
    ShapeChanged();
}

void BoxCollider2D::BuildLocalShape(detail::Shape2D& out) const {
    // The sign of a size is ignored: (-2, 4) gives half extents (1, 2), and the corners stay
    // counter-clockwise.
    const Vector2 h(std::abs(size_.x) * 0.5f, std::abs(size_.y) * 0.5f);
    const Vector2 c = Offset();
    out.kind = detail::ShapeKind::Polygon;
    out.paths = {{{c.x - h.x, c.y - h.y}, {c.x + h.x, c.y - h.y}, {c.x + h.x, c.y + h.y}, {c.x - h.x, c.y + h.y}}};
}

}  // namespace engine::physics2d
