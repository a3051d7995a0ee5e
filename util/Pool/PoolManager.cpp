/*
 * Keeps pools by name and supplies the two scene anchors their objects hang under. The anchors are
 * checked at construction and again on each request, because the scene can destroy them while the
 * manager and its pools live on.
 */
#include "util/Pool/PoolManager.h"

#include "engine/core/base/FrameHooks.h"

namespace Modules::General::Pool {

PoolManager& PoolManager::Instance() {
    return engine::Systems::Get<PoolManager>();
}

PoolManager::PoolManager() {
    EnsureAnchors();
}

void PoolManager::EnsureAnchors() {
    // Losing either anchor replaces both, so Work and Idle always get the same new root.
    if (workAnchor && idleAnchor) return;
    using engine::scene::SceneObject;
    SceneObject& root = SceneObject::Create("PoolManager");
    auto makeAnchor = [&root](const char* name) -> engine::scene::Transform& {
        SceneObject& anchor = root.CreateChild(name);
        engine::scene::Transform& t = anchor.GetTransform();
        t.SetLocalPosition(engine::Vector3::Zero());
        t.SetLocalScale(engine::Vector3::One());
        t.SetLocalRotation(engine::Quaternion::Identity());
        anchor.SetName(name);
        return t;
    };
    workAnchor = &makeAnchor("Work");
    engine::scene::Transform& idle = makeAnchor("Idle");
    // Objects moved under Idle are hidden through this inactive parent, so the pool need not
    // switch each one off.
    idle.GetSceneObject().SetActive(false);
    idleAnchor = &idle;
}

Pool& PoolManager::MakePool(const std::string& poolName) {
    auto& slot = pools[poolName];
    // Asking again for a known name returns the same pool with its units intact.
    if (!slot) slot = std::make_unique<Pool>(*this);
    return *slot;
}

Pool* PoolManager::GetPool(const std::string& poolName) {
    auto it = pools.find(poolName);
    return it == pools.end() ? nullptr : it->second.get();
}

void PoolManager::ClearPool(const std::string& poolName, bool clearWorkList) {
    auto it = pools.find(poolName);
    // A pool that still has working units after clearing stays under its name, so those objects
    // can still be restored.
    if (it == pools.end() || it->second->Clear(clearWorkList)) pools.erase(poolName);
}

engine::scene::Transform& PoolManager::WorkAnchor() {
    EnsureAnchors();
    return *workAnchor;
}

engine::scene::Transform& PoolManager::IdleAnchor() {
    EnsureAnchors();
    return *idleAnchor;
}

}  // namespace Modules::General::Pool
