/*
 * Ties a collider to the physics world: enabling registers it, and disabling or destroying takes
 * it out again. entry_ is null while it is unregistered, and then setting changes stay local. The
 * geometric queries refresh the entry before they read its world shape.
 */
#include "engine/physics3d/Collider.h"

#include "engine/physics3d/detail/World3D.h"

namespace engine::physics3d {

// entry_ and worldSerial_ keep their defaults, so a copy starts unregistered instead of sharing
// the source's entry.
Collider::Collider(const Collider& other) : scene::Component(other), isTrigger_(other.isTrigger_) {}

Collider::~Collider() {
    if (!entry_) return;
    if (auto* w = detail::World3D::TryGet(); w && w->Serial() == worldSerial_) w->Remove(*this, false);
    entry_ = nullptr;
}

void Collider::OnEnable() {
    detail::World3D::Get().Add(*this);
}
void Collider::OnDisable() {
    Leave();
}

void Collider::Leave() {
    if (!entry_) return;
    // A world with another serial is not asked to remove this collider; the pointer is just
    // dropped.
    if (auto* w = detail::World3D::TryGet(); w && w->Serial() == worldSerial_) w->Remove(*this, true);
    entry_ = nullptr;
}

void Collider::SetIsTrigger(bool isTrigger) {
    if (isTrigger_ == isTrigger) return;
    isTrigger_ = isTrigger;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (entry_) detail::World3D::Get().ShapeChanged(*entry_);
}

Rigidbody* Collider::AttachedRigidbody() const {
    return entry_ ? detail::World3D::Get().AttachedRigidbody(*entry_) : nullptr;
}

int Collider::Layer() const {
    return GetSceneObject().Layer();
}

Bounds Collider::GetBounds() const {
    if (!entry_) return {};
    detail::World3D::Get().Refresh(*entry_);
    Bounds b;
    b.SetMinMax(entry_->world.bounds.min, entry_->world.bounds.max);
    return b;
}

Vector3 Collider::ClosestPoint(const Vector3& point) const {
    if (!entry_) return point;
    detail::World3D::Get().Refresh(*entry_);
    return detail::ClosestPoint(entry_->world, point);
}

}  // namespace engine::physics3d
