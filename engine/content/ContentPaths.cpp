/*
 * Maps resource paths to files under one root that the process shares behind a mutex. The root is
 * settled on first use unless it was set before. Validation and extension handling work on text
 * alone, without checking that a file exists.
 */
#include "engine/content/ContentPaths.h"

#include <filesystem>
#include <mutex>

#include "engine/platform/files/Files.h"

namespace engine::content {
namespace {

struct RootState {
    std::mutex mutex;
    std::string root;
};

RootState& State() {
    static RootState state;
    return state;
}

// The build's folder counts only if it exists on this machine; the fallback is relative, so it
// depends on the working directory.
std::string DefaultRoot() {
#ifdef ENGINE_CONTENT_DEFAULT_ROOT
    std::error_code ec;
    if (std::filesystem::is_directory(ENGINE_CONTENT_DEFAULT_ROOT, ec)) return ENGINE_CONTENT_DEFAULT_ROOT;
#endif
    return "content";
}

}  // namespace

std::string ContentPaths::Root() {
    std::lock_guard lock(State().mutex);
    // Empty means not chosen yet, so setting an empty root brings the default back on the next
    // call.
    if (State().root.empty()) State().root = DefaultRoot();
    return State().root;
}

void ContentPaths::SetRoot(std::string root) {
    // Must come before `root` is moved from below.
    platform::Files::SetStreamingAssetsPath(platform::Files::Combine(root, "StreamingAssets"));
    std::lock_guard lock(State().mutex);
    State().root = std::move(root);
}

bool ContentPaths::IsValidResourcePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    if (path.size() > 1 && path[1] == ':') return false;  // a drive letter
    size_t start = 0;
    // "a//b" fails at its second segment, which starts and ends at index 2; "a/b" passes once
    // start reaches 4, beyond its size of 3.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view segment = path.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return true;
}

std::string ContentPaths::FilePath(std::string_view root, std::string_view resourcePath, std::string_view extension) {
    std::string file = platform::Files::Combine(root, resourcePath);
    if (!extension.empty()) {
        file += '.';
        file += extension;
    }
    return file;
}

std::string ContentPaths::ResourcePathFromProjectPath(std::string_view projectPath) {
    static constexpr std::string_view kMarker = "Resources/";
    const size_t at = projectPath.find(kMarker);
    if (at == std::string_view::npos) return {};
    return RemoveExtension(projectPath.substr(at + kMarker.size()));
}

std::string ContentPaths::RemoveExtension(std::string_view path) {
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    // For "a.b/c" the dot is at 1 and the last segment starts at 4, so the dot belongs to a folder
    // and the path is kept whole.
    const size_t segmentStart = slash == std::string_view::npos ? 0 : slash + 1;
    // A leading dot names a hidden file, not an extension.
    if (dot == std::string_view::npos || dot <= segmentStart) return std::string(path);
    return std::string(path.substr(0, dot));
}

std::string ContentPaths::FileUrl(std::string_view path) {
    static constexpr std::string_view kPrefix = "file://";
    if (path.starts_with(kPrefix)) return std::string(path);
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(std::filesystem::path(path), ec);
    return std::string(kPrefix) + (ec ? std::string(path) : absolute.lexically_normal().generic_string());
}

std::string ContentPaths::PersistentDataPath() {
    return platform::Files::PersistentDataPath();
}

}  // namespace engine::content
