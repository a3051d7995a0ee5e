// The chest room, the single chest (popup and panel) and the three-item shop opened headless through
// their showcase: PNGs before and after each main action, driven by scripted taps on the chests, the
// keys video, no-thanks, the chest's open and claim buttons and the offers.
#include "ShowcaseRun.h"

namespace {

using namespace showcase;

// Screen pixels of the shipped templates on a 540x960 screen, from the top.
constexpr int Bottom(int fromTop) {
    return 960 - fromTop;
}
// The chest grid's columns and rows.
constexpr int ColX[] = {124, 270, 416}, RowY[] = {374, 520, 666};
// A chest's coin prize shows 30 px above the cell's centre.
constexpr int PrizeAbove = 30;

Tap Chest(double at, int column, int row) {
    return {at, ColX[column], Bottom(RowY[row])};
}

bool IsGold(Color32 c) {
    return IsCoinGold(c);
}

TEST(ChestScreensShowcase, ThreeKeysTheBestPrizesPopupTheKeysVideoAnInterstitialAndNoThanks) {
    // Keys at 1.5, 1.7, 1.9 (the best prize is the second); the popup's continue at 3.2; the keys video
    // at 3.6; three more keys; a key-less tap answered by the interstitial at 5.9; no-thanks at 7.4.
    const auto run = RunShowcase("MetaShowcase_ChestRoom", {1.4, 3.0, 3.5, 3.9, 7.2, 7.9},
                                 {Chest(1.5, 0, 0),
                                  Chest(1.7, 1, 1),
                                  Chest(1.9, 2, 2),
                                  {3.2, 270, 280},
                                  {3.6, 270, 160},
                                  Chest(4.3, 0, 1),
                                  Chest(4.5, 2, 1),
                                  Chest(4.7, 0, 2),
                                  Chest(5.9, 1, 0),
                                  {7.4, 270, 50}});
    ASSERT_EQ(run.shots.size(), 6u);
    EXPECT_TRUE(Near(run.shots[0].At(ColX[0], RowY[0] - PrizeAbove), 0xA0, 0x52, 0x2D)) << "a closed lid";
    EXPECT_TRUE(Near(run.shots[1].At(70, 480), 0xF4, 0xF1, 0xEA)) << "the best prize's popup";
    EXPECT_TRUE(Near(run.shots[2].At(100, 800), 0x8E, 0x44, 0xAD)) << "no keys left: the keys video";
    EXPECT_TRUE(IsGold(run.shots[2].At(ColX[0] + 15, RowY[0] - PrizeAbove))) << "the first chest's coins";
    EXPECT_FALSE(Near(run.shots[3].At(100, 800), 0x8E, 0x44, 0xAD)) << "three keys again: the key panel";
    EXPECT_TRUE(Near(run.shots[4].At(150, 910), 0x7F, 0x8C, 0x8D)) << "no-thanks has faded in";
    EXPECT_TRUE(IsGold(run.shots[4].At(ColX[1] + 15, RowY[0] - PrizeAbove))) << "opened through the interstitial";
    EXPECT_FALSE(Near(run.shots[5].At(150, 910), 0x7F, 0x8C, 0x8D)) << "the room has gone";
    EXPECT_TRUE(run.Said("Showcase: 'ChestRoom' hides with 'close' after 7 claims."));
}

TEST(ChestScreensShowcase, TheSingleChestOpensOnTheVideoAndItsPopupClaims) {
    const auto run = RunShowcase("MetaShowcase_SingleChest", {0.8, 2.3, 3.0}, {{1.0, 270, 230}, {2.6, 270, 280}});
    ASSERT_EQ(run.shots.size(), 3u);
    EXPECT_TRUE(Near(run.shots[0].At(100, 730), 0x8E, 0x44, 0xAD)) << "the open (video) button";
    EXPECT_TRUE(Near(run.shots[1].At(70, 480), 0xF4, 0xF1, 0xEA)) << "the prize's popup";
    EXPECT_FALSE(Near(run.shots[2].At(100, 730), 0x8E, 0x44, 0xAD));
    EXPECT_TRUE(run.Said("Showcase: 'SingleChest' hides with 'get' after 1 claims."));
}

TEST(ChestScreensShowcase, TheSingleChestsPanelJumpsItsPrizeThenClaims) {
    const auto run =
        RunShowcase("MetaShowcase_SingleChestPanel", {0.8, 2.4, 3.4, 4.0}, {{1.0, 270, 230}, {3.6, 270, 180}});
    ASSERT_EQ(run.shots.size(), 4u);
    EXPECT_FALSE(Near(run.shots[0].At(120, 780), 0x27, 0xAE, 0x60)) << "no claim button before the prize";
    EXPECT_NE(run.shots[0].rgba, run.shots[1].rgba) << "the prize is up";
    EXPECT_TRUE(Near(run.shots[2].At(120, 780), 0x27, 0xAE, 0x60)) << "the claim button";
    EXPECT_TRUE(run.Said("Showcase: 'SingleChest' hides with 'get' after 1 claims."));
}

TEST(ChestScreensShowcase, TheShopSellsAnItemGivesTheCoinsThenOnlyContinueIsLeft) {
    // The first offer (150 of 300 coins) at 1.0, its popup closed at 1.6; the free coins at 2.2, closed at
    // 2.8; the last offer (400) is now out of reach: continue fades in; continue at 3.8.
    const auto run = RunShowcase("MetaShowcase_ThreeItemShop", {0.8, 1.3, 3.6, 4.3},
                                 {{1.0, 95, 440}, {1.6, 270, 280}, {2.2, 270, 440}, {2.8, 270, 280}, {3.8, 270, 150}});
    ASSERT_EQ(run.shots.size(), 4u);
    EXPECT_TRUE(Near(run.shots[0].At(40, 540), 0x27, 0xAE, 0x60)) << "an affordable price";
    EXPECT_TRUE(Near(run.shots[0].At(445, 514), 0xC0, 0x39, 0x2B)) << "not enough coins for the last";
    EXPECT_TRUE(IsGold(run.shots[0].At(250, 380))) << "the free coin offer";
    EXPECT_TRUE(Near(run.shots[1].At(70, 480), 0xF4, 0xF1, 0xEA)) << "the bought item's popup";
    EXPECT_TRUE(Near(run.shots[2].At(120, 810), 0x27, 0xAE, 0x60)) << "continue";
    EXPECT_FALSE(Near(run.shots[2].At(40, 540), 0x27, 0xAE, 0x60)) << "the offers have gone";
    EXPECT_TRUE(run.SaidStarting("Showcase: spent 150 coins on '"));
    EXPECT_TRUE(run.Said("Showcase: paid 100 coins."));
    EXPECT_TRUE(run.Said("Showcase: 'ThreeItemShop' hides with 'close' after 2 claims."));
}

}  // namespace
