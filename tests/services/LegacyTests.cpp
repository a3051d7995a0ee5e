// The older meta services: amount ranges, the power meter, the navigation blocks, the meta shop's
// slots and fixed rewards, the roulette's clock text and the hub's legacy services.
#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "ServicesTestWorld.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"
#include "engine/platform/prefs/Preferences.h"
#include "services/DataHub/DataHub.h"
#include "services/Events/CurrencyEvents.h"
#include "services/Hub/ServicesHub.h"
#include "services/Legacy/FactorAnimation.h"
#include "services/Legacy/MetaShopRewards.h"
#include "services/Legacy/MetaShopRewardsFactory.h"
#include "services/Legacy/NavigationBlocks.h"
#include "services/Legacy/PowerMeterData.h"
#include "services/Legacy/PowerMeterService.h"
#include "services/Legacy/ResultService.h"
#include "services/Legacy/RouletteElement.h"
#include "services/Legacy/RouletteUtil.h"
#include "services/Legacy/ScreenAnimationsOld.h"
#include "services/Rewards/CurrencyRewardItems.h"
#include "services/Shop/IShopService.h"
#include "tests/support/World.h"

using engine::platform::Preferences;
using engine::scene::SceneObject;
using Vexo::Services::CashRangeRewardData;
using Vexo::Services::InventoryItemType;
using Vexo::Services::ServicesHub;

namespace ServicesTest {

using LegacyTest = ServicesWorld;

// The arguments are minimum, maximum and step. From 100 to 300 in tens there are 200 / 10 + 1 = 21
// possible values, and the fixed seed makes the 400 draws that must hit them all repeatable.
TEST(CashRangeRewardDataTest, DrawsWholeStepsWithinTheRange) {
    engine::SeededRandom random(5);
    std::set<int> seen;
    const CashRangeRewardData range(100, 300, 10);
    for (int i = 0; i < 400; ++i) {
        const int value = range.Generate(random);
        EXPECT_TRUE(value >= 100 && value <= 300 && value % 10 == 0) << value;
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 21u) << "every step, both ends included";
    // A step of zero or less can't divide the range, so the maximum is returned without a draw.
    EXPECT_EQ(CashRangeRewardData(100, 300, 0).Generate(), 300);
    EXPECT_EQ(CashRangeRewardData(100, 300, -5).Generate(random), 300);
    engine::CaptureLog log;
    // With the bounds the wrong way round the first argument, 300, is returned and one error
    // logged.
    EXPECT_EQ(CashRangeRewardData(300, 100, 10).Generate(random), 300) << "a maximum below the minimum";
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u);
    const int wide =
        CashRangeRewardData(std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 1).Generate();
    (void)wide;  // any int: the draw must not wrap its bound
}

// The meter gets no shop here: counting hits doesn't need one. A refused hit isn't counted, so
// Hits stays at 3 after the fourth try, and the second round shows that Reset gives back all
// three.
TEST(PowerMeterServiceTest, ThreeHitsAfterEachReset) {
    Vexo::Services::PowerMeter::PowerMeterService meter(nullptr);
    for (int round = 0; round < 2; ++round) {
        for (int hit = 0; hit < 3; ++hit) {
            EXPECT_TRUE(meter.CanHit());
            EXPECT_TRUE(meter.TryHit());
        }
        EXPECT_FALSE(meter.CanHit());
        EXPECT_FALSE(meter.TryHit());
        EXPECT_EQ(meter.Hits(), 3);
        meter.Reset();
    }
}

TEST(NavigationBlocksTest, RunFromAsksInOrderUntilOneRetains) {
    Vexo::Services::NavigationBlocksQueue queue;
    std::vector<int> asked;
    auto block = [&](int id, bool retains) {
        // id and retains are copied because they are parameters of a call that has ended by the
        // time the queue runs the block; asked outlives the queue's runs and is taken by
        // reference.
        return queue.Append([&asked, id, retains] {
            asked.push_back(id);
            return retains;
        });
    };
    const auto first = block(1, false);
    block(2, false);
    const auto third = block(3, false);
    // False means that the whole queue was walked and no block kept the navigation.
    EXPECT_FALSE(queue.RunFrom(first));
    EXPECT_EQ(asked, (std::vector<int>{1, 2, 3})) << "each asked once";
    block(4, true);
    block(5, false);
    asked.clear();
    // The start block is itself asked. Block 3 passes, block 4 retains and ends the walk, so block
    // 5 isn't asked.
    EXPECT_TRUE(queue.RunFrom(third));
    EXPECT_EQ(asked, (std::vector<int>{3, 4}));
}

// Hours are the total and don't roll over into days: 26 hours, 5 minutes and 9 seconds read
// 26:05:09, not 02:05:09. A negative span, such as a countdown that has run out, is shown as zero.
TEST(RouletteUtilTest, TotalHoursClockText) {
    using engine::TimeSpan;
    const char* mask = "{0:D2}:{1:D2}:{2:D2}";
    EXPECT_EQ(Sprocklet::Roulette::RouletteUtil::ToTotalHHMMSS(TimeSpan::Zero(), mask), "00:00:00");
    EXPECT_EQ(Sprocklet::Roulette::RouletteUtil::ToTotalHHMMSS(TimeSpan::FromTicks(-TimeSpan::TicksPerHour), mask),
              "00:00:00");
    const TimeSpan span =
        TimeSpan::FromTicks(26 * TimeSpan::TicksPerHour + 5 * TimeSpan::TicksPerMinute + 9 * TimeSpan::TicksPerSecond);
    EXPECT_EQ(Sprocklet::Roulette::RouletteUtil::ToTotalHHMMSS(span, mask), "26:05:09");
}

TEST_F(LegacyTest, TheHubHandsOutTheResultAndPowerMeterServices) {
    engine::CaptureLog log;
    ServicesHub& hub = ServicesHub::Instance();
    auto result = hub.ResultService();
    ASSERT_NE(result, nullptr) << "built without a level service";
    result->SetOriginalScore(7);
    result->Reset();
    EXPECT_EQ(result->OriginalScore(), 0);

    auto meter = hub.PowerMeterService();
    ASSERT_NE(meter, nullptr);
    EXPECT_EQ(hub.PowerMeterService(), meter);
    // This is the same data object the hub's meter works from, so the edits below change its
    // answers without building a new meter.
    auto data = Sprocklet::Data::DataHub::Instance()->PowerMeter<Vexo::Services::PowerMeterData>();
    EXPECT_TRUE(meter->HasLockedRewardItems()) << "the shipped power meter data over the shipped shop";
    data->slot1RewardTypesOrder.clear();
    data->slot2RewardTypesOrder.clear();
    data->slot3RewardTypesOrder.clear();
    EXPECT_FALSE(meter->HasLockedRewardItems()) << "no reward types";
    // One slot with one locked type is enough for a yes, even with the other two slots' orders
    // empty.
    data->slot2RewardTypesOrder = {InventoryItemType::Pet};
    EXPECT_TRUE(meter->HasLockedRewardItems()) << "the shipped pets are locked";
    // With every pet unlocked the type is still listed but has nothing left to win, so the answer
    // turns to no.
    for (const auto& entry : hub.ShopService()->GetItems(InventoryItemType::Pet))
        hub.ShopService()->TryUnlockItem(entry->InventoryItem, false);
    EXPECT_FALSE(meter->HasLockedRewardItems());
}

TEST_F(LegacyTest, MetaShopSlotsTakeOneTypeAndMakeTheLastSkinSlotFree) {
    engine::CaptureLog log;  // the game ships no meta shop data: its defaults, shaped here
    auto data = Sprocklet::Data::DataHub::Instance()->MetaShop<Vexo::Services::MetaShopData>();
    // The order of this list is the order of the walk: pets are position 0 and plumbers position
    // 1. The slot ranges below don't overlap, so a price shows which range it was drawn from.
    data->itemTypesOrder = {InventoryItemType::Pet, InventoryItemType::Plumber};
    data->slot1 = CashRangeRewardData(10, 20, 5);
    data->slot2 = CashRangeRewardData(30, 40, 5);
    data->slot3 = CashRangeRewardData(50, 60, 5);
    data->ticketsSlot1 = CashRangeRewardData(1, 1, 1);
    data->ticketsSlot2 = CashRangeRewardData(2, 2, 1);
    data->ticketsSlot3 = CashRangeRewardData(3, 3, 1);
    ServicesHub& hub = ServicesHub::Instance();
    auto shop = hub.ShopService();
    // Every pet owned: the walk passes over the first type and takes the plumbers.
    for (const auto& entry : shop->GetItems(InventoryItemType::Pet)) shop->TryUnlockItem(entry->InventoryItem, false);

    // The fixed seed keeps the drawn skins and prices the same from run to run.
    Vexo::Services::MetaShopRewardsFactory factory(hub.PrefsService(), shop, hub.CurrencyService(),
                                                   engine::SeededRandom(3));
    const auto slots = factory.GenerateSlots(3);
    ASSERT_EQ(slots.size(), 3u);
    for (const auto& slot : slots) {
        ASSERT_TRUE(slot.rewardItem);
        ASSERT_TRUE(slot.rewardItem->CreateInventoryItem());
        EXPECT_EQ(slot.rewardItem->CreateInventoryItem()->ItemType(), InventoryItemType::Plumber);
    }
    // Two slots must not offer the same reward object.
    EXPECT_NE(slots[0].rewardItem, slots[1].rewardItem);
    // The price of 0 replaces a draw from slot3's range of 50 to 60; the slots before it keep
    // their drawn prices.
    EXPECT_EQ(slots[2].price, 0) << "the last skin slot is the free (ad) one";
    EXPECT_TRUE(slots[2].IsAds());
    EXPECT_TRUE(slots[1].price >= 30 && slots[1].price <= 40) << slots[1].price;
    EXPECT_TRUE(slots[0].price >= 10 && slots[0].price <= 20) << slots[0].price;
    // Plumbers were taken at position 1, so the next start is (1 + 1) % 2 = 0.
    EXPECT_EQ(factory.GenerationIndex(), 0) << "the position after the plumbers, cyclically";

    // No skin type at all: every slot is a tickets reward of its tickets range, none is free.
    data->itemTypesOrder.clear();
    // Each tickets range has equal ends, 1 to 1, 2 to 2 and 3 to 3, so slot i must give exactly i
    // + 1. The price is 0 in all three.
    const auto tickets = factory.GenerateSlots(3);
    for (int i = 0; i < 3; ++i) {
        const auto* reward = tickets[i].rewardItem.get();
        EXPECT_TRUE(Sprocklet::Data::Shop::RewardItem::RewardItemExtension::IsTicketsReward(reward));
        EXPECT_EQ(reward->RewardAmount(), i + 1);
        EXPECT_EQ(tickets[i].price, 0);
    }
    // Only 0 to 2 name a slot's range; 3 is the first index past them.
    EXPECT_THROW(data->GetCashRangeRewardData(3), engine::ArgumentOutOfRangeException);
}

TEST_F(LegacyTest, MetaShopFixedRewardsAndAwards) {
    Vexo::Services::MetaShopFixedReward fixed;
    fixed.unlockType = Vexo::Services::MetaShopRewardUnlockType::Tickets;
    fixed.price = 40;
    EXPECT_EQ(fixed.GetUnlockPrice(), 40);
    fixed.unlockType = Vexo::Services::MetaShopRewardUnlockType::Ads;
    // The price of 40 is still set, but it has a meaning only for the Tickets unlock type, so
    // asking for it under Ads is an error and not a 0.
    EXPECT_THROW(fixed.GetUnlockPrice(), engine::InvalidOperationException);
    // A new fixed reward doesn't have the plumber type, and creating an item before it is set
    // throws.
    EXPECT_THROW(fixed.CreateInventoryItem(), engine::InvalidOperationException) << "not a plumber item";
    fixed.inventoryItemType = InventoryItemType::Plumber;
    EXPECT_EQ(fixed.CreateInventoryItem()->ItemType(), InventoryItemType::Plumber);

    engine::CaptureLog log;
    ServicesHub& hub = ServicesHub::Instance();
    EXPECT_FALSE(fixed.CanBeGiven(*hub.ShopService())) << "no shop entry holds a pipe skin";

    std::vector<std::string> changes;
    Sprocklet::Services::Events::CurrencyEvents::MoneyChanged().Add(
        engine::Owner::Global(), [&](int now, int, const std::string& category, const std::string& id) {
            changes.push_back(std::to_string(now) + " " + category + "/" + id);
        });
    Vexo::Services::MetaShopTicketsReward tickets(hub.CurrencyService(), 25);
    // The award goes through the currency service as an earn: from a balance of 0 it announces 25,
    // with meta_shop as both category and id.
    EXPECT_TRUE(tickets.TryAward());
    EXPECT_EQ(tickets.GetRewardName(), "tickets_25");
    EXPECT_EQ(changes, std::vector<std::string>{"25 meta_shop/meta_shop"});

    const auto mario = std::make_shared<Vexo::Services::InventoryItem>(
        InventoryItemType::Plumber, Sprocklet::Upgrade::PlumberSkinType::Mario, false);
    Vexo::Services::MetaShopInventoryItemReward skin(hub.ShopService(), mario);
    EXPECT_EQ(skin.GetRewardName(), "Plumber");
    EXPECT_TRUE(skin.TryAward());
    // The first award unlocked the skin in the hub's shop, so awarding the same item again reports
    // false.
    EXPECT_FALSE(skin.TryAward()) << "owned now";
}

TEST_F(LegacyTest, TheWelcomeBlockRetainsAndStoresItsLevel) {
    ServicesHub& hub = ServicesHub::Instance();
    Vexo::Services::LobbyUnlockWelcomeNavigationBlock block(hub.CurrencyService(), hub.PrefsService(),
                                                            hub.PlayerDataService());
    // Retaining means that this block wants to hold the navigation. The level it was shown at is
    // stored separately by WriteShowLevel, which the caller has to call.
    EXPECT_TRUE(block.TryRetainNavigation());
    block.WriteShowLevel(12);
    EXPECT_EQ(Preferences::GetInt("lobby_unlock_welcome_panel_latest_show_level", 0), 12);
}

TEST(ScreenAnimationsOldTest, ShowAndHideRunOnceEachUntilTheirEventEndsThem) {
    using Vexo::Services::ScreenAnimationsOld;
    engine::testing::World world;
    auto controller = std::make_shared<engine::anim::RuntimeAnimatorController>();
    using engine::anim::AnimatorControllerParameterType;
    // The float parameter sits between the two triggers to show that GetTriggers leaves other
    // kinds out and keeps the order of the rest.
    controller->parameters = {{"show", AnimatorControllerParameterType::Trigger},
                              {"speed", AnimatorControllerParameterType::Float},
                              {"hide", AnimatorControllerParameterType::Trigger}};
    controller->states.resize(1);
    controller->states[0].name = "Idle";
    engine::scene::SceneObject& screen = engine::scene::SceneObject::Create("Screen");
    auto& animator = screen.AddComponent<engine::anim::Animator>();
    animator.SetController(controller);
    auto& animations = screen.AddComponent<ScreenAnimationsOld>();
    EXPECT_TRUE(animations.GetTriggers().empty()) << "no animator set yet";
    animations.screenAnimator = &animator;
    animations.showTrigger = "show";
    animations.hideTrigger = "hide";
    EXPECT_EQ(animations.GetTriggers(), (std::vector<std::string>{"show", "hide"}));

    std::vector<std::string> calls;
    animations.Show([&](ScreenAnimationsOld& from) {
        EXPECT_EQ(&from, &animations);
        calls.push_back("shown");
    });
    // Show sets the animator's trigger and then waits; the callback hasn't run yet, and a second
    // Show is refused until the animation's event arrives.
    EXPECT_TRUE(animator.IsTriggerSet("show"));
    EXPECT_THROW(animations.Show(nullptr), engine::InvalidOperationException);
    engine::anim::AnimationEvent end;
    // The animation clip reports its end by function name, so the test sends that event itself in
    // place of a played clip.
    end.functionName = "Animator_OnShow_Internal";
    engine::anim::AnimationEvents::Send(screen, end);
    EXPECT_EQ(calls, std::vector<std::string>{"shown"});
    EXPECT_EQ(animations.CurrentState(), ScreenAnimationsOld::State::None);
    animations.Show(nullptr);  // allowed again once it ended
    // The Show just above hasn't ended, and Hide is still accepted. Only a second Hide while one
    // is running throws.
    animations.Hide([&](ScreenAnimationsOld&) { calls.push_back("hidden"); });
    EXPECT_THROW(animations.Hide(nullptr), engine::InvalidOperationException);
    end.functionName = "Animator_OnHide_Internal";
    engine::anim::AnimationEvents::Send(screen, end);
    engine::anim::AnimationEvents::Send(screen, end);  // the callback runs once
    EXPECT_EQ(calls, (std::vector<std::string>{"shown", "hidden"}));
}

TEST_F(LegacyTest, RouletteInfosAndTheElementThatShowsThem) {
    using namespace Sprocklet::Roulette;
    // The base info has a default weight but no answers of its own: its type, availability and
    // item must come from a derived class.
    RouletteRewardInfo base;
    EXPECT_EQ(base.WeightFromPack, 1);
    EXPECT_THROW(base.Type(), engine::NotImplementedException);
    EXPECT_THROW(base.IsAvailable(), engine::NotImplementedException);
    EXPECT_THROW(base.CreateInventoryItem(), engine::NotImplementedException);

    engine::CaptureLog log;
    engine::testing::World world;
    auto coins = std::make_shared<CurrencyRouletteRewardInfo>();
    coins->value = 150;
    // Coins are no inventory item, so callers have to expect null from this kind of reward.
    EXPECT_EQ(coins->CreateInventoryItem(), nullptr);
    auto mario = std::make_shared<CannonRouletteRewardInfo>();
    EXPECT_TRUE(mario->IsAvailable()) << "Mario is locked in the hub's shop";
    EXPECT_FALSE(mario->CreateInventoryItem()->IsTaken());

    SceneObject& sector = SceneObject::Create("Sector");
    auto& element = sector.AddComponent<RouletteElement>();
    for (RouletteRewardType type : {RouletteRewardType::Cannon, RouletteRewardType::Currency}) {
        RouletteElement::RewardVisual visual;
        visual.type = type;
        visual.root = &sector.CreateChild("Root");
        visual.availableRoot = &visual.root->CreateChild("Available");
        visual.claimedRoot = &visual.root->CreateChild("Claimed");
        visual.textInfo = &visual.root->CreateChild("Text").AddComponent<engine::ui::Label>();
        element.rewardVisuals.push_back(visual);
    }
    // Both references point into the vector, so they are taken after the last push_back; another
    // one could move the elements. The loop's order makes index 0 the cannon and 1 the currency.
    const auto& cannonVisual = element.rewardVisuals[0];
    const auto& coinVisual = element.rewardVisuals[1];

    element.SetupReward(coins);
    // Refreshing shows the root whose type matches the reward and hides the other. Inside it,
    // either the available or the claimed part is on, as the reward's IsAvailable decides.
    element.RefreshVisual();
    EXPECT_FALSE(cannonVisual.root->ActiveSelf());
    EXPECT_TRUE(coinVisual.root->ActiveSelf());
    EXPECT_TRUE(coinVisual.availableRoot->ActiveSelf());
    EXPECT_FALSE(coinVisual.claimedRoot->ActiveSelf());
    EXPECT_EQ(coinVisual.textInfo->Text(), "150");

    // The unlocked item is a new object, yet the shop then counts the reward's skin as owned. The
    // element reads this at its next refresh.
    ServicesHub::Instance().ShopService()->TryUnlockItem(mario->CreateInventoryItem(), false);
    element.SetupReward(mario);
    element.RefreshVisual();
    EXPECT_TRUE(cannonVisual.root->ActiveSelf());
    EXPECT_FALSE(coinVisual.root->ActiveSelf());
    EXPECT_TRUE(cannonVisual.claimedRoot->ActiveSelf()) << "owned now";
    EXPECT_EQ(cannonVisual.textInfo->Text(), "");

    // Setting up an info without a type is accepted; the error comes only when the element has to
    // choose a visual for it.
    element.SetupReward(std::make_shared<RouletteRewardInfo>());
    EXPECT_THROW(element.RefreshVisual(), engine::InvalidOperationException);

    auto& effect = sector.CreateChild("Effect").AddComponent<engine::render::ParticleSystem>();
    element.idleRewardEffect = &effect;
    element.ShowWinEffect();
    EXPECT_TRUE(effect.IsEmitting());
    element.HideWinEffect();
    EXPECT_FALSE(effect.IsEmitting());
}

TEST(FactorAnimationTest, PlaysBetweenItsFactorsOnTheVirtualClock) {
    using Sprocklet::Roulette::FactorAnimation;
    engine::testing::World world;
    FactorAnimation animation;
    animation.duration = 1.f;
    animation.delay = 0.5f;
    animation.beginValue = 2.f;
    animation.endValue = 4.f;
    animation.curve = engine::anim::AnimationCurve::Linear(0, 0, 1, 1);
    // The total time is the delay plus the duration: 0.5 + 1 = 1.5 seconds.
    EXPECT_FLOAT_EQ(animation.Time(), 1.5f);
    float forward = 0.f, backward = 0.f;
    animation.Play(engine::Owner::Global(), [&](float v) { forward = v; });
    // The last argument plays the same settings backwards, from endValue 4 down to beginValue 2.
    animation.Play(
        engine::Owner::Global(), [&](float v) { backward = v; }, true);
    // After 1.0 second, 0.5 went to the delay and 0.5 of the 1 second is played, so the value is 2
    // + 0.5 * (4 - 2) = 3 in both directions. The tolerance allows for the size of the clock's
    // steps.
    world.Advance(1.0);
    EXPECT_NEAR(forward, 3.f, 0.1f) << "half way after the delay, linearly";
    EXPECT_NEAR(backward, 3.f, 0.1f);
    // 1.6 seconds lie past the total of 1.5, so both runs must have stopped exactly on their last
    // value.
    world.Advance(0.6);
    EXPECT_FLOAT_EQ(forward, 4.f);
    EXPECT_FLOAT_EQ(backward, 2.f);

    FactorAnimation copy;
    // The source gets values that differ from the defaults, so the copy shows which fields
    // SetupData carries over. Timing and the clock choice are; beginValue stays at 0 although the
    // source has 2.
    animation.loop = true;
    animation.shouldUseUnscaledDeltaTime = true;
    copy.SetupData(animation);
    EXPECT_FLOAT_EQ(copy.duration, 1.f);
    EXPECT_FLOAT_EQ(copy.delay, 0.5f);
    EXPECT_TRUE(copy.shouldUseUnscaledDeltaTime);
    EXPECT_FALSE(copy.loop) << "the loop settings are not copied";
    EXPECT_FLOAT_EQ(copy.beginValue, 0.f);
}

}  // namespace ServicesTest
