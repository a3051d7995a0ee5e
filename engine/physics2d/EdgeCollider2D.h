#pragma once
// An open chain of line segments through its points (the sides of a hose). It has no inside:
// point queries never hit it, rays and overlaps meet its segments.
#include <vector>

#include "engine/physics2d/Collider2D.h"

namespace engine::physics2d {

class EdgeCollider2D : public scene::Cloneable<EdgeCollider2D, Collider2D> {
    ENGINE_TYPE_FRIEND(EdgeCollider2D);

public:
    EdgeCollider2D();

    const std::vector<Vector2>& Points() const { return points_; }
    // Fewer than two points leave nothing to collide with until set again.
    void SetPoints(std::vector<Vector2> points);
    size_t PointCount() const { return points_.size(); }

protected:
    void BuildLocalShape(detail::Shape2D& out) const override;

private:
    std::vector<Vector2> points_;
};
ENGINE_DECLARE_TYPE(EdgeCollider2D);

}  // namespace engine::physics2d
