/*
 * Keeps one process-wide table of loader functions, keyed by extension and type, and answers
 * lookups from it. The table fills itself with the text and bytes loaders on first use; later
 * registrations append or replace. Access goes through the table's mutex, and lookups hand out
 * copies, so a caller runs a loader after the lock is released.
 */
#include "engine/content/Loaders.h"

#include <mutex>

#include "engine/content/TextAsset.h"

namespace engine::content {
namespace {

std::string FileName(const std::string& path) {
    const size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    // "ui/menu.en.json" gives "menu.en". A leading dot does not start an extension, so ".txt"
    // stays whole.
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

struct LoaderTable {
    std::mutex mutex;
    std::vector<LoaderEntry> entries;
    int nextId = 1;

    LoaderTable() {
        // Needs no lock: this runs while Table() constructs its static. The built-in loaders get
        // ids 1 to 4.
        for (const char* ext : {"txt", "json", "csv"}) {
            entries.push_back(
                {nextId++, ext, TypeOf<TextAsset>(), [](const LoadSource& s) {
                     // A UTF-8 byte-order mark is not part of the text.
                     auto begin = s.bytes.begin();
                     // The size test must come first, as a shorter file has no third byte.
                     if (s.bytes.size() >= 3 && s.bytes[0] == 0xEF && s.bytes[1] == 0xBB && s.bytes[2] == 0xBF)
                         begin += 3;
                     return ObjectPtr::Make<TextAsset>(FileName(s.resourcePath), std::string(begin, s.bytes.end()));
                 }});
        }
        // Binary text assets keep every byte.
        entries.push_back({nextId++, "bytes", TypeOf<TextAsset>(), [](const LoadSource& s) {
                               return ObjectPtr::Make<TextAsset>(FileName(s.resourcePath),
                                                                 std::string(s.bytes.begin(), s.bytes.end()));
                           }});
    }
};

LoaderTable& Table() {
    static LoaderTable table;
    return table;
}

}  // namespace

void Loaders::RegisterLoader(std::string extension, TypeId type, LoaderFunction load) {
    if (!extension.empty() && extension.front() == '.') extension.erase(0, 1);
    std::lock_guard lock(Table().mutex);
    for (auto& e : Table().entries)
        if (e.extension == extension && e.type == type) {
            // Replacing in place keeps the entry's id and its position in the order.
            e.load = std::move(load);
            return;
        }
    Table().entries.push_back({Table().nextId++, std::move(extension), type, std::move(load)});
}

void Loaders::UnregisterLoader(const std::string& extension, TypeId type) {
    std::lock_guard lock(Table().mutex);
    std::erase_if(Table().entries, [&](const LoaderEntry& e) { return e.extension == extension && e.type == type; });
}

std::vector<LoaderEntry> Loaders::For(TypeId wanted) {
    std::lock_guard lock(Table().mutex);
    std::vector<LoaderEntry> out;
    for (const auto& e : Table().entries)
        if (!wanted || TypeRegistry::IsAssignable(e.type, wanted)) out.push_back(e);
    return out;
}

// The match is exact: case counts, and the extension comes without its dot, as stored.
bool Loaders::HandlesExtension(const std::string& extension) {
    std::lock_guard lock(Table().mutex);
    for (const auto& e : Table().entries)
        if (e.extension == extension) return true;
    return false;
}

std::vector<LoaderEntry> Loaders::All() {
    std::lock_guard lock(Table().mutex);
    return Table().entries;
}

}  // namespace engine::content
