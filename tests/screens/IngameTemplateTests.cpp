// The "Ingame" template as the game adds it to a UI root: it loads without problems, every part the
// screen and its pieces read is wired, and it wakes into its idle look.
#include <gtest/gtest.h>

#include "PopupRootFixture.h"
#include "engine/core/base/Log.h"
#include "screens/Gui/Ingame/InGameScreen.h"
#include "screens/Gui/Ingame/IngameScreenTemplate.h"
#include "screens/Gui/Ingame/LabelsHandler.h"
#include "screens/Gui/Ingame/MasksHandler.h"
#include "screens/Gui/Ingame/StarsHandler.h"

using namespace screenstest;

// The log capture is in place before the template is added, so errors logged while it is added or
// while the screen is shown both end up in it. The checks then go from the screen's own references
// to the state it shows, and last to the handlers that sit beside it or below it.
TEST(IngameScreenTemplate, AddsTheHudWithEveryPartWired) {
    PopupRoot r;
    engine::CaptureLog log;
    // The rest of the test needs the template, so a false result ends it here.
    ASSERT_TRUE(Sprocklet::Gui::IngameScreenTemplate::Add(*r.root->ScreenManager()));
    r.root->Show(Modules::UiKit::UiScreenType::Ingame, "startGame", nullptr, nullptr);
    auto* screen = r.root->ScreenManager()->GetActiveScreen<Sprocklet::Gui::InGameScreen>();
    ASSERT_NE(screen, nullptr);
    // An error fails the test when its text contains "Content", and the full message is printed
    // with the failure.
    for (const auto& message : log->Messages(engine::LogLevel::Error))
        EXPECT_EQ(message.find("Content"), std::string::npos) << message;

    // Parts are joined with &&, so a failure points to a group of parts; one unset reference is
    // enough to fail its line.
    EXPECT_TRUE(screen->restartSegmentButton && screen->moveToMenuButton && screen->cheatNextButton);
    EXPECT_TRUE(screen->levelText && screen->stagesHolder && screen->levelInfoRoot && screen->stagesRoot);
    EXPECT_TRUE(screen->stagesBlueprint && screen->cartStageBlueprint && screen->cartsRoot);
    EXPECT_TRUE(screen->coinsCounter && screen->keysCounter && screen->labelsRoot);
    EXPECT_TRUE(screen->segmentsRoot && screen->buttonsWinRoot && screen->buttonsLoseRoot && screen->spawnPoint);
    EXPECT_TRUE(screen->continueButton && screen->restartButton && screen->skipSegmentRewardButton);
    EXPECT_EQ(screen->keysCounter->keyItems.size(), 3u);
    EXPECT_TRUE(screen->coinsCounter->moneyLabel);

    // The test steps no frame after Show, so these three describe the look the screen has at once.
    EXPECT_FALSE(screen->IsOverlayShown()) << "the overlay is hidden while playing";
    EXPECT_FALSE(screen->cheatNextButton->GetSceneObject().ActiveSelf()) << "cheats are off";
    EXPECT_FALSE(screen->coinsCounter->GetSceneObject().ActiveSelf()) << "counters idle hidden";

    auto* labels = screen->GetSceneObject().GetComponent<LabelsHandler>();
    ASSERT_NE(labels, nullptr);
    // Both label maps need an entry for None, not just for the real liquids.
    EXPECT_TRUE(labels->successLabels.ContainsKey(Sprocklet::Pipes::LiquidType::None));
    EXPECT_TRUE(labels->failedLabels.ContainsKey(Sprocklet::Pipes::LiquidType::None));
    EXPECT_TRUE(labels->roomlessSuccessLabel && labels->roomlessFailLabel && labels->bbqFailLabel);
    auto* masks = screen->GetSceneObject().GetComponent<MasksHandler>();
    ASSERT_NE(masks, nullptr);
    for (auto type : {RoomMarker::RoomType::None, RoomMarker::RoomType::Small, RoomMarker::RoomType::Big})
        EXPECT_TRUE(masks->masksHandler.ContainsKey(type));
    // The labels and masks handlers must be on the screen's own object, while the stars are
    // searched for through its children.
    auto* stars = screen->GetComponentInChildren<StarsHandler>(true);
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->stars.size(), 3u);
}
