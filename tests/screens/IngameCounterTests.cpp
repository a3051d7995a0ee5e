// The HUD counters on the virtual clock: slide in and out around items in flight, the uncommitted value
// kept or rolled back at the end of a segment, the coin count-up and the capped key slots.
#include <gtest/gtest.h>

#include "IngameFixture.h"

using namespace screenstest;

namespace {

// The panel is switched off before its components are added and switched on once the label is
// wired, so the counter wakes with its label and its rest position of x = 40 in place. The slide
// checks measure from that 40.
struct CoinsPanel {
    InGameCoinsCounter* counter = nullptr;
    engine::ui::RichLabel* label = nullptr;
    CoinsPanel() {
        SceneObject& panel = UiObject("Coins");
        panel.GetTransform().SetLocalPosition({40.f, 0.f, 0.f});
        panel.SetActive(false);
        counter = &panel.AddComponent<InGameCoinsCounter>();
        label = &UiObject("Label", &panel).AddComponent<engine::ui::RichLabel>();
        counter->moneyLabel = engine::Ref<engine::ui::RichLabel>(label);
        panel.SetActive(true);
    }
    bool Shown() const { return counter->GetSceneObject().ActiveSelf(); }
    float X() const { return counter->GetTransform().LocalPosition().x; }
};

}  // namespace

TEST(InGameCoinsCounter, SlidesOutOnlyAfterEveryCoinInFlightLanded) {
    IngameWorld w;
    CoinsPanel p;
    EXPECT_FALSE(p.Shown()) << "idle: hidden";
    p.counter->SetBaseValue(100);
    p.counter->Show();
    EXPECT_TRUE(p.Shown());
    EXPECT_FLOAT_EQ(p.X(), 40.f - 150.f) << "starts parked left";
    // A repeated Show counts another coin in flight but must not shift the slide again: it still
    // ends at 40.
    p.counter->Show();
    w.AdvanceTo(w.world.Clock().RealSeconds() + 0.6);
    EXPECT_NEAR(p.X(), 40.f, 1e-3f);
    // Two Show calls put two coins in flight, so this Earn leaves one and the panel has to stay
    // out for the whole 1.5 s.
    p.counter->Earn();
    w.AdvanceTo(w.world.Clock().RealSeconds() + 1.5);
    EXPECT_TRUE(p.Shown()) << "one coin still flies";
    EXPECT_NEAR(p.X(), 40.f, 1e-3f);
    const double last = w.world.Clock().RealSeconds();
    p.counter->Earn();
    w.AdvanceTo(last + 0.43);
    EXPECT_NEAR(p.X(), 40.f, 1e-3f) << "the count-up sequence runs first";
    // Measured from the last Earn: 0.45 s of count-up, 0.55 s to slide out and 0.05 s of margin,
    // so the panel is hidden by 1.05 s.
    w.AdvanceTo(last + 0.45 + 0.55 + 0.05);
    EXPECT_FALSE(p.Shown());
    // The base of 100 plus two Earns at the fixture's reward of 10.
    EXPECT_EQ(p.counter->FakeValue(), 120);
}

TEST(InGameCoinsCounter, ARewardOfTenJumpsToNewMinusOneAndCountsTheLastUnit) {
    IngameWorld w;
    CoinsPanel p;
    p.counter->SetBaseValue(100);
    EXPECT_EQ(p.label->Text(), "100");
    p.counter->Show();
    p.counter->Earn();
    const double start = w.world.Clock().RealSeconds();
    // The new total is 100 + 10 = 110, so a single step already shows 110 - 1 = 109.
    w.world.Step(1, 0.01f);
    EXPECT_EQ(p.label->Text(), "109");
    w.AdvanceTo(start + 0.2);
    EXPECT_EQ(p.label->Text(), "110") << "past the half of 0.3 s the last unit rounds up";
    w.AdvanceTo(start + 0.35);
    EXPECT_EQ(p.label->Text(), "110");
}

TEST(InGameFakeCounter, AFailedSegmentShowsTheEarlierValueASkippedOneKeepsIt) {
    IngameWorld w;
    CoinsPanel p;
    p.counter->SetBaseValue(5);
    p.counter->Show();
    p.counter->Earn();
    // The rollback needs no clock time: value, label, flying count and panel are checked right
    // after the event.
    w.Events().FinishSubLevel(LevelResult::Fail);
    EXPECT_EQ(p.counter->FakeValue(), 5);
    EXPECT_EQ(p.label->Text(), "5");
    EXPECT_FALSE(p.Shown());
    EXPECT_EQ(p.counter->ItemsFlying(), 0);

    p.counter->Show();
    p.counter->Earn();
    w.Events().FinishSubLevel(LevelResult::Skip);
    EXPECT_EQ(p.counter->SavedFakeValue(), 15);
    // Reload rolls back to the saved value, which the skip has just raised from 5 to 5 + 10 = 15.
    w.Events().FinishSubLevel(LevelResult::Reload);
    EXPECT_EQ(p.counter->FakeValue(), 15) << "the skipped segment's coins were kept";
}

TEST(InGameKeysCounter, AFourthKeyFillsTheThirdSlotAgain) {
    IngameWorld w;
    IngameHud hud;
    auto* keys = hud.screen->keysCounter.Get();
    hud.root->SetActive(true);
    keys->SetBaseValue(3);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(keys->keyItems[static_cast<size_t>(i)]->IsFilled());
    // With three keys held the next slot would be index 3, which doesn't exist, so the target
    // stays on index 2.
    const engine::Vector3 target = keys->FlyTarget();
    EXPECT_FLOAT_EQ(target.x, keys->keyItems[2]->FlyTarget().x) << "capped at the third slot";
    keys->Show();
    keys->Earn();
    EXPECT_EQ(keys->FakeValue(), 4);
    // 0.25 s falls inside the pop, while the scale is still above 1.2; slot 1 at scale 1 shows
    // that the other slots are left alone.
    w.AdvanceTo(w.world.Clock().RealSeconds() + 0.25);
    const auto& filled = keys->keyItems[2]->filled;
    EXPECT_GT(filled->GetTransform().LocalScale().x, 1.2f) << "slot index 2 pops";
    EXPECT_FLOAT_EQ(keys->keyItems[1]->filled->GetTransform().LocalScale().x, 1.f);
    w.AdvanceTo(w.world.Clock().RealSeconds() + 1.2);
    EXPECT_FLOAT_EQ(filled->GetTransform().LocalScale().x, 1.f);
    EXPECT_FALSE(keys->GetSceneObject().ActiveSelf()) << "slides out after the pop";

    // Going down from 4 to 1 has to empty slots as well as fill them.
    keys->SetBaseValue(1);
    EXPECT_TRUE(keys->keyItems[0]->IsFilled());
    EXPECT_FALSE(keys->keyItems[1]->IsFilled());
}
