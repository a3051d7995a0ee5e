// The roulette screen over the shipped UI root and its "Roulette" template: the sector draw and its
// storage, the alternating layout, visits within a period, the spin's timeline on the virtual clock,
// the win's popup and claim, closing, and a new period that falls due during a spin.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Scene.h"
#include "meta/Roulette/RouletteScreen.h"
#include "meta/Roulette/RouletteService.h"
#include "meta/Roulette/RouletteSettings.h"
#include "tests/meta/RewardScreenFixture.h"
#include "tests/meta/RouletteFixture.h"
#include "ui/UiKit/Rewarded/SingleRewardedVideoButton.h"

namespace metatest {
namespace {

using Modules::UiKit::RouletteRewardContainer;
using Modules::UiKit::RouletteScreen;
using Modules::UiKit::RouletteSettings;
using Modules::UiKit::Rewards::Reward;
using Modules::UiKit::Rewards::RewardType;
using AdResult = Modules::General::Abstraction::AdActionResultType;

struct RouletteScreenTest : ::testing::Test {
    // The order of these members matters. The content registers its services and preferences in
    // the world that this fixture holds, so the fixture must be built first, and the content is
    // destroyed before it.
    RewardScreenFixture ui;
    RouletteContent content;
    int money = 100;
    std::vector<std::string> claims;  // "coins:<n>" or the content id
    int hides = 0;

    // Eight sectors of weight 1 whose content sector k draws from "L<k>"; sector i pays coins[i] without content.
    std::shared_ptr<RouletteSettings> Settings(std::vector<int> coins = {50, 10, 30, 20}) {
        auto s = std::make_shared<RouletteSettings>();
        for (int i = 0; i < 8; ++i) s->rouletteRewardContainers.push_back(std::make_shared<RouletteRewardContainer>(1));
        s->rouletteUpdateInterval = engine::TimeSpan::FromHours(12);
        s->getRewardPoolListsSlot = [](int k) { return std::vector<std::string>{"L" + std::to_string(k)}; };
        // The coins are copied into the callback, because the parameter is gone when the screen
        // asks for a slot. The remainder lets a short list serve any slot: with four entries, slot
        // 6 pays entry 2, which is 30. The callbacks that capture this need the fixture to outlive
        // the settings.
        s->getRewardForSlot = [coins](int i) {
            return Reward::CreateCurrencyReward(coins[static_cast<std::size_t>(i) % coins.size()], nullptr);
        };
        s->getCurrency = [this] { return money; };
        // Stands in for the game's claim handler. The order and number of entries in claims show
        // when a win is paid and that it is paid once.
        s->onRewardClaimed = [this](const std::shared_ptr<Reward>& r) {
            if (r->Type == RewardType::Currency) money += r->Amount;
            claims.push_back(r->Type == RewardType::Currency ? "coins:" + std::to_string(r->Amount) : r->Id);
        };
        s->onScreenHide = [this] { ++hides; };
        return s;
    }
    RouletteScreen* Show(const std::shared_ptr<RouletteSettings>& settings) {
        ui.root->Show("Roulette", "roulette", settings, nullptr);
        // The pointer belongs to the scene, not to the test, and must not be used after the
        // screen's object is destroyed. The check here does not stop the test, as a function with
        // a result cannot assert, so most callers assert again.
        auto* screen = ui.root->ScreenManager()->GetActiveScreen<RouletteScreen>();
        EXPECT_TRUE(screen);
        return screen;
    }
    // "10", "C", ...: the wheel's sectors in order, coins by amount, content as C.
    static std::vector<std::string> Wheel(const RouletteScreen& screen) {
        std::vector<std::string> out;
        for (const auto& s : screen.CurrentRewards())
            out.push_back(s->reward->Type == RewardType::Currency ? std::to_string(s->reward->Amount) : "C");
        return out;
    }
    // Keeps the wheel's order, so on a full wheel entry k is content sector k and should come from
    // list "L<k>".
    static std::vector<std::string> ContentIds(const RouletteScreen& screen) {
        std::vector<std::string> out;
        for (const auto& s : screen.CurrentRewards())
            if (s->reward->Type == RewardType::Content) out.push_back(s->reward->Id);
        return out;
    }
    static bool ListHolds(int k, const std::string& id) {
        // The lists hold two items each in sequence, so list 3 holds p6 and p7.
        return id == "p" + std::to_string(2 * k) || id == "p" + std::to_string(2 * k + 1);
    }
    float Duration(const RouletteScreen& screen) const { return screen.rouletteData->rotateDuration; }
    // Closes while idle and lets the hide transition end.
    void Close(RouletteScreen* screen) {
        // Calls the handler directly, without going through the button.
        screen->CloseButton_OnClicked();
        ui.world.Advance(0.5);
    }
};

TEST_F(RouletteScreenTest, AFirstVisitStartsAPeriodDrawsFourContentSectorsAndOffersTheFreeSpin) {
    // The new period turns this reservation into a skip. L0 is left with p1 for the first content
    // sector, which is why the exact id can be checked below.
    content.pool->ReserveReward("roulette_0", "p0");  // a new period skips the slot's old reservation
    auto* screen = Show(Settings());
    ASSERT_TRUE(screen);
    EXPECT_EQ(RouletteService::RouletteStartTime(), engine::DateTime::Now());
    EXPECT_FALSE(RouletteService::ShouldUpdateRewards());
    EXPECT_TRUE(RouletteService::IsFreeSpinAvailable());
    EXPECT_TRUE(IsShown(screen->freeSpinButton));
    EXPECT_FALSE(IsShown(screen->rewardedVideoButton));
    EXPECT_FALSE(IsShown(screen->reloadTimer));

    // The coins are sorted upward, from 50, 10, 30, 20 to 10, 20, 30, 50, and then take turns with
    // the four content sectors. Coins therefore stand at even places and content at odd ones,
    // which the element checks below rely on.
    EXPECT_EQ(Wheel(*screen), (std::vector<std::string>{"10", "C", "20", "C", "30", "C", "50", "C"}));
    const auto ids = ContentIds(*screen);
    ASSERT_EQ(ids.size(), 4u);
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(ListHolds(k, ids[static_cast<std::size_t>(k)])) << k;
    EXPECT_EQ(ids[0], "p1");
    EXPECT_EQ(content.pool->CachedRewards().size(), 4u) << "one reserved draw per roulette slot";
    // Only the content sectors are stored, in wheel order, each with its id and active flag. The
    // text is built by hand so that a change of the format shows up here.
    std::string json = "[";
    for (const auto& id : ids)
        json += std::string(json.size() > 1 ? "," : "") + "{\"id\":\"" + id + "\",\"isActive\":true}";
    EXPECT_EQ(engine::platform::Preferences::GetString(RouletteScreen::RewardsJsonKey), json + "]");

    // The elements must match the sectors place by place, as the spin uses the index of the won
    // sector both for the stop angle and for the element. The segment colour follows the place on
    // the wheel and not the kind of reward.
    for (std::size_t k = 0; k < screen->elements.size(); ++k) {
        auto* element = screen->elements[k].Get();
        ASSERT_TRUE(element);
        EXPECT_EQ(element->GetRouletteRewardContainer(), screen->CurrentRewards()[k]);
        EXPECT_EQ(IsShown(element->textInfo), k % 2 == 0) << "only coins show an amount";
        EXPECT_EQ(element->backImage->GetColor(), screen->rouletteData->FindSegmentColor(static_cast<int>(k)));
    }
    EXPECT_EQ(screen->elements[0]->textInfo->Text(), "10");
}

TEST_F(RouletteScreenTest, ASectorThePoolCannotFillPaysItsOwnCoinEntryAsACoinSector) {
    // With both items of L3 received, the fourth content sector finds nothing. Content sector k is
    // slot 4 + k, so it falls back to entry 7 of the coins, 99. That leaves five coin sectors and
    // three content ones. The alternation runs out of content after 50, and 99 stands last beside
    // it.
    content.pool->MarkAsReceived("p6");
    content.pool->MarkAsReceived("p7");
    auto* screen = Show(Settings({50, 10, 30, 20, 1, 2, 3, 99}));
    ASSERT_TRUE(screen);
    EXPECT_EQ(Wheel(*screen), (std::vector<std::string>{"10", "C", "20", "C", "30", "C", "50", "99"}));
}

TEST_F(RouletteScreenTest, ALaterVisitInThePeriodKeepsTheStoredSectorsAsThePoolSeesThem) {
    auto settings = Settings();
    auto* screen = Show(settings);
    ASSERT_TRUE(screen);
    const auto first = ContentIds(*screen);
    Close(screen);
    EXPECT_EQ(hides, 1);
    EXPECT_TRUE(ui.Has("hidden:Roulette:close"));

    // Content sector 1 stands at place 2 * 1 + 1 = 3 on the wheel, which is the element checked
    // after the second visit.
    content.pool->MarkAsReceived(first[1]);
    // One hour is well inside the twelve hour period, so the visit reads the stored sectors and
    // does not draw new ones.
    ui.world.Clock().Advance(3600);
    screen = Show(settings);
    EXPECT_EQ(ContentIds(*screen), first) << "same sectors in their stored order";
    EXPECT_FALSE(screen->CurrentRewards()[3]->isActive) << "received meanwhile: shown as claimed";
    EXPECT_FALSE(IsShown(screen->elements[3]->availableRoot));
    EXPECT_TRUE(IsShown(screen->elements[3]->claimedRoot));

    // An id the database does not know: the others move up and the last sector is drawn again.
    std::string stored = engine::platform::Preferences::GetString(RouletteScreen::RewardsJsonKey);
    // The stored text is changed while the screen is open. The next visit sees the change, so
    // closing must not write the sectors again.
    stored.replace(stored.find(first[0]), first[0].size(), "gone");
    engine::platform::Preferences::SetString(RouletteScreen::RewardsJsonKey, stored);
    Close(screen);
    screen = Show(settings);
    const auto again = ContentIds(*screen);
    ASSERT_EQ(again.size(), 4u);
    EXPECT_EQ((std::vector<std::string>{again[0], again[1], again[2]}),
              (std::vector<std::string>{first[1], first[2], first[3]}));
    // Three ids remain and fill content sectors 0 to 2. The gap is at the end, so the new draw is
    // made for sector 3 and comes from L3, although the lost id came from L0.
    EXPECT_TRUE(ListHolds(3, again[3]));
}

TEST_F(RouletteScreenTest, UnreadableStoredSectorsAreDrawnAfreshWithAnError) {
    // A start of now and a cleared update flag mark a running period, so the screen goes to the
    // stored sectors. In a new period it would draw without reading the damaged text.
    RouletteService::SetRouletteStartTime(engine::DateTime::Now());
    RouletteService::SetShouldUpdateRewards(false);
    engine::platform::Preferences::SetString(RouletteScreen::RewardsJsonKey, "[{\"id\":");
    auto* screen = Show(Settings());
    ASSERT_TRUE(screen);
    EXPECT_EQ(ContentIds(*screen).size(), 4u);
    EXPECT_EQ(ui.log->Count(engine::LogLevel::Error), 1u);
}

TEST_F(RouletteScreenTest, ASpinStopsAtTheDrawWinsAtDAndGivesTheButtonsBackASecondLater) {
    auto* screen = Show(Settings());
    ASSERT_TRUE(screen);
    // The seed makes the draw repeatable. The checks below still allow for either kind of reward,
    // so they do not depend on which sector this seed gives.
    screen->rouletteData->SeedRandomizer(3);
    const float d = Duration(*screen);
    Press(screen->freeSpinButton);
    EXPECT_FALSE(screen->IsInIdle());
    EXPECT_FALSE(IsShown(screen->freeSpinButton));
    EXPECT_FALSE(IsShown(screen->rewardedVideoButton));
    EXPECT_TRUE(IsShown(screen->reloadTimer));
    EXPECT_FALSE(RouletteService::IsFreeSpinAvailable());
    EXPECT_EQ(RouletteService::SpinsCount(), 1);
    // The winner is known as soon as the button is pressed, and the turning of the wheel only
    // leads up to it. The stored flags change at the press too, so leaving during the spin does
    // not give the free spin back.
    auto* won = screen->LastWinElement();
    ASSERT_TRUE(won);
    const auto sector = won->GetRouletteRewardContainer();
    const int index =
        static_cast<int>(std::find(screen->CurrentRewards().begin(), screen->CurrentRewards().end(), sector) -
                         screen->CurrentRewards().begin());

    // The two steps stop at d - 0.1 and d + 0.1, on either side of the moment the wheel comes to
    // rest. This pins the popup to the end of the rotation.
    ui.world.Advance(d - 0.1);
    EXPECT_FALSE(ui.Has("shown:Unlock:unlock_by_roulette"));
    ui.world.Advance(0.2);
    EXPECT_TRUE(ui.Has("shown:Unlock:unlock_by_roulette"));
    const float z = screen->rotateTransform->LocalEulerAngles().z;
    // The target angle includes whole extra rounds, which the remainder takes away. The wheel's
    // own angle may be negative, so 360 is added before its remainder is taken: -90 and 270 then
    // compare as equal.
    const float target = std::fmod(screen->rouletteData->AngleForSegment(index), 360.f);
    EXPECT_NEAR(std::fmod(z + 360.f, 360.f), target, 0.5f) << "the wheel stops at the won sector";
    // A content sector is used up by winning it, while a coin sector can be won again.
    EXPECT_EQ(sector->isActive, sector->reward->Type == RewardType::Currency);
    EXPECT_TRUE(claims.empty()) << "paid only when the popup closes";
    EXPECT_FALSE(screen->IsInIdle());

    // This reaches d + 1. The popup is still open, so the return to idle depends on the time since
    // the stop and not on the popup.
    ui.world.Advance(0.9);
    EXPECT_TRUE(screen->IsInIdle());
    EXPECT_TRUE(IsShown(screen->rewardedVideoButton)) << "no free spin left: the video offers the next";
    EXPECT_FALSE(IsShown(screen->freeSpinButton));

    ASSERT_TRUE(ui.ActivePopup());
    ui.ActivePopup()->Hide();
    // The popup pays once it has finished hiding, so some frames have to pass before the claim is
    // checked.
    ui.world.Step(30);
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0], sector->reward->Type == RewardType::Currency
                             ? "coins:" + std::to_string(sector->reward->Amount)
                             : sector->reward->Id);
    EXPECT_EQ(hides, 0) << "coin sectors stay active";
}

TEST_F(RouletteScreenTest, ARewardedSpinAlsoUsesUpTheFreeSpinAndOtherAnswersDoNothing) {
    auto* screen = Show(Settings());
    ASSERT_TRUE(screen);
    screen->RewardedVideoButton_OnRewardedVideoButtonShow(AdResult::NotAvailable);
    EXPECT_TRUE(screen->IsInIdle());
    // Only a successful video starts a spin. It takes the free spin with it, so watching a video
    // first does not leave a second spin in hand.
    screen->RewardedVideoButton_OnRewardedVideoButtonShow(AdResult::Success);
    EXPECT_FALSE(screen->IsInIdle());
    EXPECT_FALSE(RouletteService::IsFreeSpinAvailable());
}

TEST_F(RouletteScreenTest, CloseDuringASpinOnlyCancelsTheVideoCountdown) {
    auto* screen = Show(Settings());
    ASSERT_TRUE(screen);
    Press(screen->freeSpinButton);
    // A video that is not available starts the button's countdown, and this works during a spin as
    // well. The first press on close stops that countdown and nothing else.
    screen->rewardedVideoButton->OnRewardedVideoShow(AdResult::NotAvailable);
    ASSERT_TRUE(screen->rewardedVideoButton->IsTimerStarted());
    Press(screen->closeButton);
    EXPECT_FALSE(screen->rewardedVideoButton->IsTimerStarted());
    EXPECT_FALSE(ui.Has("hidden:Roulette:close"));
    EXPECT_EQ(hides, 0);

    // The spin ends at d and the screen is idle again at d + 1, so 1.1 leaves a small margin. Only
    // from then on does the close button hide the screen.
    ui.world.Advance(Duration(*screen) + 1.1);
    ASSERT_TRUE(screen->IsInIdle());
    Press(screen->closeButton);
    EXPECT_TRUE(ui.Has("hidden:Roulette:close"));
    EXPECT_EQ(hides, 1);
    EXPECT_TRUE(screen->CurrentRewards().empty());
    // Hiding an already hidden screen must do nothing, so the callback count and the number of
    // close events both stay at 1.
    screen->Hide();
    EXPECT_EQ(hides, 1) << "a second hide would close the flow state after this one";
    EXPECT_EQ(ui.Count("hidden:Roulette:close"), 1);
}

TEST_F(RouletteScreenTest, AWinIsStillPaidWhenTheScreenIsGoneBeforeItsPopupCloses) {
    auto* screen = Show(Settings());
    ASSERT_TRUE(screen);
    Press(screen->freeSpinButton);
    ui.world.Advance(Duration(*screen) + 0.1);
    ASSERT_TRUE(ui.ActivePopup());
    // The time is d + 0.1: the win's popup is open, but the step back to idle at d + 1 is still to
    // come. The claim must therefore keep alive what it needs by itself and must not reach through
    // the screen, whose pointer is dead from here on.
    engine::scene::DestroyImmediate(&screen->GetSceneObject());
    ui.ActivePopup()->Hide();
    ui.world.Step(30);
    EXPECT_EQ(claims.size(), 1u);
}

TEST_F(RouletteScreenTest, AWheelWithNothingToWinLogsAndStaysIdleInsteadOfStalling) {
    auto settings = Settings();
    // Without pool lists and without a fallback reward none of the eight sectors can be filled.
    // Each logs at least one error, hence the lower bound of eight below.
    settings->getRewardPoolListsSlot = [](int) { return std::vector<std::string>{}; };
    settings->getRewardForSlot = [](int) { return std::shared_ptr<Reward>(); };
    auto* screen = Show(settings);
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->CurrentRewards().empty()) << "sectors without a reward stay off the wheel";
    const auto errors = ui.log->Count(engine::LogLevel::Error);
    EXPECT_GE(errors, 8u);
    // The press finds no candidate and has to stop before anything is spent: one more error, the
    // free spin button still shown and no spin counted.
    Press(screen->freeSpinButton);
    EXPECT_TRUE(screen->IsInIdle());
    EXPECT_TRUE(IsShown(screen->freeSpinButton));
    EXPECT_EQ(ui.log->Count(engine::LogLevel::Error), errors + 1);
    EXPECT_EQ(RouletteService::SpinsCount(), 0);
}

TEST_F(RouletteScreenTest, APeriodEndingDuringASpinRedrawsOnceTheSpinIsOver) {
    const auto interval = engine::TimeSpan::FromHours(12);
    // Places the start so that the period ends two seconds from now, while the wheel is turning.
    const auto start = engine::DateTime::Now() - interval + engine::TimeSpan::FromSeconds(2);
    RouletteService::SetRouletteStartTime(start);
    RouletteService::SetShouldUpdateRewards(false);
    auto* screen = Show(Settings());
    ASSERT_TRUE(screen);
    Press(screen->freeSpinButton);
    // The period has been over for half a second. The screen only notes that an update is due,
    // because new sectors now would replace the one the wheel is about to stop at.
    ui.world.Advance(2.5);
    EXPECT_TRUE(screen->ShouldUpdateRoulette());
    EXPECT_EQ(RouletteService::RouletteStartTime(), start) << "no redraw while the wheel turns";

    // Adds up to d + 1.1 since the press. With a rotation of 4 seconds this step would be 2.6, and
    // 2.5 + 2.6 = 5.1. The update noted earlier is carried out when the screen returns to idle.
    ui.world.Advance(Duration(*screen) + 1.f - 2.5f + 0.1f);
    EXPECT_TRUE(screen->IsInIdle());
    EXPECT_FALSE(screen->ShouldUpdateRoulette());
    EXPECT_GT(RouletteService::RouletteStartTime(), start);
    EXPECT_TRUE(RouletteService::IsFreeSpinAvailable()) << "the new period's free spin";
    EXPECT_TRUE(IsShown(screen->freeSpinButton));
}

TEST_F(RouletteScreenTest, WinningTheLastActiveSectorHidesTheScreenAfterItsPopup) {
    auto settings = Settings();
    // A single sector leaves no content half, so its reward comes from the slot callback, which
    // here hands out the item p9. Winning it leaves no active sector on the wheel.
    settings->rouletteRewardContainers.resize(1);
    settings->getRewardForSlot = [this](int) { return Reward::CreateFromContentItem(*content.database->Get("p9")); };
    auto* screen = Show(settings);
    ASSERT_TRUE(screen);
    Press(screen->freeSpinButton);
    ui.world.Advance(Duration(*screen) + 1.1);
    // The item is already marked as received at the win, before the popup closes. The claim
    // callback and the hiding of the screen both wait for the popup.
    EXPECT_TRUE(content.pool->IsReceived("p9"));
    EXPECT_EQ(hides, 0);
    ASSERT_TRUE(ui.ActivePopup());
    ui.ActivePopup()->Hide();
    ui.world.Step(30);
    EXPECT_EQ(claims, (std::vector<std::string>{"p9"}));
    EXPECT_EQ(hides, 1);
    EXPECT_TRUE(ui.Has("hidden:Roulette:close"));
}

TEST_F(RouletteScreenTest, TheRefreshTimerSurvivesHidingButNotTheScreensObject) {
    auto settings = Settings();
    auto* screen = Show(settings);
    ASSERT_TRUE(screen);
    // A start twelve hours back makes the period over at once. The timer has to be set again, as
    // the one set when the screen was shown still counts from the old start.
    RouletteService::SetRouletteStartTime(engine::DateTime::Now() - engine::TimeSpan::FromHours(12));
    screen->SetUpdateTimer();
    Close(screen);
    EXPECT_TRUE(screen->ShouldUpdateRoulette()) << "fired while hidden";

    auto* again = Show(settings);
    ASSERT_TRUE(again);
    again->SetUpdateTimer();
    engine::scene::DestroyImmediate(&again->GetSceneObject());
    ui.world.Step(2);  // the pending call is dropped with its owner: nothing touches the freed screen
}

}  // namespace
}  // namespace metatest
