#pragma once
// A holder of one streaming-asset file named by its project path (the text after
// "StreamingAssets/"), read through a web request of its file URL.
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/web/WebRequest.h"
#include "util/Assets/Asset.h"
#include "util/Assets/AssetLoading.h"

namespace Modules::General::HelperClasses {

class AssetStreaming : public Asset {
public:
    static constexpr std::string_view STREAMING_ASSETS_FOLDER = "StreamingAssets/";
    // Real seconds a synchronous Load may wait for the file.
    static constexpr double LoadTimeout = 5.0;

    AssetStreaming() = default;
    explicit AssetStreaming(std::string fullPath);
    AssetStreaming(const AssetStreaming& other);
    AssetStreaming& operator=(const AssetStreaming&) = delete;

    const std::string& Name() const { return name; }
    const std::string& FullPath() const { return fullPath; }
    const std::string& StreamingAssetPath();
    const std::string& CachedWWWStreamingAssetPath();

    bool IsLoaded() const override { return static_cast<bool>(loadedWWW); }
    // Reads the file with a bounded wait; a failed read leaves nothing loaded.
    void Load() override;
    // Always calls back, after the read or at once when loaded or when nothing is named.
    void LoadAsync(std::function<void()> callback, const engine::Owner& owner = engine::Owner::Global()) override;
    bool Unload() override;

    std::shared_ptr<engine::platform::WebRequest> GetWWW();
    void GetWWWAsync(std::function<void(const std::shared_ptr<engine::platform::WebRequest>&)> callback,
                     const engine::Owner& owner = engine::Owner::Global());

private:
    void DropIfFailed(const std::shared_ptr<engine::platform::WebRequest>& request);

    std::string name;
    std::string fullPath;
    StreamingPathCache streamingPaths;
    std::shared_ptr<engine::platform::WebRequest> loadedWWW;
    engine::LifetimeAnchor lifetime;
};

}  // namespace Modules::General::HelperClasses
