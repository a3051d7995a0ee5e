// The rewards pool: its stored state, the one-list and multi-list draws, reservations and skips.
#include "PoolFixture.h"

#include "engine/core/base/Exceptions.h"

namespace metatest {
namespace {

using PoolTest = PoolFixture;

// The state is compared as one exact string, so field names, their order, the order in which
// selections were made and the lack of spaces are all part of the stored format. The last draw
// passes true for not reserving, so "reserved" stays empty, while the win from list 0 still
// records loop 0 under "chest_room".
TEST_F(PoolTest, StoredStateIsCompactJsonInFieldOrder) {
    auto pool = MakePool<CustomRewardsPool>({{"L0", {"A", "B"}}});
    pool->SetSelectedItem("AllPlumbers", "plumber_plumber");
    EXPECT_EQ(Stored(),
              R"({"reserved":{},"selected":{"AllPlumbers":"plumber_plumber"},"received":[],"skipped":[],"loops":{}})");
    pool->SetSelectedItem("AllConnectors", "connector_default");
    EXPECT_EQ(IdOf(pool->GetNextReward("chest_room", ListIds{"L0"}, true, true)), "A");
    EXPECT_EQ(Stored(), R"({"reserved":{},"selected":{"AllPlumbers":"plumber_plumber","AllConnectors":)"
                        R"("connector_default"},"received":[],"skipped":[],"loops":{"chest_room":0}})");
}

TEST_F(PoolTest, StoredStateIsReadOnFirstUse) {
    // The state is written before the pool is made, because the pool picks it up on its first use.
    // A pool that started empty would give "" for "AllPets" and would not know that A is received.
    Preferences::SetString(RewardsPool::SavedDataPath,
                           R"({"reserved":{"roulette_0":"B"},"selected":{"AllPets":"C"},"received":["A"],)"
                           R"("skipped":[],"loops":{"roulette_0":1}})");
    auto pool = MakePool<RewardsPool>({{"L0", {"A", "B", "C"}}});
    EXPECT_TRUE(pool->IsReceived("A"));
    EXPECT_EQ(pool->GetSelectedItem("AllPets"), "C");
    EXPECT_EQ(pool->GetSelectedItem("AllPlumbers"), "");
    EXPECT_EQ(IdOf(pool->GetNextReward("roulette_0", "L0", false, false)), "B") << "the reservation is drawn again";
}

TEST_F(PoolTest, DamagedStoredStateReadsAsEmptyWithAnError) {
    // Three kinds of damage: text cut off in the middle, valid JSON whose root is an array, and an
    // object with a number where "received" needs a list. Each must end in an empty state and at
    // least one logged error, not in an exception.
    for (const char* damaged : {"{\"reserved\":", "[1,2]", R"({"received":5})"}) {
        engine::Systems::Reset();
        Preferences::UseMemory();
        // The reset clears what the fixture had set up, so the preferences backend and the content
        // database have to be put in place again before a pool is made.
        Services::CreateServiceSingleton<Modules::UiKit::IContentDatabase, CustomContentDatabase>(database);
        Preferences::SetString(RewardsPool::SavedDataPath, damaged);
        engine::CaptureLog capture;
        auto pool = MakePool<RewardsPool>({{"L0", {"A"}}});
        EXPECT_FALSE(pool->IsReceived("A")) << damaged;
        EXPECT_GE(capture->Count(engine::LogLevel::Error), 1u) << damaged;
        // The first change writes a complete fresh state over the damaged text, so the next start
        // reads it without an error.
        pool->MarkAsReceived("A");
        EXPECT_EQ(Stored(), R"({"reserved":{},"selected":{},"received":["A"],"skipped":[],"loops":{}})");
    }
}

TEST_F(PoolTest, MissingListFailsAndChangesNothing) {
    auto pool = MakePool<RewardsPool>({{"L0", {"A"}}});
    // The reservation makes the check sharper. The draw below asks to skip reservations, so
    // looking up the list only after that step would already have turned A into a skip and changed
    // the stored text.
    pool->ReserveReward("m", "A");
    const std::string before = Stored();
    for (bool custom : {false, true}) {
        // The custom pool is a second object over the same preferences, so it meets the same
        // reservation and must leave the same text behind.
        std::shared_ptr<RewardsPool> p = custom ? MakePool<CustomRewardsPool>({{"L0", {"A"}}}) : pool;
        try {
            p->GetNextReward("m", "X", true, false);
            ADD_FAILURE() << "no error";
        } catch (const engine::KeyNotFoundException& e) {
            EXPECT_STREQ(e.what(), "List X not found in prizes pool.");
        }
        EXPECT_EQ(Stored(), before);
    }
}

// One pass through the list shows each reason to pass an entry over: A is inactive, B is received,
// Unknown has no database item and C is held by "other". D is the first one left.
TEST_F(PoolTest, OneListDrawSkipsOwnedInactiveUnknownAndOthersReservations) {
    auto pool = MakePool<RewardsPool>({{"L0", {"A", "B", "Unknown", "C", "D"}}});
    // The list is set again by hand because the short list form gives ids only and cannot mark A
    // as inactive.
    pool->rewards.Set(
        "L0", {RewardInfo("A", false), RewardInfo("B"), RewardInfo("Unknown"), RewardInfo("C"), RewardInfo("D")});
    pool->MarkAsReceived("B");
    pool->ReserveReward("other", "C");
    EXPECT_EQ(IdOf(pool->GetNextReward("m", "L0", false, false)), "D");
    EXPECT_EQ(pool->SavedData().GetReservedMeta("D"), "m");
    EXPECT_EQ(IdOf(pool->GetNextReward("m", "L0", false, false)), "D") << "its own reservation again";
    // C is now free and stands before D, but a plain draw would still return D, since a meta gets
    // its own reservation back first. Only a draw that skips reservations moves on to C, and it
    // records D as skipped so that D does not come up next.
    pool->UnreserveReward("C");
    EXPECT_EQ(IdOf(pool->GetNextReward("m", "L0", true, false)), "C") << "skipping turns D into a skip";
    EXPECT_EQ(pool->SavedData().skipped, std::vector<std::string>{"D"});
}

TEST_F(PoolTest, RunningDryClearsTheListsSkipsAndRetries) {
    // A is stored as skipped twice, and Z is in no list here. The first pass finds A and B skipped
    // and C received, so it runs dry. Clearing then removes one skip for A and one for B and
    // leaves Z and the second A. The retry passes A over again and returns B.
    Preferences::SetString(RewardsPool::SavedDataPath, R"({"skipped":["B","A","Z","A"],"received":["C"]})");
    auto pool = MakePool<RewardsPool>({{"L0", {"A", "B", "C"}}});
    EXPECT_EQ(IdOf(pool->GetNextReward("m", "L0", false, true)), "B") << "one skip per entry is cleared";
    EXPECT_EQ(pool->SavedData().skipped, (std::vector<std::string>{"Z", "A"}));

    // Owned entries only: null, and the skips stay.
    auto owned = MakePool<RewardsPool>({{"L1", {"C"}}});
    EXPECT_EQ(IdOf(owned->GetNextReward("m", "L1", false, true)), "null");
    EXPECT_EQ(owned->SavedData().skipped, (std::vector<std::string>{"Z", "A"}));
}

// Received ids are kept as a list with repeats, so each mark needs its own removal. Removing one
// of the two leaves A received, and only clearing the whole list frees it.
TEST_F(PoolTest, ReceivedTwiceNeedsTwoRemovals) {
    auto pool = MakePool<RewardsPool>({{"L0", {"A"}}});
    pool->ReserveReward("m", "A");
    pool->MarkAsReceived("A");
    pool->MarkAsReceived("A");
    EXPECT_EQ(pool->SavedData().GetReservedReward("m"), "") << "receiving releases the reservation";
    pool->MarkAsNotReceived("A");
    EXPECT_TRUE(pool->IsReceived("A"));
    pool->MarkAllAsNotReceived();
    EXPECT_FALSE(pool->IsReceived("A"));
}

// Records the order in which the multi-list draw tries its lists.
class TracingPool : public RewardsPool {
public:
    using RewardsPool::GetNextReward;
    // Overriding this overload would hide the one that takes several lists, so the using line
    // above brings it back. The multi-list draw calls this method once for each list it tries. The
    // list names are single digits, so joining them spells the order. With no winner set no name
    // matches, each list answers null and the draw has to go through them all.
    std::optional<RewardInfo> GetNextReward(const std::string& meta, const std::string& fromList, bool skipReserved,
                                            bool dontReserve) override {
        tried += fromList;
        return fromList == winner ? RewardsPool::GetNextReward(meta, fromList, skipReserved, dontReserve)
                                  : std::nullopt;
    }
    std::string tried;
    std::string winner;
};

// The expected orders follow one rule. The start is (loop + 1) mod n, the draw goes up from there
// to the last list, then down from the list before the start to 0. For n 4 and loop 1 the start is
// 2, so the order is 2, 3, 1, 0. For loop 3 the start wraps to 0 and gives 0, 1, 2, 3. A stored
// loop beyond the lists, 5 with one list, also ends at 0.
TEST_F(PoolTest, MultiListOrder) {
    struct Case {
        int n;
        int loop;  // -1: no stored loop
        std::string order;
    };
    const Case cases[] = {{4, 1, "2310"}, {3, 1, "210"}, {4, -1, "0123"}, {4, 3, "0123"}, {4, 0, "1230"}, {1, 5, "0"}};
    for (const Case& c : cases) {
        engine::Systems::Reset();
        Preferences::UseMemory();
        // Nothing is stored for -1, which is also what the pool reports for a meta without a loop,
        // so the last check of the case holds for it too.
        if (c.loop >= 0)
            Preferences::SetString(RewardsPool::SavedDataPath, "{\"loops\":{\"m\":" + std::to_string(c.loop) + "}}");
        ListSpec spec;
        ListIds ids;
        for (int i = 0; i < c.n; ++i) {
            spec.push_back({std::to_string(i), {"A"}});
            ids.push_back(std::to_string(i));
        }
        auto pool = MakePool<TracingPool>(spec);
        EXPECT_EQ(IdOf(pool->GetNextReward("m", ids, false, false)), "null");
        EXPECT_EQ(pool->tried, c.order) << "n " << c.n << " loop " << c.loop;
        EXPECT_EQ(pool->SavedData().GetCurrentLoop("m"), c.loop) << "no win leaves the loop";
    }
}

TEST_F(PoolTest, MultiListWinStoresItsListAndTheNextDrawStartsAfterIt) {
    auto pool = MakePool<RewardsPool>({{"L0", {"A", "B"}}, {"L1", {"C"}}, {"L2", {"D"}}});
    const ListIds lists{"L0", "L1", "L2"};
    // The loop moves 0, 1, 2 and wraps to 0, which gives A, C, D and B. The fifth draw starts at
    // list 1, finds each list used up and returns null, so the loop keeps the 0 from B's win.
    const char* expected[] = {"A", "C", "D", "B", "null"};
    for (const char* id : expected) {
        auto reward = pool->GetNextReward("m", lists, false, true);
        EXPECT_EQ(IdOf(reward), id);
        // These draws reserve nothing, so marking the reward as received is what keeps it from
        // being drawn again.
        if (reward) pool->MarkAsReceived(reward->Id());
    }
    EXPECT_EQ(pool->SavedData().GetCurrentLoop("m"), 0);
}

// A held reservation comes before the loop's order. After the first win the loop is 0 and a new
// draw would start at list 1, yet the second draw gives A again because "m" still holds it.
TEST_F(PoolTest, MultiListReservationIsDrawnFromTheLoopsList) {
    auto pool = MakePool<RewardsPool>({{"L0", {"A", "B"}}, {"L1", {"C"}}});
    const ListIds lists{"L0", "L1"};
    EXPECT_EQ(IdOf(pool->GetNextReward("m", lists, false, false)), "A");
    EXPECT_EQ(IdOf(pool->GetNextReward("m", lists, false, false)), "A") << "reserved, from list 0";
    // A skipped reservation becomes a skip; list 0 answers again and the loop stays.
    EXPECT_EQ(IdOf(pool->GetNextReward("m", lists, true, false)), "B");
    EXPECT_EQ(pool->SavedData().skipped, std::vector<std::string>{"A"});
    EXPECT_EQ(pool->SavedData().GetCurrentLoop("m"), 0);
    // Receiving B releases its reservation, so nothing ties "m" to list 0 any longer. The win from
    // list 1 then moves the loop to 1.
    pool->MarkAsReceived("B");
    EXPECT_EQ(IdOf(pool->GetNextReward("m", lists, false, false)), "C") << "list 0 is dry: on to list 1";
    EXPECT_EQ(pool->SavedData().GetCurrentLoop("m"), 1);
}

TEST_F(PoolTest, EmptyListsArrayGivesNullAndStoresNothing) {
    auto pool = MakePool<CustomRewardsPool>({{"L0", {"A"}}});
    pool->GetNextReward("m", ListIds{}, false, false);
    EXPECT_TRUE(pool->GetNextRewards(ListIds{}, false, {"m"}).empty());
    // Not even an empty state may be written, or the key would exist after a draw that had nothing
    // to choose from.
    EXPECT_FALSE(Preferences::HasKey(RewardsPool::SavedDataPath));
}

// A remainder by a list's length fails when the length is 0. An empty list has to answer null by
// itself and, inside a multi-list draw, let the next list answer.
TEST_F(PoolTest, EmptyListsNeverDivideByZero) {
    auto pool = MakePool<CustomRewardsPool>({{"Empty", {}}, {"L0", {"A"}}});
    EXPECT_EQ(IdOf(pool->GetNextReward("single_chest", "Empty", false, true)), "null");
    EXPECT_EQ(IdOf(pool->GetNextReward("single_chest", ListIds{"Empty", "L0"}, false, true)), "A");
}

TEST_F(PoolTest, ReservedForOneRouletteSlotIsNeverDrawnForAnother) {
    auto pool = MakePool<RewardsPool>({{"L0", {"A", "B"}}});
    // The result keeps one place for each meta in the order asked. With two entries for three
    // slots, the last place holds null and is not left out.
    const auto slots = pool->GetNextRewards(ListIds{"L0"}, false, {"roulette_0", "roulette_1", "roulette_2"});
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(IdOf(slots[0]), "A");
    EXPECT_EQ(IdOf(slots[1]), "B");
    EXPECT_EQ(IdOf(slots[2]), "null");
    // Freeing A is enough for the empty slot to get it, while B stays held by "roulette_1".
    pool->UnreserveReward("A");
    EXPECT_EQ(IdOf(pool->GetNextReward("roulette_2", "L0", false, false)), "A");
    // Not reserving: every drawn entry is released again.
    auto loose = MakePool<RewardsPool>({{"L1", {"C", "D"}}});
    loose->GetNextRewards(ListIds{"L1"}, true, {"a", "b"});
    EXPECT_EQ(loose->SavedData().GetReservedMeta("C"), "");
    EXPECT_EQ(loose->SavedData().GetReservedMeta("D"), "");
}

// Received rewards come back list by list in the order asked, not as a set. L1 gives C and A, then
// L0 gives A once more, hence "CAA".
TEST_F(PoolTest, ReceivedRewardsAndUnlockPrices) {
    auto pool = MakePool<RewardsPool>({{"L0", {"A", "B"}}, {"L1", {"C", "A"}}});
    // These settings name a pool that has no list. The price lookup has to pass them by and go on
    // to L1 and L0.
    pool->poolsSettings.Set("Other", {});
    Modules::UiKit::Rewards::PoolSettings priced;
    priced.unlockPrice = 300;
    pool->poolsSettings.Set("L1", priced);
    priced.unlockPrice = 100;
    pool->poolsSettings.Set("L0", priced);
    pool->MarkAsReceived("C");
    pool->MarkAsReceived("A");
    const auto received = pool->GetReceivedRewards({"L1", "L0"});
    std::string ids;
    for (const auto& r : received) ids += r.Id();
    EXPECT_EQ(ids, "CAA");
    EXPECT_THROW(pool->GetReceivedRewards({"X"}), engine::KeyNotFoundException);
    // The settings' order decides: A is in L1 (listed first) and in L0.
    EXPECT_EQ(pool->GetSkinUnlockPrice("A"), 300);
    EXPECT_EQ(pool->GetSkinUnlockPrice("B"), 100);
    // An id found in none of the lists costs 0 and raises no error, unlike an unknown list name
    // above.
    EXPECT_EQ(pool->GetSkinUnlockPrice("Z"), 0);
}

TEST_F(PoolTest, OverrideReplacesTheAuthoredLists) {
    auto pool = MakePool<RewardsPool>({{"L0", {"A"}}});
    pool->SetPoolFromAbTest(MakeLists({{"L0", {"B"}}}));
    EXPECT_EQ(IdOf(pool->GetNextReward("m", "L0", false, true)), "B");
    // The override is kept beside the authored lists. Draws read the override, while the authored
    // data still holds A.
    EXPECT_EQ(pool->rewards.Get("L0").front().Id(), "A");
}

}  // namespace
}  // namespace metatest
