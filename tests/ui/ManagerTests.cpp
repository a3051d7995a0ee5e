/*
 * Checks how the screen and popup managers show, hide, stack, reuse and destroy their items, and
 * how the root manager routes ids between them. UiRootFixture supplies the managers, and templates
 * are added by id before they are shown. Two records are compared: Journal() holds the calls made
 * on items and by callbacks, while EventLog holds the show and hide events with their reasons.
 * Items added with a second argument of true have a transition that the test ends by hand, so the
 * states between start and end can be examined.
 */
#include <gtest/gtest.h>

#include "UiRootFixture.h"

using namespace uitest;
using namespace Modules::UiKit;

namespace {

using Lines = std::vector<std::string>;

// Matches whole lines, so an entry that merely begins with the text is not counted.
int Count(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

}  // namespace

TEST(UiPopupManager, StackedPopupsAreDrawnAStepApartAndAFreedSlotIsReused) {
    UiRootFixture f;
    for (const char* id : {"A", "B", "C", "D"}) f.AddPopup(id);
    auto* a = f.popups->Show("A", "r");
    auto* b = f.popups->Show("B", "r");
    auto* c = f.popups->Show("C", "r");
    ASSERT_TRUE(a && b && c);
    // Orders start at 1000 and grow by 100 for each open popup: 1000, 1100, 1200. Hiding C frees
    // 1200, so D gets that order and not 1300.
    EXPECT_EQ(a->SortingOrder(), 1000);
    EXPECT_EQ(b->SortingOrder(), 1100);
    EXPECT_EQ(c->SortingOrder(), 1200);
    EXPECT_TRUE(c->IsInteractable()) << "popups take touches during their show";
    f.popups->HideCurrent("close");
    EXPECT_EQ(f.popups->ActiveItem(), b);
    auto* d = f.popups->Show("D", "r");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->SortingOrder(), 1200);
    EXPECT_EQ(f.popups->ActiveItems().size(), 3u);
}

TEST(UiPopupManager, CoveringAndUncoveringRunInOrderAndAnOpenIdGivesNothing) {
    UiRootFixture f;
    EventLog events;
    f.AddPopup("A");
    f.AddPopup("B");
    f.popups->Show("A", "first");
    f.popups->Show("B", "second");
    // A is told that it is covered before B is initialized.
    EXPECT_EQ(Journal(), (Lines{"A:Initialize", "A:PushToBackground", "B:Initialize"}));
    // Showing an id that is already open does not bring it to the top either; B stays the active
    // item.
    EXPECT_EQ(f.popups->Show("A", "again"), nullptr);
    EXPECT_EQ(f.popups->ActiveItem()->ItemType().Id(), "B");

    Journal().clear();
    bool hidden = false;
    // The first callback runs when the hide starts, before the popup below is uncovered; the
    // second runs when the hide has ended.
    f.popups->Hide(
        "B", "close", [] { Journal().push_back("caller:hide"); }, [&] { hidden = true; });
    EXPECT_EQ(Journal(), (Lines{"caller:hide", "A:PopFromBackground"}));
    EXPECT_TRUE(hidden) << "no animation: the hide ends inside the call";
    EXPECT_EQ(f.popups->ActiveItem()->ItemType().Id(), "A");
    // A hide event carries two reasons, first the one the popup was shown with and then the one it
    // was hidden with.
    EXPECT_EQ(events.lines, (Lines{"show popup A first", "show popup B second", "hide popup B second close"}));

    // Hiding an id that is not open runs nothing.
    bool ran = false;
    f.popups->Hide(
        "B", "close", [&] { ran = true; }, [&] { ran = true; });
    EXPECT_FALSE(ran);
}

TEST(UiPopupManager, HidingAPopupBelowTheTopLeavesTheTop) {
    UiRootFixture f;
    f.AddPopup("A");
    f.AddPopup("B");
    f.popups->Show("A", "r");
    auto* b = f.popups->Show("B", "r");
    Journal().clear();
    f.popups->Hide("A", "close");
    EXPECT_EQ(f.popups->ActiveItem(), b);
    ASSERT_EQ(f.popups->ActiveItems().size(), 1u);
    // B was on top all along and never covered, so it must not be told that it is uncovered.
    EXPECT_EQ(Count(Journal(), "B:PopFromBackground"), 0);
}

TEST(UiScreenManager, ShowWhileAScreenIsActiveGivesAndDispatchesNothing) {
    UiRootFixture f;
    EventLog events;
    f.AddScreen("Main");
    f.AddScreen("Ingame");
    ASSERT_NE(f.screens->Show("Main", "menu"), nullptr);
    auto state = RecordingStateEvents();
    // Clears what showing Main wrote, so that anything found below comes from the refused Show.
    Journal().clear();
    // Show does not replace an active screen. A caller that wants to switch has to hide first or
    // use HideCurrentAndShow.
    EXPECT_EQ(f.screens->Show("Ingame", "play", nullptr, state), nullptr);
    EXPECT_TRUE(Journal().empty()) << "not initialized, state events not raised";
    EXPECT_EQ(events.lines, (Lines{"show screen Main menu"}));
    EXPECT_EQ(f.screens->GetActiveScreen()->ItemType().Id(), "Main");
}

TEST(UiScreenManager, HidingWithNothingActive) {
    UiRootFixture f;
    f.AddScreen("Main");
    Lines calls;
    // The two hide calls differ when there is nothing to hide: HideCurrent still runs its
    // callbacks, so work chained to them goes on, while Hide with an id drops them.
    f.screens->HideCurrent(
        "close", [&] { calls.push_back("hide"); }, [&] { calls.push_back("hidden"); });
    EXPECT_EQ(calls, (Lines{"hide", "hidden"})) << "HideCurrent runs both at once";
    calls.clear();
    f.screens->Hide(
        "Main", "close", [&] { calls.push_back("hide"); }, [&] { calls.push_back("hidden"); });
    EXPECT_TRUE(calls.empty()) << "Hide of an id that is not active runs nothing";
    // With nothing active, the hide half is skipped and this is a plain show.
    auto* main = f.screens->HideCurrentAndShow("Main", "close", "direct");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->ShowReason(), "direct");
    EXPECT_TRUE(main->IsInteractable()) << "no animation: interactable at once";
}

TEST(UiScreenManager, ANewScreenTakesTouchesOnlyOnceTheOldHideAndItsOwnShowHaveEnded) {
    UiRootFixture f;
    EventLog events;
    f.AddScreen("Main", true);
    f.AddScreen("Ingame", true);
    auto* main = f.screens->Show("Main", "menu");
    TransitionOf(main)->EndShow();
    EXPECT_TRUE(main->IsInteractable());

    // The first round goes from Main to Ingame and the second goes back, so both end orders are
    // tried on the same two pooled screens.
    for (bool showEndsFirst : {true, false}) {
        SCOPED_TRACE(showEndsFirst ? "show ends first" : "hide ends first");
        const char* from = showEndsFirst ? "Main" : "Ingame";
        const char* to = showEndsFirst ? "Ingame" : "Main";
        auto* next = f.screens->HideCurrentAndShow<ProbeScreen>(to, "close", "next");
        ASSERT_NE(next, nullptr);
        // HideCurrentAndShow returns just the new screen, so the old one is looked up among the
        // used items, where it is found while still hiding.
        auto* old = dynamic_cast<ProbeScreen*>(f.screens->UsedItems().Get(UiScreenType::ScreenDefinition(from)).Get());
        ASSERT_NE(old, nullptr);
        EXPECT_FALSE(old->IsInteractable());
        // The old screen is moved under the used items' root when its hide starts, not when it
        // ends.
        EXPECT_EQ(&old->GetTransform().Parent()->GetSceneObject(), f.screens->UsedItemsRoot());
        EXPECT_EQ(f.screens->CurrentlyAnimatingItems().size(), 2u);
        (showEndsFirst ? TransitionOf(next)->EndShow() : TransitionOf(old)->EndHide());
        // One of the two animations has ended, whichever it was, and that is not enough for
        // touches.
        EXPECT_FALSE(next->IsInteractable());
        (showEndsFirst ? TransitionOf(old)->EndHide() : TransitionOf(next)->EndShow());
        EXPECT_TRUE(next->IsInteractable());
        EXPECT_FALSE(old->GetSceneObject().ActiveSelf());
    }
    // The hide event carries the reason the screen was shown with.
    EXPECT_EQ(Count(events.lines, "hide screen Main menu close"), 1);
    // Ingame was shown with "next" in the first round and hidden in the second. Main is shown with
    // "next" in the second round but stays open, so no such hide event exists for it.
    EXPECT_EQ(Count(events.lines, "hide screen Ingame next close"), 1);
}

TEST(UiScreenManager, AScreenShownAgainWhileItHidesIsTakenBackByTheNewShow) {
    UiRootFixture f;
    f.AddScreen("Main", true);
    auto* main = f.screens->Show("Main", "menu");
    TransitionOf(main)->EndShow();
    bool hiddenRan = false;
    f.screens->HideCurrent("close", nullptr, [&] { hiddenRan = true; });
    // Works although Main is still animating, because a screen stops being the active one as soon
    // as its hide starts.
    auto* again = f.screens->Show("Main", "back");
    EXPECT_EQ(again, main) << "the hiding instance is reused";
    EXPECT_EQ(&again->GetTransform().Parent()->GetSceneObject(), f.screens->ActiveItemsRoot());
    // The old hide's late report must not end anything.
    TransitionOf(main)->EndHide();
    EXPECT_TRUE(main->GetSceneObject().ActiveSelf());
    // The interrupted hide never finishes, so its callback is dropped and not run late. Code that
    // waits for it must allow for this.
    EXPECT_FALSE(hiddenRan);
    // Just the new show is left; the entry of the old hide did not stay beside it.
    EXPECT_EQ(f.screens->CurrentlyAnimatingItems().size(), 1u);
    EXPECT_FALSE(main->IsInteractable());
    TransitionOf(main)->EndShow();
    EXPECT_TRUE(main->IsInteractable());
    EXPECT_TRUE(f.screens->CurrentlyAnimatingItems().empty());
}

TEST(UiManagers, WithPoolingOffItemsAreDestroyedAndMadeAgain) {
    UiRootFixture f;
    f.screens->poolItems = false;
    f.popups->poolItems = false;
    f.AddScreen("Main", true);
    f.AddPopup("A", true);
    auto* main = f.screens->Show("Main", "menu");
    // The reference turns false once the object is destroyed, which the raw pointer could not
    // tell.
    engine::Ref<UiScreen> first(main);
    TransitionOf(main)->EndShow();
    f.screens->HideCurrent("close");
    // Lets a frame pass, so a destruction requested by HideCurrent would have taken effect before
    // the check.
    f.world.Step();
    EXPECT_TRUE(first) << "a screen lives until its hide has finished";
    TransitionOf(main)->EndHide();
    f.world.Step();
    EXPECT_FALSE(first);
    EXPECT_EQ(f.screens->UsedItems().Count(), 0u);
    auto* second = f.screens->Show("Main", "menu");
    ASSERT_NE(second, nullptr);

    auto* popup = f.popups->Show("A", "r");
    engine::Ref<UiPopup> popupRef(popup);
    bool hiddenRan = false;
    f.popups->HideCurrent("close", nullptr, [&] { hiddenRan = true; });
    f.world.Step();
    EXPECT_FALSE(popupRef) << "a popup goes as soon as its hide starts";
    // The popup is destroyed before its hide animation could end, so with pooling off this
    // callback does not run here.
    EXPECT_FALSE(hiddenRan);
    EXPECT_NE(f.popups->Show("A", "r"), nullptr);
}

TEST(UiManagers, AnIdWithoutATemplateGivesNothingAndWarnsOnce) {
    UiRootFixture f;
    EventLog events;
    f.AddScreen("Main");
    f.AddPopup("A");
    f.popups->Show("A", "r");
    Journal().clear();
    // Covers the second way to lack a template: "Missing" has no entry at all, while "Empty" has
    // an entry that holds null.
    f.popups->itemsBlueprints.Set(UiPopupType::PopupDefinition("Empty"), nullptr);
    EXPECT_EQ(f.popups->Show("Missing", "r"), nullptr);
    EXPECT_EQ(f.popups->Show("Empty", "r"), nullptr);
    EXPECT_EQ(f.popups->ActiveItem()->ItemType().Id(), "A");
    // The template is looked for before the open popup is touched, so a failed Show leaves the
    // stack as it was.
    EXPECT_TRUE(Journal().empty()) << "the open popup is not covered";
    EXPECT_EQ(f.popups->UsedItems().Count(), 1u);
    EXPECT_EQ(f.popups->ActiveItems().size(), 1u);
    f.screens->itemsBlueprints.Set(UiScreenType::ScreenDefinition("Ghost"), nullptr);
    EXPECT_EQ(f.screens->Show("Ghost", "r"), nullptr);
    EXPECT_FALSE(f.screens->IsAnyItemsShown());
    EXPECT_EQ(f.screens->UsedItems().Count(), 0u);
    EXPECT_EQ(events.lines, (Lines{"show popup A r"}));
    // One warning for each failed call: Missing, Empty and Ghost.
    EXPECT_EQ(f.log->Count(engine::LogLevel::Warning), 3u);
    EXPECT_TRUE(f.log->Contains("Popup blueprint: Missing doesn't set!"));
    EXPECT_TRUE(f.log->Contains("Screen blueprint: Ghost doesn't set!"));
}

TEST(UiManager, RoutesScreenIdsToScreensAndEveryOtherIdToPopups) {
    UiRootFixture f;
    EventLog events;
    f.AddScreen("Main");
    f.AddPopup("Main2");
    f.AddPopup("Settings");
    IUiManager& root = *Modules::General::Services::GetService<IUiManager>();
    // The service is the root itself. The cast turns the root into its interface part, so that
    // equal objects give equal addresses.
    EXPECT_EQ(&root, static_cast<IUiManager*>(f.root));
    EXPECT_EQ(UiManager::Instance(), f.root);
    EXPECT_EQ(f.screens->UiCamera(), f.root->UiCamera());
    root.Show("Main", "menu", nullptr, nullptr);
    root.Show("Settings", "settings_click", nullptr, nullptr);
    EXPECT_EQ(f.screens->GetActiveScreen()->ItemType().Id(), "Main");
    EXPECT_EQ(f.popups->ActiveItem()->ItemType().Id(), "Settings");
    // Hide is routed by id in the same way as Show, and each manager raises its own kind of event.
    root.Hide("Settings", "close", nullptr, nullptr);
    root.Hide("Main", "close", nullptr, nullptr);
    EXPECT_EQ(events.lines, (Lines{"show screen Main menu", "show popup Settings settings_click",
                                   "hide popup Settings settings_click close", "hide screen Main menu close"}));
    EXPECT_FALSE(f.screens->IsAnyItemsShown());
    EXPECT_FALSE(f.popups->IsAnyItemsShown());
}
