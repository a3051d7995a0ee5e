#pragma once
// The run's table from editor asset GUIDs to project paths, read once from the streaming-assets
// file "guids" (one JSON object of GUID -> path) before the first scene loads. The text is read by
// the game's JSON reader, which lives above this folder and is handed in by it (SetTableReader).
// A missing, late or unreadable file leaves the table empty with an error logged.
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Modules::General::HelperClasses {

class GUIDMapper {
public:
    static constexpr std::string_view FILE_NAME = "guids";
    // Real seconds the packaged read may take before it counts as failed.
    static constexpr double PackagedReadTimeout = 5.0;

    // Turns the file's text into the table; may throw for text it cannot read.
    using TableReader = std::function<std::map<std::string, std::string>(const std::string& text)>;
    // Installed once for the process by the foundation (its global registry).
    static void SetTableReader(TableReader reader);

    // Runs Parse once; the scene runtime calls it before the first scene.
    static void RuntimeInitialize();
    // Reads the file unless it was read (or failed) already this run.
    static void Parse();
    // The mapped project path, or "" on a miss. A missing GUID (a link made from an asset object)
    // is an ArgumentNullException.
    static std::string GUIDToAssetPath(const std::optional<std::string>& guid);

    static bool IsParsed();
    static size_t Count();
    // Forgets the table so that the next lookup reads the file again (tests, a new content root).
    static void Reset();

private:
    static void Load(const std::string& text, const std::string& path);
};

}  // namespace Modules::General::HelperClasses
