// The decorations panel and its cells: visibility by mode, objects and the "BuilderDecor" placement,
// the status order, the progress, one preview at a time, and the free and rewarded gets.
#include "ScreenFixture.h"
#include "builder/Decor/DecorItem.h"
#include "builder/Decor/DecorObject.h"

namespace buildertest {
namespace {

using Modules::UiKit::Builder::DecorItem;
using Modules::UiKit::Builder::DecorObject;
using Modules::UiKit::Builder::DecorObjectStatus;
using ShowState = Ads::RewardedVideoShowingAdsState;

// Drives the panel through decor objects whose status is set by hand, so sorting and cell states
// can be tested apart from how a status is worked out. Cells are looked up by object name because
// the panel reorders them.
class DecorPanelTest : public ScreenScene {
protected:
    // A decor object made in code: `total` items, the first `open` of them open.
    DecorObject& MakeObject(const std::string& name, DecorObjectStatus status, int total = 1, int open = 0) {
        auto& object = SceneObject::Create(name).AddComponent<DecorObject>();
        object.SetLocationId("home");
        for (int i = 0; i < total; ++i) {
            auto& item =
                object.GetSceneObject().CreateChild(name + "_item" + std::to_string(i)).AddComponent<DecorItem>();
            if (i < open) builder->DecorService()->UnlockItem("home", item);
        }
        // Set after the unlocks, so the requested status is the last one written.
        object.SetStatus(status);
        return object;
    }
    bool PanelShown() { return decorations->decorRoot->ActiveSelf(); }
    // Throws when no cell matches, so a missing cell ends the test with the object's name in the
    // message.
    DecorCell& CellOf(const std::string& object) {
        for (DecorCell* cell : Cells())
            if (cell->Object()->GetSceneObject().Name() == object) return *cell;
        throw std::runtime_error("no cell for " + object);
    }
    static bool Shown(const engine::Ref<Button>& button) { return button->GetSceneObject().ActiveSelf(); }
    static bool Shown(const engine::Ref<RewardedVideoAdvertisingButton>& button) {
        return button->GetSceneObject().ActiveSelf();
    }
};

TEST_F(DecorPanelTest, ShownInFreeLookWithObjectsWhileThePlacementIsOffered) {
    struct Case {
        const char* name;
        ShowState placement;
        bool freeLook;
        bool shown;
        bool freeGet;
    };
    // The first two cases each lack one condition, the placement or free look, and either alone
    // must hide the panel. The last two differ only in the placement's state, which decides
    // whether the previewing cell shows the plain get button or the rewarded one.
    for (const Case& c : {Case{"None placement", ShowState::None, true, false, false},
                          Case{"not in free look", ShowState::Rewarded, false, false, false},
                          Case{"rewarded", ShowState::Rewarded, true, true, false},
                          Case{"free", ShowState::FreeReward, true, true, true}}) {
        SCOPED_TRACE(c.name);
        // A fresh scene for each case, since free look and an active screen would otherwise carry
        // over into the next one.
        TearDown();
        SetUp();
        // The placement's state and the free look are in place before the screen is switched on,
        // so the panel finds them when it becomes active.
        ads->placements["BuilderDecor"].showAdsState = c.placement;
        if (c.freeLook) builder->StartFreeLook(false);
        screenObject->SetActive(true);
        if (c.freeLook) builder->DecorEvents()->RequestDecorScroll();
        EXPECT_EQ(PanelShown(), c.shown);
        if (!c.shown) continue;
        DecorCell& bench = CellOf("Bench");
        // The get buttons are compared only after a preview has begun, because a cell offers its
        // get while previewing.
        bench.previewButton->onClick.Invoke();
        EXPECT_TRUE(bench.IsPreviewing());
        EXPECT_EQ(Shown(bench.getButton), c.freeGet);
        EXPECT_EQ(Shown(bench.adsGetButton), !c.freeGet);
        EXPECT_EQ(bench.adsGetButton->Placement(), "BuilderUnlock") << "the rewarded get asks at BuilderUnlock";
    }
}

TEST_F(DecorPanelTest, NoObjectsHideThePanel) {
    screenObject->SetActive(true);
    // The list is emptied first and the panel is then asked to show. Having no objects has to win
    // over that request.
    decorations->UpdateCells({});
    decorations->SetActive(true);
    EXPECT_FALSE(PanelShown());
}

TEST_F(DecorPanelTest, CellsSortIncompleteCompleteThenLockedAndShowTheirProgress) {
    screenObject->SetActive(true);
    DecorObject& complete = MakeObject("Lamp", DecorObjectStatus::Complete, 1, 1);
    DecorObject& locked = MakeObject("Pond", DecorObjectStatus::Locked, 2, 0);
    DecorObject& incomplete = MakeObject("Arch", DecorObjectStatus::Incomplete, 5, 2);
    DecorObject& empty = MakeObject("Void", DecorObjectStatus::Complete, 0, 0);
    // Arch is passed twice, so five entries give four cells. Lamp and Void share the Complete rank
    // and keep the order they were passed in, with Lamp first.
    decorations->UpdateCells({&complete, &locked, &incomplete, &incomplete, &empty});
    std::vector<std::string> order;
    for (const auto& cell : decorations->DecorCells()) order.push_back(cell->Object()->GetSceneObject().Name());
    EXPECT_EQ(order, (Lines{"Arch", "Lamp", "Void", "Pond"})) << "one cell per object, stable within a rank";
    // Sorting the list is not enough: each cell's place under its parent has to match its index as
    // well.
    for (size_t i = 0; i < decorations->DecorCells().size(); ++i)
        EXPECT_EQ(decorations->DecorCells()[i]->GetTransform().SiblingIndex(), i);

    DecorCell& arch = CellOf("Arch");
    // Two open items of five give 2 / 5 = 0.4 on the slider and "2/5" on the label.
    EXPECT_FLOAT_EQ(arch.progressSlider->Value(), 0.4f);
    EXPECT_EQ(arch.progressLabels->Text(), "2/5");
    EXPECT_TRUE(arch.incompleteRoot->ActiveSelf());
    EXPECT_FALSE(arch.lockedRoot->ActiveSelf());
    EXPECT_TRUE(arch.previewButton->IsInteractable());
    DecorCell& pond = CellOf("Pond");
    EXPECT_TRUE(pond.lockedRoot->ActiveSelf());
    EXPECT_FALSE(pond.completeRoot->ActiveSelf());
    EXPECT_FALSE(pond.previewButton->IsInteractable());
    // Calls the cell directly, past the button that is not interactable, so the cell itself has to
    // refuse a locked object.
    pond.PreviewItem();
    EXPECT_FALSE(pond.IsPreviewing()) << "a locked object previews nothing";
    DecorCell& voidCell = CellOf("Void");
    EXPECT_FLOAT_EQ(voidCell.progressSlider->Value(), 1.f) << "no items: full, not a division by zero";
    EXPECT_EQ(voidCell.progressLabels->Text(), "0/0");
    EXPECT_TRUE(voidCell.completeRoot->ActiveSelf());
}

TEST_F(DecorPanelTest, OnePreviewAtATimeAndATouchEndClosesIt) {
    screenObject->SetActive(true);
    DecorObject& first = MakeObject("Arch", DecorObjectStatus::Incomplete, 2);
    DecorObject& second = MakeObject("Lamp", DecorObjectStatus::Incomplete, 2);
    decorations->UpdateCells({&first, &second});
    decorations->SetActive(true);
    DecorCell& a = CellOf("Arch");
    DecorCell& b = CellOf("Lamp");
    // Starting the second preview has to end the first and take its get button away. After that a
    // touch end, raised as an event and not on a cell, closes the one still open.
    a.PreviewItem();
    b.PreviewItem();
    EXPECT_FALSE(a.IsPreviewing());
    EXPECT_FALSE(Shown(a.adsGetButton));
    EXPECT_TRUE(b.IsPreviewing());
    Events().EndTouch();
    EXPECT_FALSE(b.IsPreviewing());
}

// Both ways of getting an item must end alike: preview closed, one item of two open, one report.
// The scene is not rebuilt between the passes, so the reports are cleared and the screen is
// switched off and on again.
TEST_F(DecorPanelTest, GetsOpenTheNextItemAndReportItAsAnAdsDecorUnlock) {
    std::vector<std::string> reports;
    Events().DecorUnlocked.Add(engine::Owner::Global(), [&](const BuilderEvents::ItemUnlockInfo& i) {
        reports.push_back(i.itemId + " " + i.variantId + " " + i.reason + " " + std::to_string(i.price));
    });
    for (ShowState state : {ShowState::FreeReward, ShowState::Rewarded}) {
        SCOPED_TRACE(static_cast<int>(state));
        reports.clear();
        ads->placements["BuilderDecor"].showAdsState = state;
        screenObject->SetActive(true);
        // The second pass uses another name because the item flags are stored by name. A second
        // "Arch" would find its first item already opened by the first pass.
        DecorObject& arch =
            MakeObject(state == ShowState::FreeReward ? "Arch" : "Gate", DecorObjectStatus::Incomplete, 2);
        decorations->UpdateCells({&arch});
        decorations->SetActive(true);
        DecorCell& cell = *decorations->DecorCells().front();
        cell.PreviewItem();
        if (state == ShowState::FreeReward)
            cell.getButton->onClick.Invoke();
        else
            cell.adsGetButton->rewardButton->onClick.Invoke();
        EXPECT_FALSE(cell.IsPreviewing());
        EXPECT_EQ(arch.ItemCompletedCount(), 1);
        EXPECT_EQ(cell.progressLabels->Text(), "1/2");
        // The report carries "decor" as item, the object's name as variant, "ads" as reason and a
        // price of 0. The free get reports the same reason as the rewarded one.
        EXPECT_EQ(reports, (Lines{"decor " + arch.GetSceneObject().Name() + " ads 0"}));
        cell.PreviewItem();
        EXPECT_TRUE(cell.IsPreviewing()) << "the next item previews at once";
        screenObject->SetActive(false);
    }
}

}  // namespace
}  // namespace buildertest
