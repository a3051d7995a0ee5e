// The power meter's reward flow on a scripted meter (the test announces each hit's end as the meter
// would): the three rewards, the buttons per hit, the popup and the payments, closing early, and the
// character's hit reactions.
#include <gtest/gtest.h>

#include "GalleryFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/base/Exceptions.h"
#include "meta/PowerMeter/PowerMeterMessages.h"
#include "meta/PowerMeter/PowerMeterRewards.h"
#include "meta/PowerMeter/PowerMeterScreenBase.h"
#include "meta/PowerMeter/TempAnimController.h"
#include "ui/UiKit/Rewarded/RewardedVideoButtons.h"

namespace metatest {
namespace {

using Modules::Trellon::Ioc::EventDispatcher;
using Modules::UiKit::RewardedVideoAdvertisingButton;
using Modules::UiKit::Rewards::Reward;
using namespace Modules::UiKit::PowerMeter;

// A meter view whose rewards are the shared three; the test stands in for the meter's animation.
class ScriptedPowerMeter : public engine::content::SerializedComponent<ScriptedPowerMeter, PowerMeterScreenBase> {
public:
    // The base runs first because powerMeterSettings is only read once it has been handed the
    // settings. Until the second statement finishes, rewards is empty, so a GetRewardItem call
    // made from inside the base's Initialize gets null.
    void Initialize(std::shared_ptr<Modules::UiKit::FlowKit::IScreenSettings> settings,
                    std::shared_ptr<Modules::UiKit::FlowKit::IScreenStateEvents> events) override {
        PowerMeterScreenBase::Initialize(settings, std::move(events));
        rewards = BuildPowerMeterRewards(*powerMeterSettings);
    }
    // With three rewards, indices 0 to 2 answer and -1 or 3 give null. The check against zero
    // comes first, so a negative index is never cast to size_t.
    RewardPtr GetRewardItem(int index) override {
        return index >= 0 && index < static_cast<int>(rewards.size()) ? rewards[static_cast<size_t>(index)] : nullptr;
    }
    std::vector<RewardPtr> rewards;
};

ENGINE_REGISTER_TYPE_INLINE(ScriptedPowerMeter) {
    r.Name("MetaTest.ScriptedPowerMeter").Base<PowerMeterScreenBase>();
}

// Only the id and the type are set, since the recorded "get:" entries name a content reward by its
// id alone.
RewardPtr Content(const std::string& id) {
    auto reward = std::make_shared<Reward>();
    reward->Id = id;
    reward->Type = Modules::UiKit::Rewards::RewardType::Content;
    return reward;
}

// Joins pool lists, meter settings and a scripted screen. Settings callbacks append to the calls
// list and hit starts go to starts, so a test can compare what the screen did and in which order.
// The lambdas capture this, so a fixture has to stay where it was constructed.
struct PowerMeterFixture : GalleryFixture {
    std::shared_ptr<PowerMeterSettings> meter = std::make_shared<PowerMeterSettings>();
    ScriptedPowerMeter* screen = nullptr;
    std::vector<int> starts;
    Modules::Trellon::Ioc::SubscriptionToken startToken;

    explicit PowerMeterFixture(const ListSpec& lists = {{"L1", {"A", "B"}}, {"L2", {"C", "D"}}}) {
        SetLists(lists);
        meter->currencyReward = Reward::CreateCurrencyReward(50, nullptr);
        // Slot 0 draws from L1 and every other slot from L2, so the id of a paid reward tells
        // which list it came from: A or B for L1, C or D for L2.
        meter->getRewardPoolListsSlot = [](int slot) { return std::vector<std::string>{slot == 0 ? "L1" : "L2"}; };
        // The slot number goes into the id, so a test can tell which slot asked for its stand-by.
        meter->getRewardForSlot = [](int slot) { return Content("standby" + std::to_string(slot)); };
        meter->getMoney = [this] { return money; };
        // Coins are recorded by amount and content by id: 50 coins become "get:coins50", reward A
        // becomes "get:A".
        meter->onRewardGet = [this](const RewardPtr& reward) {
            calls.push_back("get:" + (reward->Type == Modules::UiKit::Rewards::RewardType::Currency
                                          ? "coins" + std::to_string(reward->Amount)
                                          : reward->Id));
        };
        meter->onScreenHide = [this] { calls.push_back("screen_hide"); };
        // The token has to be kept for the destructor, because the handler writes into this
        // fixture.
        startToken = EventDispatcher::Subscribe<PowerMeterOnHitStart>(
            [this](const PowerMeterOnHitStart& e) { starts.push_back(e.hitCount); });
    }
    // Without this, a hit started in a later test would call a handler whose fixture is gone.
    ~PowerMeterFixture() { EventDispatcher::Unsubscribe(startToken); }

    // Kept out of the constructor so that tests of the reward list alone need no screen. The
    // button references are filled in before the off and on switch that wires them, and Initialize
    // comes last, when presses already reach the screen.
    void Build() {
        auto& object = engine::scene::SceneObject::Create("PowerMeter");
        auto& s = object.AddComponent<ScriptedPowerMeter>();
        s.freeHitButton =
            engine::Ref<engine::ui::Button>(&object.CreateChild("Free").AddComponent<engine::ui::Button>());
        s.closeButton =
            engine::Ref<engine::ui::Button>(&object.CreateChild("Close").AddComponent<engine::ui::Button>());
        // Going through pointers to the two fields lets one body fill both. Each video button gets
        // its own child button as its face, and that face is what the tests press.
        for (auto* slot : {&s.superHitRewardedButton, &s.megaHitRewardedButton}) {
            auto& holder = object.CreateChild("Video");
            auto& button = holder.AddComponent<RewardedVideoAdvertisingButton>();
            button.rewardButton =
                engine::Ref<engine::ui::Button>(&holder.CreateChild("Face").AddComponent<engine::ui::Button>());
            *slot = engine::Ref<RewardedVideoAdvertisingButton>(&button);
        }
        // Re-enable so the authored references are wired.
        object.SetActive(false);
        object.SetActive(true);
        screen = &s;
        screen->Initialize(meter, nullptr);
    }
    // Each visible button adds its name and a space, in a fixed order, so one visible button reads
    // "free " with the trailing space and none reads as an empty string.
    std::string Buttons() const {
        std::string shown;
        if (IsShown(screen->freeHitButton)) shown += "free ";
        if (IsShown(screen->superHitRewardedButton)) shown += "super ";
        if (IsShown(screen->megaHitRewardedButton)) shown += "mega ";
        return shown;
    }
    // The meter reaches the hit's slot; the popup closes on continue.
    void FinishAndContinue(int hit) {
        // The popup is looked up straight after the dispatch, with no clock step between, so the
        // screen has to open it while handling the event. A missing popup ends this helper only;
        // the calling test carries on with the failure recorded.
        EventDispatcher::Dispatch(PowerMeterOnHitFinish(hit));
        auto* popup = ActivePopup();
        ASSERT_NE(popup, nullptr);
        Press(popup->continueButton);
    }
};

// Null is tested before the id is read. The currency reward has no id, so an empty one is shown as
// "coins".
std::vector<std::string> Ids(const std::vector<RewardPtr>& rewards) {
    std::vector<std::string> ids;
    for (const auto& r : rewards) ids.push_back(!r ? "null" : r->Id.empty() ? "coins" : r->Id);
    return ids;
}

TEST(PowerMeter, TheThreeRewardsFallBackToStandBysWhenADrawIsEmpty) {
    struct Case {
        ListSpec lists;
        std::vector<std::string> rewards;
    };
    // Stand-bys come before drawn content. With A in L1 and nothing in L2, the stand-by takes the
    // second place and A moves to the third, giving coins, standby1, A.
    const std::vector<Case> cases{
        {{{"L1", {"A"}}, {"L2", {"C"}}}, {"coins", "A", "C"}},
        {{{"L1", {"A"}}, {"L2", {}}}, {"coins", "standby1", "A"}},
        {{{"L1", {}}, {"L2", {"C"}}}, {"coins", "standby1", "C"}},
        {{{"L1", {}}, {"L2", {}}}, {"coins", "standby1", "standby2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rewards[2]);
        // Each case gets a fixture of its own, so reservations made by one draw cannot empty the
        // next. Build is not called, as the reward list needs only the settings.
        PowerMeterFixture f(c.lists);
        EXPECT_EQ(Ids(BuildPowerMeterRewards(*f.meter)), c.rewards);
    }
}

TEST(PowerMeter, ThreeHitsShowTheirButtonsPopupsAndPayments) {
    PowerMeterFixture f;
    f.Build();
    EXPECT_EQ(f.Buttons(), "free ");

    Press(f.screen->freeHitButton);
    // The event carries the number of the hit that is starting, counted from 1.
    EXPECT_EQ(f.starts, (std::vector<int>{1}));
    EXPECT_EQ(f.Buttons(), "") << "no button while the hit runs";
    EXPECT_TRUE(f.log->Contains("no sound for hit 1")) << "a template without the hit's sound skips it";
    f.FinishAndContinue(1);
    EXPECT_TRUE(f.Has("shown:Unlock:unlock_by_powermeter"));
    EXPECT_TRUE(f.Has("get:coins50"));
    EXPECT_TRUE(f.pool->SavedData().received.empty()) << "the coin reward is never marked in the pool";
    EXPECT_EQ(f.Buttons(), "super ");

    Press(f.screen->superHitRewardedButton->rewardButton);  // the stand-in ad manager pays at once
    EXPECT_EQ(f.starts, (std::vector<int>{1, 2}));
    f.FinishAndContinue(2);
    EXPECT_TRUE(f.Has("get:A"));
    // Unlike the coins, content is marked as received in the pool once it is paid, so both the
    // callback and the pool are checked.
    EXPECT_TRUE(f.pool->IsReceived("A"));
    EXPECT_EQ(f.Buttons(), "mega ");

    Press(f.screen->megaHitRewardedButton->rewardButton);
    f.FinishAndContinue(3);
    EXPECT_TRUE(f.Has("get:C"));
    EXPECT_EQ(f.Count("screen_hide"), 1) << "the third popup closes the screen";
    EXPECT_EQ(f.Buttons(), "");
    // The handler is called directly because the button is hidden by now. A fourth hit is refused
    // with an exception instead of being ignored.
    EXPECT_THROW(f.screen->FreeHitButton_OnClick(), engine::InvalidOperationException);
}

TEST(PowerMeter, ClosingAfterTheFirstHitPaysNothingMore) {
    PowerMeterFixture f;
    f.Build();
    Press(f.screen->freeHitButton);
    f.FinishAndContinue(1);
    Press(f.screen->closeButton);
    EXPECT_EQ(f.Count("screen_hide"), 1);
    EXPECT_EQ(f.Count("get:coins50"), 1);
    EXPECT_FALSE(f.Has("get:A"));
    // A was reserved for the second hit when the rewards were built. Closing neither pays it nor
    // frees it, so the pool still holds it under this key.
    EXPECT_EQ(f.pool->SavedData().GetReservedReward("power_meter_1"), "A")
        << "the screen itself releases no reservation";
}

TEST(PowerMeter, AFailedVideoStartsNoHit) {
    PowerMeterFixture f;
    f.Build();
    Press(f.screen->freeHitButton);
    f.FinishAndContinue(1);
    // Calling the handler directly gives the screen a failed result, which the rewarding ad
    // manager used by the button would not produce.
    f.screen->SuperHitRewardedButton_OnRewardedVideoButtonShow(
        Modules::General::Abstraction::AdActionResultType::NotAvailable);
    EXPECT_EQ(f.starts, (std::vector<int>{1}));
    // The first hit is still the only one counted, so the failure has not used up the second.
    EXPECT_EQ(f.screen->Service()->Hits(), 1);
}

// The character's animator: one state per reaction, entered by its trigger from any state.
std::shared_ptr<engine::anim::RuntimeAnimatorController> ReactionController() {
    using namespace engine::anim;
    auto controller = std::make_shared<RuntimeAnimatorController>();
    // Idle is added first and no start state is named here; the cases for hits 0 and 4 expect the
    // animator to rest in it.
    AnimatorState idle;
    idle.name = "Idle";
    controller->states.push_back(idle);
    // The trigger and its state share one name, so the name of the current state tells which
    // trigger fired.
    for (const char* trigger : {"HitWeak", "HitNormal", "HitHard"}) {
        controller->parameters.push_back({trigger, AnimatorControllerParameterType::Trigger});
        AnimatorState state;
        state.name = trigger;
        controller->states.push_back(state);
        AnimatorStateTransition to;
        to.destination = trigger;
        to.conditions.push_back({AnimatorConditionMode::If, trigger});
        controller->anyStateTransitions.push_back(to);
    }
    return controller;
}

TEST(TempAnimController, HitsOneToThreeFireTheirTriggersOthersNothing) {
    struct Case {
        int hit;
        const char* state;
    };
    for (const Case& c :
         std::vector<Case>{{1, "HitWeak"}, {2, "HitNormal"}, {3, "HitHard"}, {0, "Idle"}, {4, "Idle"}}) {
        SCOPED_TRACE(c.hit);
        // A new world for each case keeps the previous character from hearing this hit or leaving
        // its state behind.
        engine::testing::World world;
        auto& object = engine::scene::SceneObject::Create("Character");
        auto& animator = object.AddComponent<engine::anim::Animator>();
        animator.SetController(ReactionController());
        auto& reactions = object.AddComponent<Sprocklet::Meta::TempAnimController>();
        reactions.animator = engine::Ref<engine::anim::Animator>(&animator);
        EventDispatcher::Dispatch(PowerMeterOnHitStart(c.hit));
        // The event only sets a trigger; the animator needs world steps to take the transition
        // before its state is read.
        world.Step(2);
        EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName(c.state))
            << animator.GetCurrentAnimatorStateInfo().name;
    }
}

TEST(TempAnimController, ADisabledControllerHearsNothing) {
    engine::testing::World world;
    auto& object = engine::scene::SceneObject::Create("Character");
    auto& animator = object.AddComponent<engine::anim::Animator>();
    animator.SetController(ReactionController());
    auto& reactions = object.AddComponent<Sprocklet::Meta::TempAnimController>();
    reactions.animator = engine::Ref<engine::anim::Animator>(&animator);
    // Hit 3 would lead to HitHard if it were heard, so staying in Idle shows that disabling stops
    // the reaction.
    reactions.SetEnabled(false);
    EventDispatcher::Dispatch(PowerMeterOnHitStart(3));
    world.Step(2);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Idle"));
}

}  // namespace
}  // namespace metatest
