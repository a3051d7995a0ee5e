/*
 * Holds the process-wide list of layer names, in which a layer's position is both its id and its
 * draw order. Each call locks the table and returns values, not references, so a later Define
 * can't disturb a result already handed out.
 */
#include "engine/render/SortingLayer.h"

#include <algorithm>
#include <mutex>

namespace engine::render {

namespace {
struct LayerTable {
    std::mutex mutex;
    std::vector<std::string> names{"Default"};
};
LayerTable& Table() {
    static LayerTable* table = new LayerTable();  // project settings: process-wide
    return *table;
}
}  // namespace

void SortingLayer::Define(const std::vector<std::string>& names) {
    LayerTable& t = Table();
    std::lock_guard lock(t.mutex);
    t.names.clear();
    // {"Back", "Front", "Back"} becomes Default 0, Back 1, Front 2: a repeated name keeps its
    // first position.
    if (std::find(names.begin(), names.end(), "Default") == names.end()) t.names.emplace_back("Default");
    for (const auto& n : names)
        if (std::find(t.names.begin(), t.names.end(), n) == t.names.end()) t.names.push_back(n);
}

int SortingLayer::NameToID(std::string_view name) {
    LayerTable& t = Table();
    std::lock_guard lock(t.mutex);
    auto it = std::find(t.names.begin(), t.names.end(), name);
    // This second search always succeeds, because both the initial list and Define keep "Default"
    // present.
    if (it == t.names.end()) it = std::find(t.names.begin(), t.names.end(), "Default");
    return static_cast<int>(it - t.names.begin());
}

std::string SortingLayer::IDToName(int id) {
    LayerTable& t = Table();
    std::lock_guard lock(t.mutex);
    return id >= 0 && id < static_cast<int>(t.names.size()) ? t.names[static_cast<size_t>(id)] : std::string();
}

int SortingLayer::GetLayerValueFromID(int id) {
    LayerTable& t = Table();
    std::lock_guard lock(t.mutex);
    return id >= 0 && id < static_cast<int>(t.names.size()) ? id : 0;
}

std::vector<std::string> SortingLayer::Layers() {
    LayerTable& t = Table();
    std::lock_guard lock(t.mutex);
    return t.names;
}

}  // namespace engine::render
