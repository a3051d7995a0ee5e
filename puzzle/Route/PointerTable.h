#pragma once
// Values keyed by pointer in one flat array (linear probing, erase by shifting the run back, so no
// tombstones): a find, insert or erase probes a few adjacent slots, with no heap node per entry. Keys
// are only hashed and compared, never dereferenced: an entry may outlive the object it was made for.
// Insertions may move the entries; nothing may hold a reference to a value across one.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/base/BlockArena.h"

namespace Sprocklet::Pipes {

template <class V>
class PointerTable {
public:
    V* Find(const void* key) {
        const std::size_t i = Locate(key);
        return i == npos ? nullptr : &slots[i].value;
    }
    const V* Find(const void* key) const { return const_cast<PointerTable*>(this)->Find(key); }
    bool Contains(const void* key) const { return Locate(key) != npos; }

    // The value of `key`, default-made when absent (`added` then true). `key` is not null.
    std::pair<V*, bool> TryEmplace(const void* key) {
        if (2 * (count + 1) > slots.size()) Rehash(std::max<std::size_t>(16, slots.size() * 2));
        Slot& s = slots[Probe(key)];
        if (s.key) return {&s.value, false};
        s.key = key;
        ++count;
        return {&s.value, true};
    }

    bool Erase(const void* key) {
        std::size_t hole = Locate(key);
        if (hole == npos) return false;
        // Each later entry of the run moves into the hole unless its home lies cyclically after the
        // hole (it would then be found before its home).
        for (std::size_t i = (hole + 1) & mask; slots[i].key; i = (i + 1) & mask) {
            const std::size_t home = Home(slots[i].key);
            if (((i - home) & mask) >= ((i - hole) & mask)) {
                slots[hole] = std::move(slots[i]);
                hole = i;
            }
        }
        slots[hole] = Slot{};
        --count;
        return true;
    }

    // Room for `expected` entries without growing.
    void Reserve(std::size_t expected) {
        if (2 * expected > slots.size()) Rehash(std::bit_ceil(std::max<std::size_t>(16, 2 * expected)));
    }
    // Empties the table; its room stays.
    void Clear() {
        if (count == 0) return;
        std::fill(slots.begin(), slots.end(), Slot{});
        count = 0;
    }
    std::size_t Size() const { return count; }
    bool Empty() const { return count == 0; }

    // Asks for the key's first slot ahead of a lookup.
    void Prefetch(const void* key) const {
        if (!slots.empty()) __builtin_prefetch(&slots[Home(key)]);
    }

    // Slot by slot, in no useful order: a null key is an empty slot.
    std::size_t SlotCount() const { return slots.size(); }
    const void* KeyAt(std::size_t slot) const { return slots[slot].key; }

private:
    static constexpr std::size_t npos = ~std::size_t{0};

    struct Slot {
        const void* key = nullptr;
        [[no_unique_address]] V value{};
    };

    std::size_t Home(const void* key) const {
        // Fibonacci hashing: objects are aligned, so the low bits alone would crowd a few slots.
        const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
        return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 32) & mask;
    }

    // The slot holding `key`, or the empty one that ends its run.
    std::size_t Probe(const void* key) const {
        std::size_t i = Home(key);
        while (slots[i].key && slots[i].key != key) i = (i + 1) & mask;
        return i;
    }

    std::size_t Locate(const void* key) const {
        if (!key || count == 0) return npos;
        const std::size_t i = Probe(key);
        return slots[i].key ? i : npos;
    }

    void Rehash(std::size_t size) {
        Slots old = std::move(slots);
        slots = Slots(size);
        mask = size - 1;
        for (Slot& s : old)
            if (s.key) slots[Probe(s.key)] = std::move(s);
    }

    // A large network's table is megabytes probed at random: on huge pages a probe costs no TLB miss.
    using Slots = std::vector<Slot, engine::HugePageAllocator<Slot>>;
    Slots slots;
    std::size_t mask = 0;
    std::size_t count = 0;
};

}  // namespace Sprocklet::Pipes
