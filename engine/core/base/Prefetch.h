#pragma once
// Asking for memory ahead of a read, for passes over many scattered objects. Only addresses are used:
// an object that is gone, or any other address, costs nothing.
#include <cstddef>

namespace engine {

// The cache line holding `p`.
inline void Prefetch(const void* p) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(p);
#else
    (void)p;
#endif
}

// Every cache line of the `bytes` from `p` on.
inline void PrefetchBytes(const void* p, std::size_t bytes) {
    const auto* at = static_cast<const char*>(p);
    for (std::size_t offset = 0; offset < bytes; offset += 64) Prefetch(at + offset);
    if (bytes) Prefetch(at + bytes - 1);
}

}  // namespace engine
