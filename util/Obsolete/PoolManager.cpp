/*
 * Maps templates to their pools and routes cloning and returning through them. On waking, the
 * manager indexes the pools found among its children; later requests look up a template by address
 * and create a pool when none answers. ObjectPoolHelper is the entry point for callers: it picks
 * the pool, pops or parks the copy, and falls back to plain instantiation or destruction when
 * pooling does not apply.
 */
#include "util/Obsolete/PoolManager.h"

#include "util/Debug/CustomDebug.h"
#include "util/Obsolete/PoolableObjectInfo.h"

namespace Modules::General::Obsolete {

using engine::scene::SceneObject;

PoolManager& PoolManager::Instance() {
    if (PoolManager* existing = InstanceIfExist()) return *existing;
    return SceneObject::Create("PoolManager").AddComponent<PoolManager>();
}

engine::scene::Transform& PoolManager::PoolObjectsRoot() {
    // A root that has been destroyed leaves the reference empty, so the next call builds another.
    if (!poolObjectsRoot) poolObjectsRoot = &SceneObject::Create("PoolObjectsRoot").GetTransform();
    return *poolObjectsRoot;
}

void PoolManager::OnWake() {
    SingletonScenelet<PoolManager>::OnWake();
    pools.clear();
    poolMap.clear();
    for (ObjectPool* pool : GetComponentsInChildren<ObjectPool>()) {
        // Every child pool is listed, even one with no blueprint or a duplicate one; the map takes
        // only the first pool of each blueprint.
        pools.emplace_back(pool);
        const SceneObject* blueprint = pool->blueprint.Get();
        if (!blueprint)
            CustomDebug::LogError("Missing blueprint in pool : " + pool->Name());
        else if (poolMap.count(blueprint))
            CustomDebug::LogError("Duplicate : " + blueprint->Name());
        else
            poolMap[blueprint] = {blueprint, pool};
    }
}

ObjectPool* PoolManager::FindPool(const SceneObject& blueprint) {
    auto it = poolMap.find(&blueprint);
    if (it == poolMap.end()) return nullptr;
    // The template is gone (another object may live at its address now): the entry answers for nothing.
    if (!it->second.blueprint) {
        poolMap.erase(it);
        return nullptr;
    }
    // This can be null while the template still lives, if the pool itself was destroyed.
    return it->second.pool.Get();
}

ObjectPool& PoolManager::PoolForObject(const SceneObject& blueprint) {
    if (ObjectPool* found = FindPool(blueprint)) return *found;
    SceneObject& holder = GetSceneObject().CreateChild(blueprint.Name() + "Pool");
    holder.GetTransform().SetPosition(engine::Vector3::Zero());
    ObjectPool& pool = holder.AddComponent<ObjectPool>();
    pool.blueprint = &blueprint;
    // The pool starts empty, so its first Pop depends on autoExtend to build a copy. A template
    // named Coin gets a pool named CoinPool.
    pool.autoExtend = true;
    pools.emplace_back(&pool);
    // Assignment also replaces an entry whose pool was destroyed while its template lived on.
    poolMap[&blueprint] = {&blueprint, &pool};
    return pool;
}

void PoolManager::RemoveObjectPool(ObjectPool& pool) {
    const engine::Ref<ObjectPool> removed(&pool);
    // Only the bookkeeping goes; the pool object and its copies are left alone.
    std::erase(pools, removed);
    std::erase_if(poolMap, [&](const auto& entry) { return entry.second.pool == removed; });
}

SceneObject& ObjectPoolHelper::Clone(SceneObject& t, bool autocreatepool, const ObjectPool::PreAction& preAction) {
    ObjectPool* pool = nullptr;
    // An object with pool info uses its own pool whatever autocreatepool says, and GetPool makes
    // one if the reference is empty.
    if (auto* info = t.GetComponent<PoolableObjectInfo>())
        pool = info->GetPool();
    else if (autocreatepool)
        pool = &PoolManager::Instance().PoolForObject(t);
    if (pool)
        if (SceneObject* copy = pool->Pop(preAction)) return *copy;
    // Reached without a pool, or when the pool is empty and may not extend. preAction runs only
    // for copies that come through Pop.
    SceneObject& copy = engine::scene::Instantiate(&t);
    copy.SetName(t.Name());
    return copy;
}

void ObjectPoolHelper::ReturnToPool(SceneObject& t) {
    if (auto* info = t.GetComponent<PoolableObjectInfo>())
        info->ReturnToPool();
    else
        engine::scene::Destroy(&t);
}

}  // namespace Modules::General::Obsolete
