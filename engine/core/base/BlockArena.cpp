/*
 * Serves small blocks from 2 MB chunks and large tables from whole huge pages, and hands the rest
 * to the global heap. No header is stored with a block: release works out where it came from by
 * repeating the test on byte count and alignment, so both calls must get the same two values. A
 * pooled request tries the free list of its rounded size, then the current chunk, then a new one.
 * The mutex guards the free lists, chunk list and cursor; heap blocks bypass it.
 */
#include "engine/core/base/BlockArena.h"

#include <cstdint>
#include <cstdlib>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace engine {

namespace {
void* HeapAllocate(std::size_t bytes, std::size_t align) {
    // Plain operator new guarantees no more than the default alignment. HeapFree repeats this test
    // because aligned and plain blocks need matching forms of delete.
    if (align > __STDCPP_DEFAULT_NEW_ALIGNMENT__) return ::operator new(bytes, std::align_val_t(align));
    return ::operator new(bytes);
}

void HeapFree(void* p, std::size_t align) noexcept {
    if (align > __STDCPP_DEFAULT_NEW_ALIGNMENT__)
        ::operator delete(p, std::align_val_t(align));
    else
        ::operator delete(p);
}

constexpr std::size_t kHugePage = std::size_t{2} << 20;

// Whole 2 MB pages, 2 MB aligned, advised for huge pages before anything touches them.
void* HugePages(std::size_t bytes) {
    void* block = nullptr;
    if (posix_memalign(&block, kHugePage, bytes) != 0) throw std::bad_alloc();
#ifdef __linux__
    // Advice only: without transparent huge pages the block is plain pages, which still works.
    madvise(block, bytes, MADV_HUGEPAGE);
#endif
    return block;
}

bool OnHugePages(std::size_t bytes, std::size_t align) {
    return BlockArena::Pools && bytes >= HugePageFunctions::MinBytes && align <= kHugePage;
}
}  // namespace

void* HugePageFunctions::Allocate(std::size_t bytes, std::size_t align) {
    if (!OnHugePages(bytes, align)) return HeapAllocate(bytes, align);
    // Rounds up to whole pages: 3 MB becomes 4 MB, while 2 MB stays as it is.
    return HugePages((bytes + kHugePage - 1) / kHugePage * kHugePage);
}

void HugePageFunctions::Deallocate(void* p, std::size_t bytes, std::size_t align) noexcept {
    if (!p) return;
    if (!OnHugePages(bytes, align)) return HeapFree(p, align);
    // The block came from posix_memalign, so it goes back through free, not operator delete.
    std::free(p);
}

BlockArena::~BlockArena() {
    for (void* chunk : chunks_) std::free(chunk);
}

void* BlockArena::Allocate(std::size_t bytes, std::size_t align) {
    if (!Pooled(bytes, align)) return HeapAllocate(bytes, align);
    const std::size_t size = SizeOf(bytes);
    std::lock_guard lock(mutex_);
    // A 20-byte request has size 32 and looks in list 2. The link occupies the free block's own
    // first bytes, which the next user overwrites.
    if (FreeBlock* block = free_[size / Grain]) {
        free_[size / Grain] = block->next;
        return block;
    }
    // left_ is a multiple of 16 and, in this branch, below 2048, so the tail's size has a list.
    if (left_ < size) {
        // The chunk's tail is too short: it serves its own size later.
        if (left_ > 0) Push(cursor_, left_);
        cursor_ = static_cast<std::byte*>(NewChunk());
        left_ = ChunkBytes;
    }
    void* block = cursor_;
    cursor_ += size;
    left_ -= size;
    return block;
}

void BlockArena::Deallocate(void* p, std::size_t bytes, std::size_t align) noexcept {
    if (!p) return;
    if (!Pooled(bytes, align)) return HeapFree(p, align);
    std::lock_guard lock(mutex_);
    Push(p, SizeOf(bytes));
}

void BlockArena::Push(void* block, std::size_t size) noexcept {
    auto* free = static_cast<FreeBlock*>(block);
    free->next = free_[size / Grain];
    free_[size / Grain] = free;
}

void* BlockArena::NewChunk() {
    // Reserving first means push_back cannot throw once the chunk exists, which would leak it.
    chunks_.reserve(chunks_.size() + 1);
    void* chunk = HugePages(ChunkBytes);
    chunks_.push_back(chunk);
    return chunk;
}

std::size_t BlockArena::ChunkCount() const {
    std::lock_guard lock(mutex_);
    return chunks_.size();
}

bool BlockArena::Holds(const void* p) const {
    const auto address = reinterpret_cast<std::uintptr_t>(p);
    std::lock_guard lock(mutex_);
    for (void* chunk : chunks_) {
        const auto start = reinterpret_cast<std::uintptr_t>(chunk);
        if (address >= start && address - start < ChunkBytes) return true;
    }
    return false;
}

}  // namespace engine
