/*
 * Recycles copies of a blueprint instead of building and destroying them. Push parks a copy and
 * Pop takes the most recently parked one, building another when none is left and autoExtend allows
 * it. Both keep the copy's inPool flag in step with the stack and notify its IPoolCallback
 * components. The stack holds weak references, so a parked copy may be destroyed elsewhere and is
 * filtered out when counting or popping.
 */
#include "util/Obsolete/ObjectPool.h"

#include <algorithm>

#include "engine/core/base/Exceptions.h"
#include "util/Obsolete/IPoolCallback.h"
#include "util/Obsolete/PoolManager.h"
#include "util/Obsolete/PoolableObjectInfo.h"

namespace Modules::General::Obsolete {

using engine::scene::SceneObject;

void ObjectPool::OnFirstFrame() {
    Parent = &GetTransform();
    // Pre-made copies go through the full Push, so they receive the return callbacks before their
    // first use.
    for (int i = 0; i < preInstantiateCount; ++i) Push(CreateNewObject());
}

void ObjectPool::Push(SceneObject& obj) {
    // A copy parked already stays parked once: a second entry would hand it out twice.
    const engine::Ref<SceneObject> ref(&obj);
    if (std::find(stack.begin(), stack.end(), ref) != stack.end()) return;
    // The flag is set before the callbacks run, so a callback that calls ReturnToPool on the same
    // object does nothing.
    if (auto* info = obj.GetComponent<PoolableObjectInfo>()) info->inPool = true;
    PushObject(obj);
    for (IPoolCallback* callback : obj.GetComponentsInChildren<IPoolCallback>(true)) callback->OnReturnToPool();
    for (IPoolCallback* callback : obj.GetComponents<IPoolCallback>()) callback->OnPush();
    engine::scene::Transform& t = obj.GetTransform();
    t.SetPosition(ParkingPosition);
    // Parent is empty until the first frame unless it was assigned earlier, so a copy pushed
    // before then goes under the manager's root.
    if (engine::scene::Transform* parent = Parent.Get()) {
        if (t.Parent() != parent) t.SetParent(parent);
    } else {
        t.SetParent(&PoolManager::Instance().PoolObjectsRoot());
    }
    // Deactivation comes last, so the callbacks above run before the pool switches the object off.
    obj.SetActive(false);
    currentCount = GetObjectsCount();
}

SceneObject* ObjectPool::Pop(const PreAction& preAction) {
    SceneObject* obj = PopObject();
    // A copy built here never went through Push, so it gets the take callbacks without any earlier
    // return callbacks. With autoExtend and no blueprint this throws instead of returning null.
    if (!obj && autoExtend) obj = &CreateNewObject();
    if (!obj) return nullptr;
    obj->SetActive(true);
    if (auto* info = obj->GetComponent<PoolableObjectInfo>()) info->inPool = false;
    // A reused copy is still at the parking position and under the parking parent here; preAction
    // can place it before the callbacks see it.
    if (preAction) preAction(*obj);
    for (IPoolCallback* callback : obj->GetComponentsInChildren<IPoolCallback>(true)) callback->OnCreateFromPool();
    for (IPoolCallback* callback : obj->GetComponents<IPoolCallback>()) callback->OnPop();
    currentCount = GetObjectsCount();
    return obj;
}

int ObjectPool::GetObjectsCount() const {
    // Copies destroyed while parked are not counted.
    return static_cast<int>(std::count_if(stack.begin(), stack.end(), [](const auto& copy) { return copy.Get(); }));
}

void ObjectPool::PushObject(SceneObject& obj) {
    stack.emplace_back(&obj);
}

SceneObject* ObjectPool::PopObject() {
    while (!stack.empty()) {
        SceneObject* top = stack.back().Get();
        stack.pop_back();
        if (top) return top;
    }
    return nullptr;
}

SceneObject& ObjectPool::CreateNewObject() {
    const SceneObject* original = blueprint.Get();
    if (!original) throw engine::InvalidOperationException("Missing blueprint in pool : " + Name());
    SceneObject& copy = engine::scene::Instantiate(original);
    copy.SetName(original->Name());
    auto* info = copy.GetComponent<PoolableObjectInfo>();
    // A blueprint may already carry an info component; it is reused, and its pool reference is
    // overwritten so the copy returns to this pool.
    if (!info) info = &copy.AddComponent<PoolableObjectInfo>();
    info->poolReference = this;
    return copy;
}

void ObjectPool::RemapReferences(engine::scene::Remapper& remapper) {
    // The blueprint is not remapped, so it keeps naming the same template.
    remapper.Remap(Parent);
    remapper.Remap(stack);
}

}  // namespace Modules::General::Obsolete
