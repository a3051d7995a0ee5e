// The unlock panel and its variant cells inside the game's builder screen: cells from the two
// templates, selection with its preview and sound, the Hammers and rewarded unlocks, the fades, and a
// variant of no unlock type.
#include "ScreenFixture.h"
#include "engine/core/base/Exceptions.h"
#include "engine/scene/Instantiate.h"

namespace buildertest {
namespace {

// Collects the preview, unlock, rewarded and Finished notifications as text lines in one journal,
// so a single comparison checks both what was raised and in which order.
class UnlockPanelTest : public ScreenScene {
protected:
    void SetUp() override {
        ScreenScene::SetUp();
        settings->SetBuildingPreviewSoundKey("building_choose");
        screenObject->SetActive(true);
        Events().ItemVariantPreviewed.Add(engine::Owner::Global(),
                                          [this](const BuilderEvents::ItemVariantPreviewInfo& i) {
                                              journal.push_back("preview " + i.itemId + " " + i.variantId);
                                          });
        Events().ItemUnlocked.Add(engine::Owner::Global(), [this](const BuilderEvents::ItemUnlockInfo& i) {
            journal.push_back("unlocked " + i.itemId + " " + i.variantId + " " + i.reason + " " +
                              std::to_string(i.price));
        });
        Events().ItemUnlockedForRewardedVideo.Add(
            engine::Owner::Global(), [this](const BuilderEvents::ItemUnlockForRewardedVideoInfo& i) {
                journal.push_back("rewarded " + i.adPlacement + " " + i.rewardName);
            });
        panel->Finished.Add(engine::Owner::Global(), [this](BuilderUnlockPanel&) { journal.push_back("Finished"); });
        // Ten stars are exactly the price that the unlock cases below record, so one paid unlock
        // leaves 0.
        stars = 10;
        // Cleared last, so anything noted while the screen was being activated stays out of a
        // test's expected lines.
        journal.clear();
    }
    // An index past the end throws instead of reading beyond the list. Fetch the cell again after
    // SetItemId, which replaces the cells.
    BuilderVariantCell& Cell(size_t i) { return *panel->VariantCells().at(i).Get(); }
    Lines Played() { return sounds->played; }
};

TEST_F(UnlockPanelTest, OneCellPerVariantFromItsTemplateNoneSelected) {
    panel->Show();
    panel->SetItemId("house");
    ASSERT_EQ(panel->VariantCells().size(), 2u);
    EXPECT_EQ(Cell(0).Variant().VariantId(), "red");
    EXPECT_EQ(Cell(0).GetSceneObject().Name(), "HammerCell(Clone)");
    // The null tells the two templates apart: only a cell for a rewarded variant carries this
    // button, so check it before use.
    EXPECT_EQ(Cell(0).GetRewardedVideoButton(), nullptr);
    EXPECT_EQ(Cell(1).Variant().VariantId(), "blue");
    EXPECT_EQ(Cell(1).GetSceneObject().Name(), "RewardedCell(Clone)");
    ASSERT_NE(Cell(1).GetRewardedVideoButton(), nullptr);
    EXPECT_EQ(Cell(1).GetRewardedVideoButton()->Placement(), "BuilderUnlock");
    EXPECT_EQ(panel->SelectedCell(), nullptr);
    EXPECT_TRUE(journal.empty());

    panel->Show();
    panel->SetItemId("tree");
    // A frame runs before the scene is counted, which leaves room for a deferred removal. The
    // panel's own list could be right while old cell objects stayed under the screen, hence the
    // two counts.
    world->Step(1, 0.01f);
    EXPECT_EQ(panel->VariantCells().size(), 1u);
    EXPECT_EQ(screenObject->GetComponentsInChildren<BuilderVariantCell>().size(), 1u) << "the old cells are gone";
}

TEST_F(UnlockPanelTest, SelectingPreviewsOnceAndResetsTheRewardedButtonLeft) {
    panel->Show();
    panel->SetItemId("house");
    Cell(1).selectButton->onClick.Invoke();
    // Clicking the selected cell again must do nothing: two clicks give one preview line and one
    // sound.
    Cell(1).selectButton->onClick.Invoke();
    EXPECT_EQ(journal, (Lines{"preview house blue"}));
    EXPECT_EQ(Played(), (Lines{"building_choose"}));
    EXPECT_EQ(panel->SelectedCell(), &Cell(1));

    RewardedVideoAdvertisingButton& rewarded = *Cell(1).GetRewardedVideoButton();
    rewarded.OnRewardedVideoShow(Ads::AdActionResultType::Error);  // a retry starts
    ASSERT_TRUE(rewarded.IsTimerStarted());
    Cell(0).selectButton->onClick.Invoke();
    // Moving the selection to red has to stop blue's retry timer, yet the button keeps its
    // placement so that it can be used again later.
    EXPECT_FALSE(rewarded.IsTimerStarted());
    EXPECT_EQ(rewarded.Placement(), "BuilderUnlock");
    EXPECT_EQ(journal, (Lines{"preview house blue", "preview house red"}));
}

TEST_F(UnlockPanelTest, UnlockRoutesSpendThePriceThenUnlockThenFinish) {
    struct Case {
        const char* name;
        size_t cell;
        Lines expected;
    };
    // Both routes select the cell first, which gives the preview line. The rewarded route then
    // adds its own event before the unlock, with a reward name joined from the item and variant:
    // house and blue give builder_house_blue. In the unlock line, the word before the price is the
    // reason, free or ads.
    for (const Case& c : {Case{"hammers", 0, {"preview house red", "unlocked house red free 10", "Finished"}},
                          Case{"rewarded",
                               1,
                               {"preview house blue", "rewarded BuilderUnlock builder_house_blue",
                                "unlocked house blue ads 10", "Finished"}}}) {
        SCOPED_TRACE(c.name);
        // The first case leaves the house unlocked and the stars at 0, so the fixture is rebuilt
        // by hand for each case. The first pass discards the world gtest has just set up, and
        // gtest tears down the last one.
        TearDown();
        SetUp();
        panel->Show();
        panel->SetItemId("house");
        if (c.cell == 0)
            Cell(0).GetHammersButton()->onClick.Invoke();
        else
            Cell(1).GetRewardedVideoButton()->rewardButton->onClick.Invoke();
        EXPECT_EQ(journal, c.expected);
        EXPECT_EQ(stars, 0) << "the item's price is spent on both routes";
        EXPECT_EQ(builder->UnlockService()->GetUnlockedVariantId("house"), c.cell == 0 ? "red" : "blue");
    }
}

TEST_F(UnlockPanelTest, AMissingSoundIsLoggedAndTheUnlockGoesOn) {
    // The unlock sound gets the key SetUp gave to the preview sound, so the one missing sound hits
    // both the selection and the unlock made by this click.
    settings->SetBuildingUnlockSoundKey("building_choose");
    sounds->missing = "building_choose";
    panel->Show();
    panel->SetItemId("house");
    Cell(0).GetHammersButton()->onClick.Invoke();
    EXPECT_EQ(journal, (Lines{"preview house red", "unlocked house red free 10", "Finished"}));
    EXPECT_NE(LogText().find("the sound 'building_choose' cannot play"), std::string::npos) << LogText();
}

TEST_F(UnlockPanelTest, ARewardedResultOtherThanSuccessChangesNothing) {
    panel->Show();
    panel->SetItemId("house");
    // The handler is called directly, without a click. The cell is therefore never selected, and
    // even a preview line in the journal would be a failure.
    for (auto result : {Ads::AdActionResultType::Skip, Ads::AdActionResultType::NoInternet})
        Cell(1).GetRewardedVideoButton()->OnRewardedVideoShow(result);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(stars, 10);
    EXPECT_EQ(builder->UnlockService()->GetUnlockedVariantId("house"), "");
}

TEST_F(UnlockPanelTest, HideAtOnceOrAfterTheFade) {
    SceneObject& object = panel->canvasGroup->GetSceneObject();
    panel->Show();
    EXPECT_TRUE(object.ActiveSelf());
    Run(0.4);
    EXPECT_FLOAT_EQ(panel->canvasGroup->Alpha(), 1.f);
    // Without the fade, the object turns inactive and its alpha reaches 0 inside the call, with no
    // frame in between.
    panel->Hide(false);
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_FLOAT_EQ(panel->canvasGroup->Alpha(), 0.f);

    panel->Show();
    Run(0.4);
    panel->Hide(true);
    // Input is cut when the fade starts, not when it ends, so the panel takes no clicks while it
    // is still visible.
    EXPECT_FALSE(panel->canvasGroup->Interactable());
    // The two checks bracket the fade-out: the object is still active 0.25 s after the call and
    // inactive at 0.35 s.
    Run(0.25);
    EXPECT_TRUE(object.ActiveSelf());
    Run(0.1);
    EXPECT_FALSE(object.ActiveSelf());
}

TEST_F(UnlockPanelTest, AVariantOfNoUnlockTypeIsLoggedAndGetsNoCell) {
    // The data asset is shared and read-only to the game; the test edits its loaded copy.
    auto& variants = const_cast<std::vector<ItemVariant>&>(BuilderData::Instance()->GetItemData("house").Variants());
    variants[0].SetUnlockType(ItemUnlockType::None);
    panel->Show();
    // One bad variant must not cost the others their cells. The skipped one leaves no gap either,
    // so blue moves from index 1 to index 0.
    EXPECT_NO_THROW(panel->SetItemId("house"));
    ASSERT_EQ(panel->VariantCells().size(), 1u);
    EXPECT_EQ(Cell(0).Variant().VariantId(), "blue");
    EXPECT_NE(LogText().find("the variant 'red' of 'house' has no unlock type"), std::string::npos) << LogText();
    // A cell made outside the panel. The panel logs such a variant and carries on, but Initialize
    // throws, so code that creates cells itself has to look at the unlock type first.
    auto& lone = engine::scene::Instantiate(panel->hammerVariantCells->GetComponent<BuilderVariantCell>());
    EXPECT_THROW(lone.Initialize("house", variants[0], "BuilderUnlock", {}, {}), engine::InvalidOperationException)
        << "a cell itself refuses such a variant";
}

}  // namespace
}  // namespace buildertest
