// The tabbed shop: pages of 3 x 3 cells, the cell faces, the page bands and snapping, flicks, bringing
// an item into view and the seen mark.
#include <gtest/gtest.h>

#include "MenuShopFixture.h"

using namespace screenstest;
using Vexo::Gui::PageDotState;
using Vexo::Gui::ShopTabButtonState;

namespace {
// Expected layout for a number of items: pages is items / 9 rounded up, and the last page shows
// what the full pages before it leave over. Ten items give 2 pages with 10 - 9 = 1 shown on the
// last.
struct PageCase {
    int items;
    int pages;
    int shownOnLastPage;
};
}  // namespace

TEST(ShopItemsScroll, ItemsFillPagesOfNineAndTheRestOfTheLastPageIsUnknown) {
    // One case below a full page, one that spills a single item over, one exactly on the boundary,
    // which must not open an empty second page, and an empty shop.
    for (const PageCase c : {PageCase{7, 1, 7}, PageCase{10, 2, 1}, PageCase{9, 1, 9}, PageCase{0, 0, 0}}) {
        SCOPED_TRACE(c.items);
        // A new world for each case, so the items of one do not add to the next.
        MenuShopWorld w;
        for (int i = 0; i < c.items; ++i) w.AddItem(InventoryItemType::Plumber, i + 1, true);
        ShopPanel panel;
        // Opened before Init, so errors logged while the tab fills are counted.
        engine::CaptureLog log;
        panel.tabs->Init(nullptr, InventoryItemType::Plumber);
        if (c.items == 0) {
            EXPECT_EQ(log->Count(engine::LogLevel::Error), 0u) << "no page is no fault";
        }
        // An assert, because the cell lookups below index the last page and need it to exist.
        ASSERT_EQ(panel.scroll->PagesCount(), c.pages);
        EXPECT_EQ(panel.scrollRect->IsEnabled(), c.pages > 1);
        EXPECT_EQ(panel.pages->GetSceneObject().ActiveSelf(), c.pages > 1) << "the dots show only with two pages";
        // Without pages the lookup below would ask for page -1.
        if (c.pages == 0) continue;
        int shown = 0;
        // The last page has nine cells however few items reach it. In the case of 10 items, one
        // cell holds an item and the other eight must show the unknown icon.
        for (int i = 0; i < 9; ++i) {
            auto& cell = panel.Cell(c.pages - 1, i);
            if (cell.Item()) ++shown;
            EXPECT_EQ(Shown(cell.unknownItemIcon), !cell.Item()) << i;
        }
        EXPECT_EQ(shown, c.shownOnLastPage);
    }
}

// Each item is added with a different mix of flags. Going by the checks below, the flags after the
// number stand for unlocked, premium and already seen. Items keep the order they were added in, so
// the cell index equals the position in this list.
TEST(ShopItemView, FacesFollowTheItemsFlags) {
    MenuShopWorld w;
    auto locked = w.AddItem(InventoryItemType::Plumber, 1, false);
    auto premium = w.AddItem(InventoryItemType::Plumber, 2, false, true, false);
    auto owned = w.AddItem(InventoryItemType::Plumber, 3, true, false, false);
    auto worn = w.AddItem(InventoryItemType::Plumber, 4, true);
    // Set before Init, because the cells are filled there and the worn face depends on the
    // selection.
    w.shop->selected = worn;
    ShopPanel panel;
    panel.tabs->Init(nullptr, InventoryItemType::Plumber);

    // The locked item still takes up its place: the cell reports no item, yet the premium one
    // stays at index 1 and does not move up.
    auto& unknown = panel.Cell(0, 0);
    EXPECT_EQ(unknown.Item(), nullptr) << "neither unlocked nor premium";
    EXPECT_TRUE(Shown(unknown.unknownItemIcon));
    EXPECT_FALSE(Shown(unknown.itemIcon));
    EXPECT_FALSE(unknown.button->Interactable());

    // Premium alone is enough to show an item that is not unlocked; it then carries the lock on
    // top of its icon.
    auto& lockedPremium = panel.Cell(0, 1);
    EXPECT_EQ(lockedPremium.Item(), premium);
    EXPECT_TRUE(Shown(lockedPremium.itemIcon));
    EXPECT_TRUE(Shown(lockedPremium.premiumLock));
    EXPECT_TRUE(Shown(lockedPremium.premium));
    EXPECT_FALSE(Shown(lockedPremium.premiumSelected));
    EXPECT_FALSE(Shown(lockedPremium.background));
    EXPECT_TRUE(Shown(lockedPremium.newIcon)) << "not yet seen";

    auto& regular = panel.Cell(0, 2);
    EXPECT_TRUE(Shown(regular.nonSelectedFrame));
    EXPECT_FALSE(Shown(regular.selectedFrame));
    EXPECT_TRUE(Shown(regular.nonSelectedBackground));
    EXPECT_FALSE(Shown(regular.premiumLock));
    EXPECT_TRUE(regular.button->Interactable());

    auto& selected = panel.Cell(0, 3);
    EXPECT_TRUE(Shown(selected.selectedFrame));
    EXPECT_TRUE(Shown(selected.background));
    EXPECT_FALSE(Shown(selected.newIcon));
    // No frame is stepped earlier in this test, so both times also count from Init: 0.75 falls
    // inside the bounce, and by 1.5 the scale must be back at exactly 1.
    w.AdvanceTo(0.75);
    EXPECT_GT(selected.GetTransform().LocalScale().x, 1.05f) << "the worn item bounces after 0.5 s";
    w.AdvanceTo(1.5);
    EXPECT_FLOAT_EQ(selected.GetTransform().LocalScale().x, 1.f);
    (void)locked;
    (void)owned;
}

TEST(ShopItemsScroll, ThreePagesCutThePositionInThirdsAndSnapToHalves) {
    MenuShopWorld w;
    // Twenty items make pages of 9, 9 and 2. The numbers repeat from 1 to 5, which is fine here as
    // the test looks at pages and not at single items.
    for (int i = 0; i < 20; ++i) w.AddItem(InventoryItemType::Plumber, 1 + i % 5, true);
    ShopPanel panel;
    panel.tabs->Init(nullptr, InventoryItemType::Plumber);
    ASSERT_EQ(panel.scroll->PagesCount(), 3);
    EXPECT_EQ(panel.pages->ActivePages().size(), 3u);
    w.AdvanceTo(1.0);
    // The page is the third of the range that the position falls in: 0.34 * 3 = 1.02 gives page 1,
    // and 0.66 * 3 = 1.98 is still page 1. The far end, 1.0 * 3 = 3, has to stay on page 2.
    for (const auto& [x, page] :
         std::vector<std::pair<float, int>>{{0.3f, 0}, {0.34f, 1}, {0.66f, 1}, {0.67f, 2}, {1.f, 2}}) {
        // A snap still running would move the position away from the value set next.
        panel.scroll->StopSnapping();
        panel.scrollRect->SetHorizontalNormalizedPosition(x);
        w.world.Step(1, 0.01f);  // the scroll view reports its new value late in the frame
        EXPECT_EQ(panel.pages->CurrentPage(), page) << x;
        EXPECT_EQ(panel.pages->ActivePages()[static_cast<size_t>(page)]->State(), PageDotState::Active);
    }
    // Three pages rest at 0, 0.5 and 1, that is page / (pages - 1). From 0.4 the position is in
    // the middle third, so it goes to 0.5; 0.8 goes to 1 and 0.2 goes back to 0.
    for (const auto& [x, snapped] : std::vector<std::pair<float, float>>{{0.4f, 0.5f}, {0.8f, 1.f}, {0.2f, 0.f}}) {
        panel.scroll->StopSnapping();
        panel.scrollRect->SetHorizontalNormalizedPosition(x);
        // This frame lets the page follow the new position before the snap starts from it.
        w.world.Step(1, 0.01f);
        panel.scroll->SnapScroll();
        EXPECT_TRUE(panel.scroll->IsSnapping());
        // Long enough for the snap to end, which the cleared flag below confirms.
        w.AdvanceTo(w.world.Clock().RealSeconds() + 1.5);
        EXPECT_NEAR(panel.X(), snapped, 1e-3f) << x;
        EXPECT_FALSE(panel.scroll->IsSnapping());
    }
}

TEST(ShopItemsScroll, AQuickFlickTurnsOnePageAndASlowDragSettlesBack) {
    // Both cases move the content by the same amount and differ just in how long the drag is held.
    // A hold of 0.08 s turns the page and one of 0.2 s does not, so the limit lies somewhere
    // between them.
    for (const auto& [seconds, page, x] : std::vector<std::tuple<double, int, float>>{{0.08, 1, 0.5f}, {0.2, 0, 0.f}}) {
        SCOPED_TRACE(seconds);
        MenuShopWorld w;
        for (int i = 0; i < 20; ++i) w.AddItem(InventoryItemType::Plumber, 1 + i % 5, true);
        ShopPanel panel;
        panel.tabs->Init(nullptr, InventoryItemType::Plumber);
        w.AdvanceTo(1.0);
        const float width = Rect(panel.scroll->gridsLayout->GetSceneObject()).GetRect().width;
        // Guards the division below and keeps the move small: with a width above 600, 50 / width
        // is under 0.084, deep inside the first third. Page 1 can then come from the flick alone
        // and not from the position.
        ASSERT_GT(width, 600.f);
        const double start = w.world.Clock().RealSeconds();
        panel.drag->SetIsDragging(true);
        panel.scrollRect->SetHorizontalNormalizedPosition(50.f / width);
        w.AdvanceTo(start + seconds);
        panel.drag->SetIsDragging(false);
        // The page is decided on release, before the content has travelled there; the checks two
        // seconds later show that it arrives and that the page does not change on the way.
        EXPECT_EQ(panel.pages->CurrentPage(), page);
        w.AdvanceTo(start + seconds + 2.0);
        EXPECT_NEAR(panel.X(), x, 1e-3f);
        EXPECT_EQ(panel.pages->CurrentPage(), page);
    }
}

TEST(ShopItemsScroll, OnePageNeitherScrollsNorSnaps) {
    MenuShopWorld w;
    for (int i = 0; i < 4; ++i) w.AddItem(InventoryItemType::Plumber, i + 1, true);
    ShopPanel panel;
    panel.tabs->Init(nullptr, InventoryItemType::Plumber);
    EXPECT_FALSE(panel.scrollRect->IsEnabled());
    EXPECT_FALSE(panel.pages->GetSceneObject().ActiveSelf());
    // Called directly, since the request itself must do nothing with one page, whatever state the
    // scroll view is in.
    panel.scroll->SnapScroll();
    EXPECT_FALSE(panel.scroll->IsSnapping());
}

TEST(ShopTabsHandler, ShowItemInTheCurrentTabScrollsToTheItemItselfWithoutRefilling) {
    MenuShopWorld w;
    // Page 0 starts with an unknown cell; the wanted item sits on page 1.
    w.AddItem(InventoryItemType::Plumber, 1, false);
    // Eleven more items follow the locked one, so the wanted item has index 12: page 12 / 9 = 1,
    // cell 12 - 9 = 3. Their numbers stay within 1 to 5, which leaves number 6 to the wanted item
    // alone.
    for (int i = 1; i < 12; ++i) w.AddItem(InventoryItemType::Plumber, 1 + i % 5, true);
    auto wanted = w.AddItem(InventoryItemType::Plumber, 6, true);
    ShopPanel panel;
    panel.tabs->Init(nullptr, InventoryItemType::Plumber);
    w.AdvanceTo(1.0);
    // Taken after Init, so the later comparison sees just the fills that ShowItem would cause.
    const int fills = w.shop->getItemsCalls;
    bool done = false;
    // The cell comes back at once, while the scroll and the highlight still have to run; the
    // callback marks their end, and the blocker is active until then.
    auto* cell = panel.tabs->ShowItem(*wanted, [&] { done = true; });
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->Item(), wanted) << "the cell that shows the item, not the first unknown cell";
    EXPECT_EQ(cell, &panel.Cell(1, 3));
    EXPECT_EQ(w.shop->getItemsCalls, fills) << "no refill";
    EXPECT_TRUE(panel.blocker->ActiveSelf());
    // ShowItem was called at 1.0, so this is half a second into the scroll.
    w.AdvanceTo(1.5);
    EXPECT_GT(panel.X(), 0.f);
    EXPECT_LT(panel.X(), 1.f) << "scrolling over a second";
    w.AdvanceTo(3.0);
    EXPECT_NEAR(panel.X(), 1.f, 1e-3f);
    EXPECT_TRUE(done);
    EXPECT_FALSE(panel.blocker->ActiveSelf());
    EXPECT_FLOAT_EQ(cell->GetTransform().LocalScale().x, 1.f) << "the highlight went there and back";

    // Cleared so that the second call alone can set it. Number 7 was not added to the shop, and
    // even then the callback must run, or a caller waiting for it would hang.
    done = false;
    auto missing = std::make_shared<ShopItem>(std::make_shared<InventoryItem>(
        InventoryItemType::Plumber, InventoryItem::AsEnum(InventoryItemType::Plumber, 7), true));
    EXPECT_EQ(panel.tabs->ShowItem(*missing, [&] { done = true; }), nullptr);
    EXPECT_TRUE(done) << "no page shows it: finished at once";
}

TEST(ShopTabsHandler, ShowItemInAnotherTabSwitchesJumpsAndGrowsThePageBeforeTheHighlight) {
    MenuShopWorld w;
    for (int i = 0; i < 3; ++i) w.AddItem(InventoryItemType::Plumber, i + 1, true);
    // Nine pets fill page 0, so the wanted one, the tenth, is cell 0 of page 1. Numbers 1 and 2
    // repeat and 3 is used once.
    for (int i = 0; i < 9; ++i) w.AddItem(InventoryItemType::Pet, 1 + i % 2, true);
    auto pet = w.AddItem(InventoryItemType::Pet, 3, true);
    ShopPanel panel;
    panel.tabs->Init(nullptr, InventoryItemType::Plumber);
    w.AdvanceTo(1.0);
    std::vector<std::string> changes;
    engine::LifetimeAnchor anchor;
    // Added after Init, so opening the first tab is not recorded. The handler writes to changes by
    // reference; the anchor is declared after that list and is destroyed before it.
    panel.tabs->OnTabChanged.Add(anchor.GetOwner(), [&](const auto* from, const auto* to) {
        changes.push_back(std::to_string(static_cast<int>(from->itemType)) + ">" +
                          std::to_string(static_cast<int>(to->itemType)));
    });
    bool done = false;
    auto* cell = panel.tabs->ShowItem(*pet, [&] { done = true; });
    ASSERT_NE(cell, nullptr);
    // One switch, written as the numeric item types: 1 for Plumber, 3 for Pet.
    EXPECT_EQ(changes, std::vector<std::string>{"1>3"});
    EXPECT_EQ(panel.TabButton(1).State(), ShopTabButtonState::Active);
    EXPECT_EQ(panel.TabButton(0).State(), ShopTabButtonState::Inactive);
    // No frame has passed since the call. A change of tab places the scroll straight on the page,
    // unlike the scroll over a second within one tab.
    EXPECT_NEAR(panel.X(), 1.f, 1e-3f) << "jumped at once";
    EXPECT_EQ(panel.pages->CurrentPage(), 1);
    EXPECT_FLOAT_EQ(panel.Cell(1, 0).GetTransform().LocalScale().x, 0.f) << "the page grows first";
    // Horizontal scrolling is off while the page grows and comes back before the highlight ends.
    EXPECT_FALSE(panel.scrollRect->Horizontal());
    // Three tenths of a second after the call the cell is still growing. By 1.6 it has passed full
    // size, which growth alone would not do, so the highlight has begun.
    w.AdvanceTo(1.3);
    EXPECT_GT(cell->GetTransform().LocalScale().x, 0.f);
    EXPECT_LT(cell->GetTransform().LocalScale().x, 1.f) << "growing with its page";
    EXPECT_FALSE(done);
    w.AdvanceTo(1.6);
    EXPECT_TRUE(panel.scrollRect->Horizontal());
    EXPECT_GT(cell->GetTransform().LocalScale().x, 1.05f) << "then the highlight";
    w.AdvanceTo(2.5);
    EXPECT_TRUE(done);
}

TEST(ShopItemView, ATapMarksTheItemSeenAndTheTabBadgeFollowsOnTheNextUpdate) {
    MenuShopWorld w;
    auto fresh = w.AddItem(InventoryItemType::Plumber, 2, true, false, false);
    ShopPanel panel;
    panel.tabs->Init(nullptr, InventoryItemType::Plumber);
    auto& cell = panel.Cell(0, 0);
    ASSERT_EQ(cell.Item(), fresh);
    EXPECT_TRUE(Shown(cell.newIcon));
    EXPECT_TRUE(Shown(panel.TabButton(0).newAvailableIcon));
    cell.button->onClick.Invoke();
    EXPECT_TRUE(fresh->InventoryItem->IsTaken());
    EXPECT_FALSE(Shown(cell.newIcon));
    // The whole list is compared, so the mark and the save happen once each, with the save second
    // so that it includes the mark.
    EXPECT_EQ(w.inventory->calls,
              (std::vector<std::string>{"taken:" + fresh->InventoryItem->ItemEnum().ToString() + "=1", "save"}));
    EXPECT_EQ(w.shop->selected, nullptr) << "a tap does not select";
    EXPECT_TRUE(Shown(panel.TabButton(0).newAvailableIcon)) << "the badge waits for the update";
    // The tap changes the cell's own face but not the tab button, so whoever needs the badge to be
    // current has to call this afterwards.
    panel.tabs->UpdateTabsButtons();
    EXPECT_FALSE(Shown(panel.TabButton(0).newAvailableIcon));
}
