#pragma once
// The scene singleton that finds or makes the ObjectPool of a template.
#include <map>
#include <vector>

#include "util/HelperClasses/SingletonScenelet.h"
#include "util/Obsolete/ObjectPool.h"

namespace Modules::General::Obsolete {

class PoolManager : public Modules::General::HelperClasses::SingletonScenelet<PoolManager> {
public:
    // The registered manager, else a new "PoolManager" object with one.
    static PoolManager& Instance();
    // Made on first use.
    engine::scene::Transform& PoolObjectsRoot();

    // By the template's address, never read: a template destroyed since finds nothing.
    ObjectPool* FindPool(const engine::scene::SceneObject& blueprint);
    // FindPool, else a new auto-extending pool "<template name>Pool" under the manager.
    ObjectPool& PoolForObject(const engine::scene::SceneObject& blueprint);
    void RemoveObjectPool(ObjectPool& pool);

    const std::vector<engine::Ref<ObjectPool>>& Pools() const { return pools; }

protected:
    void OnWake() override;

private:
    std::vector<engine::Ref<ObjectPool>> pools;
    // Keyed by the template's address; each entry also watches its template.
    struct Entry {
        engine::Ref<const engine::scene::SceneObject> blueprint;
        engine::Ref<ObjectPool> pool;
    };
    std::map<const engine::scene::SceneObject*, Entry> poolMap;
    engine::Ref<engine::scene::Transform> poolObjectsRoot;
};

// Clones through pools and returns copies to them.
struct ObjectPoolHelper {
    // A copy from t's pool (or, with autocreatepool, a new pool for t); a plain copy named like t
    // when no pool gave one.
    static engine::scene::SceneObject& Clone(engine::scene::SceneObject& t, bool autocreatepool,
                                             const ObjectPool::PreAction& preAction = {});
    // Parks a pooled copy; destroys anything else.
    static void ReturnToPool(engine::scene::SceneObject& t);
};

}  // namespace Modules::General::Obsolete
