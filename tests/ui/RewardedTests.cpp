/*
 * Checks how rewarded video buttons react to clicks, ad results, retries and placement settings,
 * and how the UI ads controller turns its calls into ad requests. A fake ad manager, registered as
 * a service, supplies placements and answers and records what it was asked for. ButtonParts builds
 * one button of a chosen type and writes its events to a text log, so a test can compare both
 * content and order. The ad manager has to be registered before a button is clicked, since without
 * it the click is ignored. Controller tests call through the same service and look at the recorded
 * requests and the callback's answer.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "UiRootFixture.h"
#include "tests/support/FakeAdManager.h"
#include "ui/UiKit/Ads/UiAdsController.h"
#include "ui/UiKit/Popups/NoInternetPopupBase.h"
#include "ui/UiKit/Rewarded/RewardedVideoButtons.h"

using namespace uitest;
using namespace Modules::UiKit;
using Modules::General::Abstraction::AdActionResultType;
using Modules::General::Abstraction::AdModule;
using Modules::General::Abstraction::RewardedVideoPlacementSettings;
using State = Modules::General::Abstraction::RewardedVideoShowingAdsState;

namespace {

// Remembers every request and answers with `answer`; placements come from a table.
using RecordingAdManager = testsupport::FakeAdManager;

// The returned pointer is the same instance the service hands out, so a test can change its
// answers or availability later and the code under test sees it. The three placements cover a paid
// video, no offer and a free reward.
std::shared_ptr<RecordingAdManager> RegisterAdManager() {
    auto manager = std::make_shared<RecordingAdManager>();
    manager->placements["Coins"] = {State::Rewarded, 50.f};
    manager->placements["Off"] = {State::None, 0.f};
    manager->placements["Free"] = {State::FreeReward, 20.f};
    Modules::General::Services::CreateService<Modules::General::Abstraction::IAdvertisingManager, RecordingAdManager>(
        manager)
        .AsSingleton();
    return manager;
}

// Results are logged as their enum numbers. In "button 1 1 50" the first number is the placement
// state, the second the result and the third the reward.
std::string Code(AdActionResultType r) {
    return std::to_string(static_cast<int>(r));
}

SceneObject* Part(SceneObject& parent, const char* name) {
    return &parent.CreateChild(name);
}
template <class C>
C& Add(SceneObject* object) {
    return object->AddComponent<C>();
}

// A button of kind T with every part, active, initialized for `placement`; its events go to `log`.
template <class T>
struct ButtonParts {
    T* button = nullptr;
    SceneObject *icon = nullptr, *loader = nullptr;
    engine::ui::RichLabel* counter = nullptr;
    SceneObject *reward = nullptr, *secondary = nullptr, *free = nullptr, *compositeSkip = nullptr;
    std::vector<std::string> log;

    // The object stays inactive until its parts and handlers are in place; then it is activated,
    // and Initialize comes last. The handlers capture `this`, so an instance must not be copied or
    // moved once built.
    explicit ButtonParts(const std::string& placement) {
        auto& object = SceneObject::Create("Rewarded");
        object.SetActive(false);
        button = &object.AddComponent<T>();
        auto part = [&](const char* name) { return Part(object, name); };
        button->rewardButton = engine::Ref<engine::ui::Button>(&Add<engine::ui::Button>(part("RewardButton")));
        icon = part("Icon");
        loader = part("Loader");
        counter = &Add<engine::ui::RichLabel>(part("Counter"));
        button->videoImageComponent = engine::Ref<SceneObject>(icon);
        button->advertisingLoaderComponent = engine::Ref<SceneObject>(loader);
        button->counter = engine::Ref<engine::ui::RichLabel>(counter);
        // These compile-time branches touch just the members T has. is_base_of also holds for the
        // class itself and its descendants, so the composite button passes through the
        // RewardedVideoButton branch and then its own, while is_same accepts one exact type.
        if constexpr (std::is_base_of_v<BaseRewardVideoButton, T>) {
            button->skipButton = engine::Ref<engine::ui::Button>(&Add<engine::ui::Button>(part("Skip")));
            button->OnSkipButtonClick.Add(
                engine::Owner::Global(), engine::Delegate<void()>([this] {
                    // The timer is read at the moment the event fires, which lets the log show
                    // whether the skip is raised before or after the button resets.
                    log.push_back(std::string("skip, timer ") + (button->IsTimerStarted() ? "on" : "off"));
                }));
        }
        if constexpr (std::is_base_of_v<RewardedVideoButton, T>) {
            reward = part("RewardPart");
            secondary = part("SecondaryPart");
            free = part("FreePart");
            button->rewardButtonComponent = engine::Ref<SceneObject>(reward);
            button->secondaryButtonComponent = engine::Ref<SceneObject>(secondary);
            button->freeRewardButtonComponent = engine::Ref<SceneObject>(free);
            button->OnRewardedVideoButtonShow.Add(
                engine::Owner::Global(), engine::Delegate<void(State, AdActionResultType, float)>(
                                             [this](State s, AdActionResultType r, float v) {
                                                 log.push_back("button " + std::to_string(static_cast<int>(s)) + " " +
                                                               Code(r) + " " + std::to_string(static_cast<int>(v)));
                                             }));
        } else if constexpr (std::is_same_v<RewardedVideoAdvertisingButton, T>) {
            button->OnRewardedVideoButtonShow.Add(
                engine::Owner::Global(), engine::Delegate<void(AdActionResultType)>(
                                             [this](AdActionResultType r) { log.push_back("button " + Code(r)); }));
        }
        if constexpr (std::is_same_v<CompositeRewardedVideoButton, T>) {
            compositeSkip = part("CompositeSkipPart");
            button->compositeSkipButtonComponent = engine::Ref<SceneObject>(compositeSkip);
        }
        button->OnClick = [this] { log.push_back("click"); };
        button->OnRewardedVideoShown.Add(engine::Owner::Global(),
                                         engine::Delegate<void(AdActionResultType)>(
                                             [this](AdActionResultType r) { log.push_back("shown " + Code(r)); }));
        object.SetActive(true);
        button->Initialize(placement);
    }
    void Click() { button->rewardButton->onClick.Invoke(); }
    // The idle state: icon and counter shown, loader hidden, no retry running and the counter back
    // at 9, the number a countdown starts from.
    bool IsReset() const {
        return icon->ActiveSelf() && counter->GetSceneObject().ActiveSelf() && !loader->ActiveSelf() &&
               !button->IsTimerStarted() && button->CurrentCounterValue() == 9;
    }
};

template <class T>
void ExpectClickReportsSuccess(const char* kind, const std::vector<std::string>& expected) {
    // The trace names the button type in a failure, since the four types share these checks. The
    // world is not stepped after the click, so an event deferred to a later frame would be absent
    // from the log.
    SCOPED_TRACE(kind);
    ButtonParts<T> parts("Coins");
    parts.Click();
    EXPECT_EQ(parts.log, expected) << "all within the click";
    EXPECT_TRUE(parts.button->rewardButton->Interactable());
    EXPECT_TRUE(parts.IsReset());
}

}  // namespace

TEST(RewardedVideoButtons, AClickReportsSuccessAtOnceWithoutAskingForAnAd) {
    engine::testing::World world;
    auto ads = RegisterAdManager();
    ExpectClickReportsSuccess<SingleRewardedVideoButton>("single", {"click", "shown 1"});
    ExpectClickReportsSuccess<RewardedVideoAdvertisingButton>("advertising", {"click", "shown 1", "button 1"});
    // The state and the 50 come from the "Coins" placement registered above; the simpler buttons
    // log the result code alone or no button event.
    ExpectClickReportsSuccess<RewardedVideoButton>("placement-driven", {"click", "shown 1", "button 1 1 50"});
    ExpectClickReportsSuccess<CompositeRewardedVideoButton>("composite", {"click", "shown 1", "button 1 1 50"});
    EXPECT_TRUE(ads->requests.empty());
}

TEST(RewardedVideoButtons, ARetryCountsDownOnTheLabelAndIgnoresClicks) {
    engine::testing::World world;
    auto ads = RegisterAdManager();
    ButtonParts<RewardedVideoAdvertisingButton> parts("Coins");
    parts.button->OnRewardedVideoShow(AdActionResultType::NotAvailable);
    EXPECT_TRUE(parts.button->IsTimerStarted());
    EXPECT_TRUE(parts.loader->ActiveSelf());
    EXPECT_FALSE(parts.icon->ActiveSelf());
    // OnRewardedVideoShow may already have logged events, so the log is emptied to isolate what
    // the click adds.
    parts.log.clear();
    parts.Click();
    EXPECT_TRUE(parts.log.empty()) << "a click while the retry runs does nothing";

    // Starts with the text before the first step, then records changes. Up to 120 steps of 0.1 s
    // allow 12 s, which bounds the loop if the label stays visible; normally it ends once the
    // label is hidden.
    std::vector<std::string> shown{parts.counter->Text()};
    for (int frame = 0; frame < 120 && parts.counter->GetSceneObject().ActiveSelf(); ++frame) {
        world.Step(1, 0.1f);
        if (parts.counter->Text() != shown.back()) shown.push_back(parts.counter->Text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"9", "8", "7", "6", "5", "4", "3", "2", "1", "0"}));
    EXPECT_FALSE(parts.counter->GetSceneObject().ActiveSelf()) << "hidden once the counter goes below 0";
    EXPECT_TRUE(parts.button->IsTimerStarted()) << "the retry does not stop at zero";
    EXPECT_TRUE(ads->requests.empty());

    // Once a video is there the poll asks for it, and the answer resets the button.
    ads->videoAvailable = true;
    // A single step is enough for the running retry to notice the video. The recorded line is the
    // module number and the placement, and a full reset follows the manager's answer.
    world.Step();
    EXPECT_EQ(ads->RequestLines(), (std::vector<std::string>{"1:Coins"}));
    EXPECT_TRUE(parts.IsReset());
}

TEST(RewardedVideoButtons, SkipCancelAndAMissingAdManager) {
    engine::testing::World world;
    {
        // This button must be built and clicked before RegisterAdManager runs below, or the case
        // without a manager would not be covered.
        ButtonParts<RewardedVideoButton> lone("Coins");
        lone.Click();
        EXPECT_TRUE(lone.log.empty()) << "no ad manager: the click is ignored";
    }
    auto ads = RegisterAdManager();
    ButtonParts<BaseRewardVideoButton> parts("Coins");
    // An Error result starts the retry just as NotAvailable does, which is why the skip handler
    // finds the timer on.
    parts.button->OnRewardedVideoShow(AdActionResultType::Error);
    parts.button->skipButton->onClick.Invoke();
    EXPECT_EQ(parts.log.back(), "skip, timer on") << "the skip is raised before the reset";
    EXPECT_TRUE(parts.IsReset());
    parts.button->OnRewardedVideoShow(AdActionResultType::NotAvailable);
    // Interaction is switched off on purpose so that Cancel has something to undo: it must end the
    // retry and also enable both buttons again.
    parts.button->SetInteractable(false);
    parts.button->Cancel();
    EXPECT_TRUE(parts.IsReset());
    EXPECT_TRUE(parts.button->rewardButton->Interactable());
    EXPECT_TRUE(parts.button->skipButton->Interactable());
}

TEST(RewardedVideoButtons, ThePlacementsStateLaysTheButtonOut) {
    engine::testing::World world;
    auto ads = RegisterAdManager();
    struct Case {
        const char* placement;
        bool reward, secondary, free;
    };
    // A paid video shows the reward and secondary parts, no offer leaves the secondary part alone,
    // and a free reward shows just the free part. The composite type differs for "Off": its
    // secondary part is hidden and its own skip part takes over.
    for (const Case& c :
         {Case{"Coins", true, true, false}, Case{"Off", false, true, false}, Case{"Free", false, false, true}}) {
        SCOPED_TRACE(c.placement);
        ButtonParts<RewardedVideoButton> plain(c.placement);
        EXPECT_EQ(plain.reward->ActiveSelf(), c.reward);
        EXPECT_EQ(plain.secondary->ActiveSelf(), c.secondary);
        EXPECT_EQ(plain.free->ActiveSelf(), c.free);
        EXPECT_TRUE(plain.IsReset());
        ButtonParts<CompositeRewardedVideoButton> composite(c.placement);
        EXPECT_EQ(composite.reward->ActiveSelf(), c.reward);
        EXPECT_EQ(composite.secondary->ActiveSelf(), c.reward) << "the composite's secondary part goes with the video";
        EXPECT_EQ(composite.free->ActiveSelf(), c.free);
        EXPECT_EQ(composite.compositeSkip->ActiveSelf(), std::string(c.placement) == "Off");
    }
    ButtonParts<RewardedVideoButton> free("Free");
    free.log.clear();
    // The free path raises the button event directly with state 2, result 1 and reward 20. Neither
    // "click" nor "shown" is expected, unlike the video path.
    free.button->FreeRewardButton_OnClick();
    EXPECT_EQ(free.log, (std::vector<std::string>{"button 2 1 20"}));
}

TEST(RewardedVideoButtons, NoInternetOpensThePopupOnce) {
    UiRootFixture f;
    EventLog events;
    std::shared_ptr<SceneObject> blueprint = SceneObject::CreateDetached("NoInternet");
    blueprint->SetActive(false);
    auto& canvas = blueprint->AddComponent<engine::ui::Canvas>();
    blueprint->AddComponent<engine::ui::CanvasGroup>();
    auto& popup = blueprint->AddComponent<NoInternetPopupBase>();
    popup.itemType = UiPopupType::PopupDefinition(UiPopupType::NoInternet);
    popup.canvas = engine::Ref<engine::ui::Canvas>(&canvas);
    f.templates.push_back(blueprint);
    f.popups->ItemsBlueprints().Set(UiPopupType::NoInternet, blueprint);
    auto ads = RegisterAdManager();
    ButtonParts<RewardedVideoButton> parts("Coins");
    parts.button->OnRewardedVideoShow(AdActionResultType::NoInternet);
    // Reported again while the first popup is still up, since the world has not been stepped. One
    // line in the event log means the second report opened nothing, and the button is idle instead
    // of retrying.
    parts.button->OnRewardedVideoShow(AdActionResultType::NoInternet);
    EXPECT_EQ(events.lines, (std::vector<std::string>{"show popup NoInternet rewarded_ad"}));
    EXPECT_TRUE(parts.IsReset());
}

TEST(UiAdsController, EachMomentAsksForItsModuleAtItsPlacement) {
    engine::testing::World world;
    auto ads = RegisterAdManager();
    // Differs from NotAvailable, which the controller answers by itself when no manager exists, so
    // receiving it proves the answer came from the manager.
    ads->answer = AdActionResultType::NoInternet;
    UiAdsController controller;  // as the start-up queue makes it: the manager is found on first use
    using Op = void (UiAdsController::*)(IUiAdsController::Callback);
    // Pairs a controller method with the request it must produce, written as module number and
    // placement: 2 for the interstitials, 1 for the rewarded video.
    const std::vector<std::pair<Op, std::string>> table = {
        {&UiAdsController::TryShowGalleryScreenShowInterstitial, "2:GalleryOpen"},
        {&UiAdsController::TryShowGalleryScreenHideInterstitial, "2:GalleryClose"},
        {&UiAdsController::TryShowSettingsScreenShowInterstitial, "2:SettingsOpen"},
        {&UiAdsController::TryShowSettingsScreenHideInterstitial, "2:SettingsClose"},
        {&UiAdsController::TryShowBeforeResultInterstitial, "2:BeforeResult"},
        {&UiAdsController::TryShowAfterResultInterstitial, "2:AfterResult"},
        {&UiAdsController::TryShowInGameRestartInterstitial, "2:InGameRestart"},
        {&UiAdsController::TryShowNineChestInterstitial, "2:9ChestInterstitial"},
        {&UiAdsController::TryShowResultRewardVideo, "1:AfterResult"},
    };
    for (const auto& [op, request] : table) {
        ads->requests.clear();
        // Stays empty until the callback runs, so a callback that is not called fails the
        // comparison as well as a wrong answer does.
        std::optional<AdActionResultType> answer;
        (controller.*op)([&](AdActionResultType r) { answer = r; });
        EXPECT_EQ(ads->RequestLines(), (std::vector<std::string>{request}));
        EXPECT_EQ(answer, AdActionResultType::NoInternet) << request << ": the manager's answer passes through";
    }
    const auto* declaration = engine::TypeOf<UiAdsController>().Info().StartUp();
    ASSERT_NE(declaration, nullptr);
    EXPECT_EQ(declaration->order, 5);
    EXPECT_EQ(declaration->bindTo, engine::TypeOf<IUiAdsController>());
}

TEST(UiAdsController, WithoutAnAdManagerOrAsTheFakeTheAnswerIsNotAvailable) {
    engine::testing::World world;
    UiAdsController controller;
    FakeUiAdsController fake;
    for (IUiAdsController* c : {static_cast<IUiAdsController*>(&controller), static_cast<IUiAdsController*>(&fake)}) {
        std::optional<AdActionResultType> answer;
        c->TryShowAfterResultInterstitial([&](AdActionResultType r) { answer = r; });
        EXPECT_EQ(answer, AdActionResultType::NotAvailable);
        // The callback is optional: a null one must be tolerated even on this path, where the
        // answer is given without any ad manager.
        EXPECT_NO_THROW(c->TryShowNineChestInterstitial(nullptr));
        EXPECT_NO_THROW(c->TryShowResultRewardVideo(nullptr));
    }
}
