/*
 * Reads one streaming file through a web request and keeps that request as the loaded content. The
 * URL is worked out once from the project path, and an empty URL means there is nothing to read.
 * Load blocks with a time limit, LoadAsync finishes from a frame hook, and both pass the request
 * to DropIfFailed before anyone uses it.
 */
#include "util/Assets/AssetStreaming.h"

#include "engine/platform/web/WebClient.h"
#include "util/Assets/AssetLoading.h"
#include "util/Debug/CustomDebug.h"

namespace Modules::General::HelperClasses {

AssetStreaming::AssetStreaming(std::string path) {
    if (path.empty()) return;
    fullPath = std::move(path);
    name = AssetLoading::NameOf(fullPath);
}

// The copy shares the request and the paths already worked out, but has its own lifetime anchor; a
// running load's completion stays bound to the original.
AssetStreaming::AssetStreaming(const AssetStreaming& other)
    : Asset(other),
      name(other.name),
      fullPath(other.fullPath),
      streamingPaths(other.streamingPaths),
      loadedWWW(other.loadedWWW) {}

const std::string& AssetStreaming::StreamingAssetPath() {
    return streamingPaths.Path(fullPath);
}

const std::string& AssetStreaming::CachedWWWStreamingAssetPath() {
    return streamingPaths.Url(fullPath);
}

void AssetStreaming::DropIfFailed(const std::shared_ptr<engine::platform::WebRequest>& request) {
    // An unfinished request counts as failed too, which is how a wait that ran out in Load is
    // caught.
    if (!request || (request->IsDone() && request->Error() == engine::platform::WebError::None)) return;
    CustomDebug::LogError("AssetStreaming Error WWW :: " + request->ErrorMessage());
    request->Dispose();
    // Compared first, so that dropping an old request does not clear a newer one stored since.
    if (loadedWWW == request) loadedWWW.reset();
}

void AssetStreaming::Load() {
    if (CachedWWWStreamingAssetPath().empty()) return;
    auto request = engine::platform::WebRequest::Get(AssetLoading::FetchableUrl(CachedWWWStreamingAssetPath()));
    request->Send();
    engine::platform::WebClient::Current().WaitFor(request, LoadTimeout);
    // Stored before the check, because DropIfFailed clears the member only when it holds this same
    // request.
    loadedWWW = request;
    DropIfFailed(request);
}

void AssetStreaming::LoadAsync(std::function<void()> callback, const engine::Owner& owner) {
    if (IsLoaded() || CachedWWWStreamingAssetPath().empty()) {
        if (owner.IsAlive()) AssetLoading::RunCallback(callback, "AssetStreaming");
        return;
    }
    // The completion needs the request that SendWww has yet to return, so it captures an empty
    // slot that is filled right after the call, before a frame hook can run it.
    auto holder = std::make_shared<std::shared_ptr<engine::platform::WebRequest>>();
    loadedWWW = AssetLoading::SendWww(CachedWWWStreamingAssetPath(), lifetime.GetOwner(),
                                      [this, holder, owner, callback = std::move(callback)] {
                                          DropIfFailed(*holder);
                                          if (owner.IsAlive()) AssetLoading::RunCallback(callback, "AssetStreaming");
                                      });
    *holder = loadedWWW;
}

bool AssetStreaming::Unload() {
    if (!IsLoaded()) return false;
    loadedWWW->Dispose();
    loadedWWW.reset();
    return true;
}

std::shared_ptr<engine::platform::WebRequest> AssetStreaming::GetWWW() {
    if (!IsLoaded()) Load();
    return loadedWWW;
}

void AssetStreaming::GetWWWAsync(std::function<void(const std::shared_ptr<engine::platform::WebRequest>&)> callback,
                                 const engine::Owner& owner) {
    if (!callback) return;
    LoadAsync([this, callback] { callback(loadedWWW); }, owner);
}

}  // namespace Modules::General::HelperClasses
