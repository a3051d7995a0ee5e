// The chest room over the shipped template, on the virtual clock: the key panel and the rewarded-keys
// buttons through three taps, the best prize at its opening position whichever chest is tapped, the
// automatic hide after the ninth chest and the best prize's popup, the keys video, the interstitial
// that answers late or after the room has gone, and short or misplaced prize lists.
#include "ChestScreensFixture.h"
#include "meta/Chests/ChestAnimator.h"
#include "meta/Chests/ChestItem.h"
#include "meta/Chests/KeysPanel.h"
#include "meta/Chests/UiScreenChestRoom.h"

namespace metatest {
namespace {

using Modules::UiKit::ChestItem;
using Modules::UiKit::ChestItemState;
using Modules::UiKit::ChestRoomSettings;
using Modules::UiKit::UiScreenChestRoom;
using Modules::UiKit::Rewards::Reward;
using Modules::UiKit::Rewards::RewardType;

// The balances and what the room paid, shared with the settings' callbacks.
struct Wallet {
    int keys = 3;
    int money = 100;
    std::vector<std::string> claims;  // "coins:<n>" or the content id
    int hides = 0;
};

// The callbacks hold the wallet by shared pointer, so it outlives the call that built them and a
// test can read the balances after the room has hidden. Eight default amounts fit the eight chests
// left over once the best prize has taken one of the nine places.
std::shared_ptr<ChestRoomSettings> RoomSettings(const std::shared_ptr<Wallet>& wallet, int bestPrizeOpenIndex,
                                                std::vector<int> coins = {10, 15, 20, 25, 30, 35, 40, 50}) {
    auto icon = engine::content::ContentManager::Load<engine::render::Sprite>("Textures/Meta/Chests/icon_coin");
    auto s = std::make_shared<ChestRoomSettings>();
    for (int amount : coins) s->currencyRewards.push_back(Reward::CreateCurrencyReward(amount, icon));
    // In the default fixture this list holds just "A", so the best prize is "A" until that id is
    // marked as received.
    s->rewardsPoolLists = {"DefaultPlumbers"};
    s->bestPrizeOpenIndex = bestPrizeOpenIndex;
    // 500 is not among the coin amounts used here, so a "coins:500" claim can come from this
    // fallback alone.
    s->getCurrencyForBestReward = [icon] { return Reward::CreateCurrencyReward(500, icon); };
    s->getMoney = [wallet] { return wallet->money; };
    s->getKeys = [wallet] { return wallet->keys; };
    // The amount is signed: the room spends a key through this same callback with a negative
    // number, as no other callback changes the balance.
    s->addKeys = [wallet](int n) { wallet->keys += n; };
    s->onClaimedCallback = [wallet](const std::shared_ptr<Reward>& prize) {
        if (prize->Type == RewardType::Currency) {
            wallet->money += prize->Amount;
            wallet->claims.push_back("coins:" + std::to_string(prize->Amount));
        } else {
            wallet->claims.push_back(prize->Id);
        }
    };
    s->onScreenHide = [wallet] { ++wallet->hides; };
    s->shouldReserveReward = false;
    return s;
}

// The lookup is bounds-checked, so asking for a chest after the hide has emptied the list throws
// instead of reading past its end.
ChestItem& Chest(UiScreenChestRoom& room, int i) {
    return *room.Chests().at(static_cast<std::size_t>(i)).Get();
}
void Tap(UiScreenChestRoom& room, int i) {
    Press(Chest(room, i).button);
}

struct RoomFixture : ChestScreensFixture {
    std::shared_ptr<Wallet> wallet = std::make_shared<Wallet>();
    UiScreenChestRoom* room = nullptr;

    // The key balance is set before the room is shown, because the room picks between key panel
    // and keys offer from it straight away. The last chest shows at 0.8 s and needs 0.3 s to
    // appear, so 1.2 s passes the end of that at 1.1 s.
    UiScreenChestRoom& Open(int keys, int bestPrizeOpenIndex) {
        wallet->keys = keys;
        room = Show<UiScreenChestRoom>("ChestRoom", RoomSettings(wallet, bestPrizeOpenIndex));
        EXPECT_NE(room, nullptr);
        world.Advance(1.2);  // the nine chests have appeared
        return *room;
    }
    // Taps each chest in turn and lets it open.
    void OpenInTurn(std::initializer_list<int> chests) {
        // A chest takes about 1 s to open, so 1.05 s finishes one before the next tap and the
        // claims arrive in tap order.
        for (int i : chests) {
            Tap(*room, i);
            world.Advance(1.05);
        }
    }
};

TEST(ChestRoomScreen, ChestsAppearOneByOneAndTakeTapsOnceTheyHaveAppeared) {
    RoomFixture f;
    auto* room = f.Show<UiScreenChestRoom>("ChestRoom", RoomSettings(f.wallet, 4));
    ASSERT_NE(room, nullptr);
    ASSERT_EQ(room->Chests().size(), 9u);
    auto shown = [&](int i) {
        return IsShown(engine::Ref<Modules::UiKit::ChestAnimator>(Chest(*room, i).ChestAnimator()));
    };
    auto usable = [&](int i) { return Chest(*room, i).button->Interactable(); };
    EXPECT_FALSE(usable(0));
    // At 0.45 s chest 4 (0.4 s) is showing and chest 5 (0.5 s) is not. Chest 0 finished appearing
    // at 0.3 s and takes taps, while chest 4 must wait until 0.7 s. The later 0.8 s brings the
    // clock to 1.25 s, past the last chest's 1.1 s.
    f.world.Advance(0.45);  // chest k shows at 0.1 k s and appears over 0.3 s
    EXPECT_TRUE(shown(4));
    EXPECT_FALSE(shown(5));
    EXPECT_TRUE(usable(0));
    EXPECT_FALSE(usable(4));
    f.world.Advance(0.8);
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(shown(i) && usable(i)) << i;
}

TEST(ChestRoomScreen, ThreeKeysOpenThreeChestsThenTheKeysOfferAndNoThanksFadeIn) {
    RoomFixture f;
    auto& room = f.Open(3, 4);
    ASSERT_EQ(room.Chests().size(), 9u);
    EXPECT_TRUE(IsShown(room.keysPanel));
    EXPECT_EQ(room.keysPanel->ActiveKeysCount(), 3);
    EXPECT_FALSE(IsShown(room.buttonsRoot));
    // Taps 0.1 s apart make the three openings overlap, which the check on the offer further down
    // depends on.
    for (int i = 0; i < 3; ++i) {
        Tap(room, i);
        f.world.Advance(0.1);
    }
    // Keys are spent at the tap and not when the chest has opened, so the balance is already 0
    // with three openings still running.
    EXPECT_EQ(f.wallet->keys, 0);
    EXPECT_EQ(room.keysPanel->ActiveKeysCount(), 0);
    // The clock now stands 1.15 s after the first tap, 1.05 s after the second and 0.95 s after
    // the third, just short of the third chest's opening time.
    f.world.Advance(0.85);  // the first two have opened, the third still opens
    EXPECT_EQ(Chest(room, 0).State(), ChestItemState::Opened);
    EXPECT_TRUE(Chest(room, 2).IsOpening());
    EXPECT_FALSE(IsShown(room.buttonsRoot)) << "not while a chest still opens";
    f.world.Advance(0.1);
    ASSERT_EQ(Chest(room, 2).State(), ChestItemState::Opened);
    EXPECT_TRUE(IsShown(room.buttonsRoot));
    EXPECT_TRUE(room.keysPanel->IsHiding());
    EXPECT_FLOAT_EQ(room.noThanksGroup->Alpha(), 0.f);
    // The third chest opened at most 0.1 s ago, so 0.9 s more still falls within the 1 s wait. The
    // next 0.25 s lands inside the fade and the last 0.2 s beyond its end.
    f.world.Advance(0.9);
    EXPECT_FLOAT_EQ(room.noThanksGroup->Alpha(), 0.f) << "the no-thanks waits 1 s";
    EXPECT_FALSE(IsShown(room.keysPanel));
    f.world.Advance(0.25);
    EXPECT_GT(room.noThanksGroup->Alpha(), 0.f);
    EXPECT_LT(room.noThanksGroup->Alpha(), 1.f);
    f.world.Advance(0.2);
    EXPECT_FLOAT_EQ(room.noThanksGroup->Alpha(), 1.f);
    ASSERT_EQ(f.wallet->claims.size(), 3u);
    // Searching backwards from position 0 can match at the start alone, so this is a prefix test.
    // Three openings stop short of index 4, where the best prize waits, so coins are the one kind
    // of claim expected.
    for (const auto& claim : f.wallet->claims) EXPECT_EQ(claim.rfind("coins:", 0), 0u) << claim;
}

TEST(ChestRoomScreen, TheFifthChestOpenedPaysTheBestPrizeWhicheverIsTapped) {
    // The orders end on different chests, 4 and 8. In the second, chest 4 is opened third and pays
    // coins, which shows that the count of openings decides the prize and not the chest's
    // position.
    for (const std::vector<int>& order : {std::vector<int>{8, 7, 6, 5, 4}, std::vector<int>{0, 2, 4, 6, 8}}) {
        RoomFixture f;
        auto& room = f.Open(9, 4);
        ASSERT_EQ(room.ChestScreenItems().size(), 9u);
        // The prize list is indexed by order of opening: entry 4 goes to whichever chest is opened
        // fifth.
        EXPECT_EQ(room.ChestScreenItems()[4], room.BestPrize());
        for (int i : order) {
            Tap(room, i);
            f.world.Advance(1.05);
        }
        ASSERT_EQ(f.wallet->claims.size(), 5u);
        EXPECT_EQ(f.wallet->claims[4], "A") << "the pool's item";
        for (int k = 0; k < 4; ++k) EXPECT_EQ(f.wallet->claims[static_cast<std::size_t>(k)].rfind("coins:", 0), 0u);
        EXPECT_TRUE(f.Has("shown:Unlock:unlock_in_chest_room"));
        EXPECT_TRUE(IsShown(Chest(room, order.back()).prizeIcon)) << "a content prize shows its icon";
        EXPECT_FALSE(IsShown(Chest(room, order.back()).coinsAmount));
        EXPECT_EQ(f.ReceivedMarks("A"), 1) << "the kit's settings do not mark; the room does";
    }
}

TEST(ChestRoomScreen, TheRoomHidesOneSecondAfterTheNinthChestOrAfterTheBestPrizesPopup) {
    struct Case {
        int bestAt;
        bool popupClosedEarly;
    };
    // With 0 the popup is closed straight away, so the ninth chest starts the wait for the hide.
    // With 8 the popup comes up with the last chest. With 3 it stays up while the other five
    // chests are opened, and the hide must still wait for it.
    for (const Case c : {Case{0, true}, Case{8, false}, Case{3, false}}) {
        SCOPED_TRACE(c.bestAt);
        RoomFixture f;
        auto& room = f.Open(9, c.bestAt);
        for (int i = 0; i < 9; ++i) {
            Tap(room, i);
            f.world.Advance(1.05);
            if (i == c.bestAt && c.popupClosedEarly) Press(f.ActivePopup()->continueButton);
        }
        EXPECT_EQ(room.OpenedChests(), 9);
        if (!c.popupClosedEarly) {
            // Two seconds is double the hide delay, so a room still on screen proves that the open
            // popup holds the hide back.
            f.world.Advance(2.0);
            EXPECT_FALSE(f.Has("hidden:ChestRoom:opened")) << "the popup is still open";
            ASSERT_NE(f.ActivePopup(), nullptr);
            Press(f.ActivePopup()->continueButton);
        }
        // 0.9 s and then 0.2 s bracket the 1 s delay. In the early-closed case it began when the
        // ninth chest opened, at most 0.1 s before this line, so the first check still falls
        // inside it.
        f.world.Advance(0.9);
        EXPECT_FALSE(f.Has("hidden:ChestRoom:opened"));
        f.world.Advance(0.2);
        EXPECT_TRUE(f.Has("hidden:ChestRoom:opened")) << testing::PrintToString(f.calls);
        EXPECT_EQ(f.wallet->hides, 1);
        EXPECT_EQ(f.wallet->claims.size(), 9u);
        // Nine taps used up the nine keys, yet no keys offer appears because there is no closed
        // chest left to spend a key on.
        EXPECT_FALSE(IsShown(room.buttonsRoot));
    }
}

TEST(ChestRoomScreen, AKeysVideoAddsThreeKeysAndShowsThePanelAgain) {
    RoomFixture f;
    auto& room = f.Open(0, 4);
    EXPECT_TRUE(IsShown(room.buttonsRoot));
    EXPECT_FALSE(IsShown(room.keysPanel));
    // No time passes between the press and the checks, so the video's reward must arrive within
    // the press itself: the balance goes from 0 to 3 and the offer gives way to the panel at once.
    Press(room.rewardVideoAdvertisingButton->rewardButton);
    EXPECT_EQ(f.wallet->keys, 3);
    EXPECT_FALSE(IsShown(room.buttonsRoot));
    EXPECT_TRUE(IsShown(room.keysPanel));
    f.world.Advance(0.7);  // fade-in, then three keys 0.1 s apart
    EXPECT_EQ(room.keysPanel->ActiveKeysCount(), 3);
    for (const auto& key : room.keysPanel->keyIcons) EXPECT_NEAR(key->GetTransform().LocalScale().x, 1.f, 1e-4f);
}

TEST(ChestRoomScreen, TheNoThanksButtonLeavesWithClose) {
    RoomFixture f;
    f.wallet->keys = 0;
    // Shown without Open, whose 1.2 s would let the no-thanks begin to fade in. After 0.5 s that 1
    // s wait is still pending, which is the state the last check needs.
    auto& room = *f.Show<UiScreenChestRoom>("ChestRoom", RoomSettings(f.wallet, 4));
    f.world.Advance(0.5);
    EXPECT_TRUE(IsShown(room.buttonsRoot)) << "no keys: the offer at once";
    Press(room.rewardVideoAdvertisingButton->skipButton);
    EXPECT_TRUE(f.Has("hidden:ChestRoom:close"));
    EXPECT_EQ(f.wallet->hides, 1);
    // Hiding releases the chests, but the room object stays readable, as the alpha check below
    // relies on.
    EXPECT_TRUE(room.Chests().empty());
    f.world.Advance(2.0);
    EXPECT_FLOAT_EQ(room.noThanksGroup->Alpha(), 0.f) << "the pending fade-in went with the visit";
}

TEST(ChestRoomScreen, AnInterstitialOpensTheChestOnlyWhileItIsStillClosed) {
    RoomFixture f;
    auto& room = f.Open(0, 4);
    // With no keys a tap asks for an interstitial instead of opening the chest. The second tap
    // comes while that request is unanswered, so it adds none.
    Tap(room, 0);
    Tap(room, 1);
    ASSERT_EQ(f.ads->pending.size(), 1u) << "one request at a time";
    f.ads->Answer(AdActionResultType::NotAvailable);
    EXPECT_EQ(Chest(room, 0).State(), ChestItemState::Closed);

    // The chest is first tapped without keys, which leaves a request waiting. The video then
    // brings three keys, and the second tap opens the same chest with one of them before the ad
    // has answered.
    Tap(room, 0);
    Press(room.rewardVideoAdvertisingButton->rewardButton);  // keys arrive while the ad runs
    Tap(room, 0);
    EXPECT_TRUE(Chest(room, 0).IsOpening());
    f.ads->Answer(AdActionResultType::Success);
    // The count includes a chest from the moment its opening starts, so it is already 1 here. A
    // second opening caused by the late answer would make it 2.
    EXPECT_EQ(room.OpenedChests(), 1) << "the late answer opens nothing more";

    Tap(room, 1);
    Tap(room, 2);
    // Chests 0, 1 and 2 took the three keys, one apiece, so the tap on chest 4 has to go through
    // the ads again.
    EXPECT_EQ(f.wallet->keys, 0);
    f.world.Advance(1.05);
    Tap(room, 4);
    ASSERT_EQ(f.ads->pending.size(), 1u);
    f.ads->Answer(AdActionResultType::Success);
    EXPECT_TRUE(Chest(room, 4).IsOpening()) << "a chest still closed opens on Success";
    EXPECT_EQ(room.OpenedChests(), 4);
}

TEST(ChestRoomScreen, NothingFiresOnceTheRoomHasHiddenMidOpening) {
    RoomFixture f;
    // Index 0 makes the first chest carry the best prize, so an opening that outlived the hide
    // would show up both as a claim and as an unlock popup.
    auto& room = f.Open(1, 0);
    Tap(room, 0);
    // Half a second is about the middle of the opening, before the prize is paid.
    f.world.Advance(0.5);
    room.HideScreen("close");
    EXPECT_TRUE(room.Chests().empty());
    // The room is hidden and has no chest 1 any more. Whatever this call asks of the ads
    // controller, the Success given at the end must open nothing.
    room.TryToShowInterstitialForKeys(1);
    f.world.Advance(2.0);
    EXPECT_TRUE(f.wallet->claims.empty()) << "the opening went with its chest";
    EXPECT_FALSE(f.Has("shown:Unlock:unlock_in_chest_room"));
    room.HideScreen("close");
    EXPECT_EQ(f.wallet->hides, 1) << "one hide per visit";
    f.ads->Answer(AdActionResultType::Success);
    // The one counted opening is the interrupted one: hiding does not reset the count, and the
    // answer does not add to it.
    EXPECT_EQ(room.OpenedChests(), 1);
}

TEST(ChestRoomScreen, ShortCoinListsAreRepeatedAndAMisplacedBestPrizeIsClamped) {
    RoomFixture f;
    // Index 12 lies beyond the nine places 0 to 8 and becomes 8. Three amounts cannot fill the
    // other eight places, so they are used more than once.
    auto settings = RoomSettings(f.wallet, 12, {10, 20, 30});
    auto* room = f.Show<UiScreenChestRoom>("ChestRoom", settings);
    ASSERT_NE(room, nullptr);
    // Faulty settings are reported in the error log, but the room still opens with nine prizes.
    EXPECT_GE(f.log->Count(engine::LogLevel::Error), 3u) << testing::PrintToString(f.Errors());
    const auto& prizes = room->ChestScreenItems();
    ASSERT_EQ(prizes.size(), 9u);
    EXPECT_EQ(prizes[8], room->BestPrize()) << "clamped to the end";
    // The amounts are checked for membership alone, so neither their order nor how often one
    // repeats is fixed here.
    for (int k = 0; k < 8; ++k) {
        const int amount = prizes[static_cast<std::size_t>(k)]->Amount;
        EXPECT_TRUE(amount == 10 || amount == 20 || amount == 30) << amount;
    }
}

TEST(ChestRoomScreen, AnEmptyPoolPaysTheFallbackCoinsAsTheBestPrize) {
    RoomFixture f;
    // "A" is the sole item of the one list these settings name. Once it is received the draw finds
    // nothing, and getCurrencyForBestReward supplies the prize; "B" and "C" do not step in, as
    // their lists are not named.
    f.pool->MarkAsReceived("A");
    auto& room = f.Open(9, 0);
    EXPECT_EQ(room.BestPrize()->Amount, 500);
    // Chest 3 is the first one opened, so it takes prize index 0, the best prize.
    f.OpenInTurn({3});
    EXPECT_EQ(f.wallet->claims, std::vector<std::string>{"coins:500"});
    EXPECT_TRUE(f.Has("shown:Unlock:unlock_in_chest_room"));
}

TEST(ChestRoomScreen, OtherSettingsFailWithAnInvalidCast) {
    RoomFixture f;
    auto& room = f.Open(3, 0);
    // The plain base settings type is not null but lacks the room's callbacks, so Initialize must
    // refuse it with an exception.
    EXPECT_THROW(room.Initialize(std::make_shared<Modules::UiKit::FlowKit::IScreenSettings>(), nullptr),
                 engine::InvalidCastException);
}

}  // namespace
}  // namespace metatest
