/*
 * Cuts project paths at their folder markers to get resource names and streaming URLs, and runs
 * the loads that use them. Resource loads go through the content cache, at once or as a job posted
 * through ContentManager, while streaming files become web requests polled by a frame hook until
 * they finish. Both delayed routes ask whether the owner is alive just before calling back. The
 * other helpers tell templates from plain assets and log failures.
 */
#include "util/Assets/AssetLoading.h"

#include "engine/content/ContentManager.h"
#include "engine/core/base/Exceptions.h"
#include "engine/core/base/FrameHooks.h"
#include "engine/core/base/Log.h"
#include "engine/platform/web/WebClient.h"
#include "engine/scene/Instantiate.h"
#include "util/Assets/PathUtils.h"

namespace Modules::General::HelperClasses {

using engine::content::ContentCache;
using engine::content::ContentManager;

// The first call decides the result: later calls return it whatever path they pass, so one cache
// must serve one project path. The optional tells "not worked out yet" from an empty result, so a
// path without the marker is also searched only once.
const std::string& StreamingPathCache::Path(std::string_view fullPath) {
    if (!path_) path_ = AssetLoading::StreamingPathOf(fullPath);
    return *path_;
}

const std::string& StreamingPathCache::Url(std::string_view fullPath) {
    if (!url_) url_ = AssetLoading::WwwUrlOf(Path(fullPath));
    return *url_;
}

std::string AssetLoading::ResourcePathOf(std::string_view fullPath) {
    // For "Assets/Resources/UI/Icon.png" the marker starts at 7 and is 10 characters long, so the
    // text from 17 on, "UI/Icon.png", is kept and then loses its extension.
    const size_t at = fullPath.find(RESOURCE_FOLDER);
    if (at == std::string_view::npos) return {};
    return PathUtils::RemovePathExtension(fullPath.substr(at + RESOURCE_FOLDER.size()));
}

std::string AssetLoading::NameOf(std::string_view fullPath) {
    const std::string bare = PathUtils::RemovePathExtension(fullPath);
    const size_t slash = bare.rfind('/');
    return slash == std::string::npos ? bare : bare.substr(slash + 1);
}

std::string AssetLoading::StreamingPathOf(std::string_view fullPath) {
    const size_t at = fullPath.find(STREAMING_ASSETS_FOLDER);
    if (at == std::string_view::npos) return {};
    return PathUtils::AppendPathComponent(PathUtils::GetDataRoot(),
                                          fullPath.substr(at + STREAMING_ASSETS_FOLDER.size()));
}

std::string AssetLoading::WwwUrlOf(std::string_view streamingPath) {
    // An empty path has to stay empty: with prefixes in front it would look like a URL, and
    // AssetStreaming tests for empty to see that nothing is named.
    if (streamingPath.empty()) return {};
    return PathUtils::AppendWwwJarPrefix(PathUtils::AppendWwwFilePrefix(streamingPath));
}

std::string AssetLoading::FetchableUrl(std::string_view url) {
    const std::string_view jar = PathUtils::WWW_JAR_PREFIX;
    if (url.substr(0, jar.size()) == jar &&
        url.substr(jar.size(), PathUtils::WWW_FILE_PREFIX.size()) == PathUtils::WWW_FILE_PREFIX)
        return std::string(url.substr(jar.size()));
    return std::string(url);
}

engine::ObjectPtr AssetLoading::LoadResource(const std::string& resourcePath) {
    if (resourcePath.empty()) return {};
    return ContentManager::Cache().LoadAsset(resourcePath, engine::TypeId());
}

void AssetLoading::LoadResourceAsync(const std::string& resourcePath, const engine::Owner& owner,
                                     std::function<void(engine::ObjectPtr)> done) {
    ContentManager::Post([resourcePath, owner, done = std::move(done)] {
        // The owner may have died between posting and running; asking before the load also spares
        // loading for nobody.
        if (!owner.IsAlive()) return;
        done(LoadResource(resourcePath));
    });
}

std::shared_ptr<engine::platform::WebRequest> AssetLoading::SendWww(const std::string& url, const engine::Owner& owner,
                                                                    std::function<void()> done) {
    auto request = engine::platform::WebRequest::Get(FetchableUrl(url));
    request->SetTimeout(StreamingReadTimeout);
    request->Send();
    // Polled after the web client's own progress in the same phase; the hook removes itself.
    auto hook = std::make_shared<engine::HookId>(0);
    *hook = engine::FrameHooks::Add(engine::FramePhase::AfterMainQueue, 1000,
                                    [request, owner, hook, done = std::move(done)] {
                                        // Waits only while the owner lives; a dead owner falls
                                        // through to the removal even if the request is
                                        // unfinished.
                                        if (owner.IsAlive() && !request->IsDone()) return;
                                        // The id is shared through a pointer because the lambda is
                                        // built before Add returns it. Removal comes first so that
                                        // a throwing `done` cannot be run again by the next poll.
                                        engine::FrameHooks::Remove(*hook);
                                        if (owner.IsAlive()) done();
                                    });
    return request;
}

bool AssetLoading::IsTemplate(const engine::ObjectPtr& asset) {
    return asset && ContentManager::Cache().IsTemplate(asset.Shared());
}

bool AssetLoading::UnloadResource(const engine::ObjectPtr& asset) {
    if (!asset || IsTemplate(asset)) return false;
    ContentManager::Cache().Unload(asset.Shared());
    return true;
}

std::shared_ptr<engine::scene::SceneObject> AssetLoading::AsTemplate(const engine::ObjectPtr& asset) {
    // The exact type test is what makes the unchecked cast below valid.
    if (!asset || asset.Type() != ContentCache::TemplateType()) return nullptr;
    return std::static_pointer_cast<engine::scene::SceneObject>(asset.Shared());
}

engine::scene::SceneObject* AssetLoading::Instantiate(const engine::ObjectPtr& asset) {
    if (auto original = AsTemplate(asset)) return &engine::scene::Instantiate(original.get());
    // A null asset gives null without an error; only an asset of the wrong type is logged.
    if (asset) engine::Log::Error("Only templates can be instantiated, not a " + asset.Type().FullName());
    return nullptr;
}

void AssetLoading::LogFailure(const std::exception& e, std::string_view prefix) {
    if (const auto* error = dynamic_cast<const engine::Exception*>(&e))
        for (const auto& [key, value] : error->Data()) engine::Log::Error(value);
    engine::Log::Error(std::string(prefix) + e.what());
}

void AssetLoading::RunCallback(const std::function<void()>& callback, std::string_view what) {
    if (!callback) return;
    try {
        callback();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(what) + " callback failed: " + e.what());
    }
}

}  // namespace Modules::General::HelperClasses
