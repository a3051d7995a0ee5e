#pragma once
// Scene-object helpers: a component fetched or added once and cached, layers set down a subtree,
// and component searches that ignore activity or look at ancestors only.
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/Shader.h"
#include "engine/scene/Scene.h"

struct SceneNodeExtension {
    using SceneObject = engine::scene::SceneObject;

    // The cached component when alive; else the object's T; else a new T. The result is cached.
    template <class T>
    static T& GetRequiredComponent(SceneObject& object, engine::Ref<T>& cached) {
        if (T* alive = cached.Get()) return *alive;
        T* found = object.GetComponent<T>();
        T& result = found ? *found : object.AddComponent<T>();
        cached = &result;
        return result;
    }

    static void SetLayerRecursively(SceneObject& object, int layer);
    // Every renderer and canvas of the subtree gets the sorting layer (and the order when given).
    static void SetSortingLayerRecursively(SceneObject& object, int sortingLayerId,
                                           std::optional<int> order = std::nullopt);

    // Depth-first, active or not: the object's own T, else the first found below each child in order.
    template <class T>
    static T* FindComponentInChildren(const SceneObject* object) {
        if (!object) return nullptr;
        T* found = nullptr;
        object->VisitPreOrder(true, [&](const SceneObject& o) { return (found = o.GetComponent<T>()) != nullptr; });
        return found;
    }
    template <class T>
    static void FindComponentsInChildren(const SceneObject* object, std::vector<T*>& list) {
        if (!object) return;
        if (T* own = object->GetComponent<T>()) list.push_back(own);
        for (SceneObject* child : object->Children()) FindComponentsInChildren(child, list);
    }
    // The object itself, then its ancestors, active or not.
    template <class T>
    static T* FindComponentInParent(const SceneObject* object) {
        for (const SceneObject* o = object; o; o = o->Parent())
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    // Ancestors only: the first one active in the hierarchy that has a T.
    template <class T>
    static T* GetComponentOnlyInParent(const SceneObject* object) {
        for (const SceneObject* o = object ? object->Parent() : nullptr; o; o = o->Parent())
            if (o->ActiveInHierarchy())
                if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    static bool TryGetComponentInChildren(const SceneObject& object, T*& component) {
        component = object.GetComponentInChildren<T>();
        return component != nullptr;
    }
    // Draws every mesh of the object's hierarchy once, now (queued for the drawing backend), skinned
    // meshes first: each at `position` plus its offset from the root, turned by `rotation` and scaled
    // by `scale` on top of its own world rotation and scale, with the first pass of each material
    // (drawn with `replaceShader` in place of the material's own when that is set).
    static void Render(const SceneObject& object, const engine::Vector3& position, const engine::Quaternion& rotation,
                       const engine::Vector3& scale = engine::Vector3::One());
    // The shader Render draws with instead of each material's own; null for the materials' own.
    static inline std::shared_ptr<engine::render::Shader> replaceShader;

    // An editor-only listing: empty in the running game.
    template <class T>
    static std::vector<T*> GetAllObjectsInScene() {
        return {};
    }
};

struct ObjectExtension {
    // True for null and for a destroyed scene object.
    template <class T>
    static bool IsNull(const T* object) {
        if (!object) return true;
        if constexpr (std::is_polymorphic_v<T>)
            if (auto* o = dynamic_cast<const engine::scene::Object*>(object)) return !o->IsAlive();
        return false;
    }
    template <class T>
    static bool IsNull(const engine::Ref<T>& object) {
        return !object.IsAlive();
    }
};
