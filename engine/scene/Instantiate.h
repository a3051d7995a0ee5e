#pragma once
// Instantiate: copies a whole subtree (inactive children too) from a template or a live object.
// References inside the subtree are remapped to the copies; an active copy wakes and enables
// inside the call (pre-order, components in order, by execution order). The copy's root is
// named like the original + "(Clone)" ("Pump_Red_2(Clone)" still splits at "_").
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace engine::scene {

class Transform;

inline constexpr const char* kCloneSuffix = "(Clone)";

class Instantiator {
public:
    // Keeps the original root's local pose; under `parent` when given, else a scene root.
    static SceneObject& Clone(const SceneObject* original, Transform* parent = nullptr);
    // Places the copy's root at a world position and rotation.
    static SceneObject& Clone(const SceneObject* original, const Vector3& position, const Quaternion& rotation,
                              Transform* parent = nullptr);
    // The copy of `component` inside the copy of its object.
    static Component& Clone(const Component* original, Transform* parent = nullptr);
    static Component& Clone(const Component* original, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);

    // Runs for every copied component after its own RemapReferences (a loader remaps reflected
    // Ref fields here, so components need not list them by hand).
    using RemapHook = std::function<void(Component& copy, Remapper& remapper)>;
    static void AddRemapHook(RemapHook hook);
    static void ClearRemapHooks();

private:
    static std::unique_ptr<SceneObject> CopyTree(const SceneObject& o, class Remapper& map,
                                                 std::vector<Component*>& copies);
    static SceneObject& Place(std::unique_ptr<SceneObject> copy, Transform* parent);
    // Copies, remaps and places without waking.
    static SceneObject& Build(const SceneObject* original, Transform* parent, class Remapper& map);
    static void Activate(SceneObject& placed);
    static Component& CloneComponent(const Component* original, Transform* parent, const Vector3* position,
                                     const Quaternion* rotation);
};

inline SceneObject& Instantiate(const SceneObject* original, Transform* parent = nullptr) {
    return Instantiator::Clone(original, parent);
}

inline SceneObject& Instantiate(const SceneObject* original, const Vector3& position, const Quaternion& rotation,
                                Transform* parent = nullptr) {
    return Instantiator::Clone(original, position, rotation, parent);
}

template <class T>
requires std::is_base_of_v<Component, T> T& Instantiate(const T* original, Transform* parent = nullptr) {
    return static_cast<T&>(Instantiator::Clone(static_cast<const Component*>(original), parent));
}

template <class T>
requires std::is_base_of_v<Component, T> T& Instantiate(const T* original, const Vector3& position,
                                                        const Quaternion& rotation, Transform* parent = nullptr) {
    return static_cast<T&>(Instantiator::Clone(static_cast<const Component*>(original), position, rotation, parent));
}

}  // namespace engine::scene
