#pragma once
// Static path helpers of the asset links: joins, extension and last-component removal with the
// kit's own index rules, streaming-asset file names, URL prefixes and separator clean-up.
#include <optional>
#include <string>
#include <string_view>

namespace Modules::General::HelperClasses {

class PathUtils {
public:
    enum class PathPatternType { File = 1, Directory = 2 };

    static constexpr std::string_view CSV_EXTENSION = "csv";
    static constexpr std::string_view PNG_EXTENSION = "png";
    static constexpr std::string_view CAF_EXTENSION = "caf";
    static constexpr char CHAR_DOT = '.';
    static constexpr std::string_view WWW_FILE_PREFIX = "file://";
    static constexpr std::string_view WWW_JAR_PREFIX = "jar:";
    static constexpr std::string_view FORMAT_PATH_ADDITION = "{0}{1}";
    static constexpr std::string_view FORMAT_PATH_EXTENSION = "{0}.{1}";
    static constexpr std::string_view FORMAT_PATH_BASHSHELL = "\"{0}\"";
    static constexpr std::string_view PATH_SEPARATORS = "/\\";
    // The platform's directory separator.
    static constexpr char DirectorySeparator = '/';

    // The platform's join: a rooted component replaces the path; an empty side gives the other.
    static std::string AppendPathComponent(std::string_view path, std::string_view component);
    static std::string AppendPathExtension(std::string_view path, std::string_view extension);
    // The text before the last '.' found from the second-to-last character backwards when that '.'
    // is at index 1 or later; otherwise "" ("a.b.c" -> "a.b", "abc" and ".x" -> "").
    static std::string RemovePathExtension(std::string_view path);
    // The same rule with the directory separator ("/data/app/assets" -> "/data/app", "assets" -> "").
    static std::string RemoveLastPathComponent(std::string_view path);

    // The streaming-assets root joined with the file name, then ".extension" unless there is none.
    static std::string GetStreamingAssetsFile(std::string_view fileName,
                                              std::optional<std::string_view> extension = std::nullopt);
    static std::string GetStreamingAssetsCsv(std::string_view fileName);
    static std::string GetStreamingAssetsPng(std::string_view fileName);
    static std::string GetStreamingAssetsCaf(std::string_view fileName);
    static std::string GetDataRoot();

    static std::string AppendWwwFilePrefix(std::string_view path);
    static std::string AppendWwwJarPrefix(std::string_view path);
    static std::string ShellString(std::string_view text);
    // Split at every '/' and '\', empty pieces dropped, joined with the directory separator.
    static std::string ValidatePathSeparators(std::string_view path);

    // Authoring-time search below the content root; "" when nothing (or no valid pattern) matches.
    static std::string FindPathByPattern(std::string_view pattern, PathPatternType type);
    // Whether the directory's trailing folder names equal the pattern's pieces (an empty pattern matches).
    static bool IsDirectoryInDirectoriesPattern(std::string_view directory, std::string_view pattern);
};

}  // namespace Modules::General::HelperClasses
