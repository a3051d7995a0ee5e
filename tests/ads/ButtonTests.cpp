// The game's ad buttons: the rewarded button's late secondary part by placement state, and the button
// that charges coins instead of showing a video.
#include <gtest/gtest.h>

#include "AdTestDoubles.h"
#include "ads/Buttons/CustomRewardVideoButton.h"
#include "ads/Buttons/NonRewardedVideoButton.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/General/Services.h"
#include "foundation/Ioc/ServiceDescriptorExtensions.h"
#include "foundation/Scheduling/Scheduler.h"
#include "services/Hub/ServicesHub.h"
#include "tests/support/World.h"

using namespace AdsTest;
using engine::scene::SceneObject;
using Modules::Advertising::CustomRewardVideoButton;
using Modules::Advertising::NonRewardedVideoButton;

namespace {

// Shared setup for both buttons. The doubles are registered as the services that the buttons look
// up, while the shared pointers kept here let a test change and inspect the same instances.
struct ButtonWorld {
    engine::testing::World world;
    std::shared_ptr<TableAdManager> ads = std::make_shared<TableAdManager>();
    std::shared_ptr<StrictCurrency> currency = std::make_shared<StrictCurrency>();
    std::shared_ptr<MoneyOnlyUiManager> ui = std::make_shared<MoneyOnlyUiManager>();

    ButtonWorld() {
        Modules::General::Services::CreateServiceSingleton<Modules::General::Abstraction::IAdvertisingManager,
                                                           TableAdManager>(ads);
        Modules::General::Services::CreateServiceSingleton<Modules::UiKit::IUiManager, MoneyOnlyUiManager>(ui);
        // The currency goes into the hub's own container, not the general services used for the
        // other two.
        Modules::Trellon::Ioc::AddSingletonService<StrictCurrency, Vexo::Services::ICurrencyService>(
            Vexo::Services::ServicesHub::Instance().Container(), currency);
        // One placement for each state the rewarded button has to tell apart.
        ads->placements["Off"] = {RewardedVideoShowingAdsState::None, 0.f};
        ads->placements["Video"] = {RewardedVideoShowingAdsState::Rewarded, 50.f};
        ads->placements["Free"] = {RewardedVideoShowingAdsState::FreeReward, 50.f};
        // Creates the scheduler up front; PendingFades dereferences the existing instance without
        // a null check and relies on this.
        Modules::General::Scheduler::Instance();
    }
    // 10 ms frames up to `seconds` since the start.
    void AdvanceTo(double seconds) {
        while (world.Clock().RealSeconds() + 1e-9 < seconds) world.Step(1, 0.01f);
    }
};

SceneObject& GroupPart(SceneObject& parent, const char* name) {
    SceneObject& part = parent.CreateChild(name);
    part.AddComponent<engine::ui::CanvasGroup>();
    return part;
}

// The part must come from GroupPart, since the group is dereferenced unchecked.
float Alpha(const SceneObject& part) {
    return part.GetComponent<engine::ui::CanvasGroup>()->Alpha();
}

// Wires a rewarded button to three parts, of which the secondary one is the part that appears
// late.
struct RewardFixture : ButtonWorld {
    CustomRewardVideoButton* button = nullptr;
    SceneObject *reward = nullptr, *secondary = nullptr, *free = nullptr;

    RewardFixture() {
        SceneObject& object = SceneObject::Create("Rewarded");
        // The object stays inactive until its references are assigned, so code that runs on
        // activation does not meet unset parts.
        object.SetActive(false);
        reward = &GroupPart(object, "Video");
        secondary = &GroupPart(object, "NoThanks");
        free = &GroupPart(object, "Free");
        button = &object.AddComponent<CustomRewardVideoButton>();
        button->rewardButtonComponent = engine::Ref<SceneObject>(reward);
        button->secondaryButtonComponent = engine::Ref<SceneObject>(secondary);
        button->freeRewardButtonComponent = engine::Ref<SceneObject>(free);
        object.SetActive(true);
    }
    // Counts the tasks the scheduler holds for this button, plus those still waiting to be added.
    // The waiting ones are counted whatever their target, so the figure is exact only if nothing
    // else has just been scheduled.
    size_t PendingFades() const {
        auto scheduler =
            std::dynamic_pointer_cast<Modules::General::Scheduler>(Modules::General::Scheduler::InstanceIfExist());
        size_t count = 0;
        for (const auto& task : scheduler->Tasks())
            if (task->Target.key == button) ++count;
        return count + scheduler->PendingAddCount();
    }
};

}  // namespace

TEST(CustomRewardVideoButton, TheSecondaryPartFollowsThePlacementState) {
    struct Case {
        const char* placement;
        bool videoPart, freePart, secondaryComes;
    };
    // The secondary part accompanies a video and also appears when there is no offer, but stays
    // hidden for a free reward. In the "Off" row it is the only part shown.
    const Case cases[] = {{"Off", false, false, true}, {"Video", true, false, true}, {"Free", false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placement);
        RewardFixture f;
        f.button->Initialize(c.placement);
        EXPECT_EQ(f.reward->ActiveSelf(), c.videoPart);
        EXPECT_EQ(f.free->ActiveSelf(), c.freePart);
        EXPECT_EQ(f.secondary->ActiveSelf(), c.secondaryComes) << "active at once, still transparent";
        EXPECT_FLOAT_EQ(Alpha(*f.secondary), 0.f);
        f.AdvanceTo(1.95);
        EXPECT_FLOAT_EQ(Alpha(*f.secondary), 0.f) << "transparent for timerForNoThanks";
        // With a delay of 2 seconds and a fade of the same length, 2.6 is about 0.3 of the way
        // through. The wide bounds leave room for frame timing and easing.
        f.AdvanceTo(2.6);
        if (c.secondaryComes) {
            EXPECT_TRUE(f.secondary->ActiveSelf());
            EXPECT_GT(Alpha(*f.secondary), 0.2f);
            EXPECT_LT(Alpha(*f.secondary), 0.9f) << "fades in over timerForNoThanks";
        }
        // The fade ends at about 4.0, so by now the part is either fully opaque or, for a free
        // reward, still inactive and transparent.
        f.AdvanceTo(4.1);
        EXPECT_EQ(f.secondary->ActiveSelf(), c.secondaryComes);
        EXPECT_FLOAT_EQ(Alpha(*f.secondary), c.secondaryComes ? 1.f : 0.f);
        EXPECT_EQ(f.reward->ActiveSelf(), c.videoPart);
        EXPECT_EQ(f.free->ActiveSelf(), c.freePart);
    }
}

// Follows the number of waiting tasks over time. A repeated reset adds a task without replacing
// the earlier ones, and a reset after the part is visible adds none.
TEST(CustomRewardVideoButton, EveryResetWithinTheDelaySchedulesItsOwnFadeAndAShownPartIsLeftAlone) {
    RewardFixture f;
    f.button->Initialize("Video");  // resets twice: two fades
    // A few frames pass before counting, so that the tasks are past the scheduler's waiting list.
    f.AdvanceTo(0.05);
    EXPECT_EQ(f.PendingFades(), 2u);
    f.AdvanceTo(1.0);
    f.button->ResetButtonCondition();
    f.AdvanceTo(1.05);
    EXPECT_EQ(f.PendingFades(), 3u);
    // The first two tasks were due at about 2.0 and have run; the one from the reset at 1.0 is due
    // at about 3.0 and remains.
    f.AdvanceTo(2.05);
    EXPECT_EQ(f.PendingFades(), 1u);
    // Past 3.0 plus a 2 second fade, so even a fade begun by the last task has finished.
    f.AdvanceTo(5.1);
    EXPECT_EQ(f.PendingFades(), 0u);
    EXPECT_FLOAT_EQ(Alpha(*f.secondary), 1.f);
    // The part is already opaque. Had this reset treated it as hidden, a task would be pending or
    // the alpha would be back at 0.
    f.button->ResetButtonCondition();
    f.AdvanceTo(5.2);
    EXPECT_EQ(f.PendingFades(), 0u);
    EXPECT_TRUE(f.secondary->ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(*f.secondary), 1.f);
}

TEST(CustomRewardVideoButton, ADestroyedButtonsPendingFadeNeverRuns) {
    RewardFixture f;
    f.button->Initialize("Video");
    SceneObject& keeper = SceneObject::Create("Keeper");
    // Moved out of the button's hierarchy so that it survives the button's destruction and its
    // alpha can still be read.
    f.secondary->GetTransform().SetParent(&keeper.GetTransform(), false);
    f.AdvanceTo(1.0);
    // Destroyed at 1.0, before the task is due at 2.0. The fixture's button pointer dangles from
    // here on and must not be used.
    engine::scene::DestroyImmediate(&f.button->GetSceneObject());
    // Long enough for both the delay and the fade, so an alpha of 0 shows that the task did not
    // run.
    f.AdvanceTo(4.5);
    EXPECT_TRUE(f.secondary->ActiveSelf()) << "shown transparent by the reset";
    EXPECT_FLOAT_EQ(Alpha(*f.secondary), 0.f);
}

namespace {

// Wires a coin button to a money counter, two alternative containers and two cost labels, then
// records each result the button reports.
struct CoinFixture : ButtonWorld {
    NonRewardedVideoButton* button = nullptr;
    SceneObject *enough = nullptr, *notEnough = nullptr;
    std::vector<engine::ui::RichLabel*> labels;
    Modules::UiKit::MoneyWidget* widget = nullptr;
    std::vector<AdActionResultType> paid;
    std::function<void()> onPaid;

    explicit CoinFixture(int balance) {
        // The balance is set before the button and counter are initialised, so their first frame
        // already reflects it.
        currency->money = balance;
        SceneObject& money = SceneObject::Create("Money");
        widget = &money.AddComponent<Modules::UiKit::MoneyWidget>();
        widget->moneyText =
            engine::Ref<engine::ui::RichLabel>(&money.CreateChild("Text").AddComponent<engine::ui::RichLabel>());
        // The counter has to be reachable through the UI manager before the button starts, because
        // the button follows it for changes.
        ui->widget = widget;

        SceneObject& object = SceneObject::Create("Coins");
        object.SetActive(false);
        button = &object.AddComponent<NonRewardedVideoButton>();
        button->rewardButton =
            engine::Ref<engine::ui::Button>(&object.CreateChild("Press").AddComponent<engine::ui::Button>());
        enough = &object.CreateChild("Enough");
        notEnough = &object.CreateChild("NotEnough");
        button->_currencyButtonContainer = engine::Ref<SceneObject>(enough);
        button->_notEnoughMoneyButtonContainer = engine::Ref<SceneObject>(notEnough);
        for (const char* name : {"Cost", "CostShadow"}) {
            labels.push_back(&object.CreateChild(name).AddComponent<engine::ui::RichLabel>());
            button->costText.emplace_back(labels.back());
        }
        button->OnRewardedVideoButtonShow.Add(engine::Owner::Global(),
                                              engine::Delegate<void(AdActionResultType)>([this](AdActionResultType r) {
                                                  paid.push_back(r);
                                                  // The hook runs inside the pay-out notification,
                                                  // which lets a test act while the press is still
                                                  // being handled; when empty it is skipped, as
                                                  // calling an empty std::function throws.
                                                  if (onPaid) onPaid();
                                              }));
        object.SetActive(true);
        button->Initialize("Coins");
        world.Step(1);  // first frame: labels, money counter, containers
    }
    // Invokes the click event directly, without any pointer input.
    void Press() { button->rewardButton->onClick.Invoke(); }
};

}  // namespace

// The cost is 1000, as the labels show, and the comparison includes equality. After the press no
// frame is stepped, so the counter and both containers must be updated within the click itself.
TEST(NonRewardedVideoButton, ExactlyTheCostPaysOutAndLeavesTheNotEnoughContainer) {
    CoinFixture f(1000);
    for (auto* label : f.labels) EXPECT_EQ(label->Text(), "1000");
    EXPECT_TRUE(f.enough->ActiveSelf());
    EXPECT_FALSE(f.notEnough->ActiveSelf());
    f.Press();
    EXPECT_EQ(f.paid, std::vector<AdActionResultType>{AdActionResultType::Success});
    EXPECT_EQ(f.currency->money, 0);
    EXPECT_EQ(f.widget->MoneyCount(), 0);
    EXPECT_FALSE(f.enough->ActiveSelf());
    EXPECT_TRUE(f.notEnough->ActiveSelf());
}

// The balance has to be checked before spending: trying to spend 1000 out of 999 would make
// StrictCurrency throw out of Press.
TEST(NonRewardedVideoButton, OneCoinShortDoesNothing) {
    CoinFixture f(999);
    EXPECT_FALSE(f.enough->ActiveSelf());
    EXPECT_TRUE(f.notEnough->ActiveSelf());
    f.Press();
    EXPECT_TRUE(f.paid.empty());
    EXPECT_EQ(f.currency->money, 999);
}

// The cost must be taken before listeners are told: 1500 - 1000 leaves the 500 seen here. In the
// opposite order the listener would see and spend all 1500, and the charge of 1000 would then
// throw. The single entry also shows that one press notifies once.
TEST(NonRewardedVideoButton, AListenerThatSpendsDuringThePayOutSeesWhatIsLeft) {
    CoinFixture f(1500);
    std::vector<int> seen;
    f.onPaid = [&] {
        seen.push_back(f.currency->money);
        f.currency->SpendMoney(f.currency->money);  // spends all it sees
    };
    EXPECT_NO_THROW(f.Press());
    EXPECT_EQ(seen, std::vector<int>{500});
    EXPECT_EQ(f.currency->money, 0);
    EXPECT_TRUE(f.notEnough->ActiveSelf());
}

TEST(NonRewardedVideoButton, TheContainersFollowTheMoneyCounterUntilTheButtonIsGone) {
    CoinFixture f(200);
    f.currency->money = 1200;
    // Assigning the balance tells nobody, so the counter's event is raised by hand to make the
    // button compare again.
    f.widget->MoneyChanged.Raise();
    EXPECT_TRUE(f.enough->ActiveSelf());
    EXPECT_FALSE(f.notEnough->ActiveSelf());
    engine::scene::DestroyImmediate(&f.button->GetSceneObject());
    // The counter sits on its own object and outlives the button, so a subscription left behind
    // would call into a destroyed component.
    EXPECT_NO_THROW(f.widget->MoneyChanged.Raise());
}
