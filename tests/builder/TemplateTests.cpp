// The authored "Builder" screen and its cell, panel and hand templates: each file loads cleanly and the
// screen's parts are wired to one another.
#include "BuilderFixture.h"
#include "builder/Screen/BuilderDecorations.h"
#include "builder/Screen/BuilderScreenTouchZone.h"
#include "builder/Screen/BuilderUnlockPanel.h"
#include "builder/Screen/BuilderVariantCell.h"
#include "builder/Screen/CustomBuilderScreen.h"
#include "builder/Screen/DecorCell.h"
#include "builder/Screen/NewTrophyUnlockPanel.h"
#include "builder/Ui/BuilderUiBindings.h"
#include "engine/content/ContentCheck.h"
#include "engine/content/ContentManager.h"
#include "tests/support/World.h"
#include "ui/UiKit/Rewarded/RewardedVideoButtons.h"

namespace buildertest {
namespace {

using engine::scene::SceneObject;

class ScreenTemplateTest : public BuilderWorld {
protected:
    // The content root is pointed at the source tree's own content folder, so these tests load the
    // authored files themselves and not files written by a fixture. The root is set before the
    // world is made.
    void SetUp() override {
        BuilderWorld::SetUp();
        content = std::string(GAME_SOURCE_DIR) + "/content";
        engine::content::ContentPaths::SetRoot(content);
        world = std::make_unique<engine::testing::World>();
    }
    // Undone in reverse: the world goes while the base fixture is still in place.
    void TearDown() override {
        world.reset();
        BuilderWorld::TearDown();
    }
    std::string content;
    std::unique_ptr<engine::testing::World> world;
};

TEST_F(ScreenTemplateTest, EveryBuilderScreenFileLoadsCleanly) {
    // The trace names the file, so a failure tells which of the six is at fault, and the report's
    // text gives the details.
    for (const char* name : {"Builder", "BuilderHammerCell", "BuilderRewardedCell", "BuilderDecorCell",
                             "BuilderTrophyPanel", "BuilderTapHand"}) {
        SCOPED_TRACE(name);
        const auto report =
            engine::content::ContentCheck::CheckFile(content, std::string("Blueprints/Gui/Screens/Builder/") + name);
        EXPECT_TRUE(report.IsClean()) << report.ToString();
    }
}

TEST_F(ScreenTemplateTest, TheScreensPartsAreWired) {
    // Held for the whole test, because the raw component pointers taken below point into this
    // blueprint.
    const auto blueprint =
        engine::content::ContentManager::Load<SceneObject>(std::string(UiBuilderScreens::ScreenTemplatePath));
    ASSERT_NE(blueprint, nullptr) << LogText();
    auto* screen = blueprint->GetComponent<CustomBuilderScreen>();
    // Pointers that are dereferenced later are asserted, which stops the test; the other parts are
    // only expected, so one run can report several missing links.
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->itemType.Id(), "Builder");
    EXPECT_TRUE(screen->noThanksButton && screen->closeButtonRoot && screen->noThanksButtonText && screen->decorRoot &&
                screen->widget && screen->closeButton && screen->continueButton && screen->continueButtonCanvasGroup);
    // These three parts must carry a CanvasGroup on their own object, while the continue button's
    // group is linked through a field of the screen.
    EXPECT_NE(screen->noThanksButton->GetSceneObject().GetComponent<engine::ui::CanvasGroup>(), nullptr);
    EXPECT_NE(screen->decorRoot->GetComponent<engine::ui::CanvasGroup>(), nullptr);
    EXPECT_NE(screen->closeButtonRoot->GetComponent<engine::ui::CanvasGroup>(), nullptr);
    ASSERT_NE(screen->tapHandBlueprint, nullptr);
    ASSERT_NE(screen->NewTrophyUnlockPanelTemplate(), nullptr);
    // The trophy panel is a separate template that the screen links to, so its own links are
    // checked as well.
    auto* trophy = screen->NewTrophyUnlockPanelTemplate()->GetComponent<NewTrophyUnlockPanel>();
    ASSERT_NE(trophy, nullptr);
    EXPECT_TRUE(trophy->headerLabel && trophy->continueButton);

    BuilderUnlockPanel* panel = screen->UnlockPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->canvasGroup && panel->variantCellsRoot);
    // Both cell templates pass the same checks, because the panel uses the same cell component for
    // either way of getting a variant.
    for (const auto& cell : {panel->hammerVariantCells, panel->rewardedVariantCells}) {
        ASSERT_NE(cell, nullptr);
        auto* variant = cell->GetComponent<BuilderVariantCell>();
        ASSERT_NE(variant, nullptr);
        EXPECT_TRUE(variant->variantImage && variant->selectButton && variant->actionButtonGo);
    }
    // What tells the two cells apart is the rewarded video button: the hammer cell must have none
    // and the rewarded cell must have one.
    EXPECT_EQ(panel->hammerVariantCells->GetComponent<BuilderVariantCell>()->GetRewardedVideoButton(), nullptr);
    EXPECT_NE(panel->rewardedVariantCells->GetComponent<BuilderVariantCell>()->GetRewardedVideoButton(), nullptr);

    auto* decorations = blueprint->GetComponent<BuilderDecorations>();
    ASSERT_NE(decorations, nullptr);
    // The screen and the decorations each keep their own link to the decor root. Both must lead to
    // the same object, or one would act on a root the other does not fill.
    EXPECT_EQ(decorations->decorRoot.Get(), screen->decorRoot.Get());
    ASSERT_NE(decorations->decorCell, nullptr);
    auto* decor = decorations->decorCell->GetComponent<DecorCell>();
    ASSERT_NE(decor, nullptr);
    EXPECT_TRUE(decor->getButton && decor->previewButton && decor->adsGetButton && decor->incompleteRoot &&
                decor->completeRoot && decor->lockedRoot && decor->progressSlider && decor->progressLabels);
    EXPECT_EQ(decor->icons.size(), 1u);
    // The zone is searched for among the children, so it may sit at any depth under the screen.
    EXPECT_NE(blueprint->GetComponentInChildren<BuilderScreenTouchZone>(true), nullptr);
}

}  // namespace
}  // namespace buildertest
