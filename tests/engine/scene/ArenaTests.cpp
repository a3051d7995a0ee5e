/*
 * Checks the block arena that backs scene objects, from raw blocks up to components and their
 * handles. The raw tests ask for blocks by size and compare addresses, which shows rounding, reuse
 * order, chunk limits and the fall back to the heap. The object tests then create components,
 * destroy them and ask the arena whether it holds their memory. Blocks must be given back with the
 * size and alignment they were asked for. Two tests free from worker threads while the main thread
 * allocates. Tests that rely on pooled addresses skip themselves when pooling is off.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <thread>
#include <unordered_set>
#include <vector>

#include "SceneTestSupport.h"
#include "engine/core/base/BlockArena.h"

using namespace scenetest;
using engine::BlockArena;
using engine::testing::World;

namespace {

std::uintptr_t Address(const void* p) {
    return reinterpret_cast<std::uintptr_t>(p);
}

// GTEST_SKIP returns from the function it stands in, so this has to be used directly in a test
// body, before the checks that need pooled addresses.
#define SKIP_UNLESS_POOLED() \
    if (!BlockArena::Pools) GTEST_SKIP() << "the arena hands every block to the heap under AddressSanitizer"

// Blocks a and b were freed in that order, so b comes back first and a second. Requests of 33 and
// 48 bytes both round up to 48 and draw from the same free list as the 40-byte blocks.
TEST(BlockArena, FreedBlocksAreTakenAgainLastFreedFirstWithinTheirSize) {
    SKIP_UNLESS_POOLED();
    BlockArena arena;
    void* a = arena.Allocate(40);
    void* b = arena.Allocate(40);
    void* other = arena.Allocate(64);
    arena.Deallocate(a, 40);
    arena.Deallocate(b, 40);
    arena.Deallocate(other, 64);
    // 33..48 bytes share a size; 64 does not take theirs.
    EXPECT_EQ(arena.Allocate(33), b);
    EXPECT_EQ(arena.Allocate(48), a);
    // The 48-byte list is empty by now, so this must be a new block rather than the freed 64-byte
    // one.
    EXPECT_NE(arena.Allocate(40), other);
    EXPECT_EQ(arena.Allocate(64), other);
    EXPECT_EQ(arena.ChunkCount(), 1u);
}

TEST(BlockArena, BlocksMadeInTurnAreAdjacentWhateverTheirSize) {
    SKIP_UNLESS_POOLED();
    BlockArena arena;
    struct Case {
        std::size_t bytes, taken;
    };
    // Sizes round up to the next multiple of 16, with 16 as the least: 24 takes 32, 200 takes 208,
    // and 0 still takes 16, so even an empty request gets an address of its own.
    const Case cases[] = {{24, 32}, {200, 208}, {16, 16}, {1000, 1008}, {0, 16}, {1, 16}, {2048, 2048}, {8, 16}};
    // The first block opens the chunk. Its 8 bytes take 16, hence the step before the loop.
    std::uintptr_t expected = Address(arena.Allocate(8));
    EXPECT_EQ(expected % BlockArena::ChunkBytes, 0u) << "chunks start on a huge page";
    expected += 16;
    for (const Case& c : cases) {
        void* p = arena.Allocate(c.bytes);
        EXPECT_EQ(Address(p), expected) << c.bytes << " bytes";
        EXPECT_TRUE(arena.Holds(p));
        expected += c.taken;
    }
}

// One byte over the pooled limit, or an alignment of 64, sends a block to the heap without opening
// a chunk. The alignment has to be passed again on release, and releasing null is accepted.
TEST(BlockArena, LargeAndOverAlignedBlocksGoToTheHeap) {
    BlockArena arena;
    void* large = arena.Allocate(BlockArena::MaxPooled + 1);
    void* aligned = arena.Allocate(64, 64);
    EXPECT_FALSE(arena.Holds(large));
    EXPECT_FALSE(arena.Holds(aligned));
    EXPECT_EQ(Address(aligned) % 64, 0u);
    EXPECT_EQ(arena.ChunkCount(), 0u);
    std::memset(large, 1, BlockArena::MaxPooled + 1);
    arena.Deallocate(large, BlockArena::MaxPooled + 1);
    arena.Deallocate(aligned, 64, 64);
    arena.Deallocate(nullptr, 40);
}

// A table of a megabyte or more starts on a huge-page boundary and is whole pages long; a small one is
// the heap's. Both are written end to end and given back, with the size they were asked for.
TEST(HugePageAllocator, LargeTablesTakeWholeHugePages) {
    SKIP_UNLESS_POOLED();
    constexpr std::size_t kPage = std::size_t{2} << 20;
    // Three pages' worth of ints plus one: 6291456 / 4 + 1 = 1572865 elements. The last int lies
    // just past the third page, so reading it back shows that the block reaches into a fourth.
    std::vector<int, engine::HugePageAllocator<int>> table((3 * kPage) / sizeof(int) + 1, 7);
    EXPECT_EQ(Address(table.data()) % kPage, 0u);
    EXPECT_EQ(table.back(), 7);
    std::vector<int, engine::HugePageAllocator<int>> small(100, 1);
    EXPECT_EQ(small.back(), 1);
    table.assign(10, 2);    // keeps its block
    table.shrink_to_fit();  // a small block from the heap, the huge one freed
    EXPECT_EQ(table.front(), 2);
}

TEST(BlockArena, ShortChunkTailServesItsOwnSizeAndNoBlockCrossesAChunkEnd) {
    SKIP_UNLESS_POOLED();
    BlockArena arena;
    // 2032 is a multiple of 16, so blocks lie back to back without padding. A chunk of 2097152
    // bytes holds 1032 of them, which is 2097024 bytes, and leaves 128.
    constexpr std::size_t Block = 2032;
    constexpr std::size_t PerChunk = BlockArena::ChunkBytes / Block;
    constexpr std::size_t Tail = BlockArena::ChunkBytes - PerChunk * Block;  // 128
    auto* first = static_cast<std::byte*>(arena.Allocate(Block));
    for (std::size_t i = 1; i < PerChunk; ++i) arena.Allocate(Block);
    EXPECT_EQ(arena.ChunkCount(), 1u);
    // The 128 bytes left cannot hold 2032, so this block opens a second chunk at its very start.
    void* next = arena.Allocate(Block);
    EXPECT_EQ(arena.ChunkCount(), 2u);
    EXPECT_EQ(Address(next) % BlockArena::ChunkBytes, 0u);
    // The tail of the first chunk was kept for requests of its own size, so 128 bytes come from
    // there and not from the newer chunk.
    EXPECT_EQ(arena.Allocate(Tail), first + PerChunk * Block);
}

TEST(BlockArena, BlocksFreedOnOtherThreadsAreNeverHandedOutTwice) {
    BlockArena arena;
    constexpr int Threads = 4;
    constexpr int PerThread = 2000;
    // Cycles through 16, 40, 64, 88 and 112 bytes. Being a function of the index alone, it gives
    // each release the same size as its allocation.
    auto sizeOf = [](int i) { return static_cast<std::size_t>(16 + (i % 5) * 24); };
    std::vector<std::vector<void*>> made(Threads);
    for (int t = 0; t < Threads; ++t)
        for (int i = 0; i < PerThread; ++i) made[t].push_back(arena.Allocate(sizeOf(i)));
    // Each thread frees the main thread's blocks and churns its own, while the main thread makes more.
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < PerThread; ++i) {
                arena.Deallocate(made[t][i], sizeOf(i));
                void* own = arena.Allocate(sizeOf(i + 1));
                std::memset(own, t, sizeOf(i + 1));
                arena.Deallocate(own, sizeOf(i + 1));
            }
        });
    }
    // This round runs against the workers' frees. The round after the join can also take whatever
    // the workers gave back last.
    std::vector<std::pair<void*, std::size_t>> live;
    for (int i = 0; i < Threads * PerThread; ++i) live.emplace_back(arena.Allocate(sizeOf(i)), sizeOf(i));
    for (auto& thread : threads) thread.join();
    for (int i = 0; i < Threads * PerThread; ++i) live.emplace_back(arena.Allocate(sizeOf(i)), sizeOf(i));
    // Sorted by address, each live block must start at or after the end of the one before it. Two
    // entries with the same address and size would merge in the set, which the size comparison
    // below catches.
    std::set<std::uintptr_t> starts;
    std::uintptr_t end = 0;
    std::set<std::pair<std::uintptr_t, std::size_t>> sorted;
    for (auto [p, bytes] : live) sorted.emplace(Address(p), bytes);
    for (auto [start, bytes] : sorted) {
        EXPECT_GE(start, end) << "two live blocks overlap";
        end = start + bytes;
    }
    EXPECT_EQ(sorted.size(), live.size());
    for (auto [p, bytes] : live) arena.Deallocate(p, bytes);
}

// With pooling off, the sanitizer can see each block's lifetime. The child process reads a string
// inside a deleted component and must die with a report that matches the pattern.
TEST(BlockArena, UnderAddressSanitizerEveryBlockComesFromTheHeap) {
    if (BlockArena::Pools) GTEST_SKIP() << "not an AddressSanitizer build";
    BlockArena arena;
    void* p = arena.Allocate(40);
    EXPECT_FALSE(arena.Holds(p));
    EXPECT_EQ(arena.ChunkCount(), 0u);
    arena.Deallocate(p, 40);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            auto component = std::make_unique<Quiet>("gone");
            Quiet* stale = component.get();
            component.reset();
            std::printf("%zu\n", stale->tag.size());
        },
        "use-after-free");
}

// The 64-byte alignment is what keeps this component out of the arena, not its size.
struct alignas(64) Wide : Component {
    float lanes[16] = {};
};
// The payload alone is 4096 bytes, too large for a pooled block.
struct Bulky : Component {
    char payload[4096] = {};
};

TEST(ObjectArena, ObjectsComponentsAndHandlesLiveInTheArenaButLargeOnes) {
    SKIP_UNLESS_POOLED();
    World world;
    auto& o = SceneObject::Create("pipe");
    auto& quiet = o.AddComponent<Quiet>("q");
    auto& bulky = o.AddComponent<Bulky>();
    auto& wide = o.AddComponent<Wide>();
    auto& arena = engine::scene::ObjectArena();
    EXPECT_TRUE(arena.Holds(&o));
    EXPECT_TRUE(arena.Holds(&o.GetTransform()));
    EXPECT_TRUE(arena.Holds(&quiet));
    EXPECT_TRUE(arena.Holds(o.HandleBlock().get()));
    EXPECT_TRUE(arena.Holds(quiet.HandleBlock().get()));
    EXPECT_FALSE(arena.Holds(&bulky));
    EXPECT_FALSE(arena.Holds(&wide));
    EXPECT_EQ(Address(&wide) % 64, 0u);
    std::vector<int, engine::scene::ArenaAllocator<int>> owned{1, 2, 3};
    EXPECT_TRUE(arena.Holds(owned.data()));

    // The Ref outlives its component, so it must read as null once the object is destroyed.
    Ref<Quiet> ref(&quiet);
    DestroyImmediate(&o);
    EXPECT_FALSE(ref);
    // The freed slot goes to the next object of its size.
    auto& again = SceneObject::Create("again").AddComponent<Quiet>("r");
    EXPECT_TRUE(arena.Holds(&again));
}

// Refs let go on worker threads free their handles there, while the main thread makes objects.
TEST(ObjectArena, HandlesReleasedOnOtherThreadsAreSafe) {
    World world;
    constexpr int Threads = 4;
    constexpr int PerThread = 500;
    std::vector<std::vector<Ref<Quiet>>> refs(Threads);
    {
        // The components die at the end of this scope while the Refs stay, so the workers are left
        // to release the handles of components already gone.
        std::vector<std::unique_ptr<Quiet>> components;
        for (int t = 0; t < Threads; ++t)
            for (int i = 0; i < PerThread; ++i) {
                components.push_back(std::make_unique<Quiet>("c"));
                refs[t].emplace_back(components.back().get());
            }
    }
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t)
        threads.emplace_back([&, t] {
            EXPECT_FALSE(refs[t].front());
            refs[t].clear();
        });
    std::vector<std::unique_ptr<Quiet>> made;
    for (int i = 0; i < Threads * PerThread; ++i) made.push_back(std::make_unique<Quiet>("n"));
    for (auto& thread : threads) thread.join();
    for (int i = 0; i < Threads * PerThread; ++i) made.push_back(std::make_unique<Quiet>("m"));
    // Components and handle blocks share one set, so an address handed out twice fails the insert,
    // whether it went to two components, two handles or one of each.
    std::unordered_set<const void*> blocks;
    for (const auto& c : made) {
        EXPECT_TRUE(c->IsAlive());
        EXPECT_TRUE(blocks.insert(c.get()).second);
        EXPECT_TRUE(blocks.insert(c->HandleBlock().get()).second);
    }
}

// std::exit runs the destructors of the statics, so the object, its component and the Ref are
// released during shutdown. An exit code of 0 shows that this did not crash.
TEST(ObjectArena, AnObjectDestroyedDuringStaticDestructionIsSafe) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // The child process makes these before its first object, so they die after any static the
            // arena's first use would have made.
            static std::unique_ptr<SceneObject> late;
            static std::vector<Ref<Quiet>> refs;
            late = SceneObject::CreateDetached("late");
            refs.emplace_back(&late->AddComponent<Quiet>("q"));
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
