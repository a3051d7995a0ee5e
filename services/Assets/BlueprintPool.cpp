/*
 * Wraps a map from path to shared blueprint.
 */
#include "services/Assets/BlueprintPool.h"

namespace Vexo::Services {

bool BlueprintPool::TryGet(const std::string& path, Blueprint& blueprint) const {
    auto it = pool.find(path);
    // Written on a miss too, so the caller's old value never survives the call.
    blueprint = it == pool.end() ? nullptr : it->second;
    return it != pool.end();
}

bool BlueprintPool::TryAdd(const std::string& path, Blueprint blueprint) {
    return pool.emplace(path, std::move(blueprint)).second;
}

void BlueprintPool::UnloadAll() {
    pool.clear();
}

}  // namespace Vexo::Services
