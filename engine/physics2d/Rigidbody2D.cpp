/*
 * Keeps a body's settings in fields and mirrors them to a Box2D body while the component is
 * registered with the physics world. A null entry_ means unregistered: reads then come from the
 * fields or the transform, and forces are dropped. OnEnable registers the body, and OnDisable or
 * the destructor takes it out through Leave. Angles are degrees on this side and radians in Box2D.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/math/Mathf.h"
#include "engine/physics2d/detail/World2D.h"
#include "engine/scene/Transform.h"

namespace engine::physics2d {
namespace {
b2Vec2 ToB2(const Vector2& v) {
    return {v.x, v.y};
}
}  // namespace

// entry_ and worldSerial_ keep their defaults, so the copy starts unregistered and the two
// components don't share one live body.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : scene::Cloneable<Rigidbody2D>(other),
      bodyType_(other.bodyType_),
      velocity_(other.Velocity()),
      angularVelocity_(other.AngularVelocity()),
      linearDrag_(other.linearDrag_),
      angularDrag_(other.angularDrag_),
      gravityScale_(other.gravityScale_),
      mass_(other.mass_),
      freezeRotation_(other.freezeRotation_),
      sleeping_(other.IsSleeping()) {}

Rigidbody2D::~Rigidbody2D() {
    Leave();
}

void Rigidbody2D::OnEnable() {
    detail::World2D::Get().Add(*this);
}
void Rigidbody2D::OnDisable() {
    Leave();
}

void Rigidbody2D::Leave() {
    if (!entry_) return;
    // The entry belongs to the world that holds it. When that world is gone or another has taken
    // its place, the pointer is just dropped instead of being handed to the wrong world.
    if (auto* w = detail::World2D::TryGet(); w && w->Serial() == worldSerial_) w->Remove(*this);
    entry_ = nullptr;
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    bodyType_ = type;
    if (entry_) detail::World2D::Get().ApplyBodySettings(*entry_);
}

Vector2 Rigidbody2D::Velocity() const {
    if (!entry_) return velocity_;
    const b2Vec2 v = entry_->body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(const Vector2& velocity) {
    // The field serves reads while unregistered; a live body's own velocity drifts from it as the
    // simulation runs.
    velocity_ = velocity;
    if (entry_) entry_->body->SetLinearVelocity(ToB2(velocity));
}

float Rigidbody2D::AngularVelocity() const {
    return entry_ ? entry_->body->GetAngularVelocity() * Mathf::Rad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (entry_) entry_->body->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

void Rigidbody2D::SetLinearDrag(float drag) {
    linearDrag_ = std::max(drag, 0.f);
    if (entry_) entry_->body->SetLinearDamping(linearDrag_);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = std::max(drag, 0.f);
    if (entry_) entry_->body->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (entry_) entry_->body->SetGravityScale(scale);
}

void Rigidbody2D::SetMass(float mass) {
    // The finite check comes first because std::max would let NaN or infinity through; those
    // become 1, while -5 becomes 0.0001.
    mass_ = std::isfinite(mass) ? std::max(mass, 1e-4f) : 1.f;
    if (entry_) detail::World2D::Get().ApplyBodySettings(*entry_);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (entry_) detail::World2D::Get().ApplyBodySettings(*entry_);
}

Vector2 Rigidbody2D::Position() const {
    if (!entry_) return Vector2(GetTransform().Position());
    const b2Vec2 p = entry_->body->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::Rotation() const {
    if (!entry_) return GetTransform().EulerAngles().z;
    return entry_->body->GetAngle() * Mathf::Rad2Deg;
}

void Rigidbody2D::AddForce(const Vector2& force, ForceMode2D mode) {
    if (!entry_) return;  // an inactive body takes no forces
    // The trailing true wakes the body; Box2D drops a force applied to a sleeping one.
    if (mode == ForceMode2D::Force)
        entry_->body->ApplyForceToCenter(ToB2(force), true);
    else
        entry_->body->ApplyLinearImpulseToCenter(ToB2(force), true);
}

void Rigidbody2D::AddForceAtPosition(const Vector2& force, const Vector2& position, ForceMode2D mode) {
    if (!entry_) return;
    // The position is a world point; away from the centre of mass the same push also turns the
    // body.
    if (mode == ForceMode2D::Force)
        entry_->body->ApplyForce(ToB2(force), ToB2(position), true);
    else
        entry_->body->ApplyLinearImpulse(ToB2(force), ToB2(position), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!entry_) return;
    if (mode == ForceMode2D::Force)
        entry_->body->ApplyTorque(torque, true);
    else
        entry_->body->ApplyAngularImpulse(torque, true);
}

void Rigidbody2D::Sleep() {
    sleeping_ = true;
    // Box2D zeroes a body's velocities when putting it to sleep, so Velocity() reads zero
    // afterwards.
    if (entry_) entry_->body->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
    sleeping_ = false;
    if (entry_) entry_->body->SetAwake(true);
}

bool Rigidbody2D::IsSleeping() const {
    return entry_ ? !entry_->body->IsAwake() : sleeping_;
}

}  // namespace engine::physics2d
