// The kit's result screen over the shipped template, on the virtual clock: where the target comes
// from, how each part order and target type ends, the coin video's payments, the labels, the stars
// timeline and the guards on a target of 0, missing payments and extra stars.
#include <cmath>

#include "engine/core/base/Time.h"

#include "RewardScreenFixture.h"

namespace metatest {
namespace {

using R = RewardScreenFixture::Result;

// An unset label gives a marker text, so a comparison fails with a readable message instead of
// reading through an empty reference.
std::string Text(const engine::Ref<engine::ui::RichLabel>& label) {
    return label ? label->Text() : "<no label>";
}

// Takes the coins without the video. If the coins button is missing, the assertion leaves only
// this helper and the test goes on.
void PressCoinSkip(UiScreenResultUnlock& screen) {
    ASSERT_TRUE(screen.coinsRewardedButton);
    Press(screen.coinsRewardedButton->skipButton);
}
void PressCoinVideo(UiScreenResultUnlock& screen) {
    ASSERT_TRUE(screen.coinsRewardedButton);
    Press(screen.coinsRewardedButton->rewardButton);
}

TEST(ResultUnlockScreen, TheTargetIsTheBuilderPriceOnlyWhenCoinsComeFirst) {
    struct Case {
        bool starsFirst;
        int expectedTarget;
    };
    // The builder price is 7 and the settings' own target is 2, so the number shown tells which
    // source was used.
    for (const Case c : {Case{false, 7}, Case{true, 2}}) {
        SCOPED_TRACE(c.starsFirst ? "stars first" : "coins first");
        RewardScreenFixture f;
        f.builder->price = 7;
        auto* screen = f.ShowResult({.starsFirst = c.starsFirst, .count = 3, .stars = 1, .target = 2});
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->StarsToUnlock(), c.expectedTarget);
        EXPECT_EQ(Text(screen->starsCountLabel), "3/" + std::to_string(c.expectedTarget));
        // Three stars fill 3/7 of the image against 7, but against 2 the ratio of 1.5 is capped at
        // a full image.
        EXPECT_FLOAT_EQ(screen->rewardImage->FillAmount(), std::min(1.f, 3.f / static_cast<float>(c.expectedTarget)));
        EXPECT_TRUE(f.Has("stars:1")) << "the level's stars are granted at once";
    }
}

TEST(ResultUnlockScreen, CoinsFirstWithoutATargetHidesAfterThePayout) {
    RewardScreenFixture f;
    auto* screen = f.ShowResult({.type = StarsRewardType::None, .count = 2, .stars = 2, .target = 4, .coins = 40});
    ASSERT_NE(screen, nullptr);
    // Gives the coins part time to open before its button is pressed.
    f.world.Advance(2.0);
    PressCoinSkip(*screen);
    EXPECT_TRUE(f.Has("coins:40:finish_level:reward"));
    // The payment is made on the press, but the hide waits; it arrives within the next 1.1 s.
    EXPECT_FALSE(f.Has("hide"));
    f.world.Advance(1.1);
    EXPECT_TRUE(f.Has("hidden:ResultWin:close_no_extra"));
    EXPECT_EQ(f.Count("hide"), 1);
    EXPECT_EQ(f.log->Count(engine::LogLevel::Error), 0u)
        << testing::PrintToString(f.log->Messages(engine::LogLevel::Error));
}

TEST(ResultUnlockScreen, ABuilderTargetInReachShowsTheBuilderButtonAndStopsTheLabelAtTheTarget) {
    RewardScreenFixture f;
    // The price of 5 overrides the target of 1, and 3 stars plus 3 earned pass it by one.
    f.builder->price = 5;
    auto* screen = f.ShowResult({.count = 3, .stars = 3, .target = 1});
    ASSERT_NE(screen, nullptr);
    f.world.Advance(2.0);
    PressCoinSkip(*screen);
    f.world.Advance(1.05);  // the stars part opens; stars land at 0.6, 0.7 and 0.8 s
    EXPECT_EQ(Text(screen->starsCountLabel), "3/5");
    // This is 0.62 s into the stars part, just after the landing at 0.6. The next advance reaches
    // 0.72 and so includes the landing at 0.7, which brings the count to the price of 5.
    f.world.Advance(0.62);
    EXPECT_EQ(screen->CurrentStarsCount(), 4);
    f.world.Advance(0.1);
    EXPECT_EQ(screen->CurrentStarsCount(), 5);
    EXPECT_EQ(Text(screen->starsCountLabel), "5/5");
    EXPECT_TRUE(IsShown(screen->builderButton));
    f.world.Advance(0.5);
    // The count and the label part here: the count goes on to 6 while the label and the fill stop
    // at the target.
    EXPECT_EQ(screen->CurrentStarsCount(), 6);
    EXPECT_EQ(Text(screen->starsCountLabel), "5/5") << "no over-charge";
    EXPECT_FLOAT_EQ(screen->rewardImage->FillAmount(), 1.f);
    Press(screen->builderButton);
    EXPECT_TRUE(f.Has("hidden:ResultWin:close_builder"));
    EXPECT_EQ(f.Count("hide"), 1);
}

TEST(ResultUnlockScreen, AContentTargetIsPaidThroughTheUnlockPopupAndTheScreenHidesWithGet) {
    RewardScreenFixture f;
    // The numbers run 3 + 1 = 4, which reaches the target, then 5 with the second star. Paying for
    // the reward takes 4, leaving 1 towards the next target of 6.
    auto* screen = f.ShowResult({.type = StarsRewardType::Content, .count = 3, .stars = 2, .target = 4, .next = 6});
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->IsStarsRewardActive()) << "a next target keeps the offer";
    f.world.Advance(2.0);
    PressCoinSkip(*screen);
    f.world.Advance(1.05);
    // Each star flies to the shape before it counts; the first landing reaches 4 exactly.
    for (int i = 0; i < 120 && screen->CurrentStarsCount() < 4; ++i) f.world.Step();
    // The loop also ends after 120 steps, so this tells a real landing from a timeout. Stopping on
    // the landing lets the popup's delay be measured from it.
    ASSERT_EQ(screen->CurrentStarsCount(), 4);
    EXPECT_FALSE(f.Has("shown:Unlock:reward_on_result"));
    f.world.Advance(0.3);
    EXPECT_EQ(screen->CurrentStarsCount(), 5) << "the second star lands within the popup's delay";
    f.world.Advance(0.75);
    EXPECT_TRUE(f.Has("shown:Unlock:reward_on_result"));
    // The cost is sent as a negative grant when the popup opens, before continue is pressed.
    EXPECT_TRUE(f.Has("stars:-4"));
    EXPECT_EQ(screen->CurrentStarsCount(), 1);
    auto* popup = f.ActivePopup();
    ASSERT_NE(popup, nullptr);
    Press(popup->continueButton);
    EXPECT_TRUE(f.Has("complete"));
    EXPECT_EQ(screen->StarsToUnlock(), 6);
    EXPECT_EQ(Text(screen->starsCountLabel), "1/6");
    EXPECT_TRUE(f.Has("hidden:ResultWin:get"));
    EXPECT_EQ(f.Count("hide"), 1);
}

TEST(ResultUnlockScreen, TheCoinVideoPaysTheMultipliedCoinsThroughBothCallbacks) {
    struct Case {
        int multiplier;
        bool withCoinsAd;
        std::vector<std::string> payments;
    };
    // With 50 coins and a multiplier of 3, the video pays 50 * 2 = 100 and the normal reward adds
    // 50, making 150. With a multiplier of 1 the extra is 0 and no video payment is made.
    const std::vector<Case> cases{
        {1, true, {"coins:50:finish_level:reward"}},
        {3, true, {"ad:100:finish_level:bonus_reward_ad", "coins:50:finish_level:reward"}},
        {3, false, {"coins:50:finish_level:reward"}},  // the start-up settings leave the video's payment unset
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.multiplier);
        RewardScreenFixture f;
        auto* screen = f.ShowResult(
            {.type = StarsRewardType::None, .coins = 50, .multiplier = c.multiplier, .withCoinsAd = c.withCoinsAd});
        ASSERT_NE(screen, nullptr);
        f.world.Advance(2.0);
        // Drops what showing the screen recorded, so the rest comes from the press.
        f.calls.clear();
        PressCoinVideo(*screen);
        std::vector<std::string> payments;
        for (const auto& call : f.calls)
            if (call.rfind("coins:", 0) == 0 || call.rfind("ad:", 0) == 0) payments.push_back(call);
        // The whole list is compared, so the order counts: the video's payment comes before the
        // normal one.
        EXPECT_EQ(payments, c.payments);
        EXPECT_TRUE(screen->UseAdWatch());
        EXPECT_EQ(screen->CoinsRewardAmount(), 50 * (c.multiplier - 1));
    }
}

TEST(ResultUnlockScreen, LabelsShowTheMultiplierOrTheValues) {
    RewardScreenFixture f;
    f.builder->price = 9;
    // The settings are kept in a variable because the same object initializes the screen a second
    // time below.
    auto settings = f.Settings({.count = 2, .stars = 1, .coins = 40, .multiplier = 3});
    f.root->Show("ResultWin", "win", settings, nullptr);
    auto* screen = f.root->ScreenManager()->GetActiveScreen<UiScreenResultUnlock>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Text(screen->moneyRewardMultiplierLabel), "x3");
    EXPECT_EQ(Text(screen->moneyRewardLabel), "40");
    EXPECT_EQ(Text(screen->starsCountLabel), "2/9");
    screen->showValuesOnButtons = true;
    // The labels are written during Initialize, so the changed flag needs a second run. The
    // multiplier label then shows the extra coins, 40 * (3 - 1) = 80.
    screen->Initialize(settings, nullptr);
    EXPECT_EQ(Text(screen->moneyRewardMultiplierLabel), "+80");
    EXPECT_EQ(Text(screen->starsRewardedCount), "+3") << "three extra stars whatever the level gave";
}

TEST(ResultUnlockScreen, StarsAppearAfterOneAndAHalfSecondsOfUnscaledTimeOneByOne) {
    RewardScreenFixture f;
    // With the time scale at 0 only unscaled time moves, so a wait on scaled time would never end.
    engine::Time::SetTimeScale(0.f);
    auto* screen = f.ShowResult({.starsFirst = true, .count = 0, .stars = 3, .target = 10});
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->stars.size(), 3u);
    auto scale = [&](int j) { return screen->stars[static_cast<std::size_t>(j)].icon->GetTransform().LocalScale().x; };
    f.world.Advance(1.45);
    for (int j = 0; j < 3; ++j) EXPECT_FLOAT_EQ(scale(j), 0.f);
    engine::Time::SetTimeScale(1.f);  // the sequence itself runs on scaled time
    f.world.Advance(0.1);
    // Star j starts scaling 0.3 + 0.1 j s after the row appears and takes 0.3 s.
    f.world.Advance(0.3);
    // The row appeared at 1.5 s and the clock is now at 1.85. Star 0 began at 0.3 s after the row
    // and is growing; star 2 begins at 0.5 and has not started.
    EXPECT_GT(scale(0), 0.f);
    EXPECT_FLOAT_EQ(scale(2), 0.f);
    // Now 0.95 s after the row appeared, past the 0.8 s at which star 2 finishes.
    f.world.Advance(0.6);
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(scale(j), 1.f, 1e-4f);
    f.world.Advance(0.6);  // each star then flies to the shape
    EXPECT_EQ(screen->CurrentStarsCount(), 3) << "stars first: each landed star counts";
}

TEST(ResultUnlockScreen, ATargetOfZeroFillsNothing) {
    RewardScreenFixture f;
    auto* screen = f.ShowResult({.type = StarsRewardType::None, .count = 3, .stars = 1, .target = 0});
    ASSERT_NE(screen, nullptr);
    // Dividing 3 by 0 as floats gives infinity, which a cap at 1 would turn into a full image, so
    // a target of 0 has to be handled apart.
    EXPECT_FLOAT_EQ(screen->rewardImage->FillAmount(), 0.f);
    EXPECT_FALSE(std::isnan(screen->rewardImage->FillAmount()));
    EXPECT_EQ(Text(screen->starsCountLabel), "3/0");
    EXPECT_FALSE(screen->IsStarsRewardActive());
}

TEST(ResultUnlockScreen, MoreStarsThanSlotsFlyOnlyTheSlotsAndTheScreenHidesOnce) {
    RewardScreenFixture f;
    f.builder->price = 20;
    // The price of 20 is out of reach, so the run ends at the offer of extra stars and not at the
    // builder button.
    auto* screen = f.ShowResult({.count = 0, .stars = 5, .target = 1, .next = 1});  // as the level service fills them
    ASSERT_NE(screen, nullptr);
    f.world.Advance(2.0);
    PressCoinSkip(*screen);
    f.world.Advance(3.0);
    EXPECT_EQ(screen->CurrentStarsCount(), 3) << "three slots";
    EXPECT_EQ(f.log->Count(engine::LogLevel::Error), 0u)
        << testing::PrintToString(f.log->Messages(engine::LogLevel::Error));
    Press(screen->starsRewardedButton->skipButton);
    // Called directly after the skip has already hidden the screen, to ask for a second hide.
    screen->BuilderButton_OnClick();
    EXPECT_EQ(f.Count("hide"), 1) << "a second hide does not close the next flow state";
    EXPECT_TRUE(f.Has("hidden:ResultWin:close_no_extra")) << testing::PrintToString(f.calls);
}

TEST(ResultUnlockScreen, ExtraStarsAreGrantedAndFlownInThreeSteps) {
    RewardScreenFixture f;
    auto* screen = f.ShowResult({.starsFirst = true, .count = 0, .stars = 1, .target = 10});
    ASSERT_NE(screen, nullptr);
    f.world.Advance(2.8);
    // The one earned star has to have landed before the video is pressed, so that the later count
    // of 4 is 1 + 3.
    ASSERT_EQ(screen->CurrentStarsCount(), 1);
    Press(screen->starsRewardedButton->rewardButton);
    EXPECT_TRUE(f.Has("stars:3"));
    // The offer goes away on the press, so the extra stars cannot be taken twice.
    EXPECT_FALSE(IsShown(screen->starsRewardedButtonObject));
    f.world.Advance(1.5);
    EXPECT_EQ(screen->CurrentStarsCount(), 4);
    EXPECT_TRUE(IsShown(screen->starsContinueButton));
    Press(screen->starsContinueButton);
    EXPECT_TRUE(IsShown(screen->moneyRewardComponent)) << "stars first: continue opens the coins part";
    PressCoinSkip(*screen);
    f.world.Advance(1.1);
    EXPECT_TRUE(f.Has("hidden:ResultWin:close_no_extra"));
}

TEST(ResultUnlockScreen, OtherSettingsFailWithAnInvalidCast) {
    RewardScreenFixture f;
    auto* screen = f.ShowResult({.type = StarsRewardType::None});
    ASSERT_NE(screen, nullptr);
    // The plain base settings are valid to pass but are not the result settings this screen needs,
    // so the cast inside Initialize throws.
    EXPECT_THROW(screen->Initialize(std::make_shared<Modules::UiKit::FlowKit::IScreenSettings>(), nullptr),
                 engine::InvalidCastException);
}

}  // namespace
}  // namespace metatest
