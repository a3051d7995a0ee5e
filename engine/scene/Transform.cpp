#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"
#include "engine/scene/Runtime.h"

namespace engine::scene {

Transform* Transform::Parent() const {
    SceneObject* p = GetSceneObject().parent_;
    return p ? p->transform_ : nullptr;
}

Transform& Transform::Root() const { return *GetSceneObject().Root().transform_; }

size_t Transform::ChildCount() const { return GetSceneObject().children_.size(); }

Transform& Transform::Child(size_t index) const { return GetSceneObject().Child(index).GetTransform(); }

std::vector<std::unique_ptr<SceneObject>>& Transform::Siblings() const {
    SceneObject& self = GetSceneObject();
    if (self.parent_) return self.parent_->children_;
    return Runtime::Current().roots_;
}

size_t Transform::SiblingIndex() const {
    SceneObject& self = GetSceneObject();
    if (!self.parent_ && !self.inScene_) return 0;
    const auto& list = Siblings();
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &self; });
    return static_cast<size_t>(it - list.begin());
}

void Transform::SetSiblingIndex(size_t index) {
    SceneObject& self = GetSceneObject();
    if (!self.parent_ && !self.inScene_) return;
    auto& list = Siblings();
    const size_t from = SiblingIndex();
    if (from >= list.size()) return;
    const size_t to = std::min(index, list.size() - 1);
    auto owned = std::move(list[from]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(to), std::move(owned));
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<size_t>(-1)); }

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
        Transform& child = Child(ChildCount() - 1);
        child.SetParent(nullptr);
        if (ChildCount() > 0 && &Child(ChildCount() - 1) == &child) break;  // refused
    }
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    SceneObject& self = GetSceneObject();
    SceneObject* newParent = parent ? &parent->GetSceneObject() : nullptr;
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
        Log::Error("Cannot move '" + self.Name() + "' under '" + newParent->Name() + "' while that is being destroyed.");
        return;
    }
    const bool toScene = newParent ? newParent->IsInScene() : true;
    if (toScene != self.IsInScene())
        throw InvalidOperationException("An object cannot move between the scene and a detached tree.");

    (void)keepWorld;
    const bool was = self.ActiveInHierarchy();
    auto& from = Siblings();
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == &self; });
    std::unique_ptr<SceneObject> owned = std::move(*it);
    from.erase(it);
    if (newParent) {
        self.parent_ = newParent;
        self.inScene_ = false;
        newParent->children_.push_back(std::move(owned));
    } else {
        Runtime::Current().AdoptRoot(std::move(owned));
    }
    OnParentChanged();
    const bool now = self.ActiveInHierarchy();
    if (was != now) {
        Runtime& rt = Runtime::Current();
        now ? rt.ActivateTree(self) : rt.DeactivateTree(self);
    }
}

void Transform::CopyPoseFrom(const Transform&) {}

}  // namespace engine::scene
