/*
 * Ties an object to its pool and parks it there on request; each lookup first fills an empty
 * poolReference.
 */
#include "util/Obsolete/PoolableObjectInfo.h"

#include "util/Obsolete/PoolManager.h"

namespace Modules::General::Obsolete {

void PoolableObjectInfo::ReturnToPool() {
    ObjectPool* pool = GetPool();
    if (pool && !inPool) pool->Push(GetSceneObject());
}

ObjectPool* PoolableObjectInfo::GetPool() {
    CheckPool();
    return poolReference.Get();
}

void PoolableObjectInfo::CheckPool() {
    // Without a pool, the object itself becomes the template of the one found or made here.
    if (!poolReference) poolReference = &PoolManager::Instance().PoolForObject(GetSceneObject());
}

void PoolableObjectInfo::RemapReferences(engine::scene::Remapper& remapper) {
    remapper.Remap(poolReference);
}

}  // namespace Modules::General::Obsolete
