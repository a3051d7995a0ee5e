#pragma once
// Transform: the component every SceneObject has. Its place in the hierarchy (parent, children
// in sibling order) and its pose.
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace engine::scene {

class Transform : public Cloneable<Transform> {
public:
    Transform() = default;
    Transform(const Transform&) = default;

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
    bool IsChildOf(const Transform& ancestor) const;
    Transform* Find(std::string_view path) const;
    void DetachChildren();

protected:
    // Called after the parent changed (rect transforms recompute their layout).
    virtual void OnParentChanged() {}

private:
    friend class SceneObject;
    friend class Runtime;
    friend class Instantiator;
    void CopyPoseFrom(const Transform& other);
    std::vector<std::unique_ptr<SceneObject>>& Siblings() const;
};

}  // namespace engine::scene
