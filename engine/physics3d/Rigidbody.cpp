/*
 * Keeps a component's settings and velocities in step with a Bullet body. Enabling adds the
 * component to the physics world, and disabling or destroying removes it. While entry_ is set,
 * velocities are read from the Bullet body; otherwise the stored fields stand in for them. Setters
 * store the value first and then pass it to the live body, while forces and torques need a
 * registered, non-kinematic one.
 */
#include "engine/physics3d/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/base/Time.h"
#include "engine/physics3d/detail/World3D.h"

namespace engine::physics3d {
namespace {
btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
// Bullet's scalar is float or double depending on how it is built, hence the casts.
Vector3 FromBt(const btVector3& v) {
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
}  // namespace

// entry_ and worldSerial_ are not copied: the copy starts outside the world, holding the source's
// current velocities in its stored fields.
Rigidbody::Rigidbody(const Rigidbody& other)
    : scene::Cloneable<Rigidbody>(other),
      isKinematic_(other.isKinematic_),
      useGravity_(other.useGravity_),
      constraints_(other.constraints_),
      mass_(other.mass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      velocity_(other.Velocity()),
      angularVelocity_(other.AngularVelocity()) {}

Rigidbody::~Rigidbody() {
    Leave();
}

void Rigidbody::OnEnable() {
    detail::World3D::Get().Add(*this);
}
void Rigidbody::OnDisable() {
    Leave();
}

// Clearing entry_ makes a second call do nothing, so OnDisable followed by the destructor removes
// the body once.
void Rigidbody::Leave() {
    if (!entry_) return;
    if (auto* w = detail::World3D::TryGet(); w && w->Serial() == worldSerial_) w->Remove(*this);
    entry_ = nullptr;
}

// Generates setters that store the value and then have the world apply the body's settings.
// Unregistered, only the field changes.
#define PHYSICS3D_SETTING(Setter, field, value)                        \
    void Rigidbody::Setter {                                           \
        field = value;                                                 \
        if (entry_) detail::World3D::Get().ApplyBodySettings(*entry_); \
    }
// SetMass turns infinity and NaN into 1 and raises anything below 0.0001 to that, so 0 and -5 both
// become 0.0001; Bullet treats a mass of 0 as a static body. Negative drags become 0.
PHYSICS3D_SETTING(SetIsKinematic(bool kinematic), isKinematic_, kinematic)
PHYSICS3D_SETTING(SetUseGravity(bool use), useGravity_, use)
PHYSICS3D_SETTING(SetConstraints(int constraints), constraints_, constraints)
PHYSICS3D_SETTING(SetMass(float mass), mass_, std::isfinite(mass) ? std::max(mass, 1e-4f) : 1.f)
PHYSICS3D_SETTING(SetDrag(float drag), drag_, std::max(drag, 0.f))
PHYSICS3D_SETTING(SetAngularDrag(float drag), angularDrag_, std::max(drag, 0.f))
#undef PHYSICS3D_SETTING

Vector3 Rigidbody::Velocity() const {
    return entry_ ? FromBt(detail::World3D::Native(*entry_)->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    velocity_ = velocity;
    if (!entry_) return;
    detail::World3D::Native(*entry_)->setLinearVelocity(ToBt(velocity));
    // Bullet does not move a sleeping body, and setting a velocity does not wake it.
    detail::World3D::Native(*entry_)->activate(true);
}

Vector3 Rigidbody::AngularVelocity() const {
    return entry_ ? FromBt(detail::World3D::Native(*entry_)->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
    angularVelocity_ = velocity;
    if (!entry_) return;
    detail::World3D::Native(*entry_)->setAngularVelocity(ToBt(velocity));
    detail::World3D::Native(*entry_)->activate(true);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!entry_ || isKinematic_) return;
    btRigidBody* body = detail::World3D::Native(*entry_);
    body->activate(true);
    // Bullet gathers forces until the next step integrates them, while impulses change the
    // velocity at once.
    switch (mode) {
        case ForceMode::Force:
            body->applyCentralForce(ToBt(force));
            break;
        case ForceMode::Acceleration:
            // Multiplying by the mass cancels Bullet's division by it: acceleration 3 on mass 2 is
            // force 6, and 6 / 2 = 3. VelocityChange does the same with an impulse.
            body->applyCentralForce(ToBt(force * mass_));
            break;
        case ForceMode::Impulse:
            body->applyCentralImpulse(ToBt(force));
            break;
        case ForceMode::VelocityChange:
            body->applyCentralImpulse(ToBt(force * mass_));
            break;
    }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!entry_ || isKinematic_) return;
    btRigidBody* body = detail::World3D::Native(*entry_);
    body->activate(true);
    const btVector3 t = ToBt(torque);
    // Acceleration and velocity change ignore the inertia: they act on the angular velocity.
    const btVector3 direct = t * body->getAngularFactor();
    switch (mode) {
        case ForceMode::Force:
            body->applyTorque(t);
            break;
        case ForceMode::Acceleration:
            // Adds one fixed step's worth: acceleration 10 with a step of 0.02 adds 0.2 radians
            // per second. The angular factor is already in direct because setAngularVelocity does
            // not apply it; an axis with factor 0 gains nothing.
            body->setAngularVelocity(body->getAngularVelocity() + direct * Time::FixedDeltaTime());
            break;
        case ForceMode::Impulse:
            body->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            body->setAngularVelocity(body->getAngularVelocity() + direct);
            break;
    }
}

bool Rigidbody::IsSleeping() const {
    return entry_ && !detail::World3D::Native(*entry_)->isActive();
}

void Rigidbody::WakeUp() {
    if (entry_) detail::World3D::Native(*entry_)->activate(true);
}

}  // namespace engine::physics3d
