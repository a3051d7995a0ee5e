#pragma once
// A sphere of a radius around a centre; scaled by the largest of its object's scales.
#include "engine/physics3d/Collider.h"

namespace engine::physics3d {

class SphereCollider : public scene::Cloneable<SphereCollider, Collider> {
public:
    const Vector3& Center() const { return center_; }
    void SetCenter(const Vector3& center);
    float Radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    void BuildShape(const Matrix4x4& localToWorld, detail::Shape3D& out) const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
};

}  // namespace engine::physics3d
