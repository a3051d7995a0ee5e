// The gallery opened headless through its showcase: PNGs of two tabs, of the purchase popup and of the
// bought cell, driven by scripted taps on a cell, a tab, the purchase, the popup's continue and the
// coin video.
#include "ShowcaseRun.h"

namespace {

using showcase::Near;
using showcase::RunShowcase;

// Layout of the "Collections" template on a 540x960 screen: taps in bottom-left pixels, shots read
// top-down.
constexpr int TabsTop = 215, FirstRowTop = 306, ButtonsTop = 830;

TEST(GalleryShowcase, TabsACellTapAPurchaseAndTheVideoRunByTouch) {
    const auto run = RunShowcase("MetaShowcase_Gallery", {2.0, 3.2, 4.4, 5.4, 6.2},
                                 {{2.2, 211, 960 - FirstRowTop},   // the second opened plumber
                                  {2.6, 150, 960 - TabsTop},       // the connectors' tab
                                  {3.4, 150, 960 - ButtonsTop},    // buy
                                  {4.6, 270, 280},                 // the popup's continue
                                  {5.6, 390, 960 - ButtonsTop}});  // the coin video
    ASSERT_EQ(run.shots.size(), 5u);
    EXPECT_TRUE(Near(run.shots[0].At(52, FirstRowTop), 0x5D, 0xAD, 0xE2)) << "an opened plumber";
    EXPECT_TRUE(Near(run.shots[0].At(70, TabsTop - 40), 0x1A, 0xBC, 0x9C)) << "the first tab is on";
    // A closed cell: its background beside the question mark in its middle.
    EXPECT_TRUE(Near(run.shots[0].At(410, FirstRowTop), 0x3B, 0x4A, 0x63)) << "a closed plumber";
    int mark = 0;
    for (int y = FirstRowTop - 30; y <= FirstRowTop + 30; ++y)
        for (int x = 432; x <= 462; ++x) mark += Near(run.shots[0].At(x, y), 0x6D, 0x7E, 0x99) ? 1 : 0;
    EXPECT_GT(mark, 20) << "the closed plumber's question mark";
    EXPECT_TRUE(Near(run.shots[1].At(150, TabsTop - 40), 0x1A, 0xBC, 0x9C)) << "the connectors' tab is on";
    EXPECT_TRUE(Near(run.shots[1].At(170, FirstRowTop), 0x3B, 0x4A, 0x63)) << "its second cell is closed";
    EXPECT_TRUE(Near(run.shots[2].At(70, 480), 0xF4, 0xF1, 0xEA)) << "the popup's panel";
    EXPECT_TRUE(Near(run.shots[3].At(164, FirstRowTop), 0x2E, 0xCC, 0x71)) << "the bought cell is selected";
    EXPECT_FALSE(Near(run.shots[3].At(70, 480), 0xF4, 0xF1, 0xEA)) << "the popup is gone";
    EXPECT_TRUE(run.Said("Showcase: selected 'plumber_chemist' in 'DefaultPlumbers'."));
    EXPECT_TRUE(run.Said("Showcase: bought 'connector_chest' for 500; 700 coins left."));
    EXPECT_TRUE(run.Said("Showcase: opened 'connector_chest' in 'DefaultConnectors'."));
    EXPECT_TRUE(run.Said("Showcase: paid 150 coins for 'ad_watch'."));
    EXPECT_NE(run.shots[3].rgba, run.shots[4].rgba) << "the counter shows the video's coins";
}

}  // namespace
