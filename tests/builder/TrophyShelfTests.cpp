// The trophy shelf and the step that puts a new trophy on it.
#include "WorldFixture.h"
#include "builder/Screen/BuilderButton.h"
#include "builder/Screen/BuilderScreen.h"
#include "builder/Screen/NewTrophyUnlockPanel.h"
#include "builder/Sequences/BuilderSequence.h"
#include "builder/Sequences/Steps/PlaceNewTrophySequenceStep.h"
#include "builder/Sequences/Steps/TrophyUnlockPanelSequenceStep.h"
#include "builder/Trophies/TrophyRoots.h"
#include "builder/Ui/BuilderUiBindings.h"
#include "engine/content/ContentManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/UiKit/Managers/UiManager.h"

namespace buildertest {
namespace {

using engine::platform::Preferences;

class TrophyShelfTest : public BuilderScene {
protected:
    void SetUp() override {
        BuilderScene::SetUp();
        // A has one level and B has two, which allows for an upgrade. C's only level names a GUID
        // that the list below leaves out, so its template cannot be found.
        WriteBuilderData(R"("trophiesTypes": [["A", {"title": "Cup", "levels": [{"assetGUID": "a1"}]}],
                                              ["B", {"title": "Star", "levels": [{"assetGUID": "b1"}, {"assetGUID": "b2"}]}],
                                              ["C", {"title": "Lost", "levels": [{"assetGUID": "missing"}]}]])");
        WriteFile("StreamingAssets/guids", R"({"a1": "Assets/Resources/Trophies/A_1.prefab",
                                              "b1": "Assets/Resources/Trophies/B_1.prefab",
                                              "b2": "Assets/Resources/Trophies/B_2.prefab"})");
        // Each template is named after its file, so a test can tell from the object's name which
        // level was put up.
        for (const char* name : {"A_1", "B_1", "B_2"})
            WriteFile(std::string("Trophies/") + name + ".json", std::string(R"({"name": ")") + name + R"("})");
        WriteFile("Spawn.json", R"({"name": "Spawn"})");
        gameRoot = &SceneObject::Create("GameRoot").GetTransform();
        settings->SetRoot(gameRoot);
    }
    // A shelf with spots A and B (C has none), each with its anchors and tap target.
    TrophyRoots& Shelf() {
        auto& object = SceneObject::Create("Shelf");
        // Kept off until every spot and the effect are linked. The shelf reads the stored levels
        // when it wakes, so a test must set its preferences before it calls this.
        object.SetActive(false);
        auto& shelf = object.AddComponent<TrophyRoots>();
        for (const char* type : {"A", "B"}) {
            auto& spot = object.CreateChild(std::string("Spot") + type);
            spot.GetTransform().SetPosition({type[0] == 'A' ? 1.f : 2.f, 0.f, 0.f});
            TrophyRoot root;
            root.trophyType = type;
            // The spot itself is the object anchor, and the camera anchor and tap target are its
            // children. An empty spot therefore has a child count of 2, the base for the counts in
            // the tests below.
            root.objectAnchor = &spot.GetTransform();
            root.cameraAnchor = &spot.CreateChild("Camera").GetTransform();
            root.builderFreeLookTargetGo = &spot.CreateChild("Target");
            shelf.trophyRoots.push_back(root);
        }
        shelf.spawnVfx = engine::content::ContentManager::Load<SceneObject>("Spawn");
        // Switching the object on wakes the shelf, which puts up the trophies for the stored shelf
        // levels.
        object.SetActive(true);
        return shelf;
    }
    // Only for A and B: the result is dereferenced without a check, and C has no spot on this
    // shelf.
    static const TrophyRoot& Spot(TrophyRoots& shelf, const char* type) { return *shelf.GetTrophyRoot(type); }

    Transform* gameRoot = nullptr;
};

TEST_F(TrophyShelfTest, WakingPutsUpTheShownLevelsOnly) {
    // Only B has a stored shelf level, so A stays at level 0 and its spot must remain empty.
    Preferences::SetInt("trophy_B_in_lobby", 2);
    TrophyRoots& shelf = Shelf();
    EXPECT_EQ(TrophyRoots::Instance(), &shelf);
    EXPECT_EQ(Spot(shelf, "A").objectAnchor->ChildCount(), 2u) << "its camera anchor and tap target only";
    // The tap target is on only where a trophy stands, so an empty spot cannot be tapped.
    EXPECT_FALSE(Spot(shelf, "A").builderFreeLookTargetGo->ActiveSelf());
    SceneObject* b = shelf.GetTrophySceneNode("B");
    ASSERT_NE(b, nullptr);
    // rfind with position 0 tests for a prefix, so the object may carry a suffix after the
    // template's name.
    EXPECT_EQ(b->Name().rfind("B_2", 0), 0u) << b->Name();
    EXPECT_EQ(b->GetTransform().Parent(), Spot(shelf, "B").objectAnchor.Get());
    // 2 children of the empty spot + 1 trophy = 3. Putting up a trophy on waking plays no arrival
    // effect, which would have made 4.
    EXPECT_EQ(Spot(shelf, "B").objectAnchor->ChildCount(), 3u) << "anchor, target and the trophy, no effect";
    EXPECT_TRUE(Spot(shelf, "B").builderFreeLookTargetGo->ActiveSelf());
    EXPECT_EQ(shelf.GetCameraAnchor("B"), Spot(shelf, "B").cameraAnchor.Get());
    EXPECT_EQ(shelf.GetCameraAnchor("C"), nullptr);

    // A second shelf is reported in the log and does not take over: Instance stays with the first
    // one.
    auto& second = SceneObject::Create("SecondShelf").AddComponent<TrophyRoots>();
    EXPECT_NE(LogText().find("one trophy shelf"), std::string::npos) << LogText();
    EXPECT_EQ(TrophyRoots::Instance(), &shelf);
    (void)second;
}

TEST_F(TrophyShelfTest, ReplacingKeepsTheSameObjectAndSwapsANewOne) {
    Preferences::SetInt("trophy_B_in_lobby", 1);
    TrophyRoots& shelf = Shelf();
    // The Ref is used as a watch: it reads as false once the object is destroyed.
    engine::Ref<SceneObject> old = shelf.GetTrophySceneNode("B");
    // Replacing a trophy with itself must not destroy it. The world is stepped before the check,
    // so that a destruction put off to a later update would show.
    shelf.ReplaceTrophy("B", *old);
    world->Step(1, 0.01f);
    EXPECT_TRUE(old);

    auto& fresh = SceneObject::Create("Fresh");
    // Unlike spot B's own position of (2, 0, 0), so the check below can tell a kept world pose
    // from a snap to the anchor.
    fresh.GetTransform().SetPosition({5.f, 1.f, 0.f});
    shelf.ReplaceTrophy("B", fresh);
    world->Step(1, 0.01f);
    EXPECT_FALSE(old);
    EXPECT_EQ(shelf.GetTrophySceneNode("B"), &fresh);
    EXPECT_EQ(fresh.GetTransform().Parent(), Spot(shelf, "B").objectAnchor.Get());
    EXPECT_EQ(fresh.GetTransform().Position(), engine::Vector3(5.f, 1.f, 0.f)) << "world pose kept";

    // Spot A has no trophy, so its count moves between 2 and 3 by the effect alone. It is still
    // there after 1.9 s and gone after 1.9 + 0.2 = 2.1 s.
    shelf.PlaySpawnVfx("A");
    EXPECT_EQ(Spot(shelf, "A").objectAnchor->ChildCount(), 3u);
    Run(1.9);
    EXPECT_EQ(Spot(shelf, "A").objectAnchor->ChildCount(), 3u);
    Run(0.2);
    EXPECT_EQ(Spot(shelf, "A").objectAnchor->ChildCount(), 2u) << "the effect lasts 2 s";
}

TEST_F(TrophyShelfTest, PlacingStepShowsTheNewTrophyAndCompletesWhenItsAppearanceEnds) {
    TrophyRoots& shelf = Shelf();
    // The reached level becomes 1 while the shelf's level stays 0: the state in which a new trophy
    // waits to be placed.
    service->trophies->IncrementLevelTrophy("A");
    // The trophy is already made when the step is constructed, switched off and under the game
    // root, so it cannot be seen before the step runs.
    PlaceNewTrophySequenceStep step(&shelf, "A");
    SceneObject* trophy = step.TrophyObject();
    ASSERT_NE(trophy, nullptr) << LogText();
    EXPECT_FALSE(trophy->ActiveSelf());
    EXPECT_EQ(trophy->GetTransform().Parent(), gameRoot);
    int completed = 0, appeared = 0;
    step.Completed.Add(engine::Owner::Global(), [&](BuilderSequenceStepBase&) { ++completed; });
    Events().TrophyAppeared.Add(engine::Owner::Global(), [&] { ++appeared; });

    step.Run();
    EXPECT_EQ(service->trophies->GetLevelTrophyInLobby("A"), 1);
    EXPECT_TRUE(trophy->ActiveSelf());
    EXPECT_EQ(shelf.GetTrophySceneNode("A"), trophy);
    // ReplaceTrophy alone keeps the world pose, so placing a new trophy also has to bring it to
    // the anchor's origin.
    EXPECT_EQ(trophy->GetTransform().LocalPosition(), engine::Vector3::Zero());
    EXPECT_EQ(appeared, 1);
    // 2 children of the empty spot + the trophy + the effect = 4. Unlike waking, the step does
    // play the effect.
    EXPECT_EQ(Spot(shelf, "A").objectAnchor->ChildCount(), 4u) << "anchor, target, trophy and the arrival effect";
    // The trophy is up and its level stored, yet the step stays open until the appearance ends, so
    // the next step cannot start over it.
    EXPECT_EQ(completed, 0);
    auto* animator = trophy->GetComponent<PlaceNewTrophySequenceStep::TrophyAnimator>();
    ASSERT_NE(animator, nullptr);
    // The end of the appearance is raised by hand; no animation has to play for it.
    animator->AppearanceExit.Raise(*animator);
    EXPECT_EQ(completed, 1);
}

TEST_F(TrophyShelfTest, ShowEndedBeforeThePlacingStepStillPutsTheTrophyUpAndSkipsAMissingTemplate) {
    TrophyRoots& shelf = Shelf();
    service->trophies->IncrementLevelTrophy("A");
    {
        PlaceNewTrophySequenceStep step(&shelf, "A");
        // Disposed without ever having run, the step still has to finish its lasting work: store
        // the shelf's level, put the trophy up and switch on the tap target. Otherwise ending the
        // show early would leave the shelf behind the reached level.
        step.Dispose();
        EXPECT_EQ(service->trophies->GetLevelTrophyInLobby("A"), 1);
        ASSERT_NE(shelf.GetTrophySceneNode("A"), nullptr);
        EXPECT_TRUE(shelf.GetTrophySceneNode("A")->ActiveSelf());
        EXPECT_TRUE(Spot(shelf, "A").builderFreeLookTargetGo->ActiveSelf());
    }
    // C's template cannot be found, so the step has no object. It logs this and, when run,
    // completes at once, so a sequence does not hang on it. The shelf's level is still brought up
    // to the reached one.
    service->trophies->IncrementLevelTrophy("C");
    PlaceNewTrophySequenceStep lost(&shelf, "C");
    EXPECT_EQ(lost.TrophyObject(), nullptr);
    EXPECT_NE(LogText().find("no template"), std::string::npos) << LogText();
    int completed = 0;
    lost.Completed.Add(engine::Owner::Global(), [&](BuilderSequenceStepBase&) { ++completed; });
    lost.Run();
    EXPECT_EQ(completed, 1) << "skipped";
    EXPECT_EQ(service->trophies->GetLevelTrophyInLobby("C"), 1);
}

// The trophy panel inside a builder screen shown by a UI root made in code.
class TrophyPanelTest : public TrophyShelfTest {
protected:
    void SetUp() override {
        TrophyShelfTest::SetUp();
        using namespace Modules::UiKit;
        auto& rootObject = SceneObject::Create("UiRoot");
        rootObject.UseTransform<engine::ui::RectTransform>();
        rootObject.AddComponent<engine::ui::Canvas>();
        auto& screensObject = rootObject.CreateChild("Screens");
        screens = &screensObject.AddComponent<UiScreenManager>();
        screens->activeItemsRoot = engine::Ref<SceneObject>(&screensObject.CreateChild("Active"));
        screens->usedItemsRoot = engine::Ref<SceneObject>(&screensObject.CreateChild("Used"));
        // The root is off while UiManager is added, so the manager first becomes active with its
        // screen manager already linked.
        rootObject.SetActive(false);
        auto& root = rootObject.AddComponent<UiManager>();
        root.screenManager = engine::Ref<UiScreenManager>(screens);
        rootObject.SetActive(true);
        // Registers this manager as the single IUiManager, so code that asks for the interface
        // gets the one built here.
        Modules::General::Services::CreateRunaService<IUiManager, UiManager>(root).AsSingleton();

        // Detached, since it serves only as a template. Its ScreenAnimations component is left as
        // it is, so the panel has no hide animation and a hide completes at once.
        std::shared_ptr<SceneObject> panel = SceneObject::CreateDetached("TrophyPanel");
        auto& trophyPanel = panel->AddComponent<NewTrophyUnlockPanel>();
        trophyPanel.headerLabel = &panel->CreateChild("Header").AddComponent<engine::ui::RichLabel>();
        trophyPanel.continueButton = &panel->CreateChild("Continue").AddComponent<engine::ui::Button>();
        panel->AddComponent<Modules::UiKit::Builder::ScreenAnimations>();
        screenTemplate = SceneObject::CreateDetached("Builder");
        screenTemplate->UseTransform<engine::ui::RectTransform>();
        auto& screen = screenTemplate->AddComponent<BuilderScreen>();
        screen.itemType = UiScreenType::ScreenDefinition("Builder");
        // The screen template takes over the panel template. The references used above were taken
        // from the object itself and stay valid, because only the pointer moves.
        screen.newTrophyUnlockPanel = std::move(panel);
        // The screen manager finds the template by this definition, which must match the name
        // passed to Show.
        screens->itemsBlueprints.Set(UiScreenType::ScreenDefinition("Builder"), screenTemplate);
    }
    BuilderScreen* ShowScreen() { return screens->Show<BuilderScreen>("Builder", "unlock"); }
    std::string Header(NewTrophyUnlockPanel& panel) { return panel.headerLabel->Text(); }

    Modules::UiKit::UiScreenManager* screens = nullptr;
    std::shared_ptr<SceneObject> screenTemplate;
};

TEST_F(TrophyPanelTest, HeadersNameTheTrophyOnItsFirstLevelAndReadAsAnUpgradeLater) {
    // The panel is made under the active screen, so without one Create gives null. This is checked
    // before the screen is shown.
    EXPECT_EQ(NewTrophyUnlockPanel::Create("A"), nullptr) << "no builder screen is active";
    ASSERT_NE(ShowScreen(), nullptr) << LogText();
    service->trophies->IncrementLevelTrophy("A");
    NewTrophyUnlockPanel* plain = NewTrophyUnlockPanel::Create("A");
    ASSERT_NE(plain, nullptr);
    // At level 1 the header is built from the kind's title, "Cup", and the word TROPHY.
    EXPECT_EQ(Header(*plain), "Cup TROPHY");
    EXPECT_EQ(plain->GetTransform().Parent(), &screens->GetActiveScreen()->GetTransform());
    // The prefix is read when the header is built, so Initialize has to be called again for it to
    // show.
    plain->headerLabelPrefix = "NEW ";
    plain->Initialize("A");
    EXPECT_EQ(Header(*plain), "NEW Cup TROPHY");
    // Two increments take B to level 2. The header then becomes the upgrade text, without B's
    // title and without the prefix, which is still set.
    service->trophies->IncrementLevelTrophy("B");
    service->trophies->IncrementLevelTrophy("B");
    plain->Initialize("B");
    EXPECT_EQ(Header(*plain), "TROPHY UPGRADE");
}

TEST_F(TrophyPanelTest, APanelStepCompletesAfterContinueAndHideAndADisposedShowLeavesTheTrophyStanding) {
    ASSERT_NE(ShowScreen(), nullptr) << LogText();
    TrophyRoots& shelf = Shelf();
    service->trophies->IncrementLevelTrophy("A");

    // First the step is run by itself, without a sequence, so that its own completion can be
    // counted.
    TrophyUnlockPanelSequenceStep alone("A");
    int completed = 0;
    alone.Completed.Add(engine::Owner::Global(), [&](BuilderSequenceStepBase&) { ++completed; });
    alone.Run();
    ASSERT_NE(alone.Panel(), nullptr);
    EXPECT_TRUE(alone.Panel()->GetSceneObject().ActiveSelf());
    // The click hides the panel and completes the step within this one call. The step lets go of
    // its panel afterwards.
    alone.Panel()->continueButton->onClick.Invoke();
    EXPECT_EQ(completed, 1) << "a panel without a hide animation hides at once";
    EXPECT_EQ(alone.Panel(), nullptr);

    auto sequence = std::make_shared<BuilderSequence>();
    auto place = std::make_shared<PlaceNewTrophySequenceStep>(&shelf, "A");
    auto announce = std::make_shared<TrophyUnlockPanelSequenceStep>("A");
    // The order matters: the panel may be announced only after the trophy has been placed.
    sequence->AddStep(place);
    sequence->AddStep(announce);
    sequence->Run();
    auto* animator = place->TrophyObject()->GetComponent<PlaceNewTrophySequenceStep::TrophyAnimator>();
    // Ending the appearance completes the placing step, and the sequence goes straight on to the
    // panel step, so the panel exists on the next line.
    animator->AppearanceExit.Raise(*animator);
    ASSERT_NE(announce->Panel(), nullptr);
    // A Ref to the object, because the panel's plain pointer could not be checked once the panel
    // is destroyed.
    engine::Ref<SceneObject> panelObject = &announce->Panel()->GetSceneObject();
    // The show is ended while its panel is still open. The panel must go with it, but the trophy
    // belongs to the shelf by now and must stay.
    sequence->Dispose();
    world->Step(1, 0.01f);
    EXPECT_FALSE(panelObject) << "the panel goes with the show";
    EXPECT_EQ(shelf.GetTrophySceneNode("A"), place->TrophyObject());
    EXPECT_TRUE(place->TrophyObject()->ActiveSelf()) << "the trophy stands";
}

TEST_F(TrophyPanelTest, WithoutABuilderScreenThePanelStepIsLoggedAndDone) {
    // ShowScreen has not been called, so there is no screen to hold the panel. The step must still
    // complete, or the sequence would never move on.
    TrophyUnlockPanelSequenceStep alone("A");
    int completed = 0;
    alone.Completed.Add(engine::Owner::Global(), [&](BuilderSequenceStepBase&) { ++completed; });
    alone.Run();
    EXPECT_EQ(completed, 1);
    EXPECT_NE(LogText().find("no builder screen is active"), std::string::npos);
}

TEST_F(TrophyPanelTest, TheUiBindingsDriveTheScreenManagerAndGoOnWithoutFadeOrAnnouncer) {
    Modules::UiKit::Builder::UiBuilderScreens bridge;
    // The second argument must arrive at the screen as its show reason, which is read back below.
    bridge.ShowScreen("Builder", "unlock");
    auto* shown = screens->GetActiveScreen<BuilderScreen>();
    ASSERT_NE(shown, nullptr) << LogText();
    EXPECT_EQ(shown->ShowReason(), "unlock");
    bridge.HideScreen("Builder", "close");
    EXPECT_EQ(screens->GetActiveScreen(), nullptr);
    bridge.ShowScreen("Builder", "unlock");
    // Hides whichever screen is active, without being given its name.
    bridge.HideCurrentScreen("close");
    EXPECT_EQ(screens->GetActiveScreen(), nullptr);

    Modules::UiKit::Builder::GameBuilderPresentation presentation;
    int covered = 0;
    // The callback is the change that a fade would cover. Without a fade it must still run,
    // exactly once and before the call returns, or the change would be lost.
    presentation.WaveFadeInOut([&] { ++covered; });
    EXPECT_EQ(covered, 1) << "no fade is running: the change happens at once";
    // With no announcer to show, the call writes to the log and returns without throwing.
    EXPECT_NO_THROW(presentation.ShowAnnouncer(nullptr, 0.6f, 2.f, true, true));
    EXPECT_NE(LogText().find("popup"), std::string::npos) << LogText();
}

TEST_F(TrophyPanelTest, TheBuilderButtonsBadgeShowsWhileDecorIsNew) {
    for (bool isNew : {true, false}) {
        SCOPED_TRACE(isNew);
        // The preference is set before the button's object is switched on, because the badge takes
        // its state at that moment. Each round makes a new button for the same reason.
        Preferences::SetInt("is_new_objects", isNew ? 1 : 0);
        auto& object = SceneObject::Create("BuilderButton");
        object.SetActive(false);
        auto& button = object.AddComponent<Modules::UiKit::Builder::BuilderButton>();
        button.button = &object.AddComponent<engine::ui::Button>();
        button.notificationIcon = &object.CreateChild("Badge").AddComponent<engine::ui::Image>();
        object.SetActive(true);
        EXPECT_EQ(button.notificationIcon->GetSceneObject().ActiveSelf(), isNew);
    }
}

}  // namespace
}  // namespace buildertest
