#include "engine/tween/detail/TweenPool.h"

#include <cstdint>

namespace engine::tween::detail {

TweenPool& TweenPool::Instance() {
    static TweenPool* pool = new TweenPool();  // never destroyed: blocks may be freed at exit
    return *pool;
}

void* TweenPool::Allocate(size_t bytes, size_t align) {
    if (!Pooled(bytes, align)) return ::operator new(bytes, std::align_val_t(align));
    const size_t c = ClassOf(bytes);
    FreeList& list = free_[c];
    if (!list.empty()) {
        void* slot = list.back();
        list.pop_back();
#if defined(__GNUC__) || defined(__clang__)
        constexpr size_t Ahead = 8;
        if (list.size() > Ahead) __builtin_prefetch(list[list.size() - 1 - Ahead], 1);
#endif
        return slot;
    }
    const size_t size = c * Grain;
    // A block of whole lines starts on a line (slabs do): skip to the next one.
    const size_t skip = size >= Line ? (Line - reinterpret_cast<uintptr_t>(cursor_) % Line) % Line : 0;
    if (left_ < size + skip) {
        slabs_.emplace_back(static_cast<std::byte*>(::operator new(SlabBytes, std::align_val_t(Line))));
        cursor_ = slabs_.back().get();
        left_ = SlabBytes;
    } else {
        cursor_ += skip;
        left_ -= skip;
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
    try {
        free_[ClassOf(bytes)].push_back(p);
    } catch (...) {  // without room to list it the slot is only not used again
    }
}

}  // namespace engine::tween::detail
