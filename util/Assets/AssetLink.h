#pragma once
// A reference to a project file by its editor-assigned GUID, authored in components and data
// assets. The GUID table gives the project path; from it come the resource path (text after the
// first "Resources/", extension removed) or the path and URL under the streaming assets. Loads a
// resource synchronously or in the frame loop, or a streaming file through a web request. Path
// caches fill on first use; an empty project or resource path is asked for again on every access.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/base/Lifetime.h"
#include "engine/core/meta/TypeRegistry.h"
#include "engine/platform/web/WebRequest.h"
#include "util/Assets/Asset.h"
#include "util/Assets/AssetLoading.h"

namespace engine::scene {
class SceneObject;
}

namespace Modules::General::HelperClasses {

class AssetLink : public Asset {
public:
    static constexpr std::string_view RESOURCE_FOLDER = AssetLoading::RESOURCE_FOLDER;
    static constexpr std::string_view STREAMING_ASSETS_FOLDER = AssetLoading::STREAMING_ASSETS_FOLDER;

    using AssetCallback = std::function<void(const engine::ObjectPtr&)>;
    using InstanceCallback = std::function<void(engine::scene::SceneObject*)>;
    using WwwCallback = std::function<void(const std::shared_ptr<engine::platform::WebRequest>&)>;

    // An authored link with an empty GUID.
    AssetLink() = default;
    // Binding an asset object to a link is an authoring step: the link has no GUID and no path.
    explicit AssetLink(const engine::ObjectPtr& asset);
    // A link that knows its project path already (no table lookup).
    explicit AssetLink(std::string fullPath);
    // Copies share what was loaded; pending loads stay with the original.
    AssetLink(const AssetLink& other);
    AssetLink& operator=(const AssetLink& other);

    virtual void SetAsset(const engine::ObjectPtr& asset);

    const std::string& AssetGUID() const { return assetGUID; }
    void SetAssetGUID(std::string guid);
    bool HasGUID() const { return hasGUID; }

    const std::string& FullPath();
    const std::string& Name();
    const std::string& ResourcePath();
    const std::string& StreamingAssetPath();
    const std::string& CachedWWWStreamingAssetPath();
    bool IsAssetExists() { return !FullPath().empty(); }
    bool IsResource() { return !ResourcePath().empty(); }
    bool IsStreamingAsset() { return !StreamingAssetPath().empty(); }

    bool IsLoaded() const override { return loadedAsset || loadedWWW; }
    void Load() override;
    // Starts loading and calls back once the load or read has finished. A link that is already
    // loaded, or names neither a resource nor a streaming asset, does nothing and never calls back.
    void LoadAsync(std::function<void()> callback, const engine::Owner& owner = engine::Owner::Global()) override;
    // False when nothing is loaded and for a template (which stays loaded in the content cache
    // while the link lets go of it).
    bool Unload() override;

    engine::ObjectPtr GetAsset();
    template <class T>
    std::shared_ptr<T> GetAsset() {
        return GetAsset().As<T>();
    }
    // The template held, or null.
    std::shared_ptr<engine::scene::SceneObject> GetTemplate();
    // A scene copy of the loaded template.
    engine::scene::SceneObject* GetInstance();
    std::shared_ptr<engine::platform::WebRequest> GetWWW();
    // At once when loaded; else after LoadAsync, with null when the link is still not loaded (so a
    // link with nothing to load never calls back).
    void GetAssetAsync(AssetCallback callback, const engine::Owner& owner = engine::Owner::Global());
    void GetInstanceAsync(InstanceCallback callback, const engine::Owner& owner = engine::Owner::Global());
    void GetWWWAsync(WwwCallback callback, const engine::Owner& owner = engine::Owner::Global());

private:
    ENGINE_TYPE_FRIEND(AssetLink);
    void OnWwwDone(const std::shared_ptr<engine::platform::WebRequest>& request);
    template <class F>
    void WhenLoaded(F answer, const engine::Owner& owner);

    std::string assetGUID;
    bool hasGUID = true;
    std::string fullPath;
    std::string resourcePath;
    std::string name;
    StreamingPathCache streamingPaths;
    engine::ObjectPtr loadedAsset;
    std::shared_ptr<engine::platform::WebRequest> loadedWWW;
    // Pending loads call back into this link only while it exists.
    engine::LifetimeAnchor lifetime;
};

ENGINE_DECLARE_TYPE(AssetLink);

}  // namespace Modules::General::HelperClasses
