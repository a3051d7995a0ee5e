#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_map>

#include "puzzle/Route/PointerTable.h"

namespace PuzzleTest {

using Sprocklet::Pipes::PointerTable;

namespace {

// Keys are addresses only: these point at nothing, as the key of a destroyed pipe does.
const void* Key(std::uintptr_t n) {
    return reinterpret_cast<const void*>(0x10000 + n * 16);
}

}  // namespace

// Inserts, overwrites and erases in random order agree with a map throughout: an erase shifting a
// run back (across the end of the array, too) leaves every other key findable with its value, and a
// walk over the slots meets each key once.
TEST(PointerTableTest, AgreesWithAMapThroughInsertsAndErases) {
    for (const std::uintptr_t keys : {std::uintptr_t{12}, std::uintptr_t{300}, std::uintptr_t{5000}}) {
        SCOPED_TRACE(keys);
        std::mt19937 rng(static_cast<unsigned>(keys));
        PointerTable<int> table;
        std::unordered_map<const void*, int> model;
        for (int step = 0; step < 40000; ++step) {
            const void* key = Key(rng() % keys);
            if (rng() % 3 == 0) {
                ASSERT_EQ(table.Erase(key), model.erase(key) == 1);
            } else {
                auto [value, added] = table.TryEmplace(key);
                ASSERT_EQ(added, !model.count(key));
                ASSERT_EQ(*value, added ? 0 : model[key]);
                *value = step;
                model[key] = step;
            }
            ASSERT_EQ(table.Size(), model.size());
        }
        for (std::uintptr_t n = 0; n < keys; ++n) {
            const int* found = table.Find(Key(n));
            const auto it = model.find(Key(n));
            ASSERT_EQ(found != nullptr, it != model.end());
            if (found) {
                EXPECT_EQ(*found, it->second);
            }
        }
        size_t walked = 0;
        for (size_t s = 0; s < table.SlotCount(); ++s)
            if (const void* key = table.KeyAt(s)) {
                EXPECT_TRUE(model.count(key));
                ++walked;
            }
        EXPECT_EQ(walked, model.size());
    }
}

// Room reserved or left by a clear is kept; a null key is never found nor erased.
TEST(PointerTableTest, ClearKeepsRoomAndNullIsNoKey) {
    PointerTable<int> table;
    EXPECT_EQ(table.Find(Key(1)), nullptr);  // nothing allocated yet
    EXPECT_FALSE(table.Erase(Key(1)));
    table.Reserve(100);
    const size_t room = table.SlotCount();
    EXPECT_GE(room, 200u);
    for (std::uintptr_t n = 0; n < 100; ++n) *table.TryEmplace(Key(n)).first = static_cast<int>(n);
    EXPECT_EQ(table.SlotCount(), room);  // no growth within the reserved room
    table.Clear();
    EXPECT_TRUE(table.Empty());
    EXPECT_EQ(table.SlotCount(), room);
    EXPECT_FALSE(table.Contains(Key(5)));
    EXPECT_FALSE(table.Contains(nullptr));
    EXPECT_FALSE(table.Erase(nullptr));
    EXPECT_TRUE(table.TryEmplace(Key(5)).second);
    EXPECT_EQ(*table.Find(Key(5)), 0) << "a value made again starts fresh";
}

}  // namespace PuzzleTest
