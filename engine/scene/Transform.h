#pragma once
// Transform: the component every SceneObject has. Its place in the hierarchy (parent, children
// in sibling order) and its pose: local position, rotation and scale, with the world matrix
// cached and recomputed only after the pose of it or an ancestor changed.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/scene/ChildList.h"
#include "engine/scene/Component.h"

namespace engine::scene {

enum class Space { World, Self };

class Transform : public Cloneable<Transform> {
public:
    Transform() = default;
    // Copies the local pose only; the copy's place in a hierarchy is its object's.
    Transform(const Transform& other);
    Transform& operator=(const Transform&) = delete;

    // Hierarchy.
    Transform* Parent() const;
    Transform& Root() const;
    // Moves this object under `parent` (nullptr: a scene root). keepWorld keeps the world pose,
    // otherwise the local pose is kept. Activation follows the new parent.
    void SetParent(Transform* parent, bool keepWorld = true);
    size_t ChildCount() const;
    Transform& Child(size_t index) const;
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // This transform or one of its ancestors is `ancestor`.
    bool IsChildOf(const Transform& ancestor) const;
    Transform* Find(std::string_view path) const;
    void DetachChildren();

    // Local pose.
    const Vector3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p);
    const Quaternion& LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    const Vector3& LocalScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);
    void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q);

    // World pose.
    Vector3 Position() const { return LocalToWorldMatrix().GetPosition(); }
    void SetPosition(const Vector3& p);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    // World scale as far as a scale can describe it (exact without rotated, non-uniform parents).
    Vector3 LossyScale() const;
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    void SetUp(const Vector3& up);
    void SetRight(const Vector3& right);
    void SetForward(const Vector3& forward);

    const Matrix4x4& LocalToWorldMatrix() const;
    const Matrix4x4& WorldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const { return LocalToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 TransformDirection(const Vector3& d) const { return Rotation() * d; }
    Vector3 TransformVector(const Vector3& v) const { return LocalToWorldMatrix().MultiplyVector(v); }
    Vector3 InverseTransformPoint(const Vector3& p) const { return WorldToLocalMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(Rotation()) * d; }
    Vector3 InverseTransformVector(const Vector3& v) const { return WorldToLocalMatrix().MultiplyVector(v); }

    // Moves along `offset`: in this transform's rotated axes (Self) or in world axes.
    void Translate(const Vector3& offset, Space relativeTo = Space::Self);
    // Turns by Euler angles in degrees, about local (Self) or world axes.
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    // Turns so that Forward() points at `target`, with Up() towards `worldUp`.
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3::Up());
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::Up()) { LookAt(target.Position(), worldUp); }

    // Grows whenever some world pose in the run goes stale or an object changes layer, so a system
    // that caches world geometry can tell at once that nothing moved since it last looked.
    static uint64_t ChangeSerial() { return changeSerial_; }
    static void NoteChange() { ++changeSerial_; }

protected:
    // Called after the parent changed (rect transforms recompute their layout).
    virtual void OnParentChanged() {}
    // Called after the local pose changed.
    virtual void OnPoseChanged() {}

private:
    friend class SceneObject;
    friend class Runtime;
    friend class Instantiator;
    void CopyPoseFrom(const Transform& other);
    ChildList& Siblings() const;
    void MarkDirty();
    static inline uint64_t changeSerial_ = 0;

    Vector3 localPosition_ = Vector3::Zero();
    Quaternion localRotation_ = Quaternion::Identity();
    Vector3 localScale_ = Vector3::One();
    mutable Matrix4x4 localToWorld_ = Matrix4x4::Identity();
    mutable Matrix4x4 worldToLocal_ = Matrix4x4::Identity();
    mutable Quaternion rotation_ = Quaternion::Identity();
    mutable bool worldDirty_ = true;
    mutable bool inverseDirty_ = true;
};
// Registered as "engine.scene.Transform" so derived kinds (the UI's rect transform) name it as their base.
ENGINE_DECLARE_TYPE(Transform);

}  // namespace engine::scene
