/*
 * Keeps the map from asset type to form entry that the process shares, with each access under its
 * mutex. A later Add replaces the entry, and Find returns a copy that stays valid after unlocking.
 */
#include "engine/content/AssetForms.h"

#include <map>
#include <mutex>

namespace engine::content {
namespace {

struct FormTable {
    std::mutex mutex;
    std::map<TypeId, AssetForms::Entry> entries;
};

FormTable& Table() {
    static FormTable table;
    return table;
}

}  // namespace

void AssetForms::Add(TypeId asset, Entry entry) {
    std::lock_guard lock(Table().mutex);
    Table().entries[asset] = std::move(entry);
}

std::optional<AssetForms::Entry> AssetForms::Find(TypeId asset) {
    std::lock_guard lock(Table().mutex);
    auto it = Table().entries.find(asset);
    if (it == Table().entries.end()) return std::nullopt;
    return it->second;
}

}  // namespace engine::content
