#pragma once
// Collider: the base of the 3D collider kinds (box, sphere). While enabled on an active object it
// takes part in queries and trigger begin/end, and solid ones stop the rigid bodies. It moves
// with its transform (and with the rigid body on itself or its nearest ancestor).
#include <cstdint>

#include "engine/core/math/Bounds.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine::physics3d {

class Rigidbody;
namespace detail {
struct Shape3D;
struct ColliderEntry3D;
class World3D;
}  // namespace detail

class Collider : public scene::Component {
    ENGINE_TYPE_FRIEND(Collider);

public:
    ~Collider() override;

    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool isTrigger);
    // The live rigid body on this object or its nearest ancestor; null for a static collider.
    Rigidbody* AttachedRigidbody() const;
    int Layer() const;
    // World bounds as of now (empty while the collider is not in the physics world).
    Bounds GetBounds() const;
    // The point of this collider nearest to `point` (the point itself when inside).
    Vector3 ClosestPoint(const Vector3& point) const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider() = default;
    // Kept: the box and sphere colliders copy their own members whole and come through here for this part.
    Collider(const Collider& other);
    // The collider's world geometry for the given local-to-world matrix.
    virtual void BuildShape(const Matrix4x4& localToWorld, detail::Shape3D& out) const = 0;
    void ShapeChanged();

private:
    friend class detail::World3D;
    void Leave();

    bool isTrigger_ = false;
    detail::ColliderEntry3D* entry_ = nullptr;  // owned by the world while registered
    uint64_t worldSerial_ = 0;
};
ENGINE_DECLARE_TYPE(Collider);

}  // namespace engine::physics3d
