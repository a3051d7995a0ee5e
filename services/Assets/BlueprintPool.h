#pragma once
// Blueprints kept by resource path for asset services that are given a pool; the first entry for a
// path wins.
#include <map>
#include <memory>
#include <string>

#include "engine/content/RefFields.h"
#include "engine/scene/SceneObject.h"

namespace Vexo::Services {

using Blueprint = std::shared_ptr<engine::scene::SceneObject>;

class BlueprintPool {
public:
    // True and the blueprint when the path is held, else false and null.
    bool TryGet(const std::string& path, Blueprint& blueprint) const;
    // False (keeping the first blueprint) when the path is already held.
    bool TryAdd(const std::string& path, Blueprint blueprint);
    // Lets go of every held blueprint and empties the pool. Templates stay in the content cache, which
    // never unloads them while the run needs them.
    void UnloadAll();
    size_t Count() const { return pool.size(); }

private:
    std::map<std::string, Blueprint> pool;
};

}  // namespace Vexo::Services
