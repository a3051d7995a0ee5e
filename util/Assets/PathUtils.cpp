/*
 * Edits paths as plain text and, for authoring, finds files and folders by the tail of their path.
 * The editing helpers rest on a join in which a rooted component wins and on a cut before the last
 * dot or separator; the streaming-asset names chain that join with the extension step. The lookup
 * first normalises its pattern, then walks the content root and checks the folder chain of entries
 * with the right name, from the innermost folder outwards. No state is kept between calls.
 */
#include "util/Assets/PathUtils.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/content/ContentPaths.h"
#include "engine/core/text/Strings.h"
#include "engine/platform/files/Files.h"
#include "util/Debug/CustomDebug.h"

namespace Modules::General::HelperClasses {
namespace {

// The text before the last `marker` searched from the second-to-last character backwards, when it
// sits at index 1 or later; "" otherwise.
std::string BeforeLast(std::string_view path, char marker) {
    // Empty and one-character text must leave here: size() - 2 is unsigned and would wrap to a
    // huge start index. Starting at the second-to-last character ignores a final marker, so
    // "/data/app/" cut at '/' gives "/data".
    if (path.size() < 2) return {};
    const size_t at = path.rfind(marker, path.size() - 2);
    if (at == std::string_view::npos || at < 1) return {};
    return std::string(path.substr(0, at));
}

bool IsSeparator(char c) {
    return PathUtils::PATH_SEPARATORS.find(c) != std::string_view::npos;
}

std::vector<std::string> Pieces(std::string_view path) {
    return engine::SplitAny(path, PathUtils::PATH_SEPARATORS, engine::SplitOptions::RemoveEmptyEntries);
}

std::string TrimSeparators(std::string_view text) {
    size_t begin = 0, end = text.size();
    while (begin < end && IsSeparator(text[begin])) ++begin;
    while (end > begin && IsSeparator(text[end - 1])) --end;
    return std::string(text.substr(begin, end - begin));
}

}  // namespace

std::string PathUtils::AppendPathComponent(std::string_view path, std::string_view component) {
    if (component.empty()) return std::string(path);
    // The empty tests guard front() here and back() below, which need at least one character.
    // Either slash counts as rooted: "a" with "/b" gives "/b", while "a/" with "b" gives "a/b"
    // without a doubled separator.
    if (path.empty() || IsSeparator(component.front())) return std::string(component);
    std::string out(path);
    if (!IsSeparator(out.back())) out += DirectorySeparator;
    out += component;
    return out;
}

// The dot is added without looking at either side, so an empty extension turns "a" into "a.".
std::string PathUtils::AppendPathExtension(std::string_view path, std::string_view extension) {
    std::string out(path);
    out += CHAR_DOT;
    out += extension;
    return out;
}

// The cut knows nothing of separators, so a dot in a folder name counts too: "v1.2/file" gives
// "v1".
std::string PathUtils::RemovePathExtension(std::string_view path) {
    return BeforeLast(path, CHAR_DOT);
}

std::string PathUtils::RemoveLastPathComponent(std::string_view path) {
    return BeforeLast(path, DirectorySeparator);
}

std::string PathUtils::GetStreamingAssetsFile(std::string_view fileName, std::optional<std::string_view> extension) {
    // The join's rooted rule applies here: a file name that starts with a separator replaces the
    // data root.
    std::string file = AppendPathComponent(GetDataRoot(), fileName);
    return extension ? AppendPathExtension(file, *extension) : file;
}

std::string PathUtils::GetStreamingAssetsCsv(std::string_view fileName) {
    return GetStreamingAssetsFile(fileName, CSV_EXTENSION);
}
std::string PathUtils::GetStreamingAssetsPng(std::string_view fileName) {
    return GetStreamingAssetsFile(fileName, PNG_EXTENSION);
}
std::string PathUtils::GetStreamingAssetsCaf(std::string_view fileName) {
    return GetStreamingAssetsFile(fileName, CAF_EXTENSION);
}

std::string PathUtils::GetDataRoot() {
    return engine::platform::Files::StreamingAssetsPath();
}

std::string PathUtils::AppendWwwFilePrefix(std::string_view path) {
    if (path.find(WWW_FILE_PREFIX) != std::string_view::npos) return std::string(path);
    return std::string(WWW_FILE_PREFIX) + std::string(path);
}

std::string PathUtils::AppendWwwJarPrefix(std::string_view path) {
    if (path.find(WWW_JAR_PREFIX) != std::string_view::npos) return std::string(path);
    return std::string(WWW_JAR_PREFIX) + std::string(path);
}

// GCC 12 at -O2 and above reports a false -Wrestrict inside std::string's insert for a literal
// joined to a temporary string (GCC bug 105651); the code is sound.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
std::string PathUtils::ShellString(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}
#pragma GCC diagnostic pop

// Leading and trailing separators vanish with the empty pieces, so a rooted path comes out
// relative: "/a\b//c/" gives "a/b/c".
std::string PathUtils::ValidatePathSeparators(std::string_view path) {
    return engine::Join(std::string(1, DirectorySeparator), Pieces(path));
}

bool PathUtils::IsDirectoryInDirectoriesPattern(std::string_view directory, std::string_view pattern) {
    if (pattern.empty()) return true;
    const std::vector<std::string> pieces = engine::Split(pattern, DirectorySeparator);
    std::filesystem::path current(directory);
    // A trailing separator names the folder itself.
    if (current.filename().empty()) current = current.parent_path();
    // Compares from the last name upwards, so folders above the pattern do not matter: "/root/a/b"
    // matches "a/b" but fails "x/b" at the second step. A relative directory with fewer names than
    // the pattern runs empty and fails.
    for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece) {
        if (current.empty() || current.filename().string() != *piece) return false;
        current = current.parent_path();
    }
    return true;
}

std::string PathUtils::FindPathByPattern(std::string_view pattern, PathPatternType type) {
    const std::string clean = TrimSeparators(ValidatePathSeparators(pattern));
    if (clean.empty()) return {};
    if (type != PathPatternType::File && type != PathPatternType::Directory) {
        CustomDebug::LogWarning("Unsupported path pattern type");
        return {};
    }
    // "ui/icons/a.png" splits into "a.png" and "ui/icons". A bare "a.png" leaves the folder part
    // empty, which accepts the file in any folder.
    const size_t lastSeparator = clean.rfind(DirectorySeparator);
    const std::string lastPiece = lastSeparator == std::string::npos ? clean : clean.substr(lastSeparator + 1);
    const std::string folderPart = lastSeparator == std::string::npos ? std::string() : clean.substr(0, lastSeparator);

    std::string found;
    std::error_code ec;
    // Folders that deny access are skipped instead of ending the walk. Other iteration errors land
    // in ec rather than throwing, and end the loop with whatever was found so far.
    const auto options = std::filesystem::directory_options::skip_permission_denied;
    for (std::filesystem::recursive_directory_iterator it(engine::content::ContentPaths::Root(), options, ec), end;
         !ec && it != end; it.increment(ec)) {
        const std::filesystem::directory_entry& entry = *it;
        const bool isDirectory = entry.is_directory(ec);
        // Names must be equal in full, extension and letter case included; there are no wildcards.
        if (entry.path().filename().string() != lastPiece) continue;
        // A directory is tested with its own path against the whole pattern, a file with its
        // parent folder against the folder part, since its name has already matched.
        bool matches = false;
        if (type == PathPatternType::Directory)
            matches = isDirectory && IsDirectoryInDirectoriesPattern(entry.path().string(), clean);
        else
            matches = !isDirectory && IsDirectoryInDirectoriesPattern(entry.path().parent_path().string(), folderPart);
        if (!matches) continue;
        // The walk goes on after the first hit just to notice a second. The first is still the one
        // returned, and as the iteration order is unspecified, which one that is can vary.
        if (!found.empty()) {
            CustomDebug::LogWarning("Found multiple paths with pattern: " + clean +
                                    ". It may leads to inconsistent results!");
            break;
        }
        found = entry.path().string();
    }
    return found;
}

}  // namespace Modules::General::HelperClasses
