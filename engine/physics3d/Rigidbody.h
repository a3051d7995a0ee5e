#pragma once
// Rigidbody: puts its object under the 3D simulation (the few bodies the game has, such as a pin
// that falls away). Kinematic bodies follow their transform; dynamic ones fall (when they use
// gravity), take forces and torques, and the physics step writes their pose back.
#include <cstdint>

#include "engine/core/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine::physics3d {

namespace detail {
struct BodyEntry3D;
class World3D;
}  // namespace detail

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

enum RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

class Rigidbody : public scene::Cloneable<Rigidbody> {
    ENGINE_TYPE_FRIEND(Rigidbody);

public:
    Rigidbody() = default;
    // Reads the velocities from the live body, not from the stored fields.
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    bool IsKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    int Constraints() const { return constraints_; }
    void SetConstraints(int constraints);
    float Mass() const { return mass_; }
    void SetMass(float mass);
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);

    Vector3 Velocity() const;
    void SetVelocity(const Vector3& velocity);
    // Radians per second, about world axes.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& velocity);

    // Ignored on an inactive body; a kinematic body takes none.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::World3D;
    void Leave();
    // After content filled the authored fields: the clamps of the setters.
    void OnAfterLoad();

    bool isKinematic_ = false;
    bool useGravity_ = true;
    int constraints_ = RigidbodyConstraints::None;
    float mass_ = 1.f;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    Vector3 velocity_;
    Vector3 angularVelocity_;
    detail::BodyEntry3D* entry_ = nullptr;  // owned by the world while registered
    uint64_t worldSerial_ = 0;
};
ENGINE_DECLARE_TYPE(Rigidbody);

}  // namespace engine::physics3d
