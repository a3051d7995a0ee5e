#pragma once
// Storage for tween objects: slabs cut into size classes with free lists, so tweens made together
// sit together, a dead tween's slot is taken by the next one, and starting or dropping many tweens
// does not go through the global heap. Blocks past one cache line start on a line, so a tween's
// hot fields take as few lines as its layout allows. The slot freed last is taken first (it is
// likely still cached); the manager frees a batch last to first, so the tweens started next take
// the batch's slots in address order. Process-wide (a block may outlive
// the manager through a handle) and, like the rest of the tween system, used on the main thread only.
#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "engine/core/base/PoolAllocator.h"

namespace engine::tween::detail {

class TweenPool {
public:
    static TweenPool& Instance();

    void* Allocate(size_t bytes, size_t align);
    void Deallocate(void* p, size_t bytes, size_t align) noexcept;

private:
    static constexpr size_t Grain = 16;
    static constexpr size_t Line = 64;
    static constexpr size_t MaxPooled = 512;  // larger blocks go to the heap
    static constexpr size_t SlabBytes = 64 * 1024;
    static bool Pooled(size_t bytes, size_t align) {
#if defined(__SANITIZE_ADDRESS__)
        (void)bytes;
        (void)align;
        return false;  // the heap, where the sanitizer sees a dead tween's slot used
#else
        return bytes <= MaxPooled && align <= Grain;
#endif
    }
    struct SlabDelete {
        void operator()(std::byte* p) const { ::operator delete(p, std::align_val_t(Line)); }
    };
    // Small blocks in steps of the grain, larger ones in whole lines.
    static size_t SizeOf(size_t bytes) {
        return bytes <= Line ? (bytes + Grain - 1) / Grain * Grain : (bytes + Line - 1) / Line * Line;
    }
    static size_t ClassOf(size_t bytes) {
        return SizeOf(bytes) / Grain;
    }
    // Listed apart from the blocks, so taking one can ask ahead for the next few.
    using FreeList = std::vector<void*>;

    FreeList free_[MaxPooled / Grain + 1] = {};
    std::vector<std::unique_ptr<std::byte, SlabDelete>> slabs_;
    std::byte* cursor_ = nullptr;
    size_t left_ = 0;
};

// For std::allocate_shared: the tween and its control block in one pooled slot.
struct TweenPoolFunctions {
    static void* Allocate(size_t bytes, size_t align) { return TweenPool::Instance().Allocate(bytes, align); }
    static void Deallocate(void* p, size_t bytes, size_t align) noexcept {
        TweenPool::Instance().Deallocate(p, bytes, align);
    }
};
template <class T>
using PoolAllocator = engine::PoolAllocator<T, TweenPoolFunctions>;

template <class T, class... Args>
std::shared_ptr<T> MakeTween(Args&&... args) {
    return std::allocate_shared<T>(PoolAllocator<T>(), std::forward<Args>(args)...);
}

}  // namespace engine::tween::detail
