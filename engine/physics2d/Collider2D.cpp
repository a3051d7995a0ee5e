/*
 * Ties a collider component to the physics world: enabling adds it, disabling or destruction
 * removes it, and entry_ marks the time in between. Setters store their value first and then, if
 * the collider is registered, tell the world that its shape or surface changed. Bounds and point
 * tests read the entry's world-space shape and give an empty or false answer without one.
 */
#include "engine/physics2d/Collider2D.h"

#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/detail/World2D.h"

namespace engine::physics2d {

// The registration fields keep their defaults: a copy sharing entry_ would act on the original's
// registration.
Collider2D::Collider2D(const Collider2D& other)
    : scene::Component(other), isTrigger_(other.isTrigger_), offset_(other.offset_), material_(other.material_) {}

Collider2D::~Collider2D() {
    if (!entry_) return;
    // The serial tells whether this is still the world the collider joined; a later world does not
    // own entry_.
    if (auto* w = detail::World2D::TryGet(); w && w->Serial() == worldSerial_) w->Remove(*this, false);
    entry_ = nullptr;
}

void Collider2D::OnEnable() {
    detail::World2D::Get().Add(*this);
}
void Collider2D::OnDisable() {
    Leave();
}

void Collider2D::Leave() {
    if (!entry_) return;
    if (auto* w = detail::World2D::TryGet(); w && w->Serial() == worldSerial_) w->Remove(*this, true);
    entry_ = nullptr;
}

void Collider2D::SetIsTrigger(bool isTrigger) {
    if (isTrigger_ == isTrigger) return;
    isTrigger_ = isTrigger;
    ShapeChanged();
}

void Collider2D::SetOffset(const Vector2& offset) {
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material) {
    material_ = std::move(material);
    // A material leaves the geometry alone, so the world is told of a surface change only.
    if (entry_) detail::World2D::Get().SurfaceChanged(*entry_);
}

float Collider2D::Friction() const {
    return material_ ? material_->friction : PhysicsMaterial2D{}.friction;
}
float Collider2D::Bounciness() const {
    return material_ ? material_->bounciness : PhysicsMaterial2D{}.bounciness;
}

void Collider2D::ShapeChanged() {
    if (entry_) detail::World2D::Get().ShapeChanged(*entry_);
}

Rigidbody2D* Collider2D::AttachedRigidbody() const {
    if (entry_) return detail::World2D::Get().AttachedRigidbody(*entry_);
    return nullptr;
}

int Collider2D::Layer() const {
    return GetSceneObject().Layer();
}

Rect Collider2D::Bounds() const {
    if (!entry_) return {};
    // The transform may have moved since the shape was last computed, so the entry is brought up
    // to date first.
    detail::World2D::Get().Refresh(*entry_);
    const auto& b = entry_->world.bounds;
    return Rect(b.min.x, b.min.y, b.max.x - b.min.x, b.max.y - b.min.y);
}

bool Collider2D::OverlapPoint(const Vector2& point) const {
    if (!entry_) return false;
    detail::World2D::Get().Refresh(*entry_);
    return detail::Contains(entry_->world, point);
}

std::vector<Collider2D*> Collider2D::Overlap(const ContactFilter2D& filter) const {
    return Physics2D::OverlapCollider(*this, filter);
}

}  // namespace engine::physics2d
