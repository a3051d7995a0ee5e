/*
 * Loads assets by path for the derived services, asking the pool first when there is one.
 */
#include "services/Assets/AssetServiceBase.h"

#include "engine/content/ContentManager.h"
#include "engine/render/Sprite.h"

namespace Vexo::Services {

Blueprint AssetServiceBase::LoadBlueprint(const std::string& path) const {
    Blueprint blueprint;
    if (pool && pool->TryGet(path, blueprint)) return blueprint;
    blueprint = engine::content::ContentManager::Load<engine::scene::SceneObject>(path);
    // A failed load is not stored, so a missing blueprint is looked up again on the next request.
    if (pool && blueprint) pool->TryAdd(path, blueprint);
    return blueprint;
}

std::shared_ptr<engine::render::Sprite> AssetServiceBase::LoadSprite(const std::string& path) const {
    return engine::content::ContentManager::Load<engine::render::Sprite>(path);
}

}  // namespace Vexo::Services
