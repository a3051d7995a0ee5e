#pragma once
// A circle of a radius around the offset; scaled by the larger of the object's x and y scales.
#include "engine/physics2d/Collider2D.h"

namespace engine::physics2d {

class CircleCollider2D : public scene::Cloneable<CircleCollider2D, Collider2D> {
    ENGINE_TYPE_FRIEND(CircleCollider2D);

public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    void BuildLocalShape(detail::Shape2D& out) const override;

private:
    void OnAfterLoad() { SetRadius(radius_); }

    float radius_ = 0.5f;
};
ENGINE_DECLARE_TYPE(CircleCollider2D);

}  // namespace engine::physics2d
