/*
 * Registers the resource cache type and empties the cache on request.
 */
#include "util/Quindle/ResourcesLoader.h"

namespace Quindle {

ENGINE_REGISTER_TYPE(ResourcesLoader) {
    r.Name("Quindle.ResourcesLoader").Base<StaticBehaviour>().Interface<IResourcesLoader>();
}

void ResourcesLoader::UnloadAll() {
    // Cleared first, so the cache's own references do not keep assets in use.
    dictionary.clear();
    engine::content::ContentManager::UnloadUnusedAssets();
}

}  // namespace Quindle
