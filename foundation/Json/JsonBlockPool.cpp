#include "foundation/Json/JsonCollections.h"

#include <new>

namespace Ondrel::detail {

namespace {

// Per thread, the small blocks let go, by size class of 16 bytes. A value tree read from text is
// made of many small containers made and freed together: the next tree takes the blocks the last
// one gave back instead of the allocator's slow path, and freeing them defers no work to it. The
// lists stay short: many blocks kept after a large tree scatter through the heap and slow the
// allocator for everything else (a 10 MB tree, then small ones, read a third slower at 4 MB).
constexpr std::size_t kClassBytes = 16;
constexpr std::size_t kClasses = kPooledBlockLimit / kClassBytes;
constexpr std::size_t kKeptBytes = 256 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

// Trivially destructible, so that reaching it costs no guard; `Owner` frees what it holds when the
// thread ends (blocks let go after that are freed at once).
struct Lists {
    FreeBlock* heads[kClasses + 1];
    std::size_t bytes;
    enum : unsigned char { Unused, Alive, Gone } state;
};
thread_local Lists lists{};

struct Owner {
    bool isMade = false;
    ~Owner() {
        lists.state = Lists::Gone;
        for (FreeBlock*& head : lists.heads) {
            while (head) {
                FreeBlock* next = head->next;
                ::operator delete(head);
                head = next;
            }
        }
        lists.bytes = 0;
    }
};
thread_local Owner owner;

constexpr std::size_t ClassOf(std::size_t bytes) {
    return (bytes + kClassBytes - 1) / kClassBytes;
}

}  // namespace

void* PoolAllocate(std::size_t bytes) {
#if defined(__SANITIZE_ADDRESS__)
    return ::operator new(bytes);  // the heap, where the sanitizer sees a freed block used
#endif
    if (bytes <= kPooledBlockLimit) {
        const std::size_t c = ClassOf(bytes);
        if (FreeBlock* block = lists.heads[c]) {
            lists.heads[c] = block->next;
            lists.bytes -= c * kClassBytes;
            return block;
        }
        return ::operator new(c* kClassBytes);
    }
    return ::operator new(bytes);
}

void PoolFree(void* p, std::size_t bytes) noexcept {
#if defined(__SANITIZE_ADDRESS__)
    ::operator delete(p);
    return;
#endif
    if (!p) return;
    if (bytes <= kPooledBlockLimit && bytes > 0) {
        const std::size_t c = ClassOf(bytes);
        if (lists.state == Lists::Unused) {
            owner.isMade = true;  // made on first use, destroyed when the thread ends
            lists.state = Lists::Alive;
        }
        if (lists.state == Lists::Alive && lists.bytes + c * kClassBytes <= kKeptBytes) {
            auto* block = static_cast<FreeBlock*>(p);
            block->next = lists.heads[c];
            lists.heads[c] = block;
            lists.bytes += c * kClassBytes;
            return;
        }
    }
    ::operator delete(p);
}

}  // namespace Ondrel::detail
