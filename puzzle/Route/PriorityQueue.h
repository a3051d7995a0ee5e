#pragma once
// The route walk's queue: keys in ascending order, values of one key first in, first out. Keys
// compare exactly, so two distances differing in the last bit are two keys. A heap ordered by
// (key, arrival) gives the order of a sorted map of FIFO lists at the cost of a plain heap: the
// order is total, so any heap shape pops the same sequence.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/base/BlockArena.h"

namespace Sprocklet::Pipes {

template <class TKey, class TValue>
class PriorityQueue {
public:
    void Enqueue(const TKey& key, const TValue& value) {
        queue.push_back(Entry{key, arrivals++, value});
        SiftUp(queue.size() - 1);
    }

    // The oldest value of the smallest key; the default value when the queue is empty.
    TValue Dequeue() {
        if (queue.empty()) return TValue{};
        TValue value = queue.front().value;
        if (queue.size() > 1) {
            queue.front() = queue.back();
            queue.pop_back();
            SiftDown(0);
        } else {
            queue.pop_back();
        }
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
    // Four children a node: half the levels of a binary heap, and the four share a cache line or two,
    // which is what a queue of a large network's frontier waits on.
    static constexpr std::size_t Arity = 4;

    struct Entry {
        TKey key;
        // Per walk: a walk enqueues each pipe at most once.
        std::uint32_t arrival;
        TValue value;
    };
    // a leaves before b.
    static bool Sooner(const Entry& a, const Entry& b) {
        if (a.key < b.key) return true;
        if (b.key < a.key) return false;
        return a.arrival < b.arrival;
    }

    void SiftUp(std::size_t i) {
        Entry moving = queue[i];
        while (i > 0) {
            const std::size_t parent = (i - 1) / Arity;
            if (!Sooner(moving, queue[parent])) break;
            queue[i] = queue[parent];
            i = parent;
        }
        queue[i] = moving;
    }

    void SiftDown(std::size_t i) {
        const std::size_t n = queue.size();
        Entry moving = queue[i];
        for (;;) {
            const std::size_t first = i * Arity + 1;
            if (first >= n) break;
            const std::size_t last = first + Arity < n ? first + Arity : n;
            std::size_t best = first;
            for (std::size_t c = first + 1; c < last; ++c)
                if (Sooner(queue[c], queue[best])) best = c;
            if (!Sooner(queue[best], moving)) break;
            queue[i] = queue[best];
            i = best;
        }
        queue[i] = moving;
    }

    // Sifted at random across its whole length: on huge pages once it is large.
    std::vector<Entry, engine::HugePageAllocator<Entry>> queue;
    std::uint32_t arrivals = 0;
};

}  // namespace Sprocklet::Pipes
