/*
 * Keeps one loaded resource and fills it on demand, at once or through a posted job. The getters
 * go through Load or LoadAsync and then read the stored asset, so after a failed load they deliver
 * null. The holder's own lifetime guards the delayed store, while the caller's owner guards only
 * the callback.
 */
#include "util/Assets/AssetResource.h"

#include "util/Assets/AssetLoading.h"

namespace Modules::General::HelperClasses {

AssetResource::AssetResource(std::string path) {
    if (path.empty()) return;
    fullPath = std::move(path);
    name = AssetLoading::NameOf(fullPath);
}

// The copy shares the loaded asset but has its own lifetime anchor, so a load still pending on the
// original fills only the original.
AssetResource::AssetResource(const AssetResource& other)
    : Asset(other),
      name(other.name),
      fullPath(other.fullPath),
      resourcePath(other.resourcePath),
      loadedAsset(other.loadedAsset) {}

const std::string& AssetResource::ResourcePath() {
    // Empty doubles as "not worked out yet", so a path without the marker is searched again on
    // each call.
    if (resourcePath.empty()) resourcePath = AssetLoading::ResourcePathOf(fullPath);
    return resourcePath;
}

void AssetResource::Load() {
    loadedAsset = AssetLoading::LoadResource(ResourcePath());
}

void AssetResource::LoadAsync(std::function<void()> callback, const engine::Owner& owner) {
    if (IsLoaded() || ResourcePath().empty()) {
        if (owner.IsAlive()) AssetLoading::RunCallback(callback, "AssetResource");
        return;
    }
    AssetLoading::LoadResourceAsync(ResourcePath(), lifetime.GetOwner(),
                                    [this, owner, callback = std::move(callback)](engine::ObjectPtr asset) {
                                        // Stored even if the caller's owner has died meanwhile, so
                                        // the holder still ends up loaded.
                                        loadedAsset = std::move(asset);
                                        if (owner.IsAlive()) AssetLoading::RunCallback(callback, "AssetResource");
                                    });
}

bool AssetResource::Unload() {
    if (!IsLoaded()) return false;
    const bool result = AssetLoading::UnloadResource(loadedAsset);
    // Cleared even when a template was refused above, so false means either nothing was loaded or
    // a template stayed in the cache.
    loadedAsset = {};
    return result;
}

engine::ObjectPtr AssetResource::GetAsset() {
    if (!IsLoaded()) Load();
    return loadedAsset;
}

void AssetResource::GetAssetAsync(std::function<void(const engine::ObjectPtr&)> callback, const engine::Owner& owner) {
    if (!callback) return;
    LoadAsync([this, callback] { callback(loadedAsset); }, owner);
}

engine::scene::SceneObject* AssetResource::GetInstance() {
    return AssetLoading::Instantiate(GetAsset());
}

void AssetResource::GetInstanceAsync(std::function<void(engine::scene::SceneObject*)> callback,
                                     const engine::Owner& owner) {
    if (!callback) return;
    LoadAsync([this, callback] { callback(AssetLoading::Instantiate(loadedAsset)); }, owner);
}

}  // namespace Modules::General::HelperClasses
