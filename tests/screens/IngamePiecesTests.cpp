// The outcome overlay's pieces: the stage dot's pop, the stars' fly-away, the label rule table and
// the window masks.
#include <gtest/gtest.h>

#include "IngameFixture.h"
#include "engine/tween/Tweens.h"

using namespace screenstest;

TEST(GameStageItem, FillingTwicePopsOnce) {
    IngameWorld w;
    SceneObject& holder = UiObject("Holder");
    GameStageItem& dot = IngameHud::AddDotTemplate("Dot", holder);
    // The template comes back inactive, so it is switched on before its pop is tested.
    dot.GetSceneObject().SetActive(true);
    EXPECT_TRUE(dot.empty->ActiveSelf());
    EXPECT_FALSE(dot.filled->ActiveSelf());
    dot.SetFilled(true);
    // The pop starts on the empty shape; the filled one has replaced it by the time 0.7 s have
    // passed.
    EXPECT_TRUE(engine::tween::IsTweening(&dot.empty->GetTransform()));
    w.AdvanceTo(w.world.Clock().RealSeconds() + 0.7);
    EXPECT_TRUE(dot.filled->ActiveSelf());
    EXPECT_FALSE(dot.empty->ActiveSelf());
    EXPECT_FLOAT_EQ(dot.filled->GetTransform().LocalScale().x, 1.f);

    // Setting the value it already has starts no tween on either shape, so a refresh of the dots
    // doesn't replay old pops.
    dot.SetFilled(true);
    EXPECT_FALSE(engine::tween::IsTweening(&dot.empty->GetTransform()));
    EXPECT_FALSE(engine::tween::IsTweening(&dot.filled->GetTransform()));
    EXPECT_TRUE(dot.filled->ActiveSelf());
    // Emptying isn't animated: the shapes are swapped within the call, with no clock time in
    // between.
    dot.SetFilled(false);
    EXPECT_TRUE(dot.empty->ActiveSelf());
    EXPECT_FALSE(dot.filled->ActiveSelf());
}

TEST(StarsHandler, ASecondOneStarFailReplaysNothingATwoStarOneFliesTheThirdAway) {
    IngameWorld w;
    IngameHud hud;
    hud.root->SetActive(true);
    SceneObject& overlay = hud.screen->segmentsRoot->GetSceneObject();
    // The stars sit under the overlay, so it is opened by hand here to run them without the
    // screen's own timeline.
    overlay.SetActive(true);
    StarsHandler& stars = *hud.stars;
    const auto star = [&](size_t i) { return stars.stars[i].Get(); };
    const auto starShown = [&](size_t i) { return star(i)->activeState->ActiveSelf(); };

    // With one star left, index 2 is hidden at once and index 1, the last one lost, flies away.
    // One flight means one "Star_left" sound, although two stars are gone.
    stars.SetStars(1);
    EXPECT_FALSE(starShown(2));
    EXPECT_TRUE(star(1)->IsFlyingAway());
    w.AdvanceTo(w.world.Clock().RealSeconds() + 2.5);
    EXPECT_FALSE(starShown(1)) << "the second star flew away";
    EXPECT_EQ(Count(w.sounds->played, "Star_left"), 1);

    // The same count again leaves index 1 hidden and adds no sound.
    stars.SetStars(1);
    w.AdvanceTo(w.world.Clock().RealSeconds() + 2.5);
    EXPECT_FALSE(starShown(1));
    EXPECT_TRUE(starShown(0));
    EXPECT_EQ(Count(w.sounds->played, "Star_left"), 1) << "no second fly-away";

    // A higher count brings stars back: index 1 is shown and stays, index 2 is shown so that it
    // can fly away, which makes two sounds in total.
    stars.SetStars(2);
    EXPECT_TRUE(starShown(1));
    EXPECT_TRUE(starShown(2));
    EXPECT_TRUE(star(2)->IsFlyingAway());
    EXPECT_FALSE(star(1)->IsFlyingAway());
    w.AdvanceTo(w.world.Clock().RealSeconds() + 2.5);
    EXPECT_FALSE(starShown(2));
    EXPECT_EQ(Count(w.sounds->played, "Star_left"), 2);
}

TEST(LabelsHandler, PicksTheLabelByRoomLevelKindAndLiquid) {
    IngameWorld w;
    IngameHud hud;
    LabelsHandler& labels = *hud.labels;
    const auto named = [&](const std::string& name) {
        SceneObject& l = UiObject(name);
        return engine::Ref<engine::scene::Transform>(&l.GetTransform());
    };
    const auto petrolWin = named("PetrolWin");
    const auto petrolFail = named("PetrolFail");
    const auto bbqFail = named("BbqFail");
    labels.successLabels.Set(LiquidType::Petrol, petrolWin);
    labels.failedLabels.Set(LiquidType::Petrol, petrolFail);
    labels.bbqFailLabel = bbqFail;
    // Fetched up front as the expected fallback for a fail whose liquid has no entry.
    const auto noneFail = labels.failedLabels.Get(LiquidType::None);

    struct Case {
        LevelContentType kind;
        LiquidType liquid;
        bool roomless;
        bool isWin;
        engine::scene::Transform* expected;
    };
    // The level kind can outweigh the liquid: the Gas rows carry Water but expect the Petrol
    // labels, and Pig and Lab expect the roomless ones. BBQ has a label of its own for a fail but
    // goes by liquid on a win. In the Bathroom rows the roomless flag beats the liquid, and Foam
    // and Acid, having no entry, end at None.
    const Case cases[] = {
        {LevelContentType::Gas, LiquidType::Water, false, true, petrolWin.Get()},
        {LevelContentType::Gas, LiquidType::Water, false, false, petrolFail.Get()},
        {LevelContentType::Pig, LiquidType::Water, false, true, labels.roomlessSuccessLabel.Get()},
        {LevelContentType::Lab, LiquidType::Water, false, true, labels.roomlessSuccessLabel.Get()},
        {LevelContentType::Lab, LiquidType::Water, false, false, labels.roomlessFailLabel.Get()},
        {LevelContentType::BBQ, LiquidType::Water, false, false, bbqFail.Get()},
        {LevelContentType::BBQ, LiquidType::Water, false, true, &hud.winLabel->GetTransform()},
        {LevelContentType::Bathroom, LiquidType::Water, true, false, labels.roomlessFailLabel.Get()},
        {LevelContentType::Bathroom, LiquidType::Foam, false, true, &hud.noneWinLabel->GetTransform()},
        {LevelContentType::Bathroom, LiquidType::Acid, false, false, noneFail.Get()},
    };
    // The rows share one handler, so each call also has to replace the label left by the row
    // before it.
    for (const Case& c : cases) {
        auto& level = w.MakeLevel(c.kind, 1);
        auto& segment = w.MakeSegment(level, c.liquid, RoomMarker::RoomType::Small, true, c.roomless);
        labels.ShowLabel(c.isWin, &segment);
        EXPECT_EQ(labels.LastLabel(), c.expected)
            << "kind " << static_cast<int>(c.kind) << " liquid " << static_cast<int>(c.liquid) << " win " << c.isWin;
        if (c.expected) {
            EXPECT_TRUE(c.expected->GetSceneObject().ActiveSelf());
        }
    }

    // Foam reached its label through None, so removing that entry leaves it nothing to fall back
    // on. LastLabel must then be null, not the label of the last table row.
    labels.successLabels.Remove(LiquidType::None);
    auto& level = w.MakeLevel(LevelContentType::Bathroom, 1);
    auto& segment = w.MakeSegment(level, LiquidType::Foam);
    // Opened after the level and the segment are made, so the single error counted comes from
    // ShowLabel.
    engine::CaptureLog log;
    labels.ShowLabel(true, &segment);
    EXPECT_EQ(labels.LastLabel(), nullptr) << "no Foam entry and no None entry: nothing shown";
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u);
}

TEST(MasksHandler, ShowsTheRoomsMaskAndLogsAMissingRoomType) {
    IngameWorld w;
    IngameHud hud;
    MasksHandler& masks = *hud.masks;
    masks.SetWindowInfo(RoomMarker::RoomType::Big);
    const auto big = masks.masksHandler.Get(RoomMarker::RoomType::Big);
    const auto small = masks.masksHandler.Get(RoomMarker::RoomType::Small);
    EXPECT_TRUE(big.maskTransform->GetSceneObject().ActiveSelf());
    // Changing the room type hides both halves of the previous pair, mask and back, before the new
    // pair counts as shown.
    masks.SetWindowInfo(RoomMarker::RoomType::Small);
    EXPECT_FALSE(big.maskTransform->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(big.backTransform->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(small.backTransform->GetSceneObject().ActiveSelf());

    engine::CaptureLog log;
    // An unknown type still clears the old state: the Small mask goes off and no current mask info
    // remains.
    masks.SetWindowInfo(RoomMarker::RoomType::None);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u);
    EXPECT_FALSE(masks.CurrentMaskInfo().has_value());
    EXPECT_FALSE(small.maskTransform->GetSceneObject().ActiveSelf());
}
