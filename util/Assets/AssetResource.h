#pragma once
// A holder of one resource named by its project path (the text after "Resources/" without the
// extension is what the content loads): synchronous and frame-loop loads, templates instantiated.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/meta/TypeRegistry.h"
#include "util/Assets/Asset.h"

namespace engine::scene {
class SceneObject;
}

namespace Modules::General::HelperClasses {

class AssetResource : public Asset {
public:
    static constexpr std::string_view RESOURCE_FOLDER = "Resources/";

    AssetResource() = default;
    explicit AssetResource(std::string fullPath);
    AssetResource(const AssetResource& other);
    AssetResource& operator=(const AssetResource&) = delete;

    const std::string& Name() const { return name; }
    const std::string& FullPath() const { return fullPath; }
    const std::string& ResourcePath();

    bool IsLoaded() const override { return static_cast<bool>(loadedAsset); }
    void Load() override;
    // Always calls back (at once when loaded or when the path names no resource).
    void LoadAsync(std::function<void()> callback, const engine::Owner& owner = engine::Owner::Global()) override;
    bool Unload() override;

    engine::ObjectPtr GetAsset();
    void GetAssetAsync(std::function<void(const engine::ObjectPtr&)> callback,
                       const engine::Owner& owner = engine::Owner::Global());
    engine::scene::SceneObject* GetInstance();
    void GetInstanceAsync(std::function<void(engine::scene::SceneObject*)> callback,
                          const engine::Owner& owner = engine::Owner::Global());

private:
    std::string name;
    std::string fullPath;
    std::string resourcePath;
    engine::ObjectPtr loadedAsset;
    engine::LifetimeAnchor lifetime;
};

}  // namespace Modules::General::HelperClasses
