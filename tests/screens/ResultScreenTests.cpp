// The game's result screen over its "ResultWin" template, on the virtual clock: coins by stars, the
// ways out through the wave fade (each once per show), the values on the buttons, the builder target
// (reached, overshot, or nothing left to unlock) and the start confetti.
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/render/ParticleSystem.h"
#include "screens/Gui/Result/CustomUIScreenResultUnlock.h"
#include "tests/screens/GameRewardScreensFixture.h"
#include "tests/ui/UiServiceFakes.h"

namespace screenstest {
namespace {

using Sprocklet::Gui::CustomUIScreenResultUnlock;
using Sprocklet::Services::Events::ResultAction;
using R = metatest::RewardScreenFixture::Result;
using metatest::IsShown;
using metatest::Press;

// Adds to the shared result fixture a record of the exit events and short ways to show the screen
// and decline its video.
struct ResultFixture : GameResultFixture {
    // "<action>:<soft>:<stars>" of every ResultExit.
    std::vector<std::string> exits;
    SceneObject& listener = SceneObject::Create("ResultExitListener");

    ResultFixture() {
        // Writes for example "Close:380:2" for two stars paid without the video. Every action
        // other than GetX2 is written as "Close".
        game.events->ResultEvents().OnResultExit.Add(listener.GetOwner(), [this](ResultAction a, int soft, int stars) {
            exits.push_back(std::string(a == ResultAction::GetX2 ? "GetX2" : "Close") + ":" + std::to_string(soft) +
                            ":" + std::to_string(stars));
        });
    }

    // Shows the screen and returns the active one by type. A wrong type is reported here but null
    // is still returned, so callers assert on the result before using it.
    CustomUIScreenResultUnlock* Show(const R& r, const char* id = "ResultWin") {
        root->Show(id, "win", Settings(r), nullptr);
        auto* screen = root->ScreenManager()->GetActiveScreen<CustomUIScreenResultUnlock>();
        EXPECT_NE(screen, nullptr) << id << " is not the game's result screen";
        return screen;
    }
    void NoThanks(CustomUIScreenResultUnlock& screen) { Press(screen.coinsRewardedButton->skipButton); }
};

// A missing label gives a text that matches no expected value, so the check fails with a readable
// message instead of dereferencing an empty reference.
std::string Text(const engine::Ref<engine::ui::RichLabel>& label) {
    return label ? label->Text() : "<no label>";
}

// Each star is worth 190 coins: 190, 380 and 570 for one, two and three. The settings ask for 999
// coins and a multiplier of 3, and neither may show up in the amount.
TEST(GameResultScreen, StarsPayTheirCoinsThroughNoThanksAndTheScreenLeavesThroughTheWaveFade) {
    struct Case {
        const char* id;
        int stars;
        int coins;
    };
    for (const Case c : {Case{"ResultWin", 1, 190}, Case{"ResultWin", 2, 380}, Case{"ResultLose", 3, 570}}) {
        SCOPED_TRACE(std::to_string(c.stars) + " stars on " + c.id);
        ResultFixture f;
        // A balance of 2 plus at most 3 stars stays below a price of 10, so the builder target is
        // not reached in these cases.
        f.builder->price = 10;
        auto* screen = f.Show({.count = 2, .stars = c.stars, .coins = 999, .multiplier = 3}, c.id);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(Text(screen->moneyRewardLabel), std::to_string(c.coins)) << "the settings' coins are not read";
        f.world.Advance(4.0);
        f.NoThanks(*screen);
        EXPECT_TRUE(f.Has("coins:" + std::to_string(c.coins) + ":finish_level:reward"));
        EXPECT_EQ(f.exits,
                  std::vector<std::string>{"Close:" + std::to_string(c.coins) + ":" + std::to_string(c.stars)});
        // For three stars this is 3 + 1 = 4 impacts.
        EXPECT_EQ(f.game.Haptics(HapticType::LightImpact), c.stars + 1) << "one per star, one for the tap";
        // At 1.3 s after the tap the hide has not been called yet; the further 0.4 s takes the
        // clock to 1.7 s, by which time it has, exactly once.
        f.world.Advance(1.3);  // the hide delay, then the wave is still covering
        EXPECT_FALSE(f.Has("hide"));
        EXPECT_TRUE(f.game.fade->IsWaveActive());
        f.world.Advance(0.4);
        EXPECT_TRUE(f.Has(std::string("hidden:") + c.id + ":close_skip"));
        EXPECT_EQ(f.Count("hide"), 1);
        EXPECT_EQ(f.Count("stars:" + std::to_string(c.stars)), 1);
    }
}

// The array is read by star count minus one: 2 stars give 20. A count of 0 is brought up to the
// first entry, 10, and 4 down to the last, 30, each with an error in the log.
TEST(GameResultScreen, AnAuthoredArrayIsPaidAsIsAndAStarCountOutsideItIsClamped) {
    struct Case {
        int stars;
        int coins;
        bool error;
    };
    for (const Case c : {Case{2, 20, false}, Case{0, 10, true}, Case{4, 30, true}}) {
        SCOPED_TRACE(c.stars);
        ResultFixture f;
        // The first show only serves to get hold of the screen instance, so that its array can be
        // set. The values under test come from the second show.
        f.root->Show("ResultWin", "win", f.Settings({.stars = 1}), nullptr);
        auto* screen = f.root->ScreenManager()->GetActiveScreen<CustomUIScreenResultUnlock>();
        ASSERT_NE(screen, nullptr);
        screen->rewardByStarsCount = {10, 20, 30};
        f.root->Hide("ResultWin", "close", nullptr, nullptr);
        // Lets the hide finish so the instance is free to be shown again; the log is then cleared
        // so that only errors from the second show count.
        f.world.Advance(0.5);
        f.log->Clear();
        auto* again = f.Show({.stars = c.stars});
        ASSERT_EQ(again, screen) << "the pooled screen keeps its authored array";
        EXPECT_EQ(screen->CoinsReward(), c.coins);
        EXPECT_EQ(f.log->Count(engine::LogLevel::Error) > 0, c.error);
    }
    ResultFixture f;
    f.root->Show("ResultWin", "win", f.Settings({.stars = 3}), nullptr);
    auto* screen = f.root->ScreenManager()->GetActiveScreen<CustomUIScreenResultUnlock>();
    ASSERT_NE(screen, nullptr);
    // With the array emptied, three stars must again give 3 x 190 = 570.
    screen->rewardByStarsCount.clear();
    EXPECT_EQ(screen->GetBonusCoins(), 570) << "an empty array is rebuilt";
}

// Two stars pay 2 x 190 = 380 here as well, although the multiplier is 3. What differs from
// declining is the reported action, GetX2 instead of Close.
TEST(GameResultScreen, AWatchedCoinsVideoPaysTheSameCoinsAndReportsGetX2) {
    ResultFixture f;
    auto* screen = f.Show({.stars = 2, .multiplier = 3});
    ASSERT_NE(screen, nullptr);
    f.world.Advance(2.0);
    Press(screen->coinsRewardedButton->rewardButton);
    EXPECT_EQ(f.calls.end() - std::remove_if(f.calls.begin(), f.calls.end(),
                                             [](const std::string& c) { return c.rfind("coins:", 0) != 0; }),
              1);
    EXPECT_TRUE(f.Has("coins:380:finish_level:reward"));
    EXPECT_FALSE(f.Has("ad:760:finish_level:bonus_reward_ad")) << "the video pays nothing extra";
    EXPECT_EQ(f.exits, std::vector<std::string>{"GetX2:380:2"});
}

// Taps come at once, again while the wave covers, and through other ways out. The first one wins,
// and the rest must neither pay, report an exit nor hide again.
TEST(GameResultScreen, EachWayOutRunsOncePerShowWhateverIsTappedDuringTheFade) {
    ResultFixture f;
    auto* screen = f.Show({.stars = 3});
    ASSERT_NE(screen, nullptr);
    f.world.Advance(4.0);
    f.NoThanks(*screen);
    f.NoThanks(*screen);
    f.world.Advance(1.2);  // the wave covers
    f.NoThanks(*screen);
    Press(screen->builderButton);
    // Called directly and not through a button, so the screen itself has to refuse the second
    // exit, whatever state its buttons are in.
    screen->StarsRewardedButton_OnSkipButtonClick();
    f.world.Advance(2.0);
    EXPECT_EQ(f.Count("coins:570:finish_level:reward"), 1);
    EXPECT_EQ(f.exits.size(), 1u);
    EXPECT_EQ(f.Count("hide"), 1) << "a second hide would close the next flow state";
    EXPECT_TRUE(f.Has("hidden:ResultWin:close_skip"));

    // A new show takes a way out again.
    auto* next = f.Show({.stars = 1});
    // The pool gives back the same instance, so whatever blocked further exits in the first show
    // must have been reset by the second.
    ASSERT_EQ(next, screen);
    f.world.Advance(4.0);
    f.NoThanks(*screen);
    f.world.Advance(2.0);
    // The count covers both shows: one hide from each.
    EXPECT_EQ(f.Count("hide"), 2);
}

TEST(GameResultScreen, ValuesOnTheButtonsReadPlusZeroCoinsAndPlusThreeStars) {
    ResultFixture f;
    f.root->Show("ResultWin", "win", f.Settings({.stars = 1}), nullptr);
    auto* screen = f.root->ScreenManager()->GetActiveScreen<CustomUIScreenResultUnlock>();
    ASSERT_NE(screen, nullptr);
    // The flag is set on the live screen, which is then hidden and shown again, since the labels
    // are filled in during a show.
    screen->showValuesOnButtons = true;
    f.root->Hide("ResultWin", "close", nullptr, nullptr);
    f.world.Advance(0.5);
    f.Show({.stars = 2, .multiplier = 4});
    EXPECT_EQ(Text(screen->coinsFreeCount), "+0");
    EXPECT_EQ(Text(screen->starsRewardedCount), "+3");
    EXPECT_EQ(Text(screen->starsFreeCount), "+3");
}

// The stars part, reached through the coins-to-stars switch.
struct StarsCase {
    const char* name;
    // The balance before the level. Balance plus stars against the price decides the case: 2 + 3
    // equals 5 and meets it, while 4 + 3 = 7 goes past 5.
    int balance;
    int stars;
    int price;
};

TEST(GameResultScreen, TheBuilderButtonShowsWhenTheLastStarMeetsTheTargetOrAtOnceWhenTheStarsOvershoot) {
    for (const StarsCase c : {StarsCase{"meets", 2, 3, 5}, StarsCase{"overshoots", 4, 3, 5}}) {
        SCOPED_TRACE(c.name);
        ResultFixture f;
        f.builder->price = c.price;
        auto* screen = f.Show({.count = c.balance, .stars = c.stars});
        ASSERT_NE(screen, nullptr);
        f.world.Advance(2.5);
        // Calls the switch directly to reach the stars part; the star times below are counted from
        // here.
        screen->SwitchCoinsToStars();
        auto* builder = &screen->builderButton->GetSceneObject();
        auto* group = builder->GetComponent<engine::ui::CanvasGroup>();
        ASSERT_NE(group, nullptr);
        // Strictly greater, so meeting the price exactly does not count as overshooting and the
        // button has to wait for the last star.
        const bool overshoot = c.balance + c.stars > c.price;
        EXPECT_EQ(builder->ActiveSelf(), overshoot);
        EXPECT_FLOAT_EQ(group->Alpha(), overshoot ? 1.f : 0.f);
        // Stars fly from 0.3, 0.4 and 0.5 s and land at 0.6, 0.7 and 0.8 s.
        f.world.Advance(0.75);
        // At 0.75 s two of the three stars have landed, so the count is 2 + 2 = 4, one short of
        // the price.
        if (!overshoot) {
            EXPECT_EQ(screen->CurrentStarsCount(), 4);
            EXPECT_FALSE(builder->ActiveSelf()) << "not before the last star";
            EXPECT_EQ(f.game.Sounds("hammers_collect"), 0);
        }
        // Moves to 0.85 s, past the landing of the last star at 0.8 s.
        f.world.Advance(0.1);
        EXPECT_EQ(screen->CurrentStarsCount(), c.balance + c.stars);
        EXPECT_EQ(Text(screen->starsCountLabel), std::to_string(c.balance + c.stars) + "/" + std::to_string(c.price));
        // In the overshoot case the first star already lands on the target, 4 + 1 = 5, and the
        // stars that bring 6 and 7 must not play the sound again.
        EXPECT_EQ(f.game.Sounds("hammers_collect"), 1) << "once, when a star lands on the target";
        if (overshoot) continue;
        EXPECT_EQ(screen->startsFillEffectRoot->ChildCount(), 1u) << "the hammer effect";
        EXPECT_FALSE(IsShown(screen->starsRewardedButtonObject));
        // The button becomes active within this step, but full opacity is only checked after a
        // further 0.6 s, which leaves room for its fade.
        f.world.Advance(0.2);
        EXPECT_TRUE(builder->ActiveSelf());
        f.world.Advance(0.6);
        EXPECT_FLOAT_EQ(group->Alpha(), 1.f);
        f.world.Advance(3.0);
        EXPECT_EQ(screen->startsFillEffectRoot->ChildCount(), 0u) << "the effect ends after 3 s";
        // Two presses in a row must still give one hide, with the builder's own reason.
        Press(screen->builderButton);
        Press(screen->builderButton);
        f.world.Advance(1.0);
        EXPECT_EQ(f.Count("hidden:ResultWin:close_builder"), 1);
        EXPECT_EQ(f.Count("hide"), 1);
    }
}

// A price of -1 stands for no target. The label then reads "4" and not "4/-1", and the two stars
// earned are not added to it.
TEST(GameResultScreen, WithNothingLeftToUnlockTheLabelShowsTheBalanceAloneAndNothingFills) {
    ResultFixture f;
    f.builder->price = -1;
    auto* screen = f.Show({.count = 4, .stars = 2});
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Text(screen->starsCountLabel), "4");
    EXPECT_FLOAT_EQ(screen->rewardImage->FillAmount(), 0.f);
    // Asked for progress directly, the screen must do nothing: no sound and no builder button.
    screen->FillRewardProgress(1);
    EXPECT_EQ(f.game.Sounds("hammers_collect"), 0);
    EXPECT_FALSE(IsShown(screen->builderButton));
}

TEST(GameResultScreen, EveryStartParticleSystemPlaysTheConfettiSound) {
    ResultFixture f;
    uitest::UiServices kitServices;
    auto clip = std::make_shared<engine::audio::AudioClip>();
    kitServices.sounds->keys["confetti"] = clip;
    f.root->Show("ResultWin", "win", f.Settings({.stars = 1}), nullptr);
    auto* screen = f.root->ScreenManager()->GetActiveScreen<CustomUIScreenResultUnlock>();
    ASSERT_NE(screen, nullptr);
    // The systems and the sound are put on the live screen, so the first show runs without them.
    // The hide and second show below make the screen go through its start again with both in
    // place.
    for (int i = 0; i < 2; ++i) {
        auto& system = UiObject("Confetti" + std::to_string(i), &screen->GetSceneObject())
                           .AddComponent<engine::render::ParticleSystem>();
        screen->startParticles.emplace_back(&system);
    }
    screen->confettiDropSound.soundKey = "confetti";
    screen->confettiDropSound.soundClip = clip;
    f.root->Hide("ResultWin", "close", nullptr, nullptr);
    f.world.Advance(0.5);
    // Drops the calls recorded so far, so the 2 expected plays come from the second show alone,
    // one for each system.
    kitServices.sounds->calls.clear();
    f.Show({.stars = 1});
    EXPECT_EQ(std::count(kitServices.sounds->calls.begin(), kitServices.sounds->calls.end(), "play:confetti"), 2);
    for (const auto& system : screen->startParticles) EXPECT_TRUE(system->IsPlaying());
}

}  // namespace
}  // namespace screenstest
