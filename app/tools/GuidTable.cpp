/*
 * Builds the table from asset GUIDs to project paths and writes it as JSON. Build first gathers
 * declarations from sidecars and links from JSON content, and matches them only when both are
 * complete, because a link may be read before the sidecar that declares its asset. A bad file adds
 * a message to the report and the remaining files are still handled. Text renders the report, and
 * Write compares that text with the file on disk.
 */
#include "app/tools/GuidTable.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/platform/files/Files.h"
#include "engine/platform/json/JsonValue.h"

namespace fs = std::filesystem;
using engine::platform::Files;
using engine::platform::JsonValue;

namespace Tools {
namespace {

constexpr const char* kLinkField = "assetGUID";
constexpr const char* kStreamingFolder = "StreamingAssets";

// Matches whole path components: "Tests/a.json" and "StreamingAssets/Tests/a.json" are fixtures,
// "Levels/Tests/a.json" and "TestsOld/a.json" are not.
bool IsFixture(const fs::path& rel) {
    auto it = rel.begin();
    if (it == rel.end()) return false;
    if (*it == "Tests") return true;
    return *it == kStreamingFolder && ++it != rel.end() && *it == "Tests";
}

struct Link {
    std::string guid;
    std::string file;
};

// Descends through arrays and objects of any depth. An empty link string is dropped, while a link
// member that is not a string is searched like any other member. Repeats are kept, so each use of
// an undeclared GUID gets its own message.
void CollectLinks(const JsonValue& value, const std::string& file, std::vector<Link>& out) {
    if (value.IsArray()) {
        for (const JsonValue& item : value.Items()) CollectLinks(item, file, out);
    } else if (value.IsObject()) {
        for (const auto& [name, member] : value.Members()) {
            if (name == kLinkField && member.IsString()) {
                if (!member.AsString().empty()) out.push_back({member.AsString(), file});
            } else {
                CollectLinks(member, file, out);
            }
        }
    }
}

}  // namespace

// The text must be the same for the same entries, since it is compared with the file to decide
// whether the table is current. n is raised before the test, so with two entries the first gets a
// comma and the second does not.
std::string GuidTableReport::Text() const {
    if (entries.empty()) return "{}\n";
    std::string text = "{\n";
    size_t n = 0;
    for (const auto& [guid, path] : entries) {
        text += "  " + JsonValue(guid).Dump() + ": " + JsonValue(path).Dump();
        text += ++n < entries.size() ? ",\n" : "\n";
    }
    return text + "}\n";
}

// "StreamingAssets/a.json" becomes "Assets/StreamingAssets/a.json" and "UI/b.png" becomes
// "Assets/Resources/UI/b.png". The slash in the prefix keeps a folder such as "StreamingAssetsOld"
// among the resources. Expects forward slashes.
std::string GuidTable::ProjectPathOf(const std::string& relativePath) {
    const std::string prefix = std::string(kStreamingFolder) + "/";
    if (relativePath.rfind(prefix, 0) == 0) return "Assets/" + relativePath;
    return "Assets/Resources/" + relativePath;
}

std::string GuidTable::FilePath(const std::string& contentRoot) {
    return Files::Combine(contentRoot, kStreamingFolder, FileName);
}

GuidTableReport GuidTable::Build(const std::string& contentRoot) {
    GuidTableReport report;
    std::error_code ec;
    if (!fs::is_directory(contentRoot, ec)) {
        report.problems.push_back("no content folder '" + contentRoot + "'");
        return report;
    }
    std::vector<fs::path> files;
    // The error_code forms report a failure instead of throwing. A failed advance ends the walk,
    // and the files found up to then are still processed.
    for (auto it = fs::recursive_directory_iterator(contentRoot, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(fs::relative(it->path(), contentRoot, ec));
    if (ec) report.problems.push_back("cannot list '" + contentRoot + "': " + ec.message());
    // The order also settles which sidecar keeps a GUID that two of them declare.
    std::sort(files.begin(), files.end());  // a stable report whatever order the disk lists

    std::map<std::string, std::string> declared;  // GUID -> project path
    std::vector<Link> links;
    const std::string table = fs::path(FilePath(contentRoot)).lexically_normal().string();
    for (const fs::path& rel : files) {
        if (IsFixture(rel)) continue;
        const std::string relText = rel.generic_string();
        const std::string full = Files::Combine(contentRoot, relText);
        if (fs::path(full).lexically_normal().string() == table) continue;
        const bool isMeta = rel.extension() == MetaExtension;
        // Only the last extension counts, so "a.json.meta" is a sidecar and is not searched for
        // links.
        if (!isMeta && rel.extension() != ".json") continue;
        const auto text = Files::ReadAllText(full);
        if (!text) {
            report.problems.push_back(relText + ": cannot be read");
            continue;
        }
        JsonValue root;
        try {
            root = JsonValue::Parse(*text);
        } catch (const std::exception& e) {
            report.problems.push_back(relText + ": malformed JSON (" + e.what() + ")");
            continue;
        }
        if (!isMeta) {
            CollectLinks(root, relText, links);
            continue;
        }
        // Cuts the sidecar's extension: "UI/b.png.meta" describes "UI/b.png".
        const std::string asset = relText.substr(0, relText.size() - std::string(MetaExtension).size());
        const JsonValue* guid = nullptr;
        if (root.IsObject())
            for (const auto& [name, member] : root.Members())
                if (name == "guid") guid = &member;
        // The chain gives at most one message per sidecar, and a GUID is declared only after its
        // asset is found. On a duplicate, emplace keeps the first entry and at points to it, so
        // the message names the earlier asset.
        if (!guid || !guid->IsString() || guid->AsString().empty()) {
            report.problems.push_back(relText + ": no \"guid\" string");
        } else if (!Files::FileExists(Files::Combine(contentRoot, asset))) {
            report.problems.push_back(relText + ": its asset '" + asset + "' does not exist");
        } else if (auto [at, added] = declared.emplace(guid->AsString(), ProjectPathOf(asset)); !added) {
            report.problems.push_back(relText + ": GUID " + guid->AsString() + " is declared already by '" +
                                      at->second + "'");
        }
    }

    // Counts every use, dangling ones included: three links to one asset give 3 links but one
    // entry.
    report.links = links.size();
    for (const Link& link : links) {
        const auto it = declared.find(link.guid);
        if (it == declared.end())
            report.problems.push_back(link.file + ": asset link " + link.guid + " resolves to nothing");
        else
            report.entries[link.guid] = it->second;
    }
    return report;
}

// A file that cannot be read yields no text, which equals no string, so the table is written. An
// unchanged file is left untouched. Problems in the report do not stop the write.
bool GuidTable::Write(const std::string& contentRoot, const GuidTableReport& report) {
    const std::string path = FilePath(contentRoot);
    const std::string text = report.Text();
    if (Files::ReadAllText(path) == text) return true;
    return Files::WriteAllText(path, text);
}

}  // namespace Tools
