/*
 * Drives the currency service and checks the three places where a change shows up: the int kept in
 * Preferences, the MoneyChanged event and the counts mirrored to a fake statistics manager. The
 * fixture builds the service first and the tests then seed balances straight into Preferences, so
 * the service has to work from the stored value and not from one read at construction. Spends
 * refuse to take a balance below zero, while earns refuse only results outside the int range. A
 * refused change must leave all three places as they were.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "ServicesTestWorld.h"
#include "engine/core/base/Log.h"
#include "engine/platform/prefs/Preferences.h"
#include "foundation/Statistics/IStatisticsManager.h"
#include "services/Currency/CurrencyServiceImpl.h"
#include "services/Events/GameEventService.h"
#include "tests/support/FakeStatistics.h"

using engine::platform::Preferences;
using Sprocklet::Services::Events::CurrencyEvents;
using Vexo::Services::CurrencyServiceImpl;

namespace ServicesTest {

// Records the mirrored counts (keys, soft currency).
using RecordingStatistics = testsupport::FakeStatistics;

using MoneyChange = std::tuple<int, int, std::string, std::string>;

// Keeps the fake and the recorded events as members so that a test can compare them after its
// calls. Each tuple in changes is one event: new balance, old balance, category, id.
class CurrencyTest : public ServicesWorld {
protected:
    void SetUp() override {
        ServicesWorld::SetUp();
        statistics = std::make_shared<RecordingStatistics>();
        // The fake is registered under the interface type because the service is not handed it:
        // the constructor below takes only the preferences and the event service.
        Modules::General::Services::CreateServiceSingleton<Modules::General::IStatisticsManager, RecordingStatistics>(
            statistics);
        currencies = std::make_shared<CurrencyServiceImpl>(
            prefs, std::make_shared<Sprocklet::Services::Events::GameEventService>());
        // MoneyChanged is static, so the listener is added without going through the service or
        // the event service it was given.
        CurrencyEvents::MoneyChanged().Add(
            engine::Owner::Global(), [this](int now, int old, const std::string& category, const std::string& id) {
                changes.emplace_back(now, old, category, id);
            });
    }
    std::shared_ptr<RecordingStatistics> statistics;
    std::shared_ptr<CurrencyServiceImpl> currencies;
    std::vector<MoneyChange> changes;
};

TEST_F(CurrencyTest, FreshBalancesAreZero) {
    EXPECT_EQ(currencies->GetMoney(), 0);
    EXPECT_EQ(currencies->GetStars(), 0);
    EXPECT_EQ(currencies->GetKeys(), 0);
    EXPECT_EQ(currencies->GetHammers(), 0);
}

// The stored 10 plus 50 gives 60, then 60 less 30 gives 30. The caller names the category of an
// earn, while a spend passes only an id and gets the category customize from the service.
TEST_F(CurrencyTest, MoneyChangesAreAnnouncedAndMirrored) {
    Preferences::SetInt("money_amount", 10);
    currencies->EarnMoney(50, "finish", "collected_coins");
    EXPECT_EQ(Preferences::GetInt("money_amount", 0), 60);
    currencies->SpendMoney(30, "skin_7");
    EXPECT_EQ(changes,
              (std::vector<MoneyChange>{{60, 10, "finish", "collected_coins"}, {30, 60, "customize", "skin_7"}}));
    EXPECT_EQ(statistics->softCurrency, 30);

    // This overload still writes the balance, 30 down to 10, but skips the mirror as well as the
    // event, so the statistics stay at 30.
    currencies->SpendMoney(20);
    EXPECT_EQ(currencies->GetMoney(), 10);
    EXPECT_EQ(changes.size(), 2u) << "the one-argument spend is silent";
    EXPECT_EQ(statistics->softCurrency, 30);
}

// Every way a balance could leave 0 .. INT_MAX (below zero, or past the largest int) throws
// out-of-range "amount" and changes nothing.
TEST_F(CurrencyTest, OverspendingAndLeavingTheIntRangeThrowAndChangeNothing) {
    // Being constexpr lets the captureless lambdas below use both limits.
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Row {
        const char* name;
        const char* key;
        int stored;
        std::function<void(CurrencyServiceImpl&)> change;
    };
    // The rows sit just past a bound or far beyond it. Spending 51 of 50 would leave -1. Spending
    // the smallest int from 0 would give 2147483648, one more than an int holds. The keys row
    // starts at -1 because 0 plus the smallest int would still fit, while -1 plus it does not.
    const Row rows[] = {
        {"spend money", "money_amount", 50, [](CurrencyServiceImpl& c) { c.SpendMoney(60, "id"); }},
        {"silent money", "money_amount", 50, [](CurrencyServiceImpl& c) { c.SpendMoney(60); }},
        {"spend stars", "stars_amount", 50, [](CurrencyServiceImpl& c) { c.SpendStars(51, "id"); }},
        {"spend keys", "keys_amount", 50, [](CurrencyServiceImpl& c) { c.SpendKeys(51); }},
        {"spend hammers", "hammers_amount", 50, [](CurrencyServiceImpl& c) { c.SpendHammers(51); }},
        {"earn money past the largest int", "money_amount", 10,
         [](CurrencyServiceImpl& c) { c.EarnMoney(kMax, "finish", "coins"); }},
        {"spend the smallest int of money", "money_amount", 10,
         [](CurrencyServiceImpl& c) { c.SpendMoney(kMin, "id"); }},
        {"silent spend of the smallest int", "money_amount", 0, [](CurrencyServiceImpl& c) { c.SpendMoney(kMin); }},
        {"earn stars past the largest int", "stars_amount", 10, [](CurrencyServiceImpl& c) { c.EarnStars(kMax); }},
        {"earn below the smallest int", "keys_amount", -1, [](CurrencyServiceImpl& c) { c.EarnKeys(kMin); }},
        {"spend the smallest int of hammers", "hammers_amount", 1,
         [](CurrencyServiceImpl& c) { c.SpendHammers(kMin); }},
    };
    for (const Row& row : rows) {
        Preferences::SetInt(row.key, row.stored);
        // Caught by hand because the parameter name has to be checked too; ADD_FAILURE covers a
        // call that returns normally.
        try {
            row.change(*currencies);
            ADD_FAILURE() << row.name << ": no error";
        } catch (const engine::ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), "amount") << row.name;
        }
        EXPECT_EQ(Preferences::GetInt(row.key, 0), row.stored) << row.name;
    }
    // Checked once for the whole loop: an event or mirrored count from any row would show here, so
    // the range test has to come before every side effect.
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(statistics->softCurrency.has_value());
    EXPECT_FALSE(statistics->keys.has_value());
}

TEST_F(CurrencyTest, TheLargestBalanceIsReachable) {
    Preferences::SetInt("money_amount", 10);
    // 10 + (max - 10) is exactly the largest int, so the upper bound itself is allowed.
    currencies->EarnMoney(std::numeric_limits<int>::max() - 10, "finish", "coins");
    EXPECT_EQ(currencies->GetMoney(), std::numeric_limits<int>::max());
    EXPECT_EQ(changes.back(), MoneyChange(std::numeric_limits<int>::max(), 10, "finish", "coins"));
}

TEST_F(CurrencyTest, NegativeEarnsHaveNoOverspendingTest) {
    Preferences::SetInt("keys_amount", 1);
    // 1 - 3 = -2 is stored and mirrored like any other balance. The later spend still applies its
    // own test: -2 - 1 is below zero and throws.
    currencies->EarnKeys(-3);
    EXPECT_EQ(Preferences::GetInt("keys_amount", 0), -2);
    EXPECT_EQ(currencies->GetKeys(), -2) << "a negative balance reads as it is stored";
    EXPECT_EQ(statistics->keys, -2);
    EXPECT_THROW(currencies->SpendKeys(1), engine::ArgumentOutOfRangeException);

    Preferences::SetInt("money_amount", 50);
    currencies->EarnMoney(-60, "chest", "keys");
    EXPECT_EQ(currencies->GetMoney(), -10);
    EXPECT_EQ(changes.back(), MoneyChange(-10, 50, "chest", "keys"));
    EXPECT_EQ(statistics->softCurrency, -10);
}

TEST_F(CurrencyTest, ExactSpendsAndNegativeAmountsWithinTheBalance) {
    Preferences::SetInt("stars_amount", 5);
    // Spending the whole balance is the boundary: 5 - 5 = 0 is allowed.
    currencies->SpendStars(5, "id");
    EXPECT_EQ(currencies->GetStars(), 0);
    Preferences::SetInt("keys_amount", 1);
    currencies->EarnKeys(2);
    EXPECT_EQ(Preferences::GetInt("keys_amount", 0), 3);
    EXPECT_EQ(statistics->keys, 3);
    currencies->EarnKeys(-3);  // the chest room takes keys this way
    EXPECT_EQ(currencies->GetKeys(), 0);
    EXPECT_EQ(statistics->keys, 0);
    // A negative spend adds to the balance: 0 - (-4) = 4.
    currencies->SpendHammers(-4);
    EXPECT_EQ(currencies->GetHammers(), 4);
}

TEST_F(CurrencyTest, WithoutStatisticsTheChangeStillHappensWithAnError) {
    // Reset drops the fake that SetUp registered, so the new service finds no statistics manager.
    // The fresh memory store lets both balances start at 0, and each of the two changes logs one
    // error.
    engine::Systems::Reset();
    store = engine::platform::Preferences::UseMemory();
    engine::CaptureLog log;
    CurrencyServiceImpl alone(prefs, std::make_shared<Sprocklet::Services::Events::GameEventService>());
    alone.EarnMoney(5, "cheat", "coins_5");
    alone.EarnKeys(1);
    EXPECT_EQ(alone.GetMoney(), 5);
    EXPECT_EQ(alone.GetKeys(), 1);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 2u);
}

}  // namespace ServicesTest
