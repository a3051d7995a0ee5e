#pragma once
// Small blocks cut in turn from 2 MB chunks aligned to 2 MB and advised for transparent huge pages,
// so that many objects visited in no particular order cost one TLB entry per chunk instead of one
// per 4 KB page. Blocks are rounded to 16 bytes and cut from the current chunk whatever their size,
// so blocks made together sit together; a freed block goes on the free list of its size and the one
// freed last is taken first. Larger or over-aligned blocks go to the global heap. Chunks go back to
// the system only when the arena is destroyed. Safe from any thread.
//
// Under AddressSanitizer every block comes from the global heap, so a freed block used again is
// still found.
#include <cstddef>
#include <mutex>
#include <vector>

#include "engine/core/base/PoolAllocator.h"

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_BLOCK_ARENA_BYPASSED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_BLOCK_ARENA_BYPASSED 1
#endif
#endif

namespace engine {

// Large flat tables (a million slots looked up at random) on huge pages too: a block of at least
// `HugePageFunctions::MinBytes` is rounded up to whole 2 MB pages advised for huge pages before it is
// first touched; smaller ones (and all under AddressSanitizer) are the global heap's.
struct HugePageFunctions {
    static constexpr std::size_t MinBytes = std::size_t{1} << 20;
    static void* Allocate(std::size_t bytes, std::size_t align);
    static void Deallocate(void* p, std::size_t bytes, std::size_t align) noexcept;
};
template <class T>
using HugePageAllocator = PoolAllocator<T, HugePageFunctions>;

class BlockArena {
public:
    static constexpr std::size_t Grain = 16;
    static constexpr std::size_t ChunkBytes = std::size_t{2} << 20;
    static constexpr std::size_t MaxPooled = 2048;  // larger blocks go to the heap
#if defined(ENGINE_BLOCK_ARENA_BYPASSED)
    static constexpr bool Pools = false;
#else
    static constexpr bool Pools = true;
#endif

    BlockArena() = default;
    BlockArena(const BlockArena&) = delete;
    BlockArena& operator=(const BlockArena&) = delete;
    // Frees the chunks: every block must be gone by then. A process-wide arena is never destroyed.
    ~BlockArena();

    // `bytes` and `align` of Deallocate must be those given to Allocate.
    void* Allocate(std::size_t bytes, std::size_t align = Grain);
    void Deallocate(void* p, std::size_t bytes, std::size_t align = Grain) noexcept;

    // Chunks taken so far.
    std::size_t ChunkCount() const;
    // True for a block cut from one of this arena's chunks (a linear search, for tests and checks).
    bool Holds(const void* p) const;

private:
    static bool Pooled(std::size_t bytes, std::size_t align) {
        return Pools && bytes <= MaxPooled && align <= Grain;
    }
    static std::size_t SizeOf(std::size_t bytes) {
        return bytes == 0 ? Grain : (bytes + Grain - 1) / Grain * Grain;
    }
    void Push(void* block, std::size_t size) noexcept;
    void* NewChunk();

    struct FreeBlock {
        FreeBlock* next;
    };
    mutable std::mutex mutex_;
    FreeBlock* free_[MaxPooled / Grain + 1] = {};  // by size / Grain
    // Every chunk stays listed, so leak checkers see the blocks as reachable.
    std::vector<void*> chunks_;
    std::byte* cursor_ = nullptr;
    std::size_t left_ = 0;
};

}  // namespace engine
