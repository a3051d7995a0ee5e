// The kit's power meter opened headless through its showcase: the free hit, the popup's continue, the
// super and mega hits through the rewarded videos, a PNG around each hit, and the screen hiding with
// "close" after the third popup has paid.
#include "ShowcaseRun.h"

namespace {

using namespace showcase;

// Screen pixels of the shipped template on a 540x960 screen, from the top: the bar's column and the
// heights one and two slots up it, the first lamp and the hit buttons.
constexpr int BarX = 270, OneSlotY = 620, TwoSlotsY = 500;
constexpr int LampX = 190, LampY = 630;
constexpr int ButtonX = 270, ButtonY = 810;
// A corner of the hit buttons, clear of their labels.
constexpr int FaceX = 120, FaceY = 775;

bool IsFill(Color32 c) {
    return Near(c, 0xE6, 0x7E, 0x22);
}
bool IsPopup(Color32 c) {
    return Near(c, 0xF4, 0xF1, 0xEA);
}

TEST(PowerMeterShowcase, TheFreeHitTheTwoVideoHitsAndThePopupsContinuePayThreeRewardsThenClose) {
    // The free hit at 1.0 (its popup at ~2.4, continued at 3.1), the super video at 3.9 (continued at
    // 6.0), the mega video at 6.8 (continued at 8.9).
    const Tap cont{0, 270, 280};
    const auto at = [](Tap t, double when) { return Tap{when, t.x, t.y}; };
    const Tap hit{0, ButtonX, 960 - ButtonY};
    const auto run =
        RunShowcase("MetaShowcase_PowerMeter", {0.8, 2.1, 2.9, 3.7, 5.8, 6.6, 7.95, 8.7, 9.6},
                    {at(hit, 1.0), at(cont, 3.1), at(hit, 3.9), at(cont, 6.0), at(hit, 6.8), at(cont, 8.9)});
    ASSERT_EQ(run.shots.size(), 9u);
    const auto& idle = run.shots[0];
    EXPECT_TRUE(Near(idle.At(FaceX, FaceY), 0x27, 0xAE, 0x60)) << "the free hit";
    EXPECT_FALSE(IsFill(idle.At(BarX, OneSlotY))) << "the fill stands at 0";
    EXPECT_FALSE(Near(run.shots[1].At(FaceX, FaceY), 0x27, 0xAE, 0x60)) << "no button during the hit";
    EXPECT_TRUE(IsFill(run.shots[1].At(BarX, OneSlotY))) << "hit 1 has filled its slot";
    EXPECT_TRUE(IsPopup(run.shots[2].At(70, 480))) << "hit 1's popup";
    const auto& afterOne = run.shots[3];
    EXPECT_TRUE(IsFill(afterOne.At(BarX, OneSlotY))) << "one slot filled";
    EXPECT_FALSE(IsFill(afterOne.At(BarX, TwoSlotsY)));
    EXPECT_TRUE(Near(afterOne.At(LampX, LampY), 0xF9, 0xE7, 0x9F)) << "hit 1's lamp lit";
    EXPECT_TRUE(Near(afterOne.At(FaceX, FaceY), 0x8E, 0x44, 0xAD)) << "the super hit's video";
    EXPECT_TRUE(IsPopup(run.shots[4].At(70, 480))) << "hit 2's popup";
    const auto& afterTwo = run.shots[5];
    EXPECT_TRUE(IsFill(afterTwo.At(BarX, TwoSlotsY))) << "two slots filled";
    EXPECT_TRUE(Near(afterTwo.At(FaceX, FaceY), 0x8E, 0x44, 0xAD)) << "the mega hit's video";
    EXPECT_TRUE(Near(run.shots[6].At(LampX, LampY), 0xE7, 0x4C, 0x3C)) << "the third hit exploded the lamps";
    EXPECT_TRUE(IsPopup(run.shots[7].At(70, 480))) << "hit 3's popup";
    EXPECT_FALSE(IsFill(run.shots[8].At(BarX, OneSlotY))) << "the meter has gone";
    for (int hit = 1; hit <= 3; ++hit)
        EXPECT_TRUE(run.Said("Showcase: hit " + std::to_string(hit) + " reached its slot.")) << hit;
    EXPECT_TRUE(run.Said("Showcase: paid 50 coins.")) << "slot 0's coins";
    EXPECT_TRUE(run.Said("Showcase: 'PowerMeter' hides with 'close' after 3 claims."));
    EXPECT_TRUE(run.Said("Showcase: the power meter told its hiding."));
}

}  // namespace
