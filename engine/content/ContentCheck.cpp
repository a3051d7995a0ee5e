/*
 * Runs resource files through a throwaway cache whose problem sink appends to the report, so that
 * ordinary loading is the check. Run lists and sorts the files, parses streaming JSON without
 * loading it, and hands the rest to the routine that picks readers by extension. A JSON asset
 * first reached through a reference is already cached when its own turn comes, so its problems are
 * not repeated.
 */
#include "engine/content/ContentCheck.h"

#include <algorithm>
#include <filesystem>

#include "engine/content/ContentCache.h"
#include "engine/content/ContentPaths.h"
#include "engine/content/Loaders.h"
#include "engine/content/detail/Json.h"
#include "engine/core/meta/TypeRegistry.h"
#include "engine/platform/files/Files.h"

namespace engine::content {
namespace {

namespace fs = std::filesystem;

constexpr const char* kStreamingFolder = "StreamingAssets";

// Loads one file through every reader its extension has.
void CheckOne(ContentCache& cache, const std::string& resourcePath, const std::string& extension,
              ContentCheckReport& report) {
    if (!ContentPaths::IsValidResourcePath(resourcePath)) {
        report.problems.push_back(resourcePath + "." + extension + ": the file name is not a resource path");
        return;
    }
    // Names rejected above are not counted; a file whose extension has no reader is counted though
    // nothing loads it.
    ++report.filesChecked;
    if (extension == "json") {
        cache.LoadAsset(resourcePath, TypeOf<Any>());
        return;
    }
    for (const LoaderEntry& loader : Loaders::All())
        if (loader.extension == extension) cache.LoadAsset(resourcePath, loader.type);
}

void CheckStreamingJson(const fs::path& file, const std::string& name, ContentCheckReport& report) {
    ++report.filesChecked;
    auto text = platform::Files::ReadAllText(file.string());
    detail::Json json;
    std::string error;
    if (!text)
        report.problems.push_back(name + ": the file could not be read");
    else if (!detail::ParseJson(*text, json, error))
        report.problems.push_back(name + ": " + error);
}

}  // namespace

std::string ContentCheckReport::ToString() const {
    std::string out;
    for (const auto& p : problems) out += p + "\n";
    return out;
}

ContentCheckReport ContentCheck::Run(const std::string& root) {
    ContentCheckReport report;
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        report.problems.push_back(root + ": the resource root is not a folder");
        return report;
    }
    ContentCache cache(root);
    // `report` is declared before the cache, so it outlives the sink that refers to it.
    cache.SetProblemSink([&](const std::string& message) { report.problems.push_back(message); });
    std::vector<fs::path> files;
    // The error_code overloads keep a failed step from throwing; it ends the walk, is reported
    // below, and the files found so far are still checked.
    for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path());
    if (ec) report.problems.push_back(root + ": " + ec.message());
    std::sort(files.begin(), files.end());  // the same order on every run
    for (const fs::path& file : files) {
        const std::string relative = fs::relative(file, root, ec).generic_string();
        std::string extension = file.extension().string();
        if (!extension.empty()) extension.erase(0, 1);
        // The slash keeps a folder such as "StreamingAssetsOld" among the resources.
        if (relative.starts_with(std::string(kStreamingFolder) + "/")) {
            if (extension == "json") CheckStreamingJson(file, relative, report);
            continue;
        }
        // "Icons/coin.png" becomes path "Icons/coin" with extension "png".
        CheckOne(cache, extension.empty() ? relative : ContentPaths::RemoveExtension(relative), extension, report);
    }
    return report;
}

// The extension is fixed to json, and a missing file becomes a problem through the same sink.
ContentCheckReport ContentCheck::CheckFile(const std::string& root, const std::string& resourcePath) {
    ContentCheckReport report;
    ContentCache cache(root);
    cache.SetProblemSink([&](const std::string& message) { report.problems.push_back(message); });
    CheckOne(cache, resourcePath, "json", report);
    return report;
}

}  // namespace engine::content
