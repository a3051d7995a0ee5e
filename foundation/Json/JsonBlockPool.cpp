#include <atomic>
#include <cstdint>
#include <new>

#include "foundation/Json/JsonCollections.h"

namespace Ondrel::detail {

namespace {

// Small blocks are cut in turn from the thread's current slab. A value tree read from text is made of
// many small containers made and freed together: cutting them in order costs no search and keeps a
// tree's blocks side by side, and freeing one costs a count down on its slab, which goes back to the
// allocator when its last block does. The allocator sees one request per slab instead of one per block
// (its slow paths, merging and splitting tens of thousands of small blocks, took a third of reading a
// large tree). The price: a block kept long holds its whole slab until it goes, hence small slabs.
constexpr std::size_t kSlabBytes = 32 * 1024;
constexpr std::size_t kBlockAlign = 16;
constexpr std::size_t kKeptSlabs = 8;  // empty slabs a thread keeps for its next ones (256 KB)
// The owner of a current slab holds this many counts on it (more than the blocks a slab has), so that
// cutting a block counts nothing: on leaving the slab it gives back the ones it did not hand out.
constexpr std::size_t kOwnerCharge = kSlabBytes;

struct alignas(kBlockAlign) Slab {
    std::atomic<std::size_t> live;  // blocks not yet freed, plus the owner's charge
    Slab* nextKept;
};
constexpr std::size_t kFirstBlock = (sizeof(Slab) + kBlockAlign - 1) / kBlockAlign * kBlockAlign;
static_assert(kPooledBlockLimit + kFirstBlock <= kSlabBytes);

Slab* SlabOf(void* block) {
    return reinterpret_cast<Slab*>(reinterpret_cast<std::uintptr_t>(block) & ~(std::uintptr_t{kSlabBytes} - 1));
}

// Trivially destructible, so that reaching it costs no guard; `Owner` gives the current slab back when
// the thread ends (after that each block takes a slab of its own).
struct Current {
    char* cursor;
    char* end;
    Slab* slab;
    std::size_t handedOut;  // blocks cut from `slab`
    Slab* kept;             // empty slabs, linked through nextKept
    std::size_t keptCount;
    enum : unsigned char { Unused, Alive, Gone } state;
};
thread_local Current current{};

void ReleaseSlab(Slab* slab) noexcept {
    if (current.state == Current::Alive && current.keptCount < kKeptSlabs) {
        slab->nextKept = current.kept;
        current.kept = slab;
        ++current.keptCount;
        return;
    }
    ::operator delete (static_cast<void*>(slab), std::align_val_t{kSlabBytes});
}

// Drops `count` counts from the slab; the last one gives the slab back.
void CountDown(Slab* slab, std::size_t count) noexcept {
    if (slab->live.fetch_sub(count, std::memory_order_acq_rel) == count) ReleaseSlab(slab);
}

Slab* NewSlab(std::size_t charge) {
    Slab* slab = current.kept;
    if (slab && current.state == Current::Alive) {
        current.kept = slab->nextKept;
        --current.keptCount;
    } else {
        slab = static_cast<Slab*>(::operator new (kSlabBytes, std::align_val_t{kSlabBytes}));
    }
    slab->live.store(charge, std::memory_order_relaxed);
    slab->nextKept = nullptr;
    return slab;
}

void LeaveCurrent() noexcept {
    if (!current.slab) return;
    Slab* slab = current.slab;
    current.slab = nullptr;
    current.cursor = current.end = nullptr;
    CountDown(slab, kOwnerCharge - current.handedOut);
}

struct Owner {
    bool isMade = false;
    ~Owner() {
        LeaveCurrent();
        current.state = Current::Gone;
        while (Slab* slab = current.kept) {
            current.kept = slab->nextKept;
            ::operator delete (static_cast<void*>(slab), std::align_val_t{kSlabBytes});
        }
        current.keptCount = 0;
    }
};
thread_local Owner owner;

[[gnu::noinline]] void* CutFromNewSlab(std::size_t bytes) {
    if (current.state == Current::Unused) {
        owner.isMade = true;  // made on first use, destroyed when the thread ends
        current.state = Current::Alive;
    }
    if (current.state == Current::Gone) {
        // The thread is ending: a slab for this block alone.
        Slab* slab = NewSlab(1);
        return reinterpret_cast<char*>(slab) + kFirstBlock;
    }
    // A slab whose blocks are all freed again is cut from its start once more.
    if (current.slab && current.slab->live.load(std::memory_order_acquire) == kOwnerCharge - current.handedOut) {
        current.slab->live.store(kOwnerCharge, std::memory_order_relaxed);
        current.handedOut = 0;
        current.cursor = reinterpret_cast<char*>(current.slab) + kFirstBlock;
    } else {
        LeaveCurrent();
        Slab* slab = NewSlab(kOwnerCharge);
        current.slab = slab;
        current.handedOut = 0;
        current.cursor = reinterpret_cast<char*>(slab) + kFirstBlock;
        current.end = reinterpret_cast<char*>(slab) + kSlabBytes;
    }
    char* block = current.cursor;
    current.cursor += bytes;
    ++current.handedOut;
    return block;
}

}  // namespace

void* PoolAllocate(std::size_t bytes) {
#if defined(__SANITIZE_ADDRESS__)
    return ::operator new(bytes);  // the heap, where the sanitizer sees a freed block used
#endif
    if (bytes > kPooledBlockLimit) return ::operator new(bytes);
    bytes = bytes == 0 ? kBlockAlign : (bytes + kBlockAlign - 1) & ~(kBlockAlign - 1);
    if (static_cast<std::size_t>(current.end - current.cursor) < bytes) return CutFromNewSlab(bytes);
    char* block = current.cursor;
    current.cursor += bytes;
    ++current.handedOut;
    return block;
}

void PoolFree(void* p, std::size_t bytes) noexcept {
#if defined(__SANITIZE_ADDRESS__)
    ::operator delete(p);
    return;
#endif
    if (!p) return;
    if (bytes > kPooledBlockLimit) {
        ::operator delete(p);
        return;
    }
    CountDown(SlabOf(p), 1);
}

}  // namespace Ondrel::detail
