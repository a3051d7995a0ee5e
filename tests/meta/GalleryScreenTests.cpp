// The gallery screen over its shipped template: tabs from the pool, placeholder fills, the opened-first
// order, the "new" marks and their stored ids, buying the first closed item, the coin video and the
// template's limits.
#include <gtest/gtest.h>

#include "GalleryFixture.h"
#include "foundation/Storage/CustomPlayerPrefs.h"

namespace metatest {
namespace {

using Prefs = Modules::General::HelperClasses::CustomPlayerPrefs;

// Gives consecutive letters from "A". The fixture's database knows only "A" to "L", so a count
// above 12 would name items that the gallery leaves out.
std::vector<std::string> Ids(int count) {
    std::vector<std::string> ids;
    for (int i = 0; i < count; ++i) ids.push_back(std::string(1, static_cast<char>('A' + i)));
    return ids;
}

// AddCount adds its count to the items, so 7 and 3 give 10. MatchCount fills up to its count and
// never removes, so 7 items with a target of 5 stay 7. With three rows, Fit rounds up to a
// multiple of 3 when vertical (10 becomes 12) and to whole pages of 9 when horizontal (10 becomes
// 18). None ignores the count.
TEST(GalleryScreen, FillModesAddPlaceholdersPerTheGridAndDirection) {
    struct Case {
        int items;
        GalleryFillMode mode;
        int count;
        GalleryScrollDirection direction;
        size_t cells;
    };
    const std::vector<Case> cases{
        {7, GalleryFillMode::AddCount, 3, GalleryScrollDirection::Vertical, 10},
        {7, GalleryFillMode::MatchCount, 10, GalleryScrollDirection::Vertical, 10},
        {7, GalleryFillMode::MatchCount, 5, GalleryScrollDirection::Vertical, 7},
        {7, GalleryFillMode::Fit, 0, GalleryScrollDirection::Vertical, 9},
        {7, GalleryFillMode::Fit, 0, GalleryScrollDirection::Horizontal, 9},
        {10, GalleryFillMode::Fit, 0, GalleryScrollDirection::Vertical, 12},
        {10, GalleryFillMode::Fit, 0, GalleryScrollDirection::Horizontal, 18},
        {7, GalleryFillMode::None, 3, GalleryScrollDirection::Vertical, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.items) + " items, mode " + std::to_string(static_cast<int>(c.mode)));
        GalleryFixture f;
        f.SetLists({{"L", Ids(c.items)}});
        f.settings->rowsCount = 3;
        f.settings->scrollDirection = c.direction;
        // This callback runs before the placeholders are added, so a mode and count set here still
        // take effect.
        f.settings->onDataPrepared = [c](std::vector<GalleryTabData>& tabs) {
            tabs[0].fillMode = c.mode;
            tabs[0].fillCount = c.count;
        };
        auto* screen = f.Open();
        ASSERT_NE(screen, nullptr);
        const auto& cells = screen->GalleryData()[0].itemsData;
        EXPECT_EQ(cells.size(), c.cells);
        size_t placeholders = 0;
        for (const auto& cell : cells) {
            if (!cell.isTemporal) continue;
            ++placeholders;
            // The first real item also has order 0, so order cannot tell a placeholder from an
            // item; only isTemporal can.
            EXPECT_EQ(cell.order, 0);
            EXPECT_TRUE(cell.id.empty());
        }
        EXPECT_EQ(placeholders, c.cells - static_cast<size_t>(c.items));
    }
}

TEST(GalleryScreen, TabsListTheVisibleItemsOpenedFirstThenByOrder) {
    GalleryFixture f;
    f.database->items[2]->isPremium = true;  // "C"
    f.SetLists({{"L", {"A", "B", "C", "D", "Z", "E"}}, {"Hidden", {"F"}}});
    // Sets the list again with the same ids, to make D inactive through the second argument.
    f.pool->rewards.Set("L", {RewardInfo("A"), RewardInfo("B"), RewardInfo("C"), RewardInfo("D", false),
                              RewardInfo("Z"), RewardInfo("E")});
    auto hidden = f.pool->poolsSettings.Get("Hidden");
    hidden.isVisibleInGallery = false;
    f.pool->poolsSettings.Set("Hidden", hidden);
    // These settings are visible in the gallery but have no list of that name in the pool.
    f.pool->poolsSettings.Set("NoList", f.pool->poolsSettings.Get("L"));
    // E is received before B, yet B must come first: opened cells are sorted by their place in the
    // list and not by when they were received.
    f.Receive({"E", "B"});
    f.settings->onDataPrepared = [](std::vector<GalleryTabData>& tabs) {
        tabs[0].fillMode = GalleryFillMode::AddCount;
        tabs[0].fillCount = 1;
    };

    auto* screen = f.Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->GalleryData().size(), 1u) << "hidden lists and settings without a list make no tab";
    // The premium C is missing until received; the inactive D and the unknown Z never show.
    EXPECT_EQ(GalleryFixture::Order(*screen), (std::vector<std::string>{"B+", "E+", "A", "-"}));

    f.Receive({"C"});
    // The tab's data is built in Initialize, so the screen is initialized again to take in the
    // newly received item.
    screen->Initialize(f.settings, nullptr);
    EXPECT_EQ(GalleryFixture::Order(*screen), (std::vector<std::string>{"B+", "C+", "E+", "A", "-"}));
    // C now stands second, after B, although its order is 2, as A, B and C count 0, 1 and 2. The
    // position of a cell and its order are different numbers once opened cells are moved to the
    // front.
    const auto& premium = screen->GalleryData()[0].itemsData[1];
    EXPECT_TRUE(premium.isPremium);
    EXPECT_EQ(premium.order, 2) << "orders count the shown entries";
}

// An item is new when it is received, not initially opened and not yet among the stored ids.
// Showing a tab stores the received ids of that tab, so its marks are gone the next time the
// screen is initialized.
TEST(GalleryScreen, NewMarksShowOnceAndTheShownIdsAreStoredCompactly) {
    GalleryFixture f;
    f.SetLists({{"L", {"A", "B", "C"}}, {"M", {"D", "E"}}});
    // A needs no mark, yet its id is stored along with the others once its tab is shown.
    f.pool->initiallyOpenedRewardsIds = {"A"};
    f.Receive({"A", "B", "D"});

    auto* screen = f.Open();
    ASSERT_NE(screen, nullptr);
    // Tab L is shown: its new B is marked on the cell; the initially opened A never is.
    EXPECT_FALSE(IsShown(screen->CurrentCell(0)->newItemIndicator)) << "A";
    EXPECT_TRUE(IsShown(screen->CurrentCell(1)->newItemIndicator)) << "B";
    EXPECT_FALSE(IsShown(screen->tabsNewIndicators[0])) << "the shown tab's mark is hidden";
    EXPECT_TRUE(IsShown(screen->tabsNewIndicators[1])) << "tab M holds the new D";
    // D is not stored yet, because its tab has not been shown. Storing it now would lose its mark
    // before the player could see it.
    EXPECT_EQ(Prefs::GetString(GalleryScreenBase::ReceivedItemsKey), R"(["A","B"])");

    // Switching the toggle on is what changes the tab, and that in turn marks D's cell and adds
    // its id to the stored list.
    screen->tabsToggles[1]->SetIsOn(true);
    EXPECT_EQ(screen->CurrentTabIndex(), 1);
    EXPECT_TRUE(IsShown(screen->CurrentCell(0)->newItemIndicator)) << "D";
    EXPECT_EQ(Prefs::GetString(GalleryScreenBase::ReceivedItemsKey), R"(["A","B","D"])");

    // The second Initialize compares with the ids stored above, so neither tab has anything new,
    // and the stored list must not gain duplicates.
    screen->Initialize(f.settings, nullptr);
    for (int tab = 0; tab < 2; ++tab) EXPECT_FALSE(IsShown(screen->tabsNewIndicators[static_cast<size_t>(tab)]));
    EXPECT_FALSE(IsShown(screen->CurrentCell(1)->newItemIndicator)) << "B is no longer new";
    EXPECT_EQ(Prefs::GetString(GalleryScreenBase::ReceivedItemsKey), R"(["A","B","D"])");
}

// Broken stored text must not stop the screen from opening. Received items are then marked as new
// again, and a readable list replaces the text.
TEST(GalleryScreen, AnUnreadableStoredListCountsAsEmpty) {
    GalleryFixture f;
    f.SetLists({{"L", {"A"}}});
    f.Receive({"A"});
    Prefs::SetString(GalleryScreenBase::ReceivedItemsKey, "{not a list");
    auto* screen = f.Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(IsShown(screen->CurrentCell(0)->newItemIndicator));
    EXPECT_EQ(Prefs::GetString(GalleryScreenBase::ReceivedItemsKey), R"(["A"])");
}

TEST(GalleryScreen, BuyingTakesTheClosedItemOfLowestOrderAndPaysAtOnce) {
    GalleryFixture f;
    f.SetLists({{"L", {"A", "B", "C", "D"}}});
    // With C owned the cells read C, A, B, D, so the closed item of lowest order is A, which is
    // not the first cell.
    f.Receive({"C"});
    auto* screen = f.Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->randomRewardButton->IsInteractable());
    EXPECT_EQ(screen->randomRewardPrice->Text(), "100");

    // The click does the whole purchase: it takes the coins, marks the item as received and only
    // then shows the popup, whose call is therefore the last one recorded.
    screen->OnRandomRewardButtonClick();
    EXPECT_TRUE(f.Has("shown:Unlock:unlock_random_in_galery"));
    EXPECT_TRUE(f.pool->IsReceived("A"));
    EXPECT_EQ(f.calls.back(), "shown:Unlock:unlock_random_in_galery");
    EXPECT_TRUE(f.Has("spend:100:A")) << "the coins go with the item, before the popup";
    EXPECT_FALSE(screen->randomRewardButton->IsInteractable()) << "locked while the popup is open";
    screen->OnRandomRewardButtonClick();
    // Counting A and B together catches both a second charge for the same item and a purchase of
    // the next one.
    EXPECT_EQ(f.Count("spend:100:A") + f.Count("spend:100:B"), 1);

    // Closing the popup finishes the purchase on the screen: the item is opened, selected and
    // stored as the choice, and the cells are sorted again, which brings A to the front.
    Press(f.ActivePopup()->continueButton);
    EXPECT_EQ(f.Count("spend:100:A"), 1) << "closing the popup takes nothing more";
    EXPECT_TRUE(f.Has("selected:L:A"));
    EXPECT_TRUE(f.Has("opened:L:A"));
    EXPECT_EQ(f.pool->GetSelectedItem("L"), "A");
    EXPECT_EQ(GalleryFixture::Order(*screen), (std::vector<std::string>{"A+", "C+", "B", "D"}));
    EXPECT_TRUE(screen->CurrentCell(0)->IsSelected());
    // The button is released because B and D are still closed and the 900 coins left cover the
    // price of 100.
    EXPECT_TRUE(screen->randomRewardButton->IsInteractable());
    EXPECT_EQ(f.money, 900);
}

TEST(GalleryScreen, ABuyWhoseItemsAreAllOpenedOrTooDearLeavesTheButtonInactive) {
    struct Case {
        std::vector<std::string> received;
        int money;
        bool interactable;
    };
    // The first case has coins but nothing left to buy, the second is one coin short of the price
    // of 100, and the third has exactly enough.
    for (const Case& c : std::vector<Case>{{{"A", "B"}, 5000, false}, {{"A"}, 99, false}, {{"A"}, 100, true}}) {
        SCOPED_TRACE(c.money);
        GalleryFixture f;
        f.money = c.money;
        f.SetLists({{"L", {"A", "B"}}});
        f.Receive(c.received);
        // Two placeholders are added because they are closed cells as well: with both items owned
        // they must not count as something to buy.
        f.settings->onDataPrepared = [](std::vector<GalleryTabData>& tabs) {
            tabs[0].fillMode = GalleryFillMode::AddCount;
            tabs[0].fillCount = 2;
        };
        auto* screen = f.Open();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->randomRewardButton->IsInteractable(), c.interactable);
        EXPECT_EQ(IsShown(screen->randomRewardButtonInactiveIndicator), !c.interactable);
        // The handler is called directly, past the button's inactive state, so it has to refuse
        // the purchase by itself.
        screen->OnRandomRewardButtonClick();
        EXPECT_EQ(f.Has("shown:Unlock:unlock_random_in_galery"), c.interactable);
    }
}

// Three rows make pages of nine cells, so ten items need two pages, and the cell at index 9 is the
// first on the page with index 1.
TEST(GalleryScreen, BuyingTheTenthCellTurnsThePagedScrollToItsPage) {
    GalleryFixture f;
    f.SetLists({{"L", Ids(10)}});
    f.Receive({"A", "B", "C", "D", "E", "F", "G", "H", "I"});
    f.settings->scrollDirection = GalleryScrollDirection::Horizontal;
    f.settings->rowsCount = 3;
    auto* screen = f.Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->horizontalScroll->CurrentCount(), 2);
    // The scroll direction picks one of the template's two scrolls, and the other one must be
    // hidden.
    EXPECT_TRUE(IsShown(screen->horizontalScroll));
    EXPECT_FALSE(IsShown(screen->verticalScroll));

    screen->OnRandomRewardButtonClick();
    Press(f.ActivePopup()->continueButton);
    EXPECT_TRUE(f.Has("spend:100:J"));
    EXPECT_EQ(screen->horizontalScroll->CurrentIndex(), 1);
    // J was the only closed item and already last, so opening it does not move its cell.
    EXPECT_EQ(screen->CurrentCell(9)->Data().id, "J");
    EXPECT_TRUE(screen->CurrentCell(9)->IsSelected());
}

TEST(GalleryScreen, ATabThatCannotSelectIgnoresTapsButSelectsABoughtItem) {
    GalleryFixture f;
    // The false makes the list's items not selectable. That blocks taps only: a purchase opens the
    // cell, and opening selects it regardless.
    f.SetLists({{"L", {"A", "B"}}}, false);
    f.Receive({"A"});
    auto* screen = f.Open();
    ASSERT_NE(screen, nullptr);
    engine::ui::PointerEventData click;
    screen->CurrentCell(0)->OnPointerClick(click);
    EXPECT_FALSE(f.Has("selected:L:A"));
    EXPECT_FALSE(screen->CurrentCell(0)->IsSelected());

    screen->OnRandomRewardButtonClick();
    Press(f.ActivePopup()->continueButton);
    EXPECT_TRUE(f.Has("selected:L:B"));
    EXPECT_EQ(f.pool->GetSelectedItem("L"), "B");
}

TEST(GalleryScreen, TappingAnOpenedCellSelectsItAloneAndStoresTheChoice) {
    GalleryFixture f;
    f.SetLists({{"L", {"A", "B"}}});
    f.Receive({"A", "B"});
    // The choice is stored before the screen opens, because the cells take their selected state
    // from the pool as they are laid out.
    f.pool->SetSelectedItem("L", "A");
    auto* screen = f.Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->CurrentCell(0)->IsSelected());
    EXPECT_FALSE(f.Has("selected:L:A")) << "a cell laid out as selected tells nothing";

    engine::ui::PointerEventData click;
    screen->CurrentCell(1)->OnPointerClick(click);
    EXPECT_TRUE(f.Has("selected:L:B"));
    EXPECT_FALSE(screen->CurrentCell(0)->IsSelected());
    // The flag in the data must be cleared together with the cell's look, or a cell initialized
    // from this data later would show two selections.
    EXPECT_FALSE(screen->GalleryData()[0].itemsData[0].isSelected);
    EXPECT_EQ(f.pool->GetSelectedItem("L"), "B");
    // The callback runs for each tap, so whatever handles it must cope with the same item coming
    // twice.
    screen->CurrentCell(1)->OnPointerClick(click);
    EXPECT_EQ(f.Count("selected:L:B"), 2) << "an already selected cell is selected again";
}

TEST(GalleryScreen, TheVideoPaysItsCoinsOnlyOnSuccessAndTellsThePlacement) {
    GalleryFixture f;
    f.SetLists({{"L", {"A"}}});
    // 50 coins are below the price of 100, so the buy button starts inactive and can only be
    // released by the video's payment.
    f.money = 50;
    f.settings->reward = 75;
    std::vector<std::string> told;
    f.settings->advertisingRewardCallback = [&told](const std::string& placement, int amount) {
        told.push_back(placement + ":" + std::to_string(amount));
    };
    auto* screen = f.Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->randomRewardButton->IsInteractable());
    // A skipped video pays nothing, and the pay callback must not be told either: told holds a
    // single entry at the end.
    screen->OnRewardedVideoButtonShow(Modules::General::Abstraction::AdActionResultType::Skip);
    EXPECT_FALSE(f.Has("add:75:ad_watch:rewarded"));
    // The template's rewarded button: with no network the stand-in ad manager pays at once.
    Press(screen->rewardedVideoButton->rewardButton);
    // The 75 coins bring the total to 125, and the button has to notice this without the screen
    // being opened again.
    EXPECT_EQ(f.Count("add:75:ad_watch:rewarded"), 1);
    EXPECT_EQ(told, (std::vector<std::string>{"GalleryReward:75"}));
    EXPECT_TRUE(screen->randomRewardButton->IsInteractable()) << "125 coins buy the item now";
}

TEST(GalleryScreen, TabsBeyondTheTemplateAreLeftOutAndTheFirstTabIsClamped) {
    GalleryFixture f;
    ListSpec spec;
    // Eight lists with one item each, meant to be more than the template has toggles for. With
    // eight or more toggles nothing would be left out, and the check of the log would fail.
    for (int i = 0; i < 8; ++i) spec.push_back({"T" + std::to_string(i), {std::string(1, static_cast<char>('A' + i))}});
    f.SetLists(spec);
    // Index 9 is beyond even the eight lists, so it is brought down to the last tab that has a
    // toggle, and this is logged as well.
    f.settings->selectedTab = 9;
    auto* screen = f.Open();
    ASSERT_NE(screen, nullptr);
    const size_t room = screen->tabsToggles.size();
    EXPECT_EQ(screen->GalleryData().size(), room);
    EXPECT_EQ(screen->CurrentTabIndex(), static_cast<int>(room) - 1);
    EXPECT_TRUE(f.log->Contains("the others are left out"));
    EXPECT_TRUE(f.log->Contains("is not one of the"));
}

TEST(GalleryScreen, ARefusedPopupStillOpensTheBoughtItemOnce) {
    GalleryFixture f;
    f.SetLists({{"L", {"A", "B"}}});
    auto* screen = f.Open();
    ASSERT_NE(screen, nullptr);
    // Another screen's "Unlock" is open: the manager shows each id once.
    auto other = std::make_shared<Modules::UiKit::PopupUnlockSettings>();
    // Occupies the popup's id first, so that the gallery's own request for it is refused.
    f.root->Show("Unlock", "elsewhere", other, nullptr);
    // The coins are gone before the popup is asked for, so a refusal must not lose the item: the
    // screen opens it directly and charges once.
    screen->OnRandomRewardButtonClick();
    EXPECT_TRUE(f.log->Contains("did not open"));
    EXPECT_EQ(f.Count("spend:100:A"), 1);
    // If the purchase stayed pending after a refusal, no popup would ever close to end it, and the
    // buy button would remain locked.
    EXPECT_FALSE(screen->IsPurchasePending());
    EXPECT_TRUE(screen->CurrentCell(0)->IsAvailable());
    EXPECT_EQ(GalleryFixture::Order(*screen), (std::vector<std::string>{"A+", "B"}));
}

TEST(GalleryScreen, CloseHidesTheScreenWithClose) {
    GalleryFixture f;
    f.SetLists({{"L", {"A"}}});
    auto* screen = f.Open();
    ASSERT_NE(screen, nullptr);
    Press(screen->closeButton);
    // The result text "close" is what tells whoever showed the screen how it was left.
    EXPECT_TRUE(f.Has("hidden:Collections:close"));
}

}  // namespace
}  // namespace metatest
