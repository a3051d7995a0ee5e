#pragma once
// The route walk's queue: keys in ascending order, values of one key first in, first out. Keys
// compare exactly, so two distances differing in the last bit are two keys.
#include <cstddef>
#include <map>
#include <vector>

namespace Sprocklet::Pipes {

template <class TKey, class TValue>
class PriorityQueue {
public:
    void Enqueue(const TKey& key, const TValue& value) { queue[key].items.push_back(value); }

    // The oldest value of the smallest key; the default value when the queue is empty.
    TValue Dequeue() {
        if (queue.empty()) return TValue{};
        auto first = queue.begin();
        Bucket& bucket = first->second;
        TValue value = bucket.items[bucket.head++];
        if (bucket.head == bucket.items.size()) queue.erase(first);
        return value;
    }

    bool Empty() const { return queue.empty(); }
    void Clear() { queue.clear(); }

private:
    // A vector read from `head` keeps one allocation per key instead of one per value.
    struct Bucket {
        std::vector<TValue> items;
        std::size_t head = 0;
    };
    std::map<TKey, Bucket> queue;
};

}  // namespace Sprocklet::Pipes
