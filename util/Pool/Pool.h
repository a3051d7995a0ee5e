#pragma once
// A named pool of reusable objects, one group per template. Taken scene objects sit under the
// manager's "Work" anchor, returned ones under its hidden "Idle" anchor.
#include <map>
#include <memory>

#include "util/Pool/UnitGroup.h"

namespace Modules::General::Pool {

class PoolManager;

class Pool {
public:
    explicit Pool(PoolManager& manager) : poolManager(&manager) {}

    // A unit made from (or reused for) the template: a scene object, a component of a copy, or a
    // default-constructed plain object the pool keeps.
    template <class T>
    T* TakeObject(const T* blueprint) {
        return GetUnitGroup(blueprint).template TakeUnit<T>();
    }
    engine::scene::SceneObject* TakeSceneNode(const engine::scene::SceneObject* blueprint) {
        return TakeObject(blueprint);
    }
    // False for an object this pool did not make, and for one destroyed since (its unit is dropped).
    template <class T>
    bool Restore(const T* target) {
        return target && RestoreByKey(KeyOf(target));
    }

    void SetRestoreComponentsByDefault(bool value, bool applyForAlreadyCreatedGroups);
    template <class T>
    void SetRestoreComponentsForObject(const T* blueprint, bool value) {
        GetUnitGroup(blueprint).restoreComponents = value;
    }
    // The template's group is dropped when it has no working unit left after clearing.
    template <class T>
    void ClearGroup(const T* blueprint, bool clearWorkList) {
        ClearGroupByKey(KeyOf(blueprint), clearWorkList);
    }
    // True when every group was dropped.
    bool Clear(bool clearWorkList);
    // Units made minus units destroyed; units whose object was destroyed elsewhere are dropped first.
    int CreatedCount();

    // Bookkeeping used by the groups.
    PoolManager& Manager() const { return *poolManager; }
    void Mark(const ObjectKey& key, PoolUnit& unit) { unitGroupMark[key] = &unit; }
    // Only the unit's own mark: a newer unit may hold the key of a dead one's address.
    void Unmark(const ObjectKey& key, const PoolUnit& unit) {
        auto it = unitGroupMark.find(key);
        if (it != unitGroupMark.end() && it->second == &unit) unitGroupMark.erase(it);
    }
    void CountCreated(int delta) { createdCount += delta; }

private:
    template <class T>
    UnitGroup& GetUnitGroup(const T* blueprint) {
        auto& slot = poolCache[KeyOf(blueprint)];
        if (!slot) {
            slot = std::make_unique<UnitGroup>(*this, restoreComponentsByDefault);
            slot->SetTemplate(blueprint);
        }
        return *slot;
    }
    bool RestoreByKey(const ObjectKey& key);
    void PruneDead();
    void ClearGroupByKey(const ObjectKey& key, bool clearWorkList);

    PoolManager* poolManager;
    std::map<ObjectKey, std::unique_ptr<UnitGroup>> poolCache;
    std::map<ObjectKey, PoolUnit*> unitGroupMark;
    bool restoreComponentsByDefault = true;
    int createdCount = 0;
};

}  // namespace Modules::General::Pool
