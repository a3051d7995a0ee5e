/*
 * Sends returned objects back to the group that made them and clears groups that are no longer
 * needed. A returned object is found by its address in unitGroupMark, while poolCache owns the
 * groups, which own the units. Units whose objects have died are pruned before counting or
 * clearing, so they neither inflate the count nor hold a group open.
 */
#include "util/Pool/Pool.h"

#include <vector>

namespace Modules::General::Pool {

bool Pool::RestoreByKey(const ObjectKey& key) {
    auto it = unitGroupMark.find(key);
    if (it == unitGroupMark.end()) return false;
    PoolUnit& unit = *it->second;
    if (unit.IsGone()) {
        // Destroyed elsewhere: another object may live at that address now.
        unit.Group().PruneDead();
        return false;
    }
    unit.Group().RestoreUnit(unit);
    return true;
}

void Pool::PruneDead() {
    for (auto& [key, group] : poolCache) group->PruneDead();
}

int Pool::CreatedCount() {
    PruneDead();
    return createdCount;
}

void Pool::SetRestoreComponentsByDefault(bool value, bool applyForAlreadyCreatedGroups) {
    restoreComponentsByDefault = value;
    if (applyForAlreadyCreatedGroups)
        for (auto& [key, group] : poolCache) group->restoreComponents = value;
}

void Pool::ClearGroupByKey(const ObjectKey& key, bool clearWorkList) {
    auto it = poolCache.find(key);
    if (it == poolCache.end()) return;
    // A working unit destroyed elsewhere no longer keeps its group.
    it->second->PruneDead();
    if (it->second->Clear(clearWorkList)) poolCache.erase(it);
}

bool Pool::Clear(bool clearWorkList) {
    // Clearing a group can erase it from poolCache, so the keys are copied first to keep the loop
    // off invalidated iterators.
    std::vector<ObjectKey> keys;
    for (const auto& [key, group] : poolCache) keys.push_back(key);
    for (const ObjectKey& key : keys) ClearGroupByKey(key, clearWorkList);
    return poolCache.empty();
}

}  // namespace Modules::General::Pool
