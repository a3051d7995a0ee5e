#include "engine/scene/ExecutionOrder.h"

#include <map>

#include "engine/core/meta/TypeRegistry.h"

namespace engine::scene {
namespace {
std::map<std::type_index, int>& Table() {
    static std::map<std::type_index, int> table;
    return table;
}
}  // namespace

void ExecutionOrder::Set(std::type_index type, int order) { Table()[type] = order; }

int ExecutionOrder::Get(const std::type_info& type) {
    const auto& t = Table();
    if (auto it = t.find(std::type_index(type)); it != t.end()) return it->second;
    const TypeId registered = TypeRegistry::FindByNative(type);
    return registered ? registered.Info().ExecutionOrder() : 0;
}

void ExecutionOrder::Clear() { Table().clear(); }

}  // namespace engine::scene
