#pragma once
// Scene pointers to the snapshot's dense indices. Open addressing over one flat array that keeps its
// size between snapshots: rebuilding the index on every route update allocates nothing once the
// network stopped growing, and a lookup reads one or two adjacent slots instead of a hash node.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/base/BlockArena.h"

namespace Sprocklet::Pipes {

class PointerIndex {
public:
    // Empties the index; room for `expected` keys without growing.
    void Clear(std::size_t expected) {
        count = 0;
        const std::size_t wanted = std::bit_ceil(std::max<std::size_t>(16, expected * 2));
        if (slots.size() < wanted) {
            slots.assign(wanted, Slot{});
        } else {
            std::fill(slots.begin(), slots.end(), Slot{});
        }
        mask = slots.size() - 1;
    }

    // The index of `key`, giving it `next` when absent (`added` then true). `key` is not null.
    std::pair<int, bool> Insert(const void* key, int next) {
        if (2 * (count + 1) > slots.size()) Grow();
        for (std::size_t i = Home(key);; i = (i + 1) & mask) {
            Slot& s = slots[i];
            if (s.key == key) return {s.value, false};
            if (!s.key) {
                s = Slot{key, next};
                ++count;
                return {next, true};
            }
        }
    }

    // The index of `key`; -1 when absent.
    int Find(const void* key) const {
        if (!key || slots.empty()) return -1;
        for (std::size_t i = Home(key);; i = (i + 1) & mask) {
            const Slot& s = slots[i];
            if (s.key == key) return s.value;
            if (!s.key) return -1;
        }
    }

    std::size_t Size() const { return count; }

    // Asks for the key's first slot ahead of a lookup.
    void Prefetch(const void* key) const {
        if (key && !slots.empty()) __builtin_prefetch(&slots[Home(key)]);
    }

private:
    struct Slot {
        const void* key = nullptr;
        int value = -1;
    };

    std::size_t Home(const void* key) const {
        // Fibonacci hashing: objects are aligned, so the low bits alone would crowd a few slots.
        const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
        return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 32) & mask;
    }

    void Grow() {
        Slots old = std::move(slots);
        slots.assign(std::max<std::size_t>(16, old.size() * 2), Slot{});
        mask = slots.size() - 1;
        for (const Slot& s : old)
            if (s.key)
                for (std::size_t i = Home(s.key);; i = (i + 1) & mask)
                    if (!slots[i].key) {
                        slots[i] = s;
                        break;
                    }
    }

    // A large network's table is many megabytes probed at random: on huge pages a probe costs no TLB miss.
    using Slots = std::vector<Slot, engine::HugePageAllocator<Slot>>;
    Slots slots;
    std::size_t mask = 0;
    std::size_t count = 0;
};

}  // namespace Sprocklet::Pipes
