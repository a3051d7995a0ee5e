/*
 * Gives game code short calls for the current runtime. Each plain function forwards to
 * Runtime::Current(), so it throws InvalidOperationException when no runtime exists. The Ref
 * overloads unwrap the reference and then use the pointer versions.
 */
#pragma once
// The scene module in one include, and the free functions game code reads like its text:
// Destroy, DestroyImmediate, Instantiate, FindObjectOfType, MarkPersistent.
#include "engine/scene/Component.h"
#include "engine/scene/ExecutionOrder.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Remapper.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine::scene {

inline void Destroy(Object* target) {
    Runtime::Current().Destroy(target);
}
inline void Destroy(Object* target, float seconds) {
    Runtime::Current().Destroy(target, seconds);
}
inline void DestroyImmediate(Object* target) {
    Runtime::Current().DestroyImmediate(target);
}
// An empty or dead Ref is dropped before the runtime is looked up, so that case does nothing even
// when there is no runtime. The cast needs T to be a complete type derived from Object.
template <class T>
void Destroy(const Ref<T>& target) {
    if (T* t = target.Get()) Destroy(static_cast<Object*>(t));
}
template <class T>
void Destroy(const Ref<T>& target, float seconds) {
    if (T* t = target.Get()) Destroy(static_cast<Object*>(t), seconds);
}
template <class T>
void DestroyImmediate(const Ref<T>& target) {
    if (T* t = target.Get()) DestroyImmediate(static_cast<Object*>(t));
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return Runtime::Current().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return Runtime::Current().FindObjectsOfType<T>(includeInactive);
}
inline void MarkPersistent(SceneObject& root) {
    Runtime::Current().MarkPersistent(root);
}

}  // namespace engine::scene
