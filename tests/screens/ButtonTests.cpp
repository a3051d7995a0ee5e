// The game's buttons: delayed secondary parts of the rewarded buttons, the no-thanks fade, the
// soft-currency purchase and the small state buttons.
#include <gtest/gtest.h>

#include "ScreensTestSupport.h"
#include "engine/core/base/Log.h"
#include "engine/ui/RichLabel.h"
#include "foundation/General/Services.h"
#include "foundation/Scheduling/Scheduler.h"
#include "screens/Gui/Buttons/CustomRewardedButtons.h"
#include "screens/Gui/Buttons/NoThanksButtons.h"
#include "screens/Gui/Buttons/StateButtons.h"
#include "tests/support/FakeAdManager.h"

using namespace screenstest;
using Modules::General::Abstraction::RewardedVideoShowingAdsState;
using Modules::UiKit::SingleRewardedVideoButton;

namespace {

// The object must carry a CanvasGroup, because the component is dereferenced without a check. The
// tests use it on objects made by GroupObject.
float AlphaOf(const SceneObject& object) {
    return object.GetComponent<engine::ui::CanvasGroup>()->Alpha();
}

// World with an advertising manager that grants rewards. The fake is created as a member, so it
// exists when the constructor body registers it as the singleton service. Derived fixtures build
// their buttons after this constructor, so the service is in place before a button is enabled.
struct ButtonWorld : HubWorld {
    std::shared_ptr<testsupport::FakeAdManager> ads = testsupport::RewardingAdManager();
    ButtonWorld() {
        Modules::General::Services::CreateService<Modules::General::Abstraction::IAdvertisingManager,
                                                  testsupport::FakeAdManager>(ads)
            .AsSingleton();
        // The returned scheduler is not used; the call is made for what it sets up, ahead of the
        // delayed parts that the buttons show.
        Modules::General::Scheduler::Instance();
    }
};

// Composite rewarded button with its four parts as children. The raw pointers don't own anything;
// they give the tests direct access to objects that belong to the scene.
struct CompositeFixture : ButtonWorld {
    Vexo::Gui::CustomCompositeRewardVideoButton* button = nullptr;
    SceneObject *reward = nullptr, *secondary = nullptr, *free = nullptr, *skip = nullptr;

    CompositeFixture() {
        SceneObject& object = UiObject("Composite");
        // Kept inactive while it is put together, because enabling the button already acts on its
        // parts, for example by hiding the secondary one. The references must therefore be set
        // before SetActive(true).
        object.SetActive(false);
        reward = &GroupObject("Reward", &object);
        secondary = &GroupObject("Secondary", &object);
        free = &GroupObject("Free", &object);
        skip = &GroupObject("Skip", &object);
        button = &object.AddComponent<Vexo::Gui::CustomCompositeRewardVideoButton>();
        button->rewardButtonComponent = engine::Ref<SceneObject>(reward);
        button->secondaryButtonComponent = engine::Ref<SceneObject>(secondary);
        button->freeRewardButtonComponent = engine::Ref<SceneObject>(free);
        button->compositeSkipButtonComponent = engine::Ref<SceneObject>(skip);
        object.SetActive(true);
    }
};

}  // namespace

TEST(GameButtons, ARewardedResetFadesTheHiddenRewardedPartInAndShowsTheSecondaryAtOnce) {
    CompositeFixture f;
    EXPECT_FALSE(f.secondary->ActiveSelf()) << "hidden when enabled";
    // The delayed fade applies only to a part that is hidden when the reset happens, so the
    // rewarded part is switched off before Initialize.
    f.reward->SetActive(false);
    f.button->Initialize("ResultCoinsReward");  // the stand-in answers Rewarded
    EXPECT_TRUE(f.secondary->ActiveSelf());
    EXPECT_FALSE(f.reward->ActiveSelf());
    EXPECT_FALSE(f.free->ActiveSelf());
    EXPECT_FALSE(f.skip->ActiveSelf());
    EXPECT_FALSE(f.button->IsTimerStarted());
    EXPECT_EQ(f.button->CurrentCounterValue(), 9);
    // The part appears about 2 s after the reset, which 1.9 and 2.05 bracket, and then fades in
    // over roughly 2 s more. So 3.0 falls in the middle of the fade and 4.1 after its end.
    f.AdvanceTo(1.9);
    EXPECT_FALSE(f.reward->ActiveSelf());
    f.AdvanceTo(2.05);
    EXPECT_TRUE(f.reward->ActiveSelf());
    EXPECT_LT(AlphaOf(*f.reward), 0.2f);
    f.AdvanceTo(3.0);
    EXPECT_GT(AlphaOf(*f.reward), 0.2f);
    EXPECT_LT(AlphaOf(*f.reward), 1.f);
    f.AdvanceTo(4.1);
    EXPECT_FLOAT_EQ(AlphaOf(*f.reward), 1.f);
    // A second reset finds the part shown and leaves it alone.
    f.button->ResetButtonCondition();
    // If the second reset had begun a new delay or fade, the part would be hidden or almost
    // transparent only 0.1 s later.
    f.AdvanceTo(4.2);
    EXPECT_TRUE(f.reward->ActiveSelf());
    EXPECT_FLOAT_EQ(AlphaOf(*f.reward), 1.f);
}

TEST(GameButtons, ShowNoThanksHidesTheSecondaryPartAndBringsItBackLater) {
    CompositeFixture f;
    f.button->Initialize("ResultCoinsReward");
    ASSERT_TRUE(f.secondary->ActiveSelf());
    // The clock still stands at 0 here, so the 2 s until the part returns and the fade after it
    // are read directly from the times below. Hiding also sets the alpha to 0, so the part comes
    // back transparent and fades in instead of popping up.
    f.button->ShowNoThanks();
    EXPECT_FALSE(f.secondary->ActiveSelf());
    EXPECT_FLOAT_EQ(AlphaOf(*f.secondary), 0.f);
    f.AdvanceTo(1.95);
    EXPECT_FALSE(f.secondary->ActiveSelf());
    f.AdvanceTo(2.05);
    EXPECT_TRUE(f.secondary->ActiveSelf());
    f.AdvanceTo(4.1);
    EXPECT_FLOAT_EQ(AlphaOf(*f.secondary), 1.f);
}

TEST(GameButtons, ADelayedPartNeverAppearsOnceTheButtonIsGone) {
    CompositeFixture f;
    // Starts the delayed return of the secondary part, which is still waiting when the button is
    // destroyed below.
    f.button->ShowNoThanks();
    // Taken before the destruction so that the end of the test can ask whether the object is still
    // alive before reading its state.
    engine::Ref<SceneObject> secondary(f.secondary);
    SceneObject& keep = UiObject("Keep");
    // Moved out from under the button, since destroying a parent takes its children along. The
    // part has to survive for the last check to mean anything: it must stay hidden because the
    // delayed show was dropped, not because the object is gone.
    f.secondary->GetTransform().SetParent(&keep.GetTransform(), false);
    engine::scene::DestroyImmediate(&f.button->GetSceneObject());
    // Well past both the 2 s delay and the fade, so a show that was still scheduled would have
    // taken effect.
    f.AdvanceTo(4.5);
    ASSERT_TRUE(secondary);
    EXPECT_FALSE(secondary->ActiveSelf());
}

TEST(GameButtons, TheAdvertisingButtonFadesItsSkipButtonIn) {
    ButtonWorld w;
    SceneObject& object = UiObject("Advertising");
    object.SetActive(false);
    SceneObject& skip = GroupObject("Skip", &object);
    auto& skipButton = skip.AddComponent<engine::ui::Button>();
    auto& button = object.AddComponent<Vexo::Gui::CustomRewardedVideoAdvertisingButton>();
    button.skipButton = engine::Ref<engine::ui::Button>(&skipButton);
    // Enabling is all it takes: the button hides its skip part with alpha 0 and starts the same
    // sequence of a 2 s wait and a fade that is complete by 4.1. No Initialize call is involved.
    object.SetActive(true);
    EXPECT_FALSE(skip.ActiveSelf());
    EXPECT_FLOAT_EQ(AlphaOf(skip), 0.f);
    w.AdvanceTo(2.05);
    EXPECT_TRUE(skip.ActiveSelf());
    w.AdvanceTo(4.1);
    EXPECT_FLOAT_EQ(AlphaOf(skip), 1.f);
}

namespace {

// Creates a no-thanks button with its canvas group and click target on one object. The fixture
// holds only plain pointers and the object belongs to the scene, so the fixture may be a
// short-lived local, as in SoftCurrencyFixture.
struct NoThanksFixture {
    Vexo::Gui::NoThanksButton* noThanks = nullptr;
    engine::ui::Button* button = nullptr;
    engine::ui::CanvasGroup* group = nullptr;

    explicit NoThanksFixture(SceneObject* parent, float showDelay = 1.f) {
        SceneObject& object = GroupObject("NoThanks", parent);
        group = object.GetComponent<engine::ui::CanvasGroup>();
        button = &object.AddComponent<engine::ui::Button>();
        noThanks = &object.AddComponent<Vexo::Gui::NoThanksButton>();
        // The delay and references are filled in after the component is added, so SetVisible
        // should be called only once the constructor has finished.
        noThanks->showDelay = showDelay;
        noThanks->noThanksCanvasGroup = engine::Ref<engine::ui::CanvasGroup>(group);
        noThanks->noThanksButton = engine::Ref<engine::ui::Button>(button);
    }
};

}  // namespace

TEST(GameButtons, ANoThanksButtonTakesPressesOnlyOnceFadedIn) {
    HubWorld w;
    NoThanksFixture n(nullptr);
    int clicks = 0;
    n.noThanks->AddListener(engine::Delegate<void()>([&] { ++clicks; }));
    // Asking for visibility doesn't enable presses. The 1 s delay comes first, then a short fade:
    // at 1.1 the button can be partly seen but not pressed, and at 1.2 it is opaque and
    // interactable.
    n.noThanks->SetVisible(true);
    EXPECT_FALSE(n.button->IsInteractable());
    w.AdvanceTo(1.1);
    EXPECT_FALSE(n.button->IsInteractable());
    EXPECT_GT(n.group->Alpha(), 0.f);
    w.AdvanceTo(1.2);
    EXPECT_TRUE(n.button->IsInteractable());
    EXPECT_FLOAT_EQ(n.group->Alpha(), 1.f);
    n.button->onClick.Invoke();
    EXPECT_EQ(clicks, 1);
    // Hiding stops a running fade.
    n.noThanks->SetVisible(true);
    n.noThanks->SetVisible(false);
    // The hidden fade was requested at 1.2, so its delay would have ended at 2.2 and the fade by
    // about 2.4. Waiting until 2.5 would reveal a sequence that SetVisible(false) had failed to
    // stop.
    w.AdvanceTo(2.5);
    EXPECT_FLOAT_EQ(n.group->Alpha(), 0.f);
    EXPECT_FALSE(n.button->IsInteractable());
}

namespace {

// Button that pays for a reward with coins, together with its two looks, cost label and skip
// button. The callbacks append to reported in the order they run, so a test can compare the whole
// sequence instead of counting calls.
struct SoftCurrencyFixture : ButtonWorld {
    Vexo::Gui::NoThanksSoftCurrencyButton* button = nullptr;
    engine::ui::Button* rewardButton = nullptr;
    SceneObject *enough = nullptr, *notEnough = nullptr;
    engine::ui::RichLabel* costText = nullptr;
    std::vector<std::string> reported;

    explicit SoftCurrencyFixture(int balance) {
        // The balance is set before the object is enabled, so the first look the button shows
        // already matches it.
        currency->money = balance;
        SceneObject& object = UiObject("SoftCurrency");
        object.SetActive(false);
        rewardButton = &UiObject("Reward", &object).AddComponent<engine::ui::Button>();
        enough = &UiObject("Currency", &object);
        notEnough = &UiObject("NotEnough", &object);
        costText = &UiObject("Cost", &object).AddComponent<engine::ui::RichLabel>();
        NoThanksFixture skip(&object);
        button = &object.AddComponent<Vexo::Gui::NoThanksSoftCurrencyButton>();
        button->rewardButton = engine::Ref<engine::ui::Button>(rewardButton);
        button->_currencyButtonContainer = engine::Ref<SceneObject>(enough);
        button->_notEnoughMoneyButtonContainer = engine::Ref<SceneObject>(notEnough);
        button->costText = engine::Ref<engine::ui::RichLabel>(costText);
        button->skipButton = engine::Ref<Vexo::Gui::NoThanksButton>(skip.noThanks);
        // OnClick is a single slot that is assigned, unlike the events that take listeners through
        // Add. A test that assigns its own handler replaces this recorder.
        button->OnClick = [this] { reported.push_back("click"); };
        // Both callbacks capture this, so the fixture has to be alive whenever the button is
        // clicked.
        button->OnRewardedVideoButtonShow.Add(
            engine::Owner::Global(),
            engine::Delegate<void(Vexo::Gui::NoThanksRewardVideoButton*,
                                  SingleRewardedVideoButton::AdActionResultType)>(
                [this](Vexo::Gui::NoThanksRewardVideoButton*, SingleRewardedVideoButton::AdActionResultType type) {
                    // Any result but Success is recorded as "other", so an unexpected outcome
                    // breaks the comparison instead of going unnoticed.
                    reported.push_back(type == SingleRewardedVideoButton::AdActionResultType::Success ? "success"
                                                                                                      : "other");
                }));
        object.SetActive(true);
        world.Step(1, 0.01f);  // first frame
    }
};

}  // namespace

TEST(GameButtons, TheSoftCurrencyButtonSpendsOnlyWhatTheBalanceHolds) {
    {
        // One coin short of the cost of 1000: the not-enough look is shown, and a click neither
        // reports anything nor touches the balance.
        SoftCurrencyFixture f(999);
        EXPECT_EQ(f.costText->Text(), "1000");
        EXPECT_TRUE(f.notEnough->ActiveSelf());
        EXPECT_FALSE(f.enough->ActiveSelf());
        f.rewardButton->onClick.Invoke();
        EXPECT_TRUE(f.reported.empty()) << "ignored below the cost";
        EXPECT_EQ(f.currency->money, 999);
    }
    {
        // A balance equal to the cost is enough. The purchase leaves 0, the look switches at once,
        // and a second click adds nothing, so the list stays at two entries.
        SoftCurrencyFixture f(1000);
        EXPECT_TRUE(f.enough->ActiveSelf());
        EXPECT_FALSE(f.notEnough->ActiveSelf());
        f.rewardButton->onClick.Invoke();
        EXPECT_EQ(f.reported, (std::vector<std::string>{"click", "success"})) << "listeners pay before the spend";
        EXPECT_EQ(f.currency->money, 0);
        EXPECT_TRUE(f.notEnough->ActiveSelf());
        EXPECT_FALSE(f.enough->ActiveSelf());
        f.rewardButton->onClick.Invoke();
        EXPECT_EQ(f.reported.size(), 2u);
    }
    {
        // A listener that spends coins during the click cannot make the spend overdraw.
        SoftCurrencyFixture f(1500);
        // The click begins with enough coins, but this handler leaves 1500 - 800 = 700, which is
        // below 1000. The button's own spend must then be refused: the balance stays at 700
        // instead of falling to -300, one warning is logged and nothing is thrown.
        f.button->OnClick = [&f] { f.currency->SpendMoney(800); };
        engine::CaptureLog log;
        EXPECT_NO_THROW(f.rewardButton->onClick.Invoke());
        EXPECT_EQ(f.currency->money, 700);
        EXPECT_EQ(log->Count(engine::LogLevel::Warning), 1u);
        EXPECT_TRUE(f.notEnough->ActiveSelf());
    }
}

TEST(GameButtons, TheNoThanksOfARewardedButtonReportsAndResets) {
    // The balance of 0 has no part in the outcome, since skipping costs nothing.
    SoftCurrencyFixture f(0);
    int skips = 0;
    f.button->OnSkipButtonClick.Add(engine::Owner::Global(), engine::Delegate<void()>([&] { ++skips; }));
    auto* noThanks = f.button->skipButton.Get();
    EXPECT_FLOAT_EQ(noThanks->noThanksCanvasGroup->Alpha(), 0.f) << "made visible on enable, after its delay";
    // The 1 s delay started when the fixture enabled the button, and the fade takes about 0.2 s
    // more, so by 1.3 the skip button is fully visible.
    f.AdvanceTo(1.3);
    EXPECT_FLOAT_EQ(noThanks->noThanksCanvasGroup->Alpha(), 1.f);
    // The press goes to the inner no-thanks button, and the owning button passes it on through its
    // own OnSkipButtonClick.
    noThanks->noThanksButton->onClick.Invoke();
    EXPECT_EQ(skips, 1);
    // Disabling the owner takes the alpha straight back to 0 without the clock moving, so no
    // fade-out is waited for.
    f.button->GetSceneObject().SetActive(false);
    EXPECT_FLOAT_EQ(noThanks->noThanksCanvasGroup->Alpha(), 0.f) << "hidden when disabled";
}

TEST(GameButtons, StateButtonsShowTheirLooks) {
    HubWorld w;
    SceneObject& object = UiObject("Available");
    object.SetActive(false);
    auto& available = UiObject("On", &object).AddComponent<engine::ui::Button>();
    auto& unavailable = UiObject("Off", &object).AddComponent<engine::ui::Button>();
    auto& onLabel = UiObject("OnLabel", &object).AddComponent<engine::ui::RichLabel>();
    auto& offLabel = UiObject("OffLabel", &object).AddComponent<engine::ui::RichLabel>();
    auto& button = object.AddComponent<Vexo::Gui::AvailableButton>();
    button.availableButton = engine::Ref<engine::ui::Button>(&available);
    button.nonAvailableButton = engine::Ref<engine::ui::Button>(&unavailable);
    button.availableLabel = engine::Ref<engine::ui::RichLabel>(&onLabel);
    button.nonAvailableLabel = engine::Ref<engine::ui::RichLabel>(&offLabel);
    int clicks = 0;
    button.OnClick.Add(engine::Owner::Global(), engine::Delegate<void()>([&] { ++clicks; }));
    object.SetActive(true);
    EXPECT_FALSE(available.GetSceneObject().ActiveSelf()) << "starts unavailable";
    EXPECT_TRUE(unavailable.GetSceneObject().ActiveSelf());
    // Exactly one of the two buttons is active in either state; the call has to switch both.
    button.SetAvailable(true);
    EXPECT_TRUE(available.GetSceneObject().ActiveSelf());
    EXPECT_FALSE(unavailable.GetSceneObject().ActiveSelf());
    // The text goes to both labels, including the one for the look not in use, so a later state
    // change doesn't bring up an old text.
    button.SetText("120");
    EXPECT_EQ(onLabel.Text(), "120");
    EXPECT_EQ(offLabel.Text(), "120");
    available.onClick.Invoke();
    EXPECT_EQ(clicks, 1);

    SceneObject& adsObject = UiObject("Ads");
    // Inactive during assembly for the same reason as above: the checker picks its connection icon
    // when enabled, so its references must be set by then.
    adsObject.SetActive(false);
    auto& adsButton = UiObject("Button", &adsObject).AddComponent<engine::ui::Button>();
    SceneObject& visual = UiObject("Visual", &adsObject);
    SceneObject& downloading = UiObject("Downloading", &adsObject);
    SceneObject& online = UiObject("Online", &adsObject);
    SceneObject& offline = UiObject("Offline", &adsObject);
    auto& checker = adsObject.AddComponent<Vexo::Gui::AdsButtonInternetChecker>();
    checker.adsButton = engine::Ref<engine::ui::Button>(&adsButton);
    checker.adsVisualButtonContainer = engine::Ref<SceneObject>(&visual);
    checker.downloadingAdsVisualButtonContainer = engine::Ref<SceneObject>(&downloading);
    checker.availableInternetIcon = engine::Ref<SceneObject>(&online);
    checker.unavailableInternetIcon = engine::Ref<SceneObject>(&offline);
    adsObject.SetActive(true);
    EXPECT_TRUE(online.ActiveSelf());
    EXPECT_FALSE(offline.ActiveSelf());
    // While a video is downloading, the containers swap and the button stops taking presses.
    // Clearing the state must undo both, or the button would look ready and still ignore presses.
    checker.SetDownloadingVideoState(true);
    EXPECT_TRUE(downloading.ActiveSelf());
    EXPECT_FALSE(visual.ActiveSelf());
    EXPECT_FALSE(adsButton.IsInteractable());
    checker.SetDownloadingVideoState(false);
    EXPECT_TRUE(visual.ActiveSelf());
    EXPECT_TRUE(adsButton.IsInteractable());
}
