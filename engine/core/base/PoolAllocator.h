#pragma once
// A standard allocator over a pool's two functions, so containers and shared objects can take their
// blocks from a pool of their own. `Pool` gives `static void* Allocate(std::size_t bytes, std::size_t
// align)` and `static void Deallocate(void* p, std::size_t bytes, std::size_t align) noexcept`; every
// allocator of one pool is interchangeable.
#include <cstddef>
#include <new>

namespace engine {

template <class T, class Pool>
struct PoolAllocator {
    using value_type = T;
    template <class U>
    struct rebind {
        using other = PoolAllocator<U, Pool>;
    };
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U, Pool>&) noexcept {}
    T* allocate(std::size_t n) {
        if (n > std::size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(Pool::Allocate(n * sizeof(T), alignof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { Pool::Deallocate(p, n * sizeof(T), alignof(T)); }
    template <class U>
    friend bool operator==(const PoolAllocator&, const PoolAllocator<U, Pool>&) {
        return true;
    }
};

}  // namespace engine
