// The older item-unlock panel opened headless through its showcase: the item hidden until the entrance
// shows it, drawn by the late camera with its glow, and the panel gone with it after a tap on its button.
#include "tests/meta/Showcase/ShowcaseRun.h"

namespace {

using namespace showcase;

bool IsButton(Color32 c) {
    return Near(c, 0x27, 0xAE, 0x60);
}
// The placeholder skin's head and the glow at its feet.
bool IsHead(Color32 c) {
    return c.r > c.b + 30;
}
bool IsGlow(Color32 c) {
    return c.r > 0x60 && c.g > 0x60 && c.b + 20 < c.r;
}
constexpr int HeadX = 270, HeadY = 360, GlowX = 150, GlowY = 650;

TEST(LegacyPanelShowcase, TheUnlockPanelShowsItsItemThenClosesOnItsButton) {
    const auto run = RunShowcase("UiShowcase_NewItemUnlockPanel", {0.2, 1.5, 2.8}, {{2.0, 270, 150}});
    ASSERT_EQ(run.shots.size(), 3u);
    EXPECT_FALSE(IsHead(run.shots[0].At(HeadX, HeadY))) << "hidden until the entrance shows it";
    EXPECT_TRUE(IsHead(run.shots[1].At(HeadX, HeadY))) << "the item, drawn by the late camera";
    EXPECT_TRUE(IsGlow(run.shots[1].At(GlowX, GlowY))) << "the effect at its feet";
    EXPECT_TRUE(IsButton(run.shots[1].At(130, 770))) << "the close button";
    EXPECT_FALSE(IsButton(run.shots[2].At(130, 770))) << "the panel has gone";
    EXPECT_FALSE(IsHead(run.shots[2].At(HeadX, HeadY))) << "and its item with it";
    EXPECT_TRUE(run.Said("Showcase: the unlock panel closed."));
}

}  // namespace
