// The game's pool: the rotating one-list scan, the chest room sharing the single chest's slot, and
// the cache of draws released when a screen hides.
#include "PoolFixture.h"

namespace metatest {
namespace {

using CustomPoolTest = PoolFixture;

// Each draw goes on one past the last drawn entry and wraps at the end, so four draws over A, B, C
// give A, B, C, A. The next draw gives B even under the other placement name, because both use one
// position.
TEST_F(CustomPoolTest, SingleChestWithoutReservingRotatesThroughTheList) {
    auto pool = MakePool({{"L", {"A", "B", "C"}}});
    std::string drawn;
    for (int i = 0; i < 4; ++i) drawn += IdOf(pool->GetNextReward("single_chest", "L", true, true));
    EXPECT_EQ(drawn, "ABCA");
    EXPECT_EQ(IdOf(pool->GetNextReward("chest_room", "L", true, true)), "B") << "the chest room shares the rotation";
    EXPECT_EQ(IdOf(MakePool({{"L", {"A", "B", "C"}}})->GetNextReward("single_chest", "L", true, true)), "A")
        << "a new run starts afresh";
}

// After A the scan reaches B, skips it as owned and gives C, then wraps round to A. Once all three
// are owned a full pass finds nothing, and the draw is null.
TEST_F(CustomPoolTest, ScanSkipsOwnedEntriesFromItsStart) {
    auto pool = MakePool({{"L", {"A", "B", "C"}}});
    EXPECT_EQ(IdOf(pool->GetNextReward("s", "L", false, true)), "A");
    pool->MarkAsReceived("B");
    EXPECT_EQ(IdOf(pool->GetNextReward("s", "L", false, true)), "C");
    EXPECT_EQ(IdOf(pool->GetNextReward("s", "L", false, true)), "A");
    pool->MarkAsReceived("A");
    pool->MarkAsReceived("C");
    EXPECT_EQ(IdOf(pool->GetNextReward("s", "L", false, true)), "null");
}

TEST_F(CustomPoolTest, ChestRoomReservesUnderTheSingleChestButKeepsItsOwnLoop) {
    auto pool = MakePool({{"L0", {"A"}}, {"L1", {"B"}}});
    EXPECT_EQ(IdOf(pool->GetNextReward("chest_room", ListIds{"L0", "L1"}, false, false)), "A");
    EXPECT_EQ(pool->SavedData().GetReservedReward("single_chest"), "A");
    EXPECT_EQ(pool->SavedData().GetReservedReward("chest_room"), "");
    // The list index is kept under the name the caller passed: 0 stands for L0, and -1 is what a
    // placement without a stored loop reads.
    EXPECT_EQ(pool->SavedData().GetCurrentLoop("chest_room"), 0);
    EXPECT_EQ(pool->SavedData().GetCurrentLoop("single_chest"), -1);
}

TEST_F(CustomPoolTest, AStoredChestRoomReservationCannotLoopTheDrawForever) {
    // The stored id is in no list and sits under the chest room's own name, while the only entry
    // is owned, so the draw has to end by itself.
    Preferences::SetString(RewardsPool::SavedDataPath, R"({"reserved":{"chest_room":"Z"}})");
    auto pool = MakePool({{"L0", {"A"}}});
    pool->MarkAsReceived("A");
    EXPECT_EQ(IdOf(pool->GetNextReward("chest_room", ListIds{"L0"}, true, true)), "null");
}

TEST_F(CustomPoolTest, ClearingTheCacheReleasesEveryCachedReservation) {
    auto pool = MakePool({{"L0", {"A", "B"}}, {"L1", {"C"}}});
    pool->GetNextReward("roulette_0", ListIds{"L0", "L1"}, false, false);
    pool->GetNextReward("roulette_1", ListIds{"L1"}, false, false);
    // L1 holds only C, which the draw before has reserved, so this one finds nothing.
    pool->GetNextReward("roulette_2", ListIds{"L1"}, false, false);
    ASSERT_EQ(pool->CachedRewards().size(), 3u);
    EXPECT_FALSE(pool->CachedRewards()[2].has_value()) << "null draws are cached too";
    // This reservation is made directly and not by a draw, so it is not in the cache and must
    // outlive the clearing. The loops stay stored too.
    pool->ReserveReward("keep", "B");
    pool->ClearCachedRewards();
    EXPECT_TRUE(pool->CachedRewards().empty());
    EXPECT_EQ(Stored(), R"({"reserved":{"keep":"B"},"selected":{},"received":[],"skipped":[],)"
                        R"("loops":{"roulette_0":0,"roulette_1":0}})");
}

}  // namespace
}  // namespace metatest
