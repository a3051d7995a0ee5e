/*
 * Stores two orders per type under one mutex, one given by Set and one by Declare, and resolves
 * them in Get. Since they are kept apart, Set and Declare may come in either sequence.
 */
#include "engine/scene/ExecutionOrder.h"

#include <mutex>
#include <optional>
#include <unordered_map>

namespace engine::scene {
namespace {

struct Orders {
    // Optional so that an explicit 0 still counts: with set 0 and declared 50, Get returns 0;
    // after Clear it returns 50.
    std::optional<int> set;
    int declared = 0;
};

// Types register from any thread; components are made on the main thread.
struct OrderTable {
    std::mutex mutex;
    std::unordered_map<std::type_index, Orders> orders;
};

OrderTable& Table() {
    static OrderTable table;
    return table;
}

}  // namespace

void ExecutionOrder::Set(std::type_index type, int order) {
    std::lock_guard lock(Table().mutex);
    Table().orders[type].set = order;
}

void ExecutionOrder::Declare(std::type_index type, int order) {
    std::lock_guard lock(Table().mutex);
    Table().orders[type].declared = order;
}

int ExecutionOrder::Get(std::type_index type) {
    std::lock_guard lock(Table().mutex);
    const auto& orders = Table().orders;
    const auto it = orders.find(type);
    if (it == orders.end()) return 0;
    return it->second.set ? *it->second.set : it->second.declared;
}

void ExecutionOrder::Clear() {
    std::lock_guard lock(Table().mutex);
    // Entries stay in the table because they also hold the declared orders.
    for (auto& [type, orders] : Table().orders) orders.set.reset();
}

}  // namespace engine::scene
