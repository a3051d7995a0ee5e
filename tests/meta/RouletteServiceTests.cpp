// The roulette's stored state on the virtual wall clock, the wheel asset's draw, angle and colours,
// the countdown text, and the game's roulette settings.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "engine/content/ContentManager.h"
#include "engine/core/base/Exceptions.h"
#include "engine/render/Sprite.h"
#include "foundation/Storage/CustomPlayerPrefs.h"
#include "meta/Roulette/CustomRouletteSettings.h"
#include "meta/Roulette/RouletteAvailability.h"
#include "meta/Roulette/RouletteData.h"
#include "meta/Roulette/RouletteScreen.h"
#include "meta/Roulette/RouletteSettings.h"
#include "meta/Roulette/RouletteUtil.h"
#include "meta/Unlock/PopupUnlockSettings.h"
#include "services/Data/Roulette/RouletteData.h"
#include "services/Hub/ServicesHub.h"
#include "tests/meta/RouletteFixture.h"

namespace metatest {
namespace {

using engine::DateTime;
using engine::TimeSpan;
using Modules::UiKit::RouletteData;
using Modules::UiKit::RouletteRewardContainer;
using Modules::UiKit::RouletteSectors;
using Modules::UiKit::RouletteUtil;
using Modules::UiKit::Rewards::RewardType;
using Sprocklet::Meta::CustomRouletteSettings;
using Prefs = Modules::General::HelperClasses::CustomPlayerPrefs;

// The cases below use whole multiples of this length and offsets from them, so a change here means
// working out their numbers again.
const TimeSpan Interval = TimeSpan::FromHours(12);

// The two empty values mean different things. Without storedAgo no start is stored at all, and
// without startMoves the start is expected to be now. A startMoves of zero means that the stored
// start stays as it is. The writes flag covers both the request for new rewards and the new free
// spin, which are set together.
struct RollCase {
    const char* name;
    std::optional<TimeSpan> storedAgo;   // none: nothing stored
    std::optional<TimeSpan> startMoves;  // none: the start becomes now
    bool writes;
    TimeSpan timeLeft;
};

// The start moves by whole intervals, so the period keeps its times of day. After 30 hours two
// intervals have passed: the start moves by 24, 6 hours of the new period are used and 6 are left.
// After 167 hours it moves by 13 * 12 = 156, with 11 used and 1 left. Seven days are exactly 14
// intervals, so the start lands on now. After 5 hours nothing moves.
TEST(RouletteService, RollsTheStartForwardOnTheGridOfWholeIntervals) {
    const RollCase cases[] = {
        {"nothing stored", std::nullopt, std::nullopt, true, Interval},
        {"30 h away", TimeSpan::FromHours(30), TimeSpan::FromHours(24), true, TimeSpan::FromHours(6)},
        {"6 d 23 h away", TimeSpan::FromHours(6 * 24 + 23), TimeSpan::FromHours(13 * 12), true, TimeSpan::FromHours(1)},
        {"exactly 7 d away", TimeSpan::FromDays(7), std::nullopt, true, Interval},
        {"inside the period", TimeSpan::FromHours(5), TimeSpan::Zero(), false, TimeSpan::FromHours(7)},
        {"clock set back", TimeSpan::FromHours(-2), TimeSpan::Zero(), false, TimeSpan::FromHours(14)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case keeps the flags of one case out of the next. The cases that
        // write nothing also show that both flags read as false when they were never stored.
        RouletteWorld w;
        const DateTime now = w.Now();
        const DateTime stored = c.storedAgo ? now - *c.storedAgo : DateTime::MinValue();
        if (c.storedAgo) {
            Prefs::SetDateTime(RouletteService::RouletteTime, stored);
        } else {
            EXPECT_TRUE(RouletteService::IsRouletteAvailable(Interval)) << "the earliest date is long past";
        }

        RouletteService::UpdateTimerStartTime(Interval);

        const DateTime expected = c.startMoves ? stored + *c.startMoves : now;
        EXPECT_EQ(RouletteService::RouletteStartTime().Ticks(), expected.Ticks());
        EXPECT_EQ(RouletteService::ShouldUpdateRewards(), c.writes);
        EXPECT_EQ(RouletteService::IsFreeSpinAvailable(), c.writes);
        // The time left may exceed the interval. With the clock set back by 2 hours it is 12 + 2 =
        // 14, and the start is left alone.
        EXPECT_EQ(RouletteService::TimeLeft(Interval).Ticks(), c.timeLeft.Ticks());
        // Whatever was stored, the update leaves a period that is still running.
        EXPECT_FALSE(RouletteService::IsRouletteAvailable(Interval));
    }
}

TEST(RouletteService, AnUnreadableStartReadsAsAbsentAndThePeriodEndsOnTheVirtualClock) {
    RouletteWorld w;
    // Text that is no date logs an error and reads like a missing start. The update then begins a
    // period at now and does not count intervals from the earliest date.
    engine::platform::Preferences::SetString(RouletteService::RouletteTime, "yesterday");
    EXPECT_EQ(RouletteService::RouletteStartTime(), DateTime::MinValue());
    EXPECT_GE(w.log->Count(engine::LogLevel::Error), 1u);

    RouletteService::UpdateTimerStartTime(Interval);
    EXPECT_EQ(RouletteService::RouletteStartTime(), w.Now());
    // The two steps stop one second before the end and exactly on it. The last moment counts as
    // over, so a period lasts its interval and no longer.
    w.world.Clock().Advance(Interval.TotalSeconds() - 1);
    EXPECT_FALSE(RouletteService::IsRouletteAvailable(Interval));
    w.world.Clock().Advance(1);
    EXPECT_TRUE(RouletteService::IsRouletteAvailable(Interval)) << "at the end of the period";
    // The availability check only reads. Moving the start is left to the update, so asking
    // repeatedly cannot use up a period.
    EXPECT_EQ(RouletteService::RouletteStartTime(), w.Now() - Interval) << "asking does not roll";
}

TEST(RouletteService, StoredFormsAndTheSettingsCheck) {
    RouletteWorld w;
    RouletteService::SetSpinsOrder({3, 0, 5});
    RouletteService::SetSpinsCount(2);
    EXPECT_EQ(engine::platform::Preferences::GetString(RouletteService::RouletteSpinsOrder), "[3,0,5]");
    EXPECT_EQ(RouletteService::SpinsOrder(), (std::vector<int>{3, 0, 5}));
    EXPECT_EQ(RouletteService::SpinsCount(), 2);

    // Null settings and settings of another type both answer false, so a caller can pass what it
    // has without checking the type first.
    EXPECT_FALSE(RouletteService::IsRouletteAvailable(std::shared_ptr<Modules::UiKit::FlowKit::IScreenSettings>()));
    EXPECT_FALSE(RouletteService::IsRouletteAvailable(std::make_shared<Modules::UiKit::PopupUnlockSettings>()))
        << "settings of another screen";
    auto roulette = std::make_shared<Modules::UiKit::RouletteSettings>();
    roulette->rouletteUpdateInterval = Interval;
    // No start has been stored yet, so the roulette is available. Storing now as the start turns
    // the answer around for the same settings.
    EXPECT_TRUE(Modules::UiKit::RouletteAvailability().IsRouletteAvailable(roulette));
    RouletteService::SetRouletteStartTime(w.Now());
    EXPECT_FALSE(Modules::UiKit::RouletteAvailability().IsRouletteAvailable(roulette));

    // A period of no length cannot be rolled by: the start stays, with an error.
    const auto start = RouletteService::RouletteStartTime();
    // The hour matters: without it, a start wrongly set to now would equal the old one and the
    // check below would not notice.
    w.world.Clock().Advance(3600);
    // Counting whole intervals divides by their length, so a length of zero has to be turned away
    // first. The single error at the end also shows that the checks above log nothing.
    RouletteService::UpdateTimerStartTime(TimeSpan::Zero());
    EXPECT_EQ(RouletteService::RouletteStartTime(), start);
    EXPECT_EQ(w.log->Count(engine::LogLevel::Error), 1u);
}

// Hours are the total and not the rest after full days, so a day and a half reads 36. They grow to
// three digits when needed, and a negative span reads as zero.
TEST(RouletteUtil, CountdownText) {
    const std::pair<TimeSpan, const char*> cases[] = {
        {TimeSpan::FromHours(36) + TimeSpan::FromMinutes(5) + TimeSpan::FromSeconds(9), "36:05:09"},
        {TimeSpan::FromHours(100), "100:00:00"},
        {TimeSpan::Zero(), "00:00:00"},
        {TimeSpan::FromMinutes(-3), "00:00:00"},
    };
    for (const auto& [span, text] : cases)
        EXPECT_EQ(RouletteUtil::ToTotalHHMMSS(span, Modules::UiKit::RouletteScreen::CountdownMask), text);
}

RouletteSectors Sectors(std::initializer_list<int> weights) {
    RouletteSectors sectors;
    for (int w : weights) sectors.push_back(std::make_shared<RouletteRewardContainer>(w));
    return sectors;
}

// The roll runs from 0 to the sum of the weights with both ends included, so weights of 1, 1, 1, 1
// have five rolls. Rolls 0 and 1 give the first sector, and 2, 3 and 4 give one each to the
// others. Reordering sectors of equal weight therefore changes their chances.
TEST(RouletteData, TheDrawCountsBothEndsSoTheFirstSectorHasOneChanceMore) {
    const auto sectors = Sectors({1, 1, 1, 1});
    std::vector<int> wins(4, 0);
    for (int roll = 0; roll <= 4; ++roll) {
        const auto winner = RouletteData::WinnerForRoll(sectors, roll);
        ASSERT_TRUE(winner) << roll;
        ++wins[static_cast<std::size_t>(std::find(sectors.begin(), sectors.end(), winner) - sectors.begin())];
    }
    EXPECT_EQ(wins, (std::vector<int>{2, 1, 1, 1}));

    RouletteData data;
    data.SeedRandomizer(11);
    std::vector<std::shared_ptr<RouletteRewardContainer>> first;
    for (int i = 0; i < 50; ++i) first.push_back(data.GetRandomSpinReward(sectors));
    // The same seed over the same sectors must repeat all 50 winners in order. This is what lets
    // the screen tests rely on a fixed draw.
    data.SeedRandomizer(11);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(data.GetRandomSpinReward(sectors), first[static_cast<std::size_t>(i)]);
    // At even rolls, a sector with one chance in five is absent from 50 draws about once in 70,000
    // runs, and the fixed seed keeps the result the same from run to run.
    for (const auto& sector : sectors) EXPECT_NE(std::find(first.begin(), first.end(), sector), first.end());
}

TEST(RouletteData, AnEmptyOrNullDrawThrows) {
    RouletteData data;
    // An empty list has no winner, and a list with only a null sector has one that cannot be used.
    // Both must throw with the same text, so a caller of this draw never gets null back.
    for (const RouletteSectors& candidates : {RouletteSectors{}, RouletteSectors{nullptr}}) {
        try {
            data.GetRandomSpinReward(candidates);
            ADD_FAILURE() << "no throw";
        } catch (const engine::NotImplementedException& e) {
            EXPECT_STREQ(e.what(), "Randomized reward is NULL in RouletteData (Modules.UiKit.RouletteData)");
        }
    }
}

TEST(RouletteData, AnglesAndColours) {
    RouletteData data;
    data.anglesLimitForSegment = 45.f;
    data.additionalRoundsForSpin = 3;
    // Two full segments and half of the next point at the middle of segment 2: 90 + 22.5 = 112.5.
    // Three whole rounds add 1080, which gives 1192.5. The rounds lengthen the spin without
    // changing where it stops.
    EXPECT_FLOAT_EQ(data.AngleForSegment(2), 45.f * 2 + 22.5f + 3 * 360.f);
    // No colours are set at this point. White is the answer then, as there is no entry to take
    // turns with.
    EXPECT_EQ(data.FindSegmentColor(3), engine::Color::White());
    const engine::Color a{1.f, 0.f, 0.f, 1.f}, b{0.f, 0.f, 1.f, 1.f};
    data.alternationSegmentColors = {a, b};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(data.FindSegmentColor(i), i % 2 ? b : a) << i;
}

// Both forms of SpendMoney have to be listed, because mocking only one would hide the other. The
// override marks make the build fail when the interface changes its signatures.
class MockCurrency : public Vexo::Services::ICurrencyService {
public:
    MOCK_METHOD(int, GetMoney, (), (override));
    MOCK_METHOD(void, EarnMoney, (int, const std::string&, const std::string&), (override));
    MOCK_METHOD(void, SpendMoney, (int, const std::string&), (override));
    MOCK_METHOD(int, GetStars, (), (override));
    MOCK_METHOD(void, EarnStars, (int), (override));
    MOCK_METHOD(void, SpendStars, (int, const std::string&), (override));
    MOCK_METHOD(int, GetKeys, (), (override));
    MOCK_METHOD(void, EarnKeys, (int), (override));
    MOCK_METHOD(void, SpendKeys, (int), (override));
    MOCK_METHOD(int, GetHammers, (), (override));
    MOCK_METHOD(void, EarnHammers, (int), (override));
    MOCK_METHOD(void, SpendHammers, (int), (override));
    MOCK_METHOD(void, SpendMoney, (int), (override));
};

struct GameSettings : ::testing::Test {
    // Comes first so that the world is running when the sprite below is loaded and when a test
    // asks for services. The nice mock keeps calls without an expectation from filling the output
    // with warnings.
    RouletteWorld w;
    std::shared_ptr<testing::NiceMock<MockCurrency>> currency = std::make_shared<testing::NiceMock<MockCurrency>>();
    std::shared_ptr<Sprocklet::Data::Roulette::RouletteData> data =
        std::make_shared<Sprocklet::Data::Roulette::RouletteData>();
    std::shared_ptr<engine::render::Sprite> coin =
        engine::content::ContentManager::Load<engine::render::Sprite>("Textures/Common/icon_coin");
    int lobbyChecks = 0;

    // A test changes the data asset first and calls this afterwards, since the settings take their
    // values when they are built. The counter stands in for the rebuild of the lobby.
    CustomRouletteSettings Make(bool first) {
        CustomRouletteSettings::Dependencies d;
        d.currency = currency;
        d.playerData = Vexo::Services::ServicesHub::Instance().PlayerDataService();
        d.checkLobby = [this] { ++lobbyChecks; };
        d.roulette = data;
        d.coinIcon = coin;
        return CustomRouletteSettings(first, d);
    }
};

TEST_F(GameSettings, EightEqualSectorsTwelveHoursAndTheDataAssetsListsAndCoins) {
    data->coinRewards = {50, 10, 30, 20, 60, 70, 80, 90};
    using Types = Sprocklet::Data::Roulette::RouletteData::RewardTypes;
    // The outer index is the content sector and the inner list names its pools, so sector 1 may
    // draw from two lists.
    data->itemsTypeRewards = {Types{{"L0"}}, Types{{"L1", "Rest"}}};
    const auto settings = Make(false);
    EXPECT_EQ(settings.Placement(), "RouletteReward");
    EXPECT_EQ(settings.RouletteUpdateInterval(), Interval);
    const auto sectors = settings.RouletteRewardContainers();
    ASSERT_EQ(sectors.size(), 8u);
    for (const auto& s : sectors) EXPECT_EQ(s->weight, 1);
    EXPECT_EQ(settings.GetRewardPoolListsSlot()(1), (std::vector<std::string>{"L1", "Rest"}));
    ASSERT_TRUE(coin);
    // Slot 7 belongs to the content half. It reads entry 7 of the coins, 90, so the asset needs
    // eight values although only four sectors start out as coins.
    const auto reward = settings.GetRewardForSlot()(7);
    EXPECT_EQ(reward->Type, RewardType::Currency);
    EXPECT_EQ(reward->Amount, 90) << "a content sector that falls back to coins reads its own entry";
    EXPECT_EQ(reward->Icon, coin);
    EXPECT_EQ(reward->InactiveIcon, coin);
    data->coinRewards = {1, 2};
    EXPECT_EQ(settings.GetRewardForSlot()(3)->Amount, 20) << "the values are copied when the settings are built";
    // The settings supply no fixed reward order. Asking for one throws, and the flag below tells
    // that none is reserved.
    EXPECT_THROW(settings.GetRewardOrder()({}), engine::NotImplementedException);
    EXPECT_FALSE(settings.IsRewardOrderReserved());
}

TEST_F(GameSettings, AShortCoinListLendsItsLastValueWithAnError) {
    data->coinRewards = {50, 10, 30, 20};
    // Slot 6 is beyond the four entries, so it takes the last one, 20, and does not start again
    // from the front, which would give 30. The error is counted before the empty list is tried.
    EXPECT_EQ(Make(false).GetRewardForSlot()(6)->Amount, 20);
    EXPECT_EQ(w.log->Count(engine::LogLevel::Error), 1u);
    data->coinRewards = {};
    // An empty list has no last value to lend, so the reward is 0 coins.
    EXPECT_EQ(Make(false).GetRewardForSlot()(0)->Amount, 0);
}

TEST_F(GameSettings, AClaimWearsContentRebuildsTheLobbyOrEarnsCoinsAndEndsTheFirstSpin) {
    auto player = Vexo::Services::ServicesHub::Instance().PlayerDataService();
    ASSERT_TRUE(player->IsFirstRouletteSpin());
    const auto settings = Make(true);
    const auto claim = settings.OnRewardClaimed();

    EXPECT_CALL(*currency, EarnMoney(70, "roulette", "roulette"));
    // A coin claim pays through the currency service, with "roulette" for both texts, and ends the
    // first spin. It changes nothing the player wears, so the lobby is not rebuilt.
    claim(Modules::UiKit::Rewards::Reward::CreateCurrencyReward(70, coin));
    EXPECT_FALSE(player->IsFirstRouletteSpin());
    EXPECT_EQ(lobbyChecks, 0);

    EXPECT_CALL(*currency, EarnMoney).Times(0);
    // The item p1 carries the skin "Ninja". Claiming it marks it as received in the pool, puts the
    // skin on the player and rebuilds the lobby once.
    claim(Modules::UiKit::Rewards::Reward::CreateFromContentItem(*w.content.database->Get("p1")));
    EXPECT_TRUE(w.content.pool->IsReceived("p1"));
    EXPECT_EQ(player->Skins().PlumberSkin(), Sprocklet::Upgrade::PlumberSkinType::Ninja);
    EXPECT_EQ(lobbyChecks, 1);
}

TEST_F(GameSettings, HidingReleasesThePoolsCachedReservations) {
    // The draw reserves its reward, which puts it in the pool's cache. Checking that first keeps
    // the last line from passing on a cache that was empty all along.
    ASSERT_TRUE(w.content.pool->GetNextReward("roulette_0", ListIds{"L0"}, false, false));
    ASSERT_FALSE(w.content.pool->CachedRewards().empty());
    // The first call returns the callback and the second one runs it. If hiding did not release
    // them, rewards shown on the wheel but not won would stay closed to other draws.
    Make(false).OnScreenHide()();
    EXPECT_TRUE(w.content.pool->CachedRewards().empty());
}

}  // namespace
}  // namespace metatest
