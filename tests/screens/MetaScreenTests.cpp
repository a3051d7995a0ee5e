// The game's chest room, single chest, roulette, gallery and unlock popup over their templates, on the
// virtual clock: what each reports before the kit pays, its haptics, the fades around the popup and the
// leaving, the roulette's first-visit mark and idle-only close, and the gallery's cheat button.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/platform/prefs/Preferences.h"
#include "foundation/Storage/CustomPlayerPrefs.h"
#include "meta/Chests/ChestItem.h"
#include "meta/Chests/IChestRoomSettings.h"
#include "meta/Chests/ISingleChestSettings.h"
#include "meta/Gallery/GallerySettings.h"
#include "meta/Rewards/ChestRewardId.h"
#include "meta/Roulette/RouletteService.h"
#include "meta/Roulette/RouletteSettings.h"
#include "meta/Unlock/PopupUnlockSettings.h"
#include "screens/Gui/MetaScreens/CustomGalleryScreenBase.h"
#include "screens/Gui/MetaScreens/CustomRouletteScreen.h"
#include "screens/Gui/MetaScreens/CustomUIScreenChestRoom.h"
#include "screens/Gui/MetaScreens/CustomUIScreenSingleChest.h"
#include "screens/Gui/MetaScreens/CustomUiPopupUnlock.h"
#include "tests/meta/ChestScreensFixture.h"
#include "tests/meta/GalleryFixture.h"
#include "tests/meta/RouletteFixture.h"
#include "tests/screens/GameRewardScreensFixture.h"

namespace screenstest {
namespace {

using Gui::Screens::Roulette::CustomRouletteScreen;
using metatest::IsShown;
using metatest::Press;
using Modules::UiKit::Rewards::Reward;
using Sprocklet::Gui::CustomUiPopupUnlock;
using Sprocklet::Gui::CustomUIScreenChestRoom;
using Sprocklet::Gui::CustomUIScreenSingleChest;
using Sprocklet::Services::Events::ChestEventType;
using Sprocklet::Services::Events::ChestItemClaimInfo;

// Each test fills a settings object by hand, shows one screen from it, presses its buttons and
// moves the virtual clock, then compares what the listeners, the haptics recorder and the screen
// log have gathered. Events are flattened to short strings, so one vector comparison checks
// content, order and number together. Timed effects are bracketed by two samples, one just before
// the effect is due and one just after, so the size of every advance matters. Settings and flags
// have to be in place before the screen is shown, and listeners before the action they record.
std::string Claim(const ChestItemClaimInfo& info) {
    // Whatever is neither free nor reward prints as "keys", so a further enum value would pass for
    // a key claim here.
    const char* type = info.chestEventType == ChestEventType::free     ? "free"
                       : info.chestEventType == ChestEventType::reward ? "reward"
                                                                       : "keys";
    // A third chest opened with a key for 25 soft currency reads "keys:3:soft_25".
    return std::string(type) + ":" + std::to_string(info.chestCount) + ":" + info.rewardId;
}

// The base class builds the root and the world first, which the game parts then take by reference.
// The claim callback keeps a pointer to the fixture, so a fixture has to stay where it was
// constructed.
struct ChestsFixture : metatest::ChestScreensFixture {
    GameParts game{*root, world};
    SceneObject& listener = SceneObject::Create("ClaimListener");
    std::vector<std::string> claims;
    int hides = 0;

    ChestsFixture() {
        // Subscribing in the constructor body means the event service in the game parts already
        // exists, and no claim can come before the listener.
        game.events->ChestEvents().OnChestItemClaimed.Add(
            listener.GetOwner(), [this](const ChestItemClaimInfo& info) { claims.push_back(Claim(info)); });
    }
};

// The presses fall at 1.2, 2.25 and 3.3 s on the clock. The prize is reported at the press itself,
// while the haptic belonging to it comes between 0.7 and 0.8 s later.
TEST(GameChestRoom, OpeningAChestReportsItsPrizeAndCountThenAMediumHapticFollows) {
    ChestsFixture f;
    auto s = std::make_shared<Modules::UiKit::ChestRoomSettings>();
    for (int amount : {10, 15, 20, 25, 30, 35, 40, 50})
        s->currencyRewards.push_back(Reward::CreateCurrencyReward(amount, nullptr));
    s->rewardsPoolLists = {"DefaultPlumbers"};
    s->bestPrizeOpenIndex = 5;
    s->getCurrencyForBestReward = [] { return Reward::CreateCurrencyReward(500, nullptr); };
    int keys = 3;
    // Both key callbacks work on the same local counter, so the room reads back each change it
    // makes.
    s->getKeys = [&keys] { return keys; };
    s->addKeys = [&keys](int n) { keys += n; };
    s->getMoney = [] { return 100; };
    s->onScreenHide = [&f] { ++f.hides; };
    s->shouldReserveReward = false;
    auto* room = f.Show<CustomUIScreenChestRoom>("ChestRoom", s);
    ASSERT_NE(room, nullptr);
    f.world.Advance(1.2);
    for (int i = 0; i < 3; ++i) {
        Press(room->Chests().at(static_cast<std::size_t>(i))->button);
        // No time passes after the third press. The claims are therefore checked at the very
        // moment of the press, and the advances below measure the haptic delay from it.
        if (i < 2) f.world.Advance(1.05);
    }
    // Stops the test before the index below could run past the end.
    ASSERT_EQ(f.claims.size(), 3u);
    const auto& third = room->ChestScreenItems().at(2);
    EXPECT_EQ(f.claims[2], "keys:3:" + Sprocklet::Meta::GetChestRewardId(*third));
    // The line above follows whatever the id function returns; this one pins the literal form,
    // "soft_" and the amount.
    EXPECT_EQ(f.claims[2], "keys:3:soft_" + std::to_string(third->Amount));
    EXPECT_EQ(room->OpenedChests(), 3);
    f.world.Advance(0.7);
    // At 4.0 s the haptics of the first two chests have played and the third is still to come; by
    // 4.1 s it has played too.
    EXPECT_EQ(f.game.Haptics(HapticType::MediumImpact), 2);
    f.world.Advance(0.1);
    EXPECT_EQ(f.game.Haptics(HapticType::MediumImpact), 3);
}

// Both ads states run through the same steps, and only the claim's type word may differ between
// them.
TEST(GameSingleChest, TheClaimReportsFreeOrRewardByThePlacementStateOnceAndLeavesThroughTheWave) {
    using AdsState = Modules::General::Abstraction::RewardedVideoShowingAdsState;
    for (const auto& [state, expected] :
         {std::pair{AdsState::FreeReward, "free"}, std::pair{AdsState::Rewarded, "reward"}}) {
        SCOPED_TRACE(expected);
        // A new fixture for each state starts with no claims and an empty log, so the first round
        // cannot satisfy the second.
        ChestsFixture f;
        // The placement answers the ads state the single chest's rewarded button is set up with.
        f.adManager->otherPlacements = {state, 50.f};
        auto s = std::make_shared<Modules::UiKit::SingleChestSettings>();
        s->shouldUseUnlockPopup = false;
        s->rewardPoolLists = {"DefaultPlumbers"};
        s->shouldReserveReward = false;
        s->getCurrencyForReward = [] { return Reward::CreateCurrencyReward(100, nullptr); };
        // Keeping the arguments in a vector checks two things at once: that the callback ran a
        // single time and that it was told the reward was received.
        std::vector<bool> hides;
        s->onScreenHide = [&hides](bool received) { hides.push_back(received); };
        auto* chest = f.Show<CustomUIScreenSingleChest>("SingleChest", s);
        ASSERT_NE(chest, nullptr);
        // The reward is dereferenced further down to build the expected id.
        ASSERT_TRUE(chest->CurrentReward());
        chest->ClaimButton_OnClick();
        // The second click comes with no time in between, as a double tap would, and must not add
        // a claim.
        chest->ClaimButton_OnClick();
        const std::string claim =
            std::string(expected) + ":1:" + Sprocklet::Meta::GetChestRewardId(*chest->CurrentReward());
        // Comparing the whole vector fails on a missing claim as well as on a repeated one.
        EXPECT_EQ(f.claims, std::vector<std::string>{claim});
        f.world.Advance(0.3);
        EXPECT_TRUE(hides.empty()) << "the wave is still covering";
        f.world.Advance(0.5);
        // The callback runs somewhere between 0.3 and 0.8 s after the click, once for both clicks.
        EXPECT_EQ(hides, std::vector<bool>{true});
        EXPECT_TRUE(f.Has("hidden:SingleChest:get"));
    }
}

TEST(GameSingleChest, TheSkipPlaysALightHapticAndAnAdAnswerAMediumOneLater) {
    ChestsFixture f;
    auto s = std::make_shared<Modules::UiKit::SingleChestSettings>();
    s->rewardPoolLists = {"DefaultPlumbers"};
    s->shouldReserveReward = false;
    s->getCurrencyForReward = [] { return Reward::CreateCurrencyReward(100, nullptr); };
    auto* chest = f.Show<CustomUIScreenSingleChest>("SingleChest", s);
    ASSERT_NE(chest, nullptr);
    // The handler is called directly with an error result, so the test needs no ad to run and
    // covers the answer least likely to be celebrated.
    chest->RewardedVideoButton_OnRewardedVideoButtonShow({}, Modules::General::Abstraction::AdActionResultType::Error,
                                                         0.f);
    f.world.Advance(0.7);
    EXPECT_EQ(f.game.Haptics(HapticType::MediumImpact), 0);
    // Together with the sample at 0.7 s this places the haptic between 0.7 and 0.8 s after the
    // answer.
    f.world.Advance(0.1);
    EXPECT_EQ(f.game.Haptics(HapticType::MediumImpact), 1) << "whatever the answer";
    Press(chest->rewardButton->skipButton);
    // Read without moving the clock, so the light haptic has to come from the press itself.
    EXPECT_EQ(f.game.Haptics(HapticType::LightImpact), 1);
}

// The settings' hide callback counts into this object, so it must outlive the screens it shows.
struct RouletteFixture : metatest::RewardScreenFixture {
    metatest::RouletteContent content;
    GameParts game{*root, world};
    int hides = 0;

    std::shared_ptr<Modules::UiKit::RouletteSettings> Settings() {
        auto s = std::make_shared<Modules::UiKit::RouletteSettings>();
        for (int i = 0; i < 8; ++i)
            s->rouletteRewardContainers.push_back(std::make_shared<Modules::UiKit::RouletteRewardContainer>(1));
        // Twelve hours is far longer than the few seconds a test plays, so once the free spin is
        // used no new one turns up.
        s->rouletteUpdateInterval = engine::TimeSpan::FromHours(12);
        // Each slot gets a pool list of its own, for example "L3" for slot 3.
        s->getRewardPoolListsSlot = [](int k) { return std::vector<std::string>{"L" + std::to_string(k)}; };
        // The slot is ignored and each one pays 10, so no test depends on where the wheel stops.
        s->getRewardForSlot = [](int) { return Reward::CreateCurrencyReward(10, nullptr); };
        s->getCurrency = [] { return 100; };
        s->onScreenHide = [this] { ++hides; };
        return s;
    }
    CustomRouletteScreen* Show() {
        root->Show("Roulette", "roulette", Settings(), nullptr);
        return root->ScreenManager()->GetActiveScreen<CustomRouletteScreen>();
    }
};

// The mark has to be written by showing the screen alone, with no press and no time passing.
TEST(GameRoulette, TheFirstVisitMarksTheRouletteShown) {
    RouletteFixture f;
    using Modules::General::HelperClasses::CustomPlayerPrefs;
    // Without this precondition a mark left in the preferences would let the last check pass on
    // its own.
    ASSERT_FALSE(CustomPlayerPrefs::GetBool(CustomRouletteScreen::WasShownKey));
    auto* screen = f.Show();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(CustomPlayerPrefs::GetBool(CustomRouletteScreen::WasShownKey));
}

// The spin starts at 0 s and lasts 3 s. The close is tried at 1.0 s, the result is read at 3.5 s,
// and the wheel has to be idle by 4.5 s, when the same button does close the screen.
TEST(GameRoulette, ASpinPulsesSelectionHapticsAndNoThanksWorksOnlyWhileTheWheelIsIdle) {
    // The counts fit one pulse per 0.115 s with the remainder dropped: 3 / 0.115 is about 26.1 and
    // 0.23 / 0.115 is 2.
    EXPECT_EQ(CustomRouletteScreen::HapticPulses(3.f), 26);
    EXPECT_EQ(CustomRouletteScreen::HapticPulses(0.23f), 2);
    EXPECT_EQ(CustomRouletteScreen::HapticPulses(0.f), 0);

    RouletteFixture f;
    auto* screen = f.Show();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->_noThanksButton);
    EXPECT_FALSE(IsShown(screen->_noThanksButton)) << "a free spin is waiting";
    // Set before the press, because the 26 pulses expected below are those of a 3 s spin.
    screen->rouletteData->rotateDuration = 3.f;
    Press(screen->freeSpinButton);
    EXPECT_EQ(screen->Reason(), "free");
    f.world.Advance(1.0);
    Press(screen->_noThanksButton);
    f.world.Advance(2.5);
    EXPECT_EQ(f.game.Haptics(HapticType::Selection), 26);
    EXPECT_EQ(f.hides, 0) << "the close during the spin did nothing";
    // A wave already running would mean that the close was only delayed, which the hide count
    // alone would not show yet.
    EXPECT_FALSE(f.game.fade->IsWaveActive());
    f.world.Advance(1.0);
    // The next press only proves something if the wheel really is at rest.
    ASSERT_TRUE(screen->IsInIdle());
    EXPECT_TRUE(IsShown(screen->_noThanksButton)) << "no free spin is left";
    Press(screen->_noThanksButton);
    f.world.Advance(0.3);
    EXPECT_EQ(f.hides, 0) << "the wave covers first";
    f.world.Advance(0.5);
    EXPECT_EQ(f.hides, 1);
    EXPECT_TRUE(f.Has("hidden:Roulette:close"));
}

// The reason is given to the spin and the reward id to the later send, so the screen has to carry
// the reason from one call to the other. Calling both directly keeps the wheel's timing out of it.
TEST(GameRoulette, APaidWinIsReportedWithTheSpinsReason) {
    RouletteFixture f;
    std::vector<std::string> spins;
    auto& listener = SceneObject::Create("SpinListener");
    f.game.events->RouletteEvents().OnSpin.Add(
        listener.GetOwner(),
        [&spins](const std::string& id, const std::string& reason) { spins.push_back(id + ":" + reason); });
    auto* screen = f.Show();
    ASSERT_NE(screen, nullptr);
    screen->Spin("ads");
    screen->SendReward("soft_10");
    // A single entry also shows that starting the spin reports nothing by itself.
    EXPECT_EQ(spins, std::vector<std::string>{"soft_10:ads"});
}

struct GalleryFixture : metatest::GalleryFixture {
    GameParts game{*root, world};
    // The cast gives null both when nothing opened and when the opened gallery is of another
    // class, so callers assert on the result before using it.
    Vexo::Gui::CustomGalleryScreenBase* OpenGame() { return dynamic_cast<Vexo::Gui::CustomGalleryScreenBase*>(Open()); }
};

// The inner block ends the gallery without cheats, fixture included, before the second one is
// built.
TEST(GameGallery, TheCheatButtonIsThereOnlyWithCheatsAndOpensTheTabsClosedItems) {
    {
        GalleryFixture f;
        f.SetLists({{"DefaultPlumbers", {"A", "B", "C"}}});
        auto* gallery = f.OpenGame();
        ASSERT_NE(gallery, nullptr);
        ASSERT_TRUE(gallery->cheatButton);
        EXPECT_FALSE(gallery->cheatButton->GetSceneObject().ActiveSelf());
        // Hiding the button is not enough: without cheats it must have no listener either.
        EXPECT_EQ(gallery->cheatButton->onClick.ListenerCount(), 0u);
    }
    GalleryFixture f;
    f.SetLists({{"DefaultPlumbers", {"A", "B", "C"}}});
    // With one item already received, the press meets a mix of open and closed items and has to
    // leave all three received.
    f.Receive({"A"});
    // Set before opening, since the button is expected to be active as soon as the gallery is
    // there.
    f.root->cheats = true;
    auto* gallery = f.OpenGame();
    ASSERT_NE(gallery, nullptr);
    EXPECT_TRUE(gallery->cheatButton->GetSceneObject().ActiveSelf());
    EXPECT_EQ(gallery->cheatButton->onClick.ListenerCount(), 1u);
    Press(gallery->cheatButton);
    for (const char* id : {"A", "B", "C"}) EXPECT_TRUE(f.pool->IsReceived(id)) << id;
    for (const auto& data : gallery->GalleryData().at(0).itemsData) EXPECT_TRUE(data.isOpened || data.isTemporal);
    f.root->Hide("Collections", "close", nullptr, nullptr);
    f.world.Advance(0.5);
    // Hiding has to take the listener off again, or a gallery opened anew could end up with two.
    EXPECT_EQ(gallery->cheatButton->onClick.ListenerCount(), 0u);
}

TEST(GameGallery, ATabChangeIsReportedAndClosingLeavesThroughTheWave) {
    GalleryFixture f;
    f.SetLists({{"DefaultPlumbers", {"A"}}, {"DefaultPets", {"C"}}});
    std::vector<std::string> tabs;
    auto& listener = SceneObject::Create("TabListener");
    f.game.events->GalleryEvents().TabChanged.Add(listener.GetOwner(),
                                                  [&tabs](const std::string& tab) { tabs.push_back(tab); });
    auto* gallery = f.OpenGame();
    ASSERT_NE(gallery, nullptr);
    // Opening the gallery may report a tab of its own, so the test counts from here rather than
    // from zero.
    const std::size_t before = tabs.size();
    gallery->OnTabChanged(1, false, true);
    ASSERT_EQ(tabs.size(), before + 1);
    EXPECT_EQ(tabs.back(), "DefaultPets");
    gallery->OnCloseButtonClick();
    f.world.Advance(0.3);
    // The close is not logged 0.3 s after the click but is by 0.8 s, the same bracket as for the
    // other screens.
    EXPECT_FALSE(f.Has("hidden:Collections:close"));
    f.world.Advance(0.5);
    EXPECT_TRUE(f.Has("hidden:Collections:close"));
}

// The order inside the leaving is the point: the reward instance goes first, then the callback
// runs.
TEST(GameUnlockPopup, ItHidesWithGetBehindTheFadeAndRunsOnScreenHideOnceTheRewardIsGone) {
    ChestsFixture f;
    std::shared_ptr<SceneObject> reward = SceneObject::CreateDetached("Reward3D");
    auto settings = std::make_shared<Modules::UiKit::PopupUnlockSettings>();
    settings->rewardObject = reward;
    engine::Ref<SceneObject> shown;
    bool rewardGone = false;
    int ran = 0;
    CustomUiPopupUnlock* popup = nullptr;
    // The state of the instance is taken inside the callback. Checked only after the last advance,
    // it would be gone in any case, and a callback that ran too early would go unnoticed.
    settings->onScreenHide = [&] {
        ++ran;
        rewardGone = !shown || shown->IsDestroying();
    };
    f.root->Show("Unlock", "test", settings, nullptr);
    popup = dynamic_cast<CustomUiPopupUnlock*>(f.ActivePopup());
    ASSERT_NE(popup, nullptr);
    // A reference rather than a plain pointer, because it turns empty once the instance is
    // destroyed and can still be tested then.
    shown = engine::Ref<SceneObject>(popup->RewardObjectInstance());
    ASSERT_TRUE(shown);
    f.world.Advance(0.05);
    EXPECT_EQ(f.game.Haptics(HapticType::MediumImpact), 0);
    f.world.Advance(0.1);
    // The haptic falls between 0.05 and 0.15 s after the popup is shown.
    EXPECT_EQ(f.game.Haptics(HapticType::MediumImpact), 1);
    f.world.Advance(1.0);
    Press(popup->continueButton);
    f.world.Advance(2.0);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(rewardGone);
    EXPECT_TRUE(f.Has("hidden:Unlock:get"));
    EXPECT_FALSE(f.Has("hidden:Unlock:close"));
}

}  // namespace
}  // namespace screenstest
