// The slab pool behind tween objects: blocks past a cache line start on one, and the slot freed
// last is taken first.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/tween/detail/TweenPool.h"

namespace engine::tween::testing {
namespace {

using detail::TweenPool;

TEST(TweenPoolTest, LineBlocksAlignedAndLastFreedTakenFirst) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer build hands tween blocks to the heap";
#else
    auto& pool = TweenPool::Instance();
    for (const size_t bytes : {size_t{72}, size_t{232}, size_t{500}}) {
        SCOPED_TRACE(bytes);
        std::vector<void*> blocks;
        for (int i = 0; i < 40; ++i) {
            blocks.push_back(pool.Allocate(bytes, 8));
            EXPECT_EQ(reinterpret_cast<uintptr_t>(blocks.back()) % 64, 0u);
        }
        // Freed out of address order: every other one, then the rest.
        std::vector<void*> freed;
        for (int pass = 0; pass < 2; ++pass)
            for (size_t i = pass; i < blocks.size(); i += 2) freed.push_back(blocks[i]);
        for (void* p : freed) pool.Deallocate(p, bytes, 8);
        for (size_t i = freed.size(); i-- > 0;) EXPECT_EQ(pool.Allocate(bytes, 8), freed[i]) << i;
        for (void* p : blocks) pool.Deallocate(p, bytes, 8);
    }
    // Small blocks keep the finer grain.
    void* small = pool.Allocate(24, 8);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(small) % 16, 0u);
    pool.Deallocate(small, 24, 8);
#endif
}

}  // namespace
}  // namespace engine::tween::testing
