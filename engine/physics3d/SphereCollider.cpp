/*
 * Stores a sphere's local centre and radius, announces each change through ShapeChanged, and
 * builds the world-space shape on request.
 */
#include "engine/physics3d/SphereCollider.h"

#include <algorithm>

#include "engine/physics3d/detail/Shape3D.h"

namespace engine::physics3d {

void SphereCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    // A negative radius is stored as 0.
    radius_ = std::max(radius, 0.f);
    ShapeChanged();
}

void SphereCollider::BuildShape(const Matrix4x4& localToWorld, detail::Shape3D& out) const {
    out = detail::Shape3D::Sphere(localToWorld, center_, radius_);
}

}  // namespace engine::physics3d
