#include "engine/tween/detail/TweenIndex.h"

#include <utility>

namespace engine::tween::detail {

void TweenIndex::Rehash(size_t capacity) {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(capacity, Slot{});
    mask_ = capacity - 1;
    shift_ = 64;
    for (size_t c = capacity; c > 1; c >>= 1) --shift_;
    // Written at random: ask for the lines a few entries ahead.
    constexpr size_t Ahead = 16;
    for (size_t k = 0; k < old.size(); ++k) {
#if defined(__GNUC__) || defined(__clang__)
        if (k + Ahead < old.size() && old[k + Ahead].tween) __builtin_prefetch(&slots_[Home(old[k + Ahead].hash)], 1);
#endif
        const Slot& s = old[k];
        if (!s.tween) continue;
        size_t i = Home(s.hash);
        while (slots_[i].tween) i = (i + 1) & mask_;
        slots_[i] = s;
    }
}

void TweenIndex::Add(size_t key, TweenCore* tween) {
    // At most half full: probe runs stay short.
    if (2 * (count_ + 1) > slots_.size()) Rehash(slots_.empty() ? 64 : 2 * slots_.size());
    const uint64_t hash = Mix(key);
    size_t i = Home(hash);
    while (slots_[i].tween) i = (i + 1) & mask_;
    slots_[i] = Slot{hash, tween};
    ++count_;
}

void TweenIndex::Remove(size_t key, TweenCore* tween) {
    if (count_ == 0) return;
    const uint64_t hash = Mix(key);
    size_t i = Home(hash);
    for (;; i = (i + 1) & mask_) {
        if (!slots_[i].tween) return;
        if (slots_[i].hash == hash && slots_[i].tween == tween) break;
    }
    // Shifts later entries of the run back into the gap, so lookups never meet a hole too early.
    for (size_t j = (i + 1) & mask_;; j = (j + 1) & mask_) {
        if (!slots_[j].tween) break;
        const size_t home = Home(slots_[j].hash);
        // Movable when its home does not lie in (i, j], cyclically.
        const bool stays = i <= j ? (i < home && home <= j) : (i < home || home <= j);
        if (stays) continue;
        slots_[i] = slots_[j];
        i = j;
    }
    slots_[i] = Slot{};
    --count_;
}

}  // namespace engine::tween::detail
