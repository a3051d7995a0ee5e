#pragma once
// Rigidbody2D: puts its object (and the colliders on it and below it) under the 2D simulation.
// Dynamic bodies fall and are pushed; kinematic ones move only by velocity or by their transform;
// static ones stay. The physics step writes a moving body's pose back to its transform; setting
// the transform between steps teleports the body.
#include <cstdint>

#include "engine/core/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine::physics2d {

namespace detail {
struct BodyEntry2D;
class World2D;
}  // namespace detail

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };
ENGINE_DECLARE_TYPE(RigidbodyType2D);

class Rigidbody2D : public scene::Cloneable<Rigidbody2D> {
    ENGINE_TYPE_FRIEND(Rigidbody2D);

public:
    Rigidbody2D() = default;
    // Reads the velocities and sleep state from the live body, not from the stored fields.
    Rigidbody2D(const Rigidbody2D& other);
    ~Rigidbody2D() override;

    RigidbodyType2D BodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    bool IsKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }

    Vector2 Velocity() const;
    void SetVelocity(const Vector2& velocity);
    // Degrees per second.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    float LinearDrag() const { return linearDrag_; }
    void SetLinearDrag(float drag);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    float GravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    float Mass() const { return mass_; }
    // Values at or below zero are kept at a small positive mass.
    void SetMass(float mass);
    bool FreezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);

    // The body's pose in the simulation (its transform's x, y and z angle between steps).
    Vector2 Position() const;
    float Rotation() const;

    // Force: applied over the next step; Impulse: an instant change of momentum.
    void AddForce(const Vector2& force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(const Vector2& force, const Vector2& position, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::World2D;
    void Leave();
    // After content filled the authored fields: the clamps of the setters.
    void OnAfterLoad();

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    Vector2 velocity_;
    float angularVelocity_ = 0.f;
    float linearDrag_ = 0.f;
    float angularDrag_ = 0.05f;
    float gravityScale_ = 1.f;
    float mass_ = 1.f;
    bool freezeRotation_ = false;
    bool sleeping_ = false;
    detail::BodyEntry2D* entry_ = nullptr;  // owned by the world while registered
    uint64_t worldSerial_ = 0;
};
ENGINE_DECLARE_TYPE(Rigidbody2D);

}  // namespace engine::physics2d
