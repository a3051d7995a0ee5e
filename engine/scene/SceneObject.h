#pragma once
// SceneObject: a node of the scene tree. It owns its children and its components (the first is
// always its Transform). Scene roots belong to the current Runtime; a detached object (a loaded
// template) belongs to whoever made it, never wakes and never updates.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/meta/TypeRegistry.h"
#include "engine/scene/ChildList.h"
#include "engine/scene/Component.h"

namespace engine::scene {

class Transform;

class SceneObject final : public Object {
public:
    // A new active root of the current scene.
    static SceneObject& Create(std::string name = "New Object");
    // An object outside any scene (templates, test fixtures).
    static std::unique_ptr<SceneObject> CreateDetached(std::string name = "New Object");
    // A new active child with an identity local pose.
    SceneObject& CreateChild(std::string name = "New Object");

    // An object is its place in the tree: Instantiate copies a subtree, nothing copies one object.
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    bool ActiveSelf() const { return activeSelf_; }
    // Active itself, every ancestor active, and in the scene.
    bool ActiveInHierarchy() const;
    // Cascades OnEnable (with OnWake the first time) or OnDisable through the subtree.
    void SetActive(bool active);
    int Layer() const { return layer_; }
    void SetLayer(int layer);
    bool IsInScene() const;
    // Destroy was called on it or an ancestor; it lives until the end-of-frame sweep.
    bool IsDestroying() const;
    bool IsPersistent() const { return persistent_; }

    Transform& GetTransform() const { return *transform_; }
    SceneObject* Parent() const { return parent_; }
    SceneObject& Root();
    size_t ChildCount() const { return children_.size(); }
    SceneObject& Child(size_t index) const;
    // A snapshot of the children, in sibling order.
    std::vector<SceneObject*> Children() const;
    // The descendant at a "/"-separated path of child names ("Root/Anchors/ActiveItemsAnchor").
    SceneObject* Find(std::string_view path) const;

    // Adds a component; on an active object it wakes and enables before this returns.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent<T>: T must be a Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        detail::RecordCopy(*component);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    // Adds a component built elsewhere (loaders); same lifecycle as AddComponent<T>.
    Component& AddComponent(std::unique_ptr<Component> component);

    // Own object only, in add order, enabled or not.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (IsA<T>(*c)) return CastTo<T>(c.get());
        return nullptr;
    }
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        CollectOwn(out);
        return out;
    }
    // Self first, then depth-first pre-order by sibling order; inactive objects skipped unless asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitPreOrder(includeInactive, [&](const SceneObject& o) { return (found = o.GetComponent<T>()) != nullptr; });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitPreOrder(includeInactive, [&](const SceneObject& o) {
            o.CollectOwn(out);
            return false;
        });
        return out;
    }
    // Self, then the nearest ancestor; inactive objects skipped unless asked.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (includeInactive || o->ActiveInHierarchy())
                if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const SceneObject* o = this; o; o = o->parent_)
            if (includeInactive || o->ActiveInHierarchy()) o->CollectOwn(out);
        return out;
    }
    // Components in add order (the transform first).
    std::vector<Component*> Components() const;

    // Swaps the transform for a derived kind (the UI's rect transform), keeping the local pose.
    // Refs to the old transform read null afterwards.
    template <class T>
    T& UseTransform() {
        static_assert(std::is_base_of_v<Transform, T>, "UseTransform<T>: T must derive from Transform");
        if (T* already = dynamic_cast<T*>(transform_)) return *already;
        auto t = std::make_unique<T>();
        T& ref = *t;
        ReplaceTransform(std::move(t));
        return ref;
    }
    // The same with a transform made elsewhere (content makes the kind a template names by type).
    Transform& UseTransform(std::unique_ptr<Transform> transform);

    // Pre-order walk over this subtree; `visit` returns true to stop. Skips inactive objects
    // (and their subtrees) unless includeInactive.
    template <class F>
    bool VisitPreOrder(bool includeInactive, F&& visit) const {
        if (!includeInactive && !ActiveInHierarchy()) return false;
        return VisitFrom(*this, includeInactive, visit);
    }

private:
    friend class Runtime;
    friend class Transform;
    friend class Component;
    friend class Instantiator;
    friend class ChildList;

    explicit SceneObject(std::string name);
    SceneObject(std::string name, std::unique_ptr<Transform> transform);
    void Attach(std::unique_ptr<Component> component);
    void ReplaceTransform(std::unique_ptr<Transform> transform);
    template <class T>
    void CollectOwn(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (IsA<T>(*c)) out.push_back(CastTo<T>(c.get()));
    }
    // Whether a component is a T, answered once per (dynamic type, T) and then looked up: the
    // lookups run on every pointer move and every frame, and a failed dynamic_cast is not cheap.
    template <class T>
    static bool IsA(const Component& c) {
        if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
            return true;
        } else {
            thread_local std::unordered_map<const std::type_info*, bool> answers;
            const std::type_info* type = &typeid(c);
            if (auto it = answers.find(type); it != answers.end()) return it->second;
            const bool is = dynamic_cast<const T*>(&c) != nullptr;
            answers.emplace(type, is);
            return is;
        }
    }
    template <class T>
    static T* CastTo(Component* c) {
        if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>)
            return c;
        else
            return dynamic_cast<T*>(c);
    }
    template <class F>
    static bool VisitFrom(const SceneObject& o, bool includeInactive, F&& visit) {
        if (visit(o)) return true;
        for (const auto& child : o.children_)
            if (includeInactive || child->activeSelf_)
                if (VisitFrom(*child, includeInactive, visit)) return true;
        return false;
    }

    std::string name_;
    bool activeSelf_ = true;
    bool inScene_ = false;  // meaningful on roots: a scene root, not a detached tree
    bool persistent_ = false;
    bool destroying_ = false;
    bool tearing_ = false;
    int layer_ = 0;
    SceneObject* parent_ = nullptr;
    Transform* transform_ = nullptr;  // == components_[0]
    ChildList children_;
    std::size_t slot_ = 0;  // where it last stood in its parent's or the scene's list (a hint)
    std::vector<std::unique_ptr<Component>> components_;
};

// In the registry as "engine.scene.SceneObject" (what templates load as).
ENGINE_DECLARE_TYPE(SceneObject);

template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return object_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return object_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return object_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return object_->GetComponentInParent<T>(includeInactive);
}

}  // namespace engine::scene
