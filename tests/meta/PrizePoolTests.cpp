// The kit's generic prize pool: a drawn prize is received or reserved, the A/B-test lists replace the
// authored ones, missing lists fail by name, and the shared saved state drops the selections.
#include <gtest/gtest.h>

#include "PoolFixture.h"
#include "engine/core/base/Exceptions.h"
#include "foundation/Ioc/ServiceContainer.h"
#include "foundation/Ioc/ServiceProviderExtension.h"
#include "meta/PrizePool/PrizePoolManager.h"

namespace metatest {
namespace {

using Modules::UiKit::Rewards::PrizePoolManager;
using Modules::UiKit::Rewards::SimplePrizeInfo;

// Adds builders for the generic pool to the shared pool fixture, whose Stored() gives the saved
// state as text for exact comparison.
class PrizePoolTest : public PoolFixture {
protected:
    // The order of the ids matters: a draw takes the first prize still free, so the tests can
    // predict each result from the list they pass in.
    std::shared_ptr<PrizePoolManager> MakePrizePool(
        const std::vector<std::pair<std::string, std::vector<std::string>>>& spec) {
        auto pool = std::make_shared<PrizePoolManager>();
        for (const auto& [list, ids] : spec) {
            std::vector<SimplePrizeInfo> prizes;
            for (const auto& id : ids) prizes.emplace_back(id);
            pool->prizePools.Set(list, prizes);
        }
        return pool;
    }
    // An empty draw becomes "null", so it can be compared like any id without reading an empty
    // optional.
    static std::string IdOf(const std::optional<SimplePrizeInfo>& prize) { return prize ? prize->Id() : "null"; }
};

// The third argument decides between the two outcomes: true marks the prize as received at once,
// false reserves it for the slot. x goes the first way; y and z are reserved for "slot" and
// "other", which leaves nothing for "third".
TEST_F(PrizePoolTest, ADrawIsReceivedOrReservedForItsSlot) {
    auto pool = MakePrizePool({{"a", {"x", "y", "z"}}});
    EXPECT_EQ(IdOf(pool->GetNextPrize("slot", std::string("a"), true, false)), "x");
    EXPECT_TRUE(pool->IsReceived(SimplePrizeInfo("x")));
    EXPECT_TRUE(pool->SavedData().reserved.Find("slot") == nullptr) << "received without a reservation";

    EXPECT_EQ(IdOf(pool->GetNextPrize("slot", std::string("a"), false, false)), "y");
    EXPECT_EQ(pool->SavedData().GetReservedReward("slot"), "y");
    EXPECT_EQ(IdOf(pool->GetNextPrize("slot", std::string("a"), false, false)), "y") << "the slot's reservation";
    // Another slot passes over x, already received, and y, held by "slot", and so gets z.
    EXPECT_EQ(IdOf(pool->GetNextPrize("other", std::string("a"), false, false)), "z");
    EXPECT_EQ(IdOf(pool->GetNextPrize("third", std::string("a"), false, false)), "null");

    // The empty draw for "third" has left no entry under reserved. The comparison is on the whole
    // text, so key order and the empty fields count too.
    EXPECT_EQ(Stored(), R"({"reserved":{"slot":"y","other":"z"},"received":["x"],"skipped":[],"loops":{}})");
}

// Each list holds one prize, so the id shows which list paid: x from a, y from b, w from c, then
// nothing. After y the stored loop for the slot is 1, the position of b.
TEST_F(PrizePoolTest, TheMultiListDrawWalksTheListsFromTheNextLoop) {
    auto pool = MakePrizePool({{"a", {"x"}}, {"b", {"y"}}, {"c", {"w"}}});
    const std::vector<std::string> lists{"a", "b", "c"};
    EXPECT_EQ(IdOf(pool->GetNextPrize("s", lists, true, false)), "x");
    EXPECT_EQ(IdOf(pool->GetNextPrize("s", lists, true, false)), "y");
    EXPECT_EQ(pool->SavedData().GetCurrentLoop("s"), 1);
    EXPECT_EQ(IdOf(pool->GetNextPrize("s", lists, true, false)), "w");
    EXPECT_EQ(IdOf(pool->GetNextPrize("s", lists, true, false)), "null");
    // y was received too but belongs to b, which is not asked for, so x and w make two.
    EXPECT_EQ(pool->GetReceivedRewards({"a", "c"}).size(), 2u);
}

TEST_F(PrizePoolTest, AbTestListsReplaceTheAuthoredOnes) {
    auto pool = MakePrizePool({{"a", {"q"}}});
    Modules::UiKit::Rewards::PrizePoolManager::AbTestLists ab;
    ab.Set("a", {"x", "y"});
    pool->SetPoolFromAbTest(ab);
    // The list name stays the same while its content changes, so the draw below gives x and not
    // the authored q.
    EXPECT_EQ(pool->PoolsList(), (std::vector<std::string>{"a"}));
    EXPECT_EQ(IdOf(pool->GetNextPrize("slot", std::string("a"), false, false)), "x");
}

TEST_F(PrizePoolTest, AMissingListFailsByName) {
    auto pool = MakePrizePool({{"a", {"x"}}});
    // A try block is used because the message is checked as well as the type. Reaching FAIL means
    // the draw returned normally.
    try {
        pool->GetNextPrize("slot", std::string("b"), false, false);
        FAIL() << "no error";
    } catch (const engine::KeyNotFoundException& e) {
        EXPECT_STREQ(e.what(), "List b not found in prizes pool.");
    }
}

TEST_F(PrizePoolTest, TheRewardsPoolsStateLosesItsSelectionsOnceThePrizePoolSaves) {
    auto rewards = MakePool({{"L", {"A"}}});
    rewards->SetSelectedItem("L", "A");
    rewards->MarkAsReceived("A");
    // The selection has to be in the store first, or its absence at the end would prove nothing.
    ASSERT_NE(Stored().find("selected"), std::string::npos);

    engine::Systems::Reset();  // a new run whose state is read afresh from the store
    auto pool = MakePrizePool({{"a", {"x"}}});
    // A was marked by the rewards pool, so finding it here shows that both kinds of pool read the
    // same saved state.
    EXPECT_TRUE(pool->IsReceived(SimplePrizeInfo("A")));
    // This save rewrites the state: A stays beside x, while the selections are gone.
    pool->MarkAsReceived(SimplePrizeInfo("x"));
    EXPECT_EQ(Stored(), R"({"reserved":{},"received":["A","x"],"skipped":[],"loops":{}})");
}

TEST_F(PrizePoolTest, StartingUpRegistersThePoolUnderItsContract) {
    auto pool = MakePrizePool({{"a", {"x"}}});
    Modules::Trellon::Ioc::ServiceContainer container;
    bool completed = false;
    pool->InitializeService(
        container, [&] { completed = true; }, nullptr);
    // The callback has to have run by the time InitializeService returns, since nothing is stepped
    // in between.
    EXPECT_TRUE(completed);
    using Contract = Modules::UiKit::Rewards::IPrizePool<std::string, SimplePrizeInfo>;
    // Comparing addresses shows that the container hands out this very pool and not another
    // instance.
    EXPECT_EQ(Modules::Trellon::Ioc::GetService<Contract>(container).get(), pool.get());
}

}  // namespace
}  // namespace metatest
