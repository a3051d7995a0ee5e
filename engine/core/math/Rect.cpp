/*
 * Point tests, normalising and text for rectangles. The tests use XMin() to YMax(), so a negative
 * size still works.
 */
#include "engine/core/math/Rect.h"

#include <ostream>

#include "engine/core/math/Mathf.h"
#include "engine/core/math/VectorDetail.h"

namespace engine {

bool Rect::Contains(const Vector2& point) const {
    return point.x >= XMin() && point.x < XMax() && point.y >= YMin() && point.y < YMax();
}

bool Rect::Overlaps(const Rect& other) const {
    return other.XMax() > XMin() && other.XMin() < XMax() && other.YMax() > YMin() && other.YMin() < YMax();
}

// Measures from x to x + width, not XMin() to XMax(), to match NormalizedToPoint: with x 10 and
// width -4, 10 is 0 and 6 is 1.
Vector2 Rect::PointToNormalized(const Vector2& point) const {
    return {Mathf::InverseLerp(x, x + width, point.x), Mathf::InverseLerp(y, y + height, point.y)};
}

std::string Rect::ToString() const {
    return "(x:" + detail::FormatFloat(x) + ", y:" + detail::FormatFloat(y) + ", width:" + detail::FormatFloat(width) +
           ", height:" + detail::FormatFloat(height) + ")";
}

std::ostream& operator<<(std::ostream& os, const Rect& rect) {
    return os << rect.ToString();
}

}  // namespace engine
