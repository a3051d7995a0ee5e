/*
 * Keeps one process-wide table from registry type to the function that makes such a component,
 * guarded by a mutex. Registration fills it through Add, and Create looks types up through Find.
 */
#include "engine/scene/ComponentFactory.h"

#include <mutex>
#include <unordered_map>

namespace engine::scene {
namespace {

struct FactoryTable {
    std::mutex mutex;
    std::unordered_map<TypeId, ComponentFactory::Entry> entries;
};

FactoryTable& Table() {
    static FactoryTable table;
    return table;
}

}  // namespace

void ComponentFactory::Add(TypeId type, Entry entry) {
    if (!type || !entry.make) return;
    std::lock_guard lock(Table().mutex);
    Table().entries[type] = entry;
}

std::optional<ComponentFactory::Entry> ComponentFactory::Find(TypeId type) {
    std::lock_guard lock(Table().mutex);
    auto it = Table().entries.find(type);
    if (it == Table().entries.end()) return std::nullopt;
    return it->second;
}

std::unique_ptr<Component> ComponentFactory::Create(TypeId type) {
    // Find returned a copy of the entry and released the lock, so a constructor run by make may
    // itself use the factory.
    const std::optional<Entry> entry = Find(type);
    return entry ? entry->make() : nullptr;
}

}  // namespace engine::scene
