#pragma once
// A sphere of a radius around a centre; scaled by the largest of its object's scales.
#include "engine/physics3d/Collider.h"

namespace engine::physics3d {

class SphereCollider : public scene::Cloneable<SphereCollider, Collider> {
    ENGINE_TYPE_FRIEND(SphereCollider);

public:
    const Vector3& Center() const { return center_; }
    void SetCenter(const Vector3& center);
    float Radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    void BuildShape(const Matrix4x4& localToWorld, detail::Shape3D& out) const override;

private:
    void OnAfterLoad() { SetRadius(radius_); }

    Vector3 center_;
    float radius_ = 0.5f;
};
ENGINE_DECLARE_TYPE(SphereCollider);

}  // namespace engine::physics3d
