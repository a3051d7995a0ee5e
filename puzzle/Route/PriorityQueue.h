#pragma once
// The route walk's queue: keys in ascending order, values of one key first in, first out. Keys
// compare exactly, so two distances differing in the last bit are two keys. A binary heap ordered
// by (key, arrival) gives the order of a sorted map of FIFO lists at the cost of a plain heap.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/base/BlockArena.h"

namespace Sprocklet::Pipes {

template <class TKey, class TValue>
class PriorityQueue {
public:
    void Enqueue(const TKey& key, const TValue& value) {
        queue.push_back(Entry{key, arrivals++, value});
        std::push_heap(queue.begin(), queue.end(), Later);
    }

    // The oldest value of the smallest key; the default value when the queue is empty.
    TValue Dequeue() {
        if (queue.empty()) return TValue{};
        std::pop_heap(queue.begin(), queue.end(), Later);
        TValue value = queue.back().value;
        queue.pop_back();
        return value;
    }

    // The value Dequeue gives next; null when the queue is empty.
    const TValue* Peek() const { return queue.empty() ? nullptr : &queue.front().value; }
    bool Empty() const { return queue.empty(); }
    void Clear() {
        queue.clear();
        arrivals = 0;
    }

private:
    struct Entry {
        TKey key;
        std::uint64_t arrival;
        TValue value;
    };
    // The heap's "less": a leaves after b.
    static bool Later(const Entry& a, const Entry& b) {
        if (b.key < a.key) return true;
        if (a.key < b.key) return false;
        return a.arrival > b.arrival;
    }

    // Sifted at random across its whole length: on huge pages once it is large.
    std::vector<Entry, engine::HugePageAllocator<Entry>> queue;
    std::uint64_t arrivals = 0;
};

}  // namespace Sprocklet::Pipes
