/*
 * Stores a node's local pose, derives its world pose on demand and moves the node within the scene
 * tree. The tree itself lives in SceneObject and the Runtime's root list, which the hierarchy
 * calls read and edit. World setters convert through the parent and end in a local setter, which
 * stores the value, stales the subtree's caches with MarkDirty and then fires OnPoseChanged. World
 * reads rebuild a stale cache through LocalToWorldMatrix, parent before child.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"
#include "engine/scene/Runtime.h"

namespace engine::scene {

ENGINE_REGISTER_TYPE(Transform) {
    r.Name("engine.scene.Transform").Base<Component>();
}

Transform* Transform::Parent() const {
    SceneObject* p = object_ ? object_->parent_ : nullptr;
    return p ? p->transform_ : nullptr;
}

Transform& Transform::Root() const {
    return *GetSceneObject().Root().transform_;
}

size_t Transform::ChildCount() const {
    return GetSceneObject().children_.size();
}

Transform& Transform::Child(size_t index) const {
    return GetSceneObject().Child(index).GetTransform();
}

// The list that holds this object: its parent's children or the Runtime's roots. A detached root
// is in neither, so callers rule that case out first.
ChildList& Transform::Siblings() const {
    SceneObject& self = GetSceneObject();
    if (self.parent_) return self.parent_->children_;
    return Runtime::Current().roots_;
}

size_t Transform::SiblingIndex() const {
    SceneObject& self = GetSceneObject();
    if (!self.parent_ && !self.inScene_) return 0;
    return Siblings().IndexOf(self);
}

void Transform::SetSiblingIndex(size_t index) {
    SceneObject& self = GetSceneObject();
    if (!self.parent_ && !self.inScene_) return;
    auto& list = Siblings();
    const size_t from = SiblingIndex();
    if (from >= list.size()) return;
    // Take shortens the list by one before the insert, so the highest valid index is the old size
    // minus one. With 4 siblings, moving index 1 to 9 clamps to 3 and lands after the 3 that
    // remain.
    const size_t to = std::min(index, list.size() - 1);
    list.insert(to, list.Take(self));
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(static_cast<size_t>(-1));
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->Parent())
        if (t == &ancestor) return true;
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    SceneObject* o = GetSceneObject().Find(path);
    return o ? o->transform_ : nullptr;
}

void Transform::DetachChildren() {
    while (ChildCount() > 0) {
        // SetParent may log and refuse, leaving the child in place; without the check below the
        // loop would never end.
        Transform& child = Child(ChildCount() - 1);
        child.SetParent(nullptr);
        if (ChildCount() > 0 && &Child(ChildCount() - 1) == &child) break;  // refused
    }
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    SceneObject& self = GetSceneObject();
    SceneObject* newParent = parent ? &parent->GetSceneObject() : nullptr;
    // Already there. A detached root given nullptr also has equal parents but must reach the throw
    // below, hence the inScene_ test.
    if (newParent == self.parent_ && (newParent || self.inScene_)) return;
    if (!self.parent_ && !self.inScene_)
        throw InvalidOperationException("A detached root cannot be moved; instantiate it instead.");
    if (newParent && parent->IsChildOf(*this)) {
        Log::Error("Cannot make '" + self.Name() + "' a child of itself or of its own descendant.");
        return;
    }
    if (self.tearing_) {
        Log::Error("Cannot change the parent of '" + self.Name() + "' while it is being destroyed.");
        return;
    }
    if (newParent && newParent->tearing_) {
        Log::Error("Cannot move '" + self.Name() + "' under '" + newParent->Name() +
                   "' while that is being destroyed.");
        return;
    }
    const bool toScene = newParent ? newParent->IsInScene() : true;
    if (toScene != self.IsInScene())
        throw InvalidOperationException("An object cannot move between the scene and a detached tree.");

    // World pose and activity depend on the ancestors, so they are read before the object leaves
    // its old parent.
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();
    const Vector3 scale = LossyScale();
    const bool was = self.ActiveInHierarchy();
    // Siblings() still has to see the old parent_, so the object leaves its list before the link
    // changes; `owned` keeps it alive in between.
    std::unique_ptr<SceneObject> owned = Siblings().Take(self);
    if (newParent) {
        self.parent_ = newParent;
        self.inScene_ = false;
        newParent->children_.push_back(std::move(owned));
    } else {
        Runtime::Current().AdoptRoot(std::move(owned));
    }
    MarkDirty();
    if (keepWorld) {
        SetPositionAndRotation(position, rotation);
        const Vector3 parentScale = newParent ? newParent->GetTransform().LossyScale() : Vector3::One();
        // Finds the local scale that restores the world scale: world 2 under a parent of 4 becomes
        // 0.5. A zero parent axis cannot be undone, so the world value is stored there instead of
        // dividing by zero.
        auto divide = [](float a, float b) { return b != 0.f ? a / b : a; };
        SetLocalScale({divide(scale.x, parentScale.x), divide(scale.y, parentScale.y), divide(scale.z, parentScale.z)});
    }
    // Runs before activation, so components woken by ActivateTree find the layout already updated
    // for the new parent.
    OnParentChanged();
    const bool now = self.ActiveInHierarchy();
    if (was != now) {
        Runtime& rt = Runtime::Current();
        now ? rt.ActivateTree(self) : rt.DeactivateTree(self);
    }
}

Transform::Transform(const Transform& other)
    : Cloneable<Transform>(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

void Transform::CopyPoseFrom(const Transform& other) {
    SetLocalPositionAndRotation(other.localPosition_, other.localRotation_);
    SetLocalScale(other.localScale_);
}

// A clean transform has clean ancestors, so a dirty one has a dirty subtree: stop there.
void Transform::MarkDirty() {
    // The world pose has not been read since it went stale, so changeSerial_ need not grow again.
    if (worldDirty_) {
        inverseDirty_ = true;
        return;
    }
    worldDirty_ = true;
    inverseDirty_ = true;
    ++changeSerial_;
    if (object_)
        for (const auto& child : object_->children_) child->GetTransform().MarkDirty();
}

const Matrix4x4& Transform::LocalToWorldMatrix() const {
    if (worldDirty_) {
        // Asking the parent first cleans the ancestors on the way, which MarkDirty's early stop
        // relies on. rotation_ is built from quaternions, not taken from the matrix, so scale
        // cannot distort it; normalizing keeps rounding error from growing with depth.
        const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        const Transform* parent = Parent();
        localToWorld_ = parent ? parent->LocalToWorldMatrix() * local : local;
        rotation_ = parent ? (parent->Rotation() * localRotation_).Normalized() : localRotation_;
        worldDirty_ = false;
    }
    return localToWorld_;
}

const Matrix4x4& Transform::WorldToLocalMatrix() const {
    if (worldDirty_ || inverseDirty_) {
        worldToLocal_ = LocalToWorldMatrix().Inverse();
        inverseDirty_ = false;
    }
    return worldToLocal_;
}

Quaternion Transform::Rotation() const {
    LocalToWorldMatrix();
    return rotation_;
}

// Multiplied per axis up the chain on each call, ignoring rotation: (2, 1, 1) under (3, 1, 1)
// gives (6, 1, 1).
Vector3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    if (!parent) return localScale_;
    return Vector3::Scale(parent->LossyScale(), localScale_);
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkDirty();
    OnPoseChanged();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = q.Normalized();
    MarkDirty();
    OnPoseChanged();
}

void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkDirty();
    OnPoseChanged();
}

void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
    localPosition_ = p;
    localRotation_ = q.Normalized();
    MarkDirty();
    OnPoseChanged();
}

// With an unrotated parent at x = 10 and scale 2, world x = 14 is stored as local x = 2.
void Transform::SetPosition(const Vector3& p) {
    const Transform* parent = Parent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quaternion& q) {
    const Transform* parent = Parent();
    SetLocalRotation(parent ? Quaternion::Inverse(parent->Rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    const Transform* parent = Parent();
    if (!parent) return SetLocalPositionAndRotation(p, q);
    SetLocalPositionAndRotation(parent->InverseTransformPoint(p), Quaternion::Inverse(parent->Rotation()) * q);
}

void Transform::SetUp(const Vector3& up) {
    SetRotation(Quaternion::FromToRotation(Vector3::Up(), up));
}
void Transform::SetRight(const Vector3& right) {
    SetRotation(Quaternion::FromToRotation(Vector3::Right(), right));
}
void Transform::SetForward(const Vector3& forward) {
    SetRotation(Quaternion::LookRotation(forward));
}

// TransformDirection rotates without scaling, so a Self offset of length 3 moves 3 world units
// even under a scaled parent.
void Transform::Translate(const Vector3& offset, Space relativeTo) {
    SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

// Multiplying on the right turns about the object's own axes, on the left about the world's.
void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    const Quaternion turn = Quaternion::Euler(eulerDegrees);
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * turn);
    else
        SetRotation(turn * Rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * Quaternion::AngleAxis(degrees, axis));
    else
        SetRotation(Quaternion::AngleAxis(degrees, axis) * Rotation());
}

// Swings the offset from the point and turns the object with it: 180 degrees about Y around x = 1
// takes x = 3 to x = -1.
void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    SetPositionAndRotation(point + turn * (Position() - point), turn * Rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    const Vector3 forward = target - Position();
    if (forward.SqrMagnitude() == 0.f) return;
    SetRotation(Quaternion::LookRotation(forward, worldUp));
}

}  // namespace engine::scene
