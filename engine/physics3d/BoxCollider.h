#pragma once
// A box of a size around a centre, in its object's local space.
#include "engine/physics3d/Collider.h"

namespace engine::physics3d {

class BoxCollider : public scene::Cloneable<BoxCollider, Collider> {
    ENGINE_TYPE_FRIEND(BoxCollider);

public:
    const Vector3& Center() const { return center_; }
    void SetCenter(const Vector3& center);
    const Vector3& Size() const { return size_; }
    void SetSize(const Vector3& size);

protected:
    void BuildShape(const Matrix4x4& localToWorld, detail::Shape3D& out) const override;

private:
    Vector3 center_;
    Vector3 size_ = Vector3::One();
};
ENGINE_DECLARE_TYPE(BoxCollider);

}  // namespace engine::physics3d
