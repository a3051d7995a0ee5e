#pragma once
// The manager's lookup of tweens by id and target: an open-addressing table in one array, so a
// lookup among many tweens costs one or two cache lines and filing a tween allocates nothing.
// Entries point at tweens the manager holds; it removes a tween's entries before letting go.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::tween::detail {

class TweenCore;

class TweenIndex {
public:
    // Several entries may share a key (a target with several tweens).
    void Add(size_t key, TweenCore* tween);
    // Removes the entry of `tween` under `key`, if any.
    void Remove(size_t key, TweenCore* tween);
    // Calls `fn` for each tween filed under `key` (and, rarely, under another key of the same hash).
    template <class Fn>
    void ForEach(size_t key, Fn&& fn) const {
        if (count_ == 0) return;
        const uint64_t hash = Mix(key);
        for (size_t i = Home(hash);; i = (i + 1) & mask_) {
            const Slot& s = slots_[i];
            if (!s.tween) return;
            if (s.hash == hash) fn(s.tween);
        }
    }
    size_t Size() const { return count_; }
    // Room for `entries` without growing.
    void Reserve(size_t entries) {
        size_t capacity = slots_.empty() ? 64 : slots_.size();
        while (2 * entries > capacity) capacity *= 2;
        if (capacity > slots_.size()) Rehash(capacity);
    }
    // Asks for the cache line a lookup or change under `key` starts at.
    void Prefetch(size_t key) const {
#if defined(__GNUC__) || defined(__clang__)
        if (!slots_.empty()) __builtin_prefetch(&slots_[Home(Mix(key))], 1);
#else
        (void)key;
#endif
    }

private:
    struct Slot {
        uint64_t hash = 0;
        TweenCore* tween = nullptr;  // null: empty
    };
    // Ids and pointers hash to themselves: spread them before taking the top bits.
    static uint64_t Mix(size_t key) {
        return (static_cast<uint64_t>(key) * 0x9E3779B97F4A7C15ull) | 1u;
    }
    size_t Home(uint64_t hash) const {
        return static_cast<size_t>(hash >> shift_);
    }
    void Rehash(size_t capacity);

    std::vector<Slot> slots_;
    size_t mask_ = 0;
    int shift_ = 64;
    size_t count_ = 0;
};

}  // namespace engine::tween::detail
