/*
 * Hands a unit back to its group and finds the scene object behind its target, which the group
 * needs to move or destroy it.
 */
#include "util/Pool/PoolUnit.h"

#include "util/Pool/UnitGroup.h"

namespace Modules::General::Pool {

void PoolUnit::Restore() {
    parentList->RestoreUnit(*this);
}

engine::scene::SceneObject* PoolUnit::SceneNode() const {
    engine::scene::Object* target = sceneTarget_.Get();
    if (auto* node = dynamic_cast<engine::scene::SceneObject*>(target)) return node;
    // A component target leads to the copy it sits on, so the group handles the whole copy.
    if (auto* component = dynamic_cast<engine::scene::Component*>(target)) return &component->GetSceneObject();
    return nullptr;
}

}  // namespace Modules::General::Pool
