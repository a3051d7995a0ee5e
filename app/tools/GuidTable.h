#pragma once
// The content tool behind the streaming-assets file "guids": the table from asset GUIDs to project
// paths that asset links resolve through. An asset a link may name declares its GUID in a sidecar
// "<file>.meta" holding {"guid": "..."}; a link is any "assetGUID" member with a non-empty string
// in the JSON content. The table lists every linked asset; a link no asset declares is a problem.
// Fixtures under the root's Tests/ folders belong to their test binaries and are left out.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace Tools {

struct GuidTableReport {
    std::map<std::string, std::string> entries;  // GUID -> project path, linked assets only
    std::vector<std::string> problems;           // one message each: bad sidecar, dangling link, bad JSON
    size_t links = 0;

    bool IsClean() const { return problems.empty(); }
    // The file's text: one member a line, GUIDs in order.
    std::string Text() const;
};

class GuidTable {
public:
    static constexpr const char* MetaExtension = ".meta";
    static constexpr const char* FileName = "guids";

    static GuidTableReport Build(const std::string& contentRoot);
    // <root>/StreamingAssets/guids.
    static std::string FilePath(const std::string& contentRoot);
    // Writes the table when the file's text differs; false when the write failed.
    static bool Write(const std::string& contentRoot, const GuidTableReport& report);
    // The project path an asset under the root is known by ("Assets/Resources/<rel>", streaming
    // assets "Assets/StreamingAssets/<rel below it>").
    static std::string ProjectPathOf(const std::string& relativePath);
};

}  // namespace Tools
