/*
 * Stores a box's local centre and size, announces each change through ShapeChanged, and turns them
 * into a world-space shape when one is asked for.
 */
#include "engine/physics3d/BoxCollider.h"

#include "engine/physics3d/detail/Shape3D.h"

namespace engine::physics3d {

void BoxCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
    size_ = size;
    ShapeChanged();
}

void BoxCollider::BuildShape(const Matrix4x4& localToWorld, detail::Shape3D& out) const {
    out = detail::Shape3D::Box(localToWorld, center_, size_);
}

}  // namespace engine::physics3d
