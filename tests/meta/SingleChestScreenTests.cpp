// The single chest over the shipped template, on the virtual clock: the coin fallback and its amount
// label, the skip, the claim through the popup "Unlock" and through the panel after the icon's two
// jumps, and a second video answer that opens nothing more.
#include "ChestScreensFixture.h"
#include "meta/Chests/ChestAnimator.h"
#include "meta/Chests/UiScreenSingleChest.h"

namespace metatest {
namespace {

using Modules::UiKit::SingleChestSettings;
using Modules::UiKit::UiScreenSingleChest;
using Modules::UiKit::Rewards::Reward;
using State = UiScreenSingleChest::State;

// What the settings' callbacks saw, in order. It is held by shared_ptr because the screen's
// settings and the test both use it.
struct Record {
    std::vector<std::string> claims;
    std::vector<bool> hides;
    int openStarts = 0;
};

// Builds settings whose callbacks only write to the record. Each lambda captures the shared_ptr by
// value, so the record lives as long as any callback does. The popup flag chooses between the two
// ways of claiming, and fallbackCoins is the prize when the pool has nothing left to give.
std::shared_ptr<SingleChestSettings> ChestSettings(const std::shared_ptr<Record>& record, bool popup,
                                                   int fallbackCoins = 100) {
    auto s = std::make_shared<SingleChestSettings>();
    s->shouldUseUnlockPopup = popup;
    s->rewardPoolLists = {"DefaultPlumbers"};
    s->shouldReserveReward = false;
    s->getCurrencyForReward = [fallbackCoins] { return Reward::CreateCurrencyReward(fallbackCoins, nullptr); };
    s->onClaimedCallback = [record](const std::shared_ptr<Reward>& prize) {
        // A prize without an id is a currency, written as "coins:100" for the default fallback; a
        // pool item is written as its id.
        record->claims.push_back(prize->Id.empty() ? "coins:" + std::to_string(prize->Amount) : prize->Id);
    };
    s->onScreenHide = [record](bool received) { record->hides.push_back(received); };
    s->onGiftOpenStart = [record] { ++record->openStarts; };
    return s;
}

struct ChestFixture : ChestScreensFixture {
    std::shared_ptr<Record> record = std::make_shared<Record>();
    // Every call makes new settings but keeps the same record, so claims and hides add up over
    // several visits within one test.
    UiScreenSingleChest* Open(bool popup, int fallbackCoins = 100) {
        return Show<UiScreenSingleChest>("SingleChest", ChestSettings(record, popup, fallbackCoins));
    }
};

// A failed ASSERT returns from this helper only; the calling test goes on.
void PressOpen(UiScreenSingleChest& chest) {
    ASSERT_TRUE(chest.rewardButton);
    Press(chest.rewardButton->rewardButton);
}

TEST(SingleChestScreen, AnEmptyPoolGivesTheCoinFallbackWithItsAmountAboveOne) {
    struct Case {
        int coins;
        bool labelShown;
    };
    // One coin is the largest amount without a label. Each case has its own fixture, so the screen
    // of the first case is not reused by the second.
    for (const Case c : {Case{100, true}, Case{1, false}}) {
        SCOPED_TRACE(c.coins);
        ChestFixture f;
        // "A" is the item the pool would otherwise give, so marking it received forces the
        // fallback.
        f.pool->MarkAsReceived("A");
        auto* chest = f.Open(true, c.coins);
        ASSERT_NE(chest, nullptr);
        EXPECT_EQ(chest->CurrentReward()->Amount, c.coins);
        EXPECT_EQ(chest->rewardAmountText->GetSceneObject().ActiveSelf(), c.labelShown);
        // The text is filled in even when its label is inactive: one coin still reads "1".
        EXPECT_EQ(chest->rewardAmountText->Text(), std::to_string(c.coins));
        EXPECT_EQ(chest->CurrentState(), State::AdsClaim);
        EXPECT_TRUE(IsShown(chest->rewardButton));
        EXPECT_FALSE(IsShown(chest->claimButton));
    }
}

TEST(SingleChestScreen, TheSkipPaysNothingAndHidesWithClose) {
    ChestFixture f;
    auto* chest = f.Open(true);
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->CurrentReward()->Id, "A") << "the pool's item";
    Press(chest->rewardButton->skipButton);
    EXPECT_TRUE(f.record->claims.empty());
    // The hide callback gets false because nothing was received, and the item stays unreceived in
    // the pool.
    EXPECT_EQ(f.record->hides, std::vector<bool>{false});
    EXPECT_TRUE(f.Has("hidden:SingleChest:close"));
    EXPECT_FALSE(f.pool->IsReceived("A"));
}

TEST(SingleChestScreen, ClosingTheUnlockPopupClaimsThePrize) {
    ChestFixture f;
    auto* chest = f.Open(true);
    ASSERT_NE(chest, nullptr);
    PressOpen(*chest);
    EXPECT_EQ(f.record->openStarts, 1);
    EXPECT_FALSE(IsShown(chest->rewardButton));
    PressOpen(*chest);  // a second answer opens nothing more
    EXPECT_EQ(f.record->openStarts, 1);
    // The two advances bracket the moment the popup opens: not yet at 0.95 s after the press, but
    // there by 1.05 s.
    f.world.Advance(0.95);
    EXPECT_FALSE(f.Has("shown:Unlock:unlock_by_single_chest"));
    f.world.Advance(0.1);
    EXPECT_TRUE(f.Has("shown:Unlock:unlock_by_single_chest"));
    EXPECT_FALSE(IsShown(chest->giftClaimPanel)) << "the popup replaces the panel";
    ASSERT_NE(f.ActivePopup(), nullptr);
    // The clock is not advanced after this press, so the payment, the pool's mark and the hide
    // must all happen within it.
    Press(f.ActivePopup()->continueButton);
    EXPECT_EQ(f.record->claims, std::vector<std::string>{"A"});
    EXPECT_TRUE(f.pool->IsReceived("A"));
    EXPECT_EQ(f.record->hides, std::vector<bool>{true});
    EXPECT_TRUE(f.Has("hidden:SingleChest:get"));
    EXPECT_TRUE(chest->IsReceived());

    // The reference stays usable across the second visit because the pooled screen comes back as
    // the same object.
    auto& animator = *chest->ChestAnimator()->chestAnimator;
    EXPECT_FALSE(animator.GetCurrentAnimatorStateInfo().IsName("Idle")) << "opening or open";
    f.world.Advance(0.5);  // hidden
    auto* again = f.Open(true);
    ASSERT_EQ(again, chest) << "pooled";
    f.world.Advance(0.5);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Idle")) << "the next visit's chest is closed";
    EXPECT_FALSE(again->IsReceived());
}

TEST(SingleChestScreen, ThePanelsIconJumpsTwiceThenTheClaimButtonPays) {
    ChestFixture f;
    auto* chest = f.Open(false);
    ASSERT_NE(chest, nullptr);
    EXPECT_TRUE(IsShown(chest->giftClaimPanel));
    auto& icon = chest->rewardIcon->GetTransform();
    // Heights are measured from the icon's resting place, so the checks do not depend on where the
    // template puts it.
    const float y0 = icon.LocalPosition().y;
    PressOpen(*chest);
    // This stops just short of the opening, and the two frames that follow carry the clock past
    // it.
    f.world.Advance(0.98);
    EXPECT_FALSE(IsShown(chest->rewardPanel));
    f.world.Step(2);  // the chest has opened; the icon's sequence starts with the next frame
    ASSERT_TRUE(IsShown(chest->rewardPanel));
    auto height = [&] { return icon.LocalPosition().y - y0; };
    // Times add up from the start of the icon's sequence: 0.3, then 0.7, then 0.92 s. The last
    // advance reaches 1.17 s, past the 0.9 s of jumps plus the 0.2 s pause, which is when the
    // claim state is due.
    f.world.Advance(0.3);
    EXPECT_NEAR(height(), 100.f, 3.f) << "the first jump peaks at 0.3 s";
    EXPECT_NEAR(icon.LocalScale().x, 1.f, 1e-3f) << "scaled in over 0.1 s";
    f.world.Advance(0.4);
    EXPECT_NEAR(height(), 50.f, 3.f) << "the second peaks at 0.7 s";
    EXPECT_NE(chest->CurrentState(), State::Claim);
    f.world.Advance(0.22);
    EXPECT_NEAR(height(), 0.f, 1.f) << "back down by 0.9 s";
    f.world.Advance(0.25);  // the template's pause of 0.2 s
    EXPECT_EQ(chest->CurrentState(), State::Claim);
    EXPECT_TRUE(IsShown(chest->claimButton));
    Press(chest->claimButton);
    // The second press must add neither a claim nor a hide; both lists are compared whole below.
    Press(chest->claimButton);
    EXPECT_EQ(f.record->claims, std::vector<std::string>{"A"}) << "paid once";
    EXPECT_EQ(f.record->hides, std::vector<bool>{true});
    EXPECT_TRUE(f.Has("hidden:SingleChest:get"));
}

TEST(SingleChestScreen, NothingFiresOnceTheChestHasHiddenMidOpening) {
    ChestFixture f;
    auto* chest = f.Open(true);
    ASSERT_NE(chest, nullptr);
    PressOpen(*chest);
    f.world.Advance(0.5);
    // Hiding at 0.5 s comes before the popup is due at about 1 s. The clock then runs on to 2 s,
    // so a step left pending would have fired by the checks.
    chest->HideScreen("close");
    f.world.Advance(1.5);
    EXPECT_FALSE(f.Has("shown:Unlock:unlock_by_single_chest"));
    EXPECT_TRUE(f.record->claims.empty());
}

TEST(SingleChestScreen, OtherSettingsFailWithAnInvalidCast) {
    ChestFixture f;
    auto* chest = f.Open(true);
    ASSERT_NE(chest, nullptr);
    // The base settings type is passed straight to Initialize, so the failed cast is seen without
    // going through the screen flow.
    EXPECT_THROW(chest->Initialize(std::make_shared<Modules::UiKit::FlowKit::IScreenSettings>(), nullptr),
                 engine::InvalidCastException);
}

}  // namespace
}  // namespace metatest
