/*
 * Puts the result screen and the unlock popup on a live UI root and turns what they do into
 * strings that tests compare. The constructor registers the fakes, builds the root, then adds the
 * templates and subscribes to the hide and show events. A test describes a result in a few fields;
 * these become full settings whose callbacks write to the same list as the event handlers, so the
 * list keeps the order across both. The helpers at the end read visibility and click buttons
 * without any pointer input.
 */
#pragma once
// The reward screens over the shipped UI root: the root made from its template by the start-up queue,
// a builder price stand-in, recording callbacks for result settings, the hide results the screen
// manager announces, and small fakes of the flow, the currencies and the fade for the settings.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentManager.h"
#include "engine/core/base/Log.h"
#include "foundation/General/Services.h"
#include "foundation/Initialization/InitializationQueue.h"
#include "foundation/Ioc/Events/EventDispatcher.h"
#include "meta/Common/RewardScreenTemplates.h"
#include "meta/Result/UiScreenResultUnlock.h"
#include "meta/Unlock/UiPopupUnlock.h"
#include "services/Currency/ICurrencyService.h"
#include "services/Interfaces/IBuilderProgress.h"
#include "showcase/meta/ShowcaseResultSettings.h"
#include "tests/support/FakeAdManager.h"
#include "tests/support/World.h"
#include "ui/FlowKit/ISequencer.h"
#include "ui/UiKit/Managers/UiItemEvents.h"
#include "ui/UiKit/Managers/UiManager.h"
#include "ui/UiKit/Rewarded/RewardedVideoButtons.h"

namespace metatest {

using Modules::UiKit::StarsRewardType;
using Modules::UiKit::UiPopupUnlock;
using Modules::UiKit::UiScreenResultUnlock;
using Sprocklet::Meta::Dev::ShowcaseResultSettings;

// The price is read on each call, so a test may set it after the fixture is built, as long as that
// happens before the screen is shown.
class FakeBuilderProgress : public Modules::UiKit::Builder::IBuilderProgress {
public:
    int price = 0;
    int GetNextUnlockPrice() override { return price; }
    bool HaveAvailableToUnlock() override { return false; }
    bool IsNewObjects() override { return false; }
};

ENGINE_REGISTER_TYPE_INLINE(FakeBuilderProgress) {
    r.Name("MetaTest.FakeBuilderProgress").Interface<Modules::UiKit::Builder::IBuilderProgress>();
}

struct RewardScreenFixture {
    // Declared first, so it is built before the other members and destroyed after them.
    engine::testing::World world;
    engine::CaptureLog log;
    Modules::UiKit::UiManager* root = nullptr;
    std::shared_ptr<FakeBuilderProgress> builder = std::make_shared<FakeBuilderProgress>();
    // "coins:<n>:<category>:<item>", "ad:...", "stars:<n>", "complete", "hide", "hidden:<id>:<result>".
    std::vector<std::string> calls;
    Modules::Trellon::Ioc::SubscriptionToken screenHides, popupHides, popupShows;
    std::shared_ptr<Modules::General::InitializationQueue::InitializationQueue> queue;
    // This ad manager grants the reward, so pressing a video button leads to the payment without
    // further setup.
    std::shared_ptr<testsupport::FakeAdManager> adManager = testsupport::RewardingAdManager();

    RewardScreenFixture() {
        using namespace Modules;
        // Both services are registered before the queue builds the root, so they are in place for
        // whatever asks for them from then on.
        General::Services::CreateService<UiKit::Builder::IBuilderProgress, FakeBuilderProgress>(builder).AsSingleton();
        General::Services::CreateService<General::Abstraction::IAdvertisingManager, testsupport::FakeAdManager>(
            adManager)
            .AsSingleton();
        auto blueprint = engine::content::ContentManager::Load<engine::scene::SceneObject>("Blueprints/Gui/UiRoot");
        queue = std::make_shared<General::InitializationQueue::InitializationQueue>();
        queue->AddService<UiKit::UiManager>(blueprint).Apply();
        // The instance is read only after Apply, which creates it from the blueprint. The
        // templates are then added to it before any test can show a screen.
        root = UiKit::UiManager::Instance();
        UiKit::AddRewardScreenTemplates(*root);
        // Screens and popups share the "hidden:" form and differ by id. The result at the end
        // tells how the item was closed, for example "hidden:ResultWin:get".
        screenHides = Trellon::Ioc::EventDispatcher::Subscribe<UiKit::ScreenHideStarted>(
            [this](const UiKit::ScreenHideStarted& e) {
                calls.push_back("hidden:" + e.Definition.Id() + ":" + e.Result);
            });
        popupHides =
            Trellon::Ioc::EventDispatcher::Subscribe<UiKit::PopupHideStarted>([this](const UiKit::PopupHideStarted& e) {
                calls.push_back("hidden:" + e.Definition.Id() + ":" + e.Result);
            });
        popupShows =
            Trellon::Ioc::EventDispatcher::Subscribe<UiKit::PopupShowStarted>([this](const UiKit::PopupShowStarted& e) {
                calls.push_back("shown:" + e.Definition.Id() + ":" + e.ShowReason);
            });
    }
    // The handlers capture this fixture, so they have to be gone before it is.
    ~RewardScreenFixture() {
        for (const auto& token : {screenHides, popupHides, popupShows})
            Modules::Trellon::Ioc::EventDispatcher::Unsubscribe(token);
    }

    // Tests name just the fields that matter to them and take the defaults for the rest.
    // Designated initializers have to follow the declaration order, so moving a field can break
    // the calls.
    struct Result {
        StarsRewardType type = StarsRewardType::Builder;
        bool starsFirst = false;
        int count = 0, stars = 0, target = 0, next = 0, coins = 100, multiplier = 1;
        bool withCoinsAd = true;
    };

    std::shared_ptr<ShowcaseResultSettings> Settings(const Result& r) {
        auto s = std::make_shared<ShowcaseResultSettings>(r.type, r.starsFirst);
        s->currentStarsCount = r.count;
        s->starsReward = r.stars;
        s->currentShapeStarsCount = r.target;
        // Copied because r may be a temporary that is gone by the time the screen asks for the
        // next target.
        const int next = r.next;
        s->nextShapeStarsCount = [next] { return next; };
        s->nextRewardImageSettings = [] { return Modules::UiKit::RewardImageSettings{}; };
        s->coinsReward = r.coins;
        s->coinsRewardMultiplier = r.multiplier;
        s->getCurrency = [] { return 500; };
        // Makes one recorder for each kind of payment. Only the pointer to kind is kept, so pass
        // string literals. A payment of 40 reads "coins:40:finish_level:reward".
        auto pay = [this](const char* kind) {
            return [this, kind](int amount, const std::string& category, const std::string& item) {
                calls.push_back(std::string(kind) + ":" + std::to_string(amount) + ":" + category + ":" + item);
            };
        };
        s->onGetCoins = pay("coins");
        // Left unset when not wanted, which lets a test cover settings that have no payment for
        // the video.
        if (r.withCoinsAd) s->onGetCoinsAd = pay("ad");
        s->onGetStars = [this](int n) { calls.push_back("stars:" + std::to_string(n)); };
        s->onRewardComplete = [this] { calls.push_back("complete"); };
        // This is the flow's own callback, recorded apart from the manager's "hidden:" entry, so a
        // test can count how often the flow is told.
        s->onHide = [this] { calls.push_back("hide"); };
        return s;
    }

    // Gives null when the active screen is of another type or there is none, so tests check the
    // pointer before using it.
    UiScreenResultUnlock* ShowResult(const Result& r) {
        root->Show("ResultWin", "win", Settings(r), nullptr);
        return root->ScreenManager()->GetActiveScreen<UiScreenResultUnlock>();
    }
    // The cast gives null both when no popup is open and when the open one is of another type.
    UiPopupUnlock* ActivePopup() const { return dynamic_cast<UiPopupUnlock*>(root->PopupManager()->ActiveItem()); }

    // Matches whole entries, so "stars:3" does not count "stars:30".
    int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
    bool Has(const std::string& call) const { return Count(call) > 0; }
};

// An unset reference counts as hidden. Visibility is taken through the hierarchy, so an active
// object under an inactive parent is hidden too.
inline bool IsShown(const engine::Ref<engine::scene::SceneObject>& object) {
    return object && object->ActiveInHierarchy();
}
template <class T>
bool IsShown(const engine::Ref<T>& component) {
    return component && component->GetSceneObject().ActiveInHierarchy();
}

// Invokes the click handlers directly, so a hidden button can be pressed too; check IsShown where
// that matters. An unset button fails the test but leaves only this helper.
inline void Press(const engine::Ref<engine::ui::Button>& button) {
    ASSERT_TRUE(button);
    button->onClick.Invoke();
}

}  // namespace metatest
