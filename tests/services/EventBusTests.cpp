/*
 * Exercises the game's event bus, whose groups hold events that callbacks are added to and methods
 * that raise them. A raise runs the callbacks inside the raiser's own call, in the order they were
 * added, so an exception from one travels straight back to the raiser. Money changes differ from
 * the rest: their event is static, so it is not tied to one bus.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ServicesTestWorld.h"
#include "services/Events/GameEventService.h"

using Modules::Analytics::LevelResult;
using Sprocklet::Services::Events::ChestEventType;
using Sprocklet::Services::Events::ChestItemClaimInfo;
using Sprocklet::Services::Events::CurrencyEvents;
using Sprocklet::Services::Events::GameEventService;

namespace ServicesTest {

class EventBusTest : public ServicesWorld {
protected:
    GameEventService bus;
    std::vector<std::string> log;
};

TEST_F(EventBusTest, RaisingWithoutSubscribersDoesNothing) {
    EXPECT_NO_THROW(bus.ResultEvents().PrepareResultEnter());
    EXPECT_NO_THROW(bus.LevelEvents().FinishLevel(LevelResult::Complete, 0, 0));
    EXPECT_NO_THROW(bus.ChestEvents().ClaimChestItem({}));
    EXPECT_NO_THROW(bus.CurrencyEvents().ChangeMoney(1, 0, "a", "b"));
    EXPECT_NO_THROW(bus.LobbyEvents().StartFunFairCameraFly(nullptr));
    EXPECT_NO_THROW(bus.SettingsEvents().Send("music_on"));
    // Nobody listens, so nobody calls the prezoom's completion either.
    bool continued = false;
    bus.LevelEvents().PrezoomSegmentObject({}, 5.0f, [&] { continued = true; });
    EXPECT_FALSE(continued);
}

TEST_F(EventBusTest, CallbacksRunInSubscriptionOrderWithTheRaisedArguments) {
    auto& level = bus.LevelEvents();
    level.SubLevelFinished.Add([&](LevelResult r) { log.push_back("first " + std::to_string(int(r))); });
    level.SubLevelFinished.Add([&](LevelResult r) { log.push_back("second " + std::to_string(int(r))); });
    // The log shows enum values as numbers: Skip is 4 here, and the chest type keys is 2 further
    // down.
    level.FinishSubLevel(LevelResult::Skip);
    bus.ChestEvents().OnChestItemClaimed.Add([&](const ChestItemClaimInfo& info) {
        log.push_back(std::to_string(int(info.chestEventType)) + " " + std::to_string(info.chestCount) + " " +
                      info.rewardId);
    });
    bus.ChestEvents().ClaimChestItem({ChestEventType::keys, 3, "soft_0"});
    EXPECT_EQ(log, (std::vector<std::string>{"first 4", "second 4", "2 3 soft_0"}));
}

TEST_F(EventBusTest, AThrowingCallbackStopsTheRaiseAndReachesTheRaiser) {
    auto& key = bus.KeyEvents();
    // The throwing callback is added first, so an empty log proves that the one behind it was not
    // reached.
    key.KeyCollected.Add([] { throw std::runtime_error("listener"); });
    key.KeyCollected.Add([&] { log.push_back("later"); });
    EXPECT_THROW(key.CollectKey(), std::runtime_error);
    EXPECT_TRUE(log.empty());
}

TEST_F(EventBusTest, MoneyChangedIsSharedByEveryCurrencyGroup) {
    // Added through the static accessor with no bus named, yet it hears both buses below. A
    // listener that cares about one bus only can't tell from the arguments which one raised the
    // change.
    CurrencyEvents::MoneyChanged().Add([&](int now, int old, const std::string& category, const std::string& id) {
        log.push_back(std::to_string(now) + "/" + std::to_string(old) + " " + category + " " + id);
    });
    GameEventService other;
    bus.CurrencyEvents().ChangeMoney(70, 100, "customize", "skin");
    other.CurrencyEvents().ChangeMoney(5, 0, "new_user", "new_user");
    EXPECT_EQ(log, (std::vector<std::string>{"70/100 customize skin", "5/0 new_user new_user"}));
}

}  // namespace ServicesTest
