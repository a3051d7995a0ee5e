#pragma once
// The path rules and loads shared by the asset holders: a project path's resource path, name and
// streaming-asset path, untyped resource loads completed in the frame loop, streaming files read
// through web requests, and unloading that leaves templates alone.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/base/Lifetime.h"
#include "engine/core/meta/TypeRegistry.h"
#include "engine/platform/web/WebRequest.h"

namespace engine::scene {
class SceneObject;
}

namespace Modules::General::HelperClasses {

// The streaming-asset path and URL of a project path, each worked out once.
class StreamingPathCache {
public:
    const std::string& Path(std::string_view fullPath);
    const std::string& Url(std::string_view fullPath);

private:
    std::optional<std::string> path_, url_;
};

class AssetLoading {
public:
    static constexpr std::string_view RESOURCE_FOLDER = "Resources/";
    static constexpr std::string_view STREAMING_ASSETS_FOLDER = "StreamingAssets/";
    // Seconds a streaming read may take; it then completes with a timeout error.
    static constexpr double StreamingReadTimeout = 30.0;

    // The text after the first "Resources/" without its extension; "" without the marker.
    static std::string ResourcePathOf(std::string_view fullPath);
    // The file name without folder and extension.
    static std::string NameOf(std::string_view fullPath);
    // The streaming root joined with the text after "StreamingAssets/"; "" without the marker.
    static std::string StreamingPathOf(std::string_view fullPath);
    // The URL form: "file://" and then "jar:" put in front where absent.
    static std::string WwwUrlOf(std::string_view streamingPath);
    // What the engine's web request fetches for such a URL: a "jar:" in front of a plain file URL
    // names no archive here, so it is dropped.
    static std::string FetchableUrl(std::string_view url);

    // Any asset at the resource path ("" gives null).
    static engine::ObjectPtr LoadResource(const std::string& resourcePath);
    // The same, completed in the next frame; `done` runs only while `owner` lives.
    static void LoadResourceAsync(const std::string& resourcePath, const engine::Owner& owner,
                                  std::function<void(engine::ObjectPtr)> done);
    // Sends a GET for the URL; `done` runs once it has finished (any outcome) while `owner` lives.
    static std::shared_ptr<engine::platform::WebRequest> SendWww(const std::string& url, const engine::Owner& owner,
                                                                 std::function<void()> done);
    // Hands the asset back to the content cache; false (and kept) for a template.
    static bool UnloadResource(const engine::ObjectPtr& asset);
    static bool IsTemplate(const engine::ObjectPtr& asset);
    // The template held, or null when the asset is something else.
    static std::shared_ptr<engine::scene::SceneObject> AsTemplate(const engine::ObjectPtr& asset);
    // A scene copy of a template asset; null (with an error) for anything else.
    static engine::scene::SceneObject* Instantiate(const engine::ObjectPtr& asset);
    // Logs the values of an engine error's data, then `prefix` + its message.
    static void LogFailure(const std::exception& e, std::string_view prefix);
    // Runs a completion callback, logging what it throws.
    static void RunCallback(const std::function<void()>& callback, std::string_view what);
};

}  // namespace Modules::General::HelperClasses
