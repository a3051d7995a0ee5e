#pragma once
// The run's named pools and the two anchors their scene objects move between: "PoolManager"
// with the children "Work" and "Idle" (inactive, so parked objects are hidden).
#include <map>
#include <memory>
#include <string>

#include "util/Pool/Pool.h"

namespace Modules::General::Pool {

class PoolManager {
public:
    // One per run, made on first use.
    static PoolManager& Instance();
    PoolManager();

    // The default pool, "Pool".
    Pool& GetDefaultPool() { return MakePool("Pool"); }
    Pool& MakePool(const std::string& poolName);
    Pool* GetPool(const std::string& poolName);
    template <class T>
    void ClearPoolGroup(const std::string& poolName, const T* blueprint, bool clearWorkList) {
        if (Pool* pool = GetPool(poolName)) pool->ClearGroup(blueprint, clearWorkList);
    }
    template <class T>
    void ClearGroup(const std::string& poolName, const T* blueprint, bool clearWorkList) {
        ClearPoolGroup(poolName, blueprint, clearWorkList);
    }
    // The name leaves the table when there is no such pool or it cleared completely.
    void ClearPool(const std::string& poolName, bool clearWorkList);

    // Rebuilt when a scene load took them away.
    engine::scene::Transform& WorkAnchor();
    engine::scene::Transform& IdleAnchor();

private:
    void EnsureAnchors();

    std::map<std::string, std::unique_ptr<Pool>> pools;
    engine::Ref<engine::scene::Transform> workAnchor;
    engine::Ref<engine::scene::Transform> idleAnchor;
};

}  // namespace Modules::General::Pool
