// The game's builder screen on the virtual clock: the bottom button's label, the automatic continue,
// the decor cells' appearance and the close button's fade, the two one-time tutorials, the kit's
// continue button and the screen animations of the builder's panels.
#include "ScreenFixture.h"
#include "builder/Decor/DecorItem.h"
#include "builder/Decor/DecorObject.h"
#include "builder/Screen/ScreenAnimations.h"
#include "engine/core/base/Exceptions.h"
#include "engine/platform/device/IDevice.h"
#include "engine/render/TextAnchor.h"
#include "foundation/Storage/CustomPlayerPrefs.h"
#include "services/Events/IGameEventService.h"

namespace buildertest {

// The registration lists ITutorialAnnouncer next to the Component base, so the caption can be
// reached through that interface. The tests read back what it recorded, started and stopped,
// through Caption().
ENGINE_REGISTER_TYPE(RecordingCaption) {
    r.Name("BuilderTest.RecordingCaption")
        .Base<engine::scene::Component>()
        .Interface<Sprocklet::Pipes::ITutorialAnnouncer>();
}

namespace {

using Modules::General::HelperClasses::CustomPlayerPrefs;
using Modules::UiKit::Builder::DecorItem;
using Modules::UiKit::Builder::DecorObject;

class BuilderScreenTest : public ScreenScene {
protected:
    // Reads only x, taking the scale-in as even on all axes: 0 is a cell not yet started, 1 one at
    // full size.
    float Scale(DecorCell* cell) { return cell->GetTransform().LocalScale().x; }
    std::shared_ptr<Vexo::Services::IPlayerDataService> Player() {
        return Vexo::Services::ServicesHub::Instance().PlayerDataService();
    }
    // Null both when the screen has no caption object and when that object lacks a
    // RecordingCaption, so tests of the object alone ask screen->Caption() instead.
    RecordingCaption* Caption() {
        SceneObject* caption = screen->Caption();
        return caption ? caption->GetComponent<RecordingCaption>() : nullptr;
    }
    // Extra decor objects of an open location, so the panel has `count` cells.
    void AddDecorObjects(int count) {
        // A copy of the service's list: the extra objects go to the panel alone. The loop starts
        // at the current size, so a count at or below it adds nothing.
        std::vector<DecorObject*> objects = builder->DecorService()->DecorObjects();
        for (int i = static_cast<int>(objects.size()); i < count; ++i) {
            auto& object = SceneObject::Create("Extra" + std::to_string(i)).AddComponent<DecorObject>();
            object.GetSceneObject().CreateChild("Part").AddComponent<DecorItem>();
            object.SetLocationId("home");
            object.SetStatus(Modules::UiKit::Builder::DecorObjectStatus::Incomplete);
            objects.push_back(&object);
        }
        decorations->UpdateCells(objects);
    }
    // The visit after a level up to the unlock panel, the tutorials already seen.
    void ReachThePanel() {
        // Both flags are set before the unlock is asked for, or the tutorial would start with the
        // panel. The ASSERTs leave only this helper on a failure, and the calling test goes on.
        CustomPlayerPrefs::SetBool("was_builder_shown", true);
        Player()->SetWasBuilderTutorialCompleted(true);
        stars = 10;
        ASSERT_TRUE(builder->TryShowUnlock());
        // Steps until the panel has built its cells, for at most 1000 steps of 0.01 s, which is 10
        // s of virtual time. The check after it tells a timeout from success.
        for (int i = 0; i < 1000 && panel->VariantCells().empty(); ++i) world->Step(1, 0.01f);
        ASSERT_FALSE(panel->VariantCells().empty()) << LogText();
    }
};

// The runs add up to 1.98, 2.02, 2.24, 2.54 and 3.74 s after the start, placed just before and
// after each expected change. The decor tutorial is marked as seen first, so that its hand and
// caption stay out of the way.
TEST_F(BuilderScreenTest, AFreeLookFromTheMenuFadesTheCloseButtonAndTheDecorCellsIn) {
    Player()->SetWasDecorTutorialCompleted(true);
    builder->StartFreeLook(false);
    ASSERT_TRUE(screenObject->ActiveSelf());
    EXPECT_EQ(screen->State(), "LABEL_NO_THANKS");
    EXPECT_EQ(screen->noThanksButtonText->Text(), "LABEL_NO_THANKS");
    ASSERT_TRUE(decorations->decorRoot->ActiveSelf());
    const std::vector<DecorCell*> cells = Cells();
    ASSERT_EQ(cells.size(), 2u) << "fewer cells than the appearance counts on";
    Run(1.98);
    EXPECT_FLOAT_EQ(Alpha(screen->decorRoot), 0.f);
    EXPECT_FLOAT_EQ(Alpha(screen->closeButtonRoot), 0.f);
    Run(0.04);
    EXPECT_FLOAT_EQ(Alpha(screen->decorRoot), 1.f) << "the cells start 2 s after the scroll request";
    // At 2.02 s the first cell is 0.02 s into its growth, while the second is not due until 2.1 s.
    EXPECT_LT(Scale(cells[0]), 1.f);
    EXPECT_FLOAT_EQ(Scale(cells[1]), 0.f) << "the second starts 0.1 s later";
    // Now at 2.24 s, about halfway through the fade, so alpha must lie strictly between 0 and 1.
    Run(0.22);
    EXPECT_GT(Alpha(screen->closeButtonRoot), 0.f) << "the close group fades from 2 s to 2.5 s";
    EXPECT_LT(Alpha(screen->closeButtonRoot), 1.f);
    // At 2.54 s the fade is over and both cells are full size, the second having had 0.44 s since
    // its start at 2.1 s. The bottom button must still be invisible.
    Run(0.3);
    EXPECT_FLOAT_EQ(Alpha(screen->closeButtonRoot), 1.f);
    EXPECT_FLOAT_EQ(Scale(cells[0]), 1.f);
    EXPECT_FLOAT_EQ(Scale(cells[1]), 1.f);
    EXPECT_FLOAT_EQ(Alpha(engine::Ref<SceneObject>(&screen->noThanksButton->GetSceneObject())), 0.f);
    Run(1.2);
    EXPECT_FLOAT_EQ(Alpha(engine::Ref<SceneObject>(&screen->noThanksButton->GetSceneObject())), 1.f)
        << "the bottom button is in 1 s after the cells";
    EXPECT_TRUE(decorations->contentRoot->GetComponent<engine::ui::HorizontalLayoutGroup>()->IsEnabled());
}

TEST_F(BuilderScreenTest, WithSixCellsOnlyTheFirstFiveScaleIn) {
    Player()->SetWasDecorTutorialCompleted(true);
    builder->StartFreeLook(false);
    // The objects are added before the 2 s mark, so all six cells exist when the appearance
    // begins. Cells() is read only afterwards, since UpdateCells changes the row.
    AddDecorObjects(6);
    const std::vector<DecorCell*> cells = Cells();
    ASSERT_EQ(cells.size(), 6u);
    Run(2.02);
    // At 2.02 s the cells after the first are still waiting their turn or barely begun. Index 5 is
    // the first one beyond the animated five.
    for (int i = 1; i < 5; ++i) EXPECT_LT(Scale(cells[i]), 1.f) << i;
    EXPECT_FLOAT_EQ(Scale(cells[5]), 1.f) << "the sixth is at full size at once";
}

// Follows one purchase from the click through the automatic continue into the free look, then
// checks that the two possible triggers of the cells' appearance give only one.
TEST_F(BuilderScreenTest, AfterAnUnlockTheScreenContinuesAtOnceAndTheCellsAppearOnce) {
    Player()->SetWasDecorTutorialCompleted(true);
    ReachThePanel();
    int continues = 0;
    Events().ContinueClicked.Add(engine::Owner::Global(), [&] { ++continues; });
    std::vector<std::string> builds;
    // Joins the four arguments into one line, so a single comparison checks the variant, item,
    // reason and price together, and the list's size shows that there was one build.
    Vexo::Services::ServicesHub::Instance().GameEventService()->BuilderEvents().OnBuild.Add(
        engine::Owner::Global(),
        [&](const std::string& variant, const std::string& item, const std::string& reason, int price) {
            builds.push_back(variant + " " + item + " " + reason + " " + std::to_string(price));
        });
    // No step runs between the click and the check, so the build event has to be raised inside the
    // click itself.
    panel->VariantCells()[0]->GetHammersButton()->onClick.Invoke();
    EXPECT_EQ(builds, (Lines{"red house free 10"}));
    // Stops at the step in which the continue arrives, so the times below count from that moment,
    // to within one 0.01 s step.
    for (int i = 0; i < 1000 && continues == 0; ++i) world->Step(1, 0.01f);
    ASSERT_EQ(continues, 1) << "the screen clicks continue itself";
    EXPECT_EQ(screen->State(), "LABEL_CONTINUE");
    EXPECT_EQ(builder->Mode(), BuilderMode::FreeLook) << "the builder moved on at once";
    EXPECT_FALSE(screen->continueButtonCanvasGroup->GetSceneObject().ActiveSelf()) << "the kit's button stays hidden";
    const std::vector<DecorCell*> cells = Cells();
    ASSERT_FALSE(cells.empty());
    // 1.28 s and then 1.32 s after the continue, on either side of the 1.3 s delay.
    Run(1.28);
    EXPECT_FLOAT_EQ(Alpha(screen->decorRoot), 0.f);
    Run(0.04);
    EXPECT_FLOAT_EQ(Alpha(screen->decorRoot), 1.f) << "the cells appear 1.3 s after the continue";
    EXPECT_LT(Scale(cells[0]), 1.f);
    // This brings the time to 2.32 s after the continue, past the 2 s delay that a scroll
    // request's own appearance would have had. A second run from there would set the cells back to
    // a small scale.
    Run(1.0);
    EXPECT_FLOAT_EQ(Scale(cells[0]), 1.f) << "the scroll request's own appearance is skipped";
    EXPECT_FALSE(screen->IsFromBuilderState());
}

// Only the flag for having shown the builder is set. The tutorial flag stays unset, which is what
// lets the hand and caption come with the first panel.
TEST_F(BuilderScreenTest, TheFirstPanelGetsTheHandAndCaptionAtOnce) {
    CustomPlayerPrefs::SetBool("was_builder_shown", true);
    stars = 10;
    ASSERT_TRUE(builder->TryShowUnlock());
    for (int i = 0; i < 1000 && panel->VariantCells().empty(); ++i) world->Step(1, 0.01f);
    EXPECT_TRUE(Player()->WasBuilderTutorialCompleted()) << "set when the tutorial starts";
    ASSERT_NE(screen->TapHand(), nullptr);
    // The hand is a child of the first variant cell, so it follows that cell wherever the row puts
    // it.
    EXPECT_EQ(screen->TapHand()->GetTransform().Parent(), &panel->VariantCells()[0]->GetTransform());
    ASSERT_NE(Caption(), nullptr) << LogText();
    EXPECT_EQ(Caption()->started, "label_tutorial_tap_to_choose 0 90 0.5");
    Run(0.5);
    EXPECT_NEAR(screen->TapHand()->GetTransform().LocalScale().x, 2.4f, 0.05f) << "the pulse's top";

    // The pointer is taken before the touch because Caption() returns null afterwards. It is read
    // straight after the touch, with no step in between.
    RecordingCaption* caption = Caption();
    Events().BeginTouch();
    EXPECT_EQ(screen->TapHand(), nullptr);
    EXPECT_TRUE(caption->stopped);
    EXPECT_EQ(screen->Caption(), nullptr);
}

TEST_F(BuilderScreenTest, TheFirstPanelsCaptionGoesAboveTheCellWhereTheRowLaysItOut) {
    // As the shipped panel: a centred row whose cells are anchored at its corner until it is laid out.
    auto& row = *panel->variantCellsRoot;
    // The row is larger than a cell, and middle alignment puts a cell's centre halfway up the 220
    // height, 110 above the corner. A caption placed before the layout would miss by far more than
    // the 0.5 allowed.
    row.SetSizeDelta({340.f, 220.f});
    auto& layout = row.GetSceneObject().AddComponent<engine::ui::HorizontalLayoutGroup>();
    layout.SetChildAlignment(engine::render::TextAnchor::MiddleCenter);
    // The blueprints are changed before the unlock is requested, because the panel's cells are
    // made from them. Equal anchors at (0, 0) pin a cell to the row's lower left corner.
    for (const auto& blueprint : {panel->hammerVariantCells, panel->rewardedVariantCells}) {
        auto* rect = blueprint->GetComponent<engine::ui::RectTransform>();
        rect->SetAnchorMin({0.f, 0.f});
        rect->SetAnchorMax({0.f, 0.f});
        rect->SetSizeDelta({150.f, 210.f});
    }
    CustomPlayerPrefs::SetBool("was_builder_shown", true);
    stars = 10;
    ASSERT_TRUE(builder->TryShowUnlock());
    for (int i = 0; i < 1000 && panel->VariantCells().empty(); ++i) world->Step(1, 0.01f);
    ASSERT_NE(screen->Caption(), nullptr) << LogText();
    // One more step after the cells appear, so that the layout has placed them before the
    // positions are compared.
    world->Step(1, 0.01f);

    const float height = static_cast<float>(engine::platform::Device::Current().ScreenHeight());
    // The cell's world position is brought into the screen's local space, the frame in which the
    // caption's own local position is measured.
    const engine::Vector3 cell =
        screen->GetTransform().InverseTransformPoint(panel->VariantCells()[0]->GetTransform().Position());
    // The offset of 300 scales with the device height: 300 at a height of 2208, 150 at 1104.
    EXPECT_NEAR(screen->Caption()->GetTransform().LocalPosition().y, cell.y + 300.f * height / 2208.f, 0.5f)
        << "measured from the laid-out cell, not from the row's corner";
}

TEST_F(BuilderScreenTest, TheFirstDecorFreeLookCaptionsLaterUnlessTappedBefore) {
    struct Case {
        const char* name;
        double tapAt;  // negative: no tap
        bool captioned;
    };
    for (const Case& c : {Case{"no tap", -1, true}, Case{"tap at 0.5 s", 0.5, false}}) {
        SCOPED_TRACE(c.name);
        // The first case marks the decor tutorial as completed, which would keep it from starting
        // in the second, so each case gets a fresh fixture.
        TearDown();
        SetUp();
        builder->StartFreeLook(false);
        EXPECT_TRUE(Player()->WasDecorTutorialCompleted());
        ASSERT_NE(screen->TapHand(), nullptr);
        EXPECT_EQ(screen->TapHand()->GetTransform().Parent(), &Cells().front()->GetTransform());
        EXPECT_EQ(Caption(), nullptr);
        // A tap on the first cell's preview button takes the hand away at once and plays a light
        // haptic. It also has to cancel the caption that is still pending.
        if (c.tapAt >= 0) {
            Run(c.tapAt);
            Cells().front()->previewButton->onClick.Invoke();
            EXPECT_EQ(screen->TapHand(), nullptr);
            ASSERT_FALSE(vibration->played.empty());
            EXPECT_EQ(vibration->played.back().type, Vexo::Services::HapticType::LightImpact);
        }
        // Without a tap this is 1.25 s after the hand, just past the caption's 1.2 s. With the tap
        // it is 1.75 s, so a missing caption cannot merely be late.
        Run(1.25);
        EXPECT_EQ(Caption() != nullptr, c.captioned) << "the caption comes 1.2 s after the hand";
    }
}

TEST_F(BuilderScreenTest, TheDecorTutorialWaitsWhileThePanelIsHidden) {
    // The ad placement's state has to be set before the free look starts, as it decides whether
    // the decor panel shows. The tutorial must not count as completed here, or the player would
    // never get it.
    ads->placements["BuilderDecor"].showAdsState = Ads::RewardedVideoShowingAdsState::None;
    builder->StartFreeLook(false);
    EXPECT_FALSE(Player()->WasDecorTutorialCompleted());
    EXPECT_EQ(screen->TapHand(), nullptr);
}

TEST_F(BuilderScreenTest, TheBottomButtonClosesTheBuilderWithAHaptic) {
    int closes = 0;
    Events().CloseClicked.Add(engine::Owner::Global(), [&] { ++closes; });
    // The screen is switched on directly, with no builder visit, so the one haptic counted can
    // come only from the button.
    screenObject->SetActive(true);
    screen->noThanksButton->onClick.Invoke();
    EXPECT_EQ(closes, 1);
    ASSERT_EQ(vibration->played.size(), 1u);
    EXPECT_EQ(vibration->played[0].type, Vexo::Services::HapticType::LightImpact);
}

// Uses the service scene without ScreenScene's ready-made screen, since the kit's BuilderScreen is
// put together by hand in the test.
class KitScreenTest : public GameServiceScene {};

TEST_F(KitScreenTest, TheKitContinueButtonFadesInAndACloseRequestStopsIt) {
    auto& object = SceneObject::Create("KitScreen");
    object.UseTransform<engine::ui::RectTransform>();
    // The object stays inactive until its group and close button are assigned, so the screen finds
    // both when it is activated. That activation hides the continue group.
    object.SetActive(false);
    auto& kit = object.AddComponent<Modules::UiKit::Builder::BuilderScreen>();
    auto& group = UiChild(object, "Continue").AddComponent<CanvasGroup>();
    kit.continueButtonCanvasGroup = &group;
    kit.closeButton = &UiChild(object, "Close").AddComponent<Button>();
    object.SetActive(true);
    EXPECT_FALSE(group.GetSceneObject().ActiveSelf());
    Events().RequestContinueButton();
    EXPECT_TRUE(group.GetSceneObject().ActiveSelf());
    EXPECT_FALSE(kit.closeButton->GetSceneObject().ActiveSelf());
    Run(0.31);
    EXPECT_FLOAT_EQ(group.Alpha(), 1.f);

    // A second request starts the fade over, and 0.1 s later it is still under way when the close
    // button is requested.
    Events().RequestContinueButton();
    Run(0.1);
    Events().RequestCloseButton();
    EXPECT_FALSE(group.GetSceneObject().ActiveSelf());
    EXPECT_TRUE(kit.closeButton->GetSceneObject().ActiveSelf());
    // Comparing with the alpha at the stop needs no knowledge of the fade's curve. A fade still
    // running would finish within the next 0.3 s, as 0.31 s was enough for a whole one.
    const float stopped = group.Alpha();
    Run(0.3);
    EXPECT_FLOAT_EQ(group.Alpha(), stopped) << "the fade was stopped";
}

TEST_F(KitScreenTest, PanelAnimationsThrowOnARepeatAndReplaceTheCallbackOnAReversal) {
    auto& animations = SceneObject::Create("Panel").AddComponent<Modules::UiKit::Builder::ScreenAnimations>();
    Lines calls;
    // Show is still in progress when it is called again, so the repeat throws. Hide is allowed at
    // that point and drops the pending callback, which is why "shown" never reaches the list.
    animations.Show([&](Modules::UiKit::Builder::ScreenAnimations&) { calls.push_back("shown"); });
    EXPECT_THROW(animations.Show(nullptr), engine::InvalidOperationException);
    animations.Hide([&](Modules::UiKit::Builder::ScreenAnimations&) { calls.push_back("hidden"); });
    // Stands for the event that ends the hide animation, as no animator plays here. It runs the
    // hide callback and returns the state to None.
    animations.Animator_OnHide_Internal();
    EXPECT_EQ(calls, (Lines{"hidden"}));
    EXPECT_EQ(animations.CurrentState(), Modules::UiKit::Builder::ScreenAnimations::State::None);
}

}  // namespace
}  // namespace buildertest
