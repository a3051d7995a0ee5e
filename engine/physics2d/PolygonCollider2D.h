#pragma once
// A polygon of one or more closed paths. A point is inside when it lies inside an odd number of
// paths, so a path inside another cuts a hole (the sand's tunnels). Queries and triggers use the
// filled area; bodies collide with the outlines (a single convex path of up to 8 points is solid).
#include <cstddef>
#include <vector>

#include "engine/physics2d/Collider2D.h"

namespace engine::physics2d {

class PolygonCollider2D : public scene::Cloneable<PolygonCollider2D, Collider2D> {
    ENGINE_TYPE_FRIEND(PolygonCollider2D);

public:
    PolygonCollider2D();

    size_t PathCount() const { return paths_.size(); }
    // New paths are empty; dropped paths are lost.
    void SetPathCount(size_t count);
    // A copy of path `index`; throws ArgumentOutOfRangeException past the count.
    std::vector<Vector2> GetPath(size_t index) const;
    void SetPath(size_t index, std::vector<Vector2> points);
    // One path made of these points.
    void SetPoints(std::vector<Vector2> points);
    size_t TotalPointCount() const;

protected:
    void BuildLocalShape(detail::Shape2D& out) const override;

private:
    std::vector<std::vector<Vector2>> paths_;
};
ENGINE_DECLARE_TYPE(PolygonCollider2D);

}  // namespace engine::physics2d
