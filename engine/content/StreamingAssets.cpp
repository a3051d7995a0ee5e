/*
 * Reads files below the streaming assets folder by relative name. PathOf is the gate for names: it
 * yields an empty path for a refused one, and Checked adds the error message for the readers. The
 * asynchronous reads post the synchronous ones to ContentManager and deliver their result through
 * a shared operation.
 */
#include "engine/content/StreamingAssets.h"

#include "engine/content/ContentManager.h"
#include "engine/content/ContentPaths.h"
#include "engine/core/base/Log.h"
#include "engine/platform/files/Files.h"

namespace engine::content {
namespace {

template <class R, class F>
std::shared_ptr<AsyncOperation<R>> ReadLater(std::string_view name, F read) {
    auto op = std::make_shared<AsyncOperation<R>>();
    // The name is copied because the caller's string_view may be gone when the callback runs. Both
    // callbacks hold op, so it outlives a caller that drops it.
    ContentManager::Post([op, n = std::string(name), read] { op->Complete(read(n)); }, [op] { op->Abandon(); });
    return op;
}

// The file for a name, or empty (with an error) when the name would leave the folder.
std::string Checked(std::string_view name) {
    std::string file = StreamingAssets::PathOf(name);
    if (file.empty()) Log::Error("Streaming assets: '" + std::string(name) + "' is not a path below the folder");
    return file;
}

}  // namespace

std::string StreamingAssets::Path() {
    return platform::Files::StreamingAssetsPath();
}

std::string StreamingAssets::Url() {
    return ContentPaths::FileUrl(Path());
}

std::string StreamingAssets::PathOf(std::string_view name) {
    // Stays silent on a refused name, so Exists can probe without logging; the readers go through
    // Checked instead.
    if (!ContentPaths::IsValidResourcePath(name)) return {};
    return platform::Files::Combine(Path(), name);
}

bool StreamingAssets::Exists(std::string_view name) {
    const std::string file = PathOf(name);
    return !file.empty() && platform::Files::FileExists(file);
}

std::optional<std::vector<std::uint8_t>> StreamingAssets::ReadBytes(std::string_view name) {
    const std::string file = Checked(name);
    if (file.empty()) return std::nullopt;
    auto bytes = platform::Files::ReadAllBytes(file);
    // Tests whether there is a result, not its length, so an empty result that was read is no
    // warning.
    if (!bytes) Log::Warning("Streaming assets: no file '" + file + "'");
    return bytes;
}

std::optional<std::string> StreamingAssets::ReadText(std::string_view name) {
    const std::string file = Checked(name);
    if (file.empty()) return std::nullopt;
    auto text = platform::Files::ReadAllText(file);
    if (!text) Log::Warning("Streaming assets: no file '" + file + "'");
    return text;
}

std::shared_ptr<StreamingAssets::BytesOperation> StreamingAssets::ReadBytesAsync(std::string_view name) {
    // The file is touched only when the callback runs, so its errors and warnings are logged then
    // too.
    return ReadLater<std::optional<std::vector<std::uint8_t>>>(name, [](const std::string& n) { return ReadBytes(n); });
}

std::shared_ptr<StreamingAssets::TextOperation> StreamingAssets::ReadTextAsync(std::string_view name) {
    return ReadLater<std::optional<std::string>>(name, [](const std::string& n) { return ReadText(n); });
}

}  // namespace engine::content
