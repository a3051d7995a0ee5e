#include "engine/tween/detail/TweenPool.h"

namespace engine::tween::detail {

TweenPool& TweenPool::Instance() {
    static TweenPool* pool = new TweenPool();  // never destroyed: blocks may be freed at exit
    return *pool;
}

void* TweenPool::Allocate(size_t bytes, size_t align) {
    if (!Pooled(bytes, align)) return ::operator new(bytes, std::align_val_t(align));
    const size_t c = ClassOf(bytes);
    if (FreeSlot* slot = free_[c]) {
        free_[c] = slot->next;
#if defined(__GNUC__) || defined(__clang__)
        // The next one is likely cold: ask for it now, not when the next tween starts.
        if (slot->next) __builtin_prefetch(slot->next, 1);
#endif
        return slot;
    }
    const size_t size = c * Grain;
    if (left_ < size) {
        slabs_.emplace_back(static_cast<std::byte*>(::operator new(SlabBytes, std::align_val_t(Grain))));
        cursor_ = slabs_.back().get();
        left_ = SlabBytes;
    }
    void* p = cursor_;
    cursor_ += size;
    left_ -= size;
    return p;
}

void TweenPool::Deallocate(void* p, size_t bytes, size_t align) noexcept {
    if (!p) return;
    if (!Pooled(bytes, align)) {
        ::operator delete(p, std::align_val_t(align));
        return;
    }
    auto* slot = static_cast<FreeSlot*>(p);
    const size_t c = ClassOf(bytes);
    slot->next = free_[c];
    free_[c] = slot;
}

}  // namespace engine::tween::detail
