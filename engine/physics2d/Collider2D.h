#pragma once
// Collider2D: the base of the 2D collider kinds. A collider takes part in physics while it is
// enabled on an active object: contacts with bodies, trigger begin and end, and queries. It moves
// with its transform (and with the rigid body on itself or its nearest ancestor, when there is one).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/physics2d/PhysicsMaterial2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace engine::physics2d {

class Rigidbody2D;
namespace detail {
struct Shape2D;
struct ColliderEntry2D;
class World2D;
}  // namespace detail

// Which colliders an overlap query keeps.
struct ContactFilter2D {
    int layerMask = scene::Layers::Everything;
    bool useTriggers = true;  // false: trigger colliders are left out
};

class Collider2D : public scene::Component {
    ENGINE_TYPE_FRIEND(Collider2D);

public:
    ~Collider2D() override;

    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool isTrigger);
    const Vector2& Offset() const { return offset_; }
    void SetOffset(const Vector2& offset);
    // Null: the default surface (friction 0.4, bounciness 0).
    const std::shared_ptr<PhysicsMaterial2D>& SharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material);
    float Friction() const;
    float Bounciness() const;

    // The live rigid body on this object or its nearest ancestor; null for a static collider.
    Rigidbody2D* AttachedRigidbody() const;
    int Layer() const;
    // World bounds as of now (empty while the collider is not in the physics world).
    Rect Bounds() const;
    bool OverlapPoint(const Vector2& point) const;
    // Every other collider overlapping this one that passes the filter, in creation order.
    std::vector<Collider2D*> Overlap(const ContactFilter2D& filter = {}) const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider2D() = default;
    // Kept: the 2D colliders copy their own members whole and come through here for this part.
    Collider2D(const Collider2D& other);
    // The collider's geometry in its object's local space (offset applied).
    virtual void BuildLocalShape(detail::Shape2D& out) const = 0;
    // A kind's setter calls this after changing the geometry.
    void ShapeChanged();

private:
    friend class detail::World2D;
    void Leave();

    bool isTrigger_ = false;
    Vector2 offset_;
    std::shared_ptr<PhysicsMaterial2D> material_;
    detail::ColliderEntry2D* entry_ = nullptr;  // owned by the world while registered
    uint64_t worldSerial_ = 0;
};
ENGINE_DECLARE_TYPE(Collider2D);

}  // namespace engine::physics2d
