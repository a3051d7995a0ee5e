#include "engine/scene/ExecutionOrder.h"

#include <map>

namespace engine::scene {
namespace {
std::map<std::type_index, int>& Table() {
    static std::map<std::type_index, int> table;
    return table;
}
}  // namespace

void ExecutionOrder::Set(std::type_index type, int order) { Table()[type] = order; }

int ExecutionOrder::Get(std::type_index type) {
    const auto& t = Table();
    auto it = t.find(type);
    return it == t.end() ? 0 : it->second;
}

void ExecutionOrder::Clear() { Table().clear(); }

}  // namespace engine::scene
