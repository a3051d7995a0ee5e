// The manager's flat lookup index against a plain multimap: entries sharing keys and homes, runs
// that wrap round the table, removals from the middle of a run, and growth.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

#include "engine/tween/detail/TweenIndex.h"

namespace engine::tween::testing {
namespace {

using detail::TweenCore;
using detail::TweenIndex;

// The index never reads through its pointers: any distinct addresses stand for tweens.
TweenCore* Fake(size_t i) {
    static std::vector<char> slots(4096);
    return reinterpret_cast<TweenCore*>(&slots[i]);
}

std::vector<TweenCore*> Found(const TweenIndex& index, size_t key) {
    std::vector<TweenCore*> out;
    index.ForEach(key, [&](TweenCore* t) { out.push_back(t); });
    std::sort(out.begin(), out.end());
    return out;
}

TEST(TweenIndexTest, MatchesAMultimapThroughRandomAddsAndRemoves) {
    std::mt19937 random(7);
    for (const size_t keyCount : {3u, 40u, 5000u}) {
        TweenIndex index;
        std::multimap<size_t, TweenCore*> model;
        std::uniform_int_distribution<size_t> key(0, keyCount - 1), tween(0, 4095), op(0, 9);
        for (int step = 0; step < 20000; ++step) {
            const size_t k = key(random);
            if (op(random) < 6 || model.empty()) {
                TweenCore* t = Fake(tween(random));
                index.Add(k, t);
                model.emplace(k, t);
            } else {
                // Remove an entry that exists, or (one time in four) one that does not.
                auto [from, to] = model.equal_range(k);
                if (from == to || op(random) < 2) {
                    index.Remove(k, Fake(4095));
                    for (auto it = from; it != to; ++it)
                        if (it->second == Fake(4095)) {
                            model.erase(it);
                            break;
                        }
                } else {
                    index.Remove(k, from->second);
                    model.erase(from);
                }
            }
            ASSERT_EQ(index.Size(), model.size());
            if (step % 97 == 0) {
                for (size_t probe = 0; probe < std::min<size_t>(keyCount, 64); ++probe) {
                    std::vector<TweenCore*> expected;
                    for (auto [it, end] = model.equal_range(probe); it != end; ++it) expected.push_back(it->second);
                    std::sort(expected.begin(), expected.end());
                    ASSERT_EQ(Found(index, probe), expected) << "keys " << keyCount << ", step " << step;
                }
            }
        }
    }
}

TEST(TweenIndexTest, EmptyAndReservedTablesAnswerNothing) {
    TweenIndex index;
    EXPECT_TRUE(Found(index, 1).empty());
    index.Remove(1, Fake(0));  // nothing to remove: no effect
    index.Reserve(1000);
    EXPECT_EQ(index.Size(), 0u);
    EXPECT_TRUE(Found(index, 1).empty());
    index.Add(1, Fake(0));
    index.Add(1, Fake(0));  // the same tween twice under a key: two entries, removed one by one
    index.Remove(1, Fake(0));
    EXPECT_EQ(Found(index, 1), std::vector<TweenCore*>{Fake(0)});
    index.Remove(1, Fake(0));
    EXPECT_TRUE(Found(index, 1).empty());
}

}  // namespace
}  // namespace engine::tween::testing
