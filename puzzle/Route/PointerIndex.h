#pragma once
// Scene pointers to the snapshot's dense indices, over one flat table that keeps its size between
// snapshots: rebuilding the index on every route update allocates nothing once the network stopped
// growing, and a lookup reads one or two adjacent slots instead of a hash node.
#include <cstddef>
#include <utility>

#include "puzzle/Route/PointerTable.h"

namespace Sprocklet::Pipes {

class PointerIndex {
public:
    // Empties the index; room for `expected` keys without growing.
    void Clear(std::size_t expected) {
        table.Clear();
        table.Reserve(expected);
    }

    // The index of `key`, giving it `next` when absent (`added` then true). `key` is not null.
    std::pair<int, bool> Insert(const void* key, int next) {
        auto [value, added] = table.TryEmplace(key);
        if (added) *value = next;
        return {*value, added};
    }

    // The index of `key`; -1 when absent.
    int Find(const void* key) const {
        const int* value = table.Find(key);
        return value ? *value : -1;
    }

    std::size_t Size() const { return table.Size(); }

    // Asks for the key's first slot ahead of a lookup.
    void Prefetch(const void* key) const {
        if (key) table.Prefetch(key);
    }

private:
    PointerTable<int> table;
};

}  // namespace Sprocklet::Pipes
