// The result screen and the popup "Unlock" opened headless through the reward showcase: PNGs of the
// coins part, the stars part and the popup, driven by scripted taps on the coin video, the coin skip,
// the builder button and the popup's continue.
#include "ShowcaseRun.h"

namespace {

using namespace showcase;

// Layout of the result template on a 540x960 screen: taps in bottom-left pixels, shots read top-down.
constexpr int CoinIconX = 180, PartY = 520, OfferVideoY = 290, OfferSkipY = 170;
constexpr int Row(int fromBottom) {
    return 960 - fromBottom;
}

TEST(RewardScreensShowcase, TheCoinVideoPaysThenTheStarsReachTheBuilderAndItsButtonLeaves) {
    // Coins part at 1.0; the coin video at 2.6; the stars part from 3.6; the builder button at 5.2.
    const auto run =
        RunShowcase("MetaShowcase_ResultBuilder", {1.0, 5.0, 5.8}, {{2.6, 270, OfferVideoY}, {5.2, 270, OfferVideoY}});
    ASSERT_EQ(run.shots.size(), 3u);
    EXPECT_TRUE(IsCoinGold(run.shots[0].At(CoinIconX, Row(PartY)))) << "the coin reward shows";
    EXPECT_TRUE(Near(run.shots[1].At(270, Row(PartY) + 30), 0xF0, 0x96, 0x32)) << "the hammer has filled";
    EXPECT_TRUE(Near(run.shots[1].At(120, Row(OfferVideoY)), 0xE6, 0x7E, 0x22)) << "the builder button";
    EXPECT_FALSE(IsCoinGold(run.shots[1].At(CoinIconX, Row(PartY)))) << "the coins part is gone";
    EXPECT_TRUE(run.Said("Showcase: 'ResultWin' hides with 'close_builder' after 180 coins."));
    EXPECT_NE(run.shots[1].rgba, run.shots[2].rgba);
}

TEST(RewardScreensShowcase, AReachedContentTargetShowsTheUnlockPopupWhoseContinueEndsTheScreen) {
    // The coin skip at 2.6; the stars part from 3.6; the first star lands near 4.7, the popup a second later.
    const auto run =
        RunShowcase("MetaShowcase_ResultContent", {1.0, 4.4, 6.4, 7.2}, {{2.6, 270, OfferSkipY}, {6.6, 270, 280}});
    ASSERT_EQ(run.shots.size(), 4u);
    EXPECT_TRUE(IsCoinGold(run.shots[0].At(CoinIconX, Row(PartY)))) << "the coin reward shows";
    EXPECT_TRUE(Near(run.shots[1].At(270, Row(PartY)), 0x5A, 0xC8, 0xFA))
        << "the content shape fills in the stars part";
    EXPECT_TRUE(Near(run.shots[2].At(70, 480), 0xF4, 0xF1, 0xEA)) << "the popup's panel";
    EXPECT_TRUE(Near(run.shots[2].At(270, 450), 0x5A, 0xC8, 0xFA)) << "the reward's picture";
    EXPECT_FALSE(Near(run.shots[3].At(70, 480), 0xF4, 0xF1, 0xEA)) << "the popup is gone after continue";
    EXPECT_TRUE(run.Said("Showcase: the content reward is paid."));
    EXPECT_TRUE(run.Said("Showcase: 'ResultWin' hides with 'get' after 60 coins."));
}

}  // namespace
