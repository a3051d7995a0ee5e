/*
 * Builds small UI trees on a simulated screen, lets the layout groups, size fitter or canvas
 * scaler arrange them, and compares the resulting rectangles with positions worked out by hand.
 * The helpers create a panel under the canvas and numbered items under the panel, then turn world
 * corners into top-left placements. Changes to a layout only queue a rebuild, so a test must
 * either step a frame or force the rebuild before it reads positions. The safe area cases run the
 * same check on two screen sizes.
 */
#include <gtest/gtest.h>

#include "EventTestSupport.h"
#include "engine/core/meta/TypeRegistry.h"
#include "engine/render/Screen.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutRebuilder.h"

namespace engine::ui {
namespace {

using testing::MakeChild;
using testing::UiScreen;

// A child's top-left corner in its parent's rectangle, measured from the parent's top-left corner
// (x right, y down), and its size.
struct Placement {
    Vector2 topLeft, size;
};
// Corners run lower-left, upper-left, upper-right, so c[1] is the child's top-left and c[0] to
// c[2] span its size. World y points up, which is why the parent's y comes first in the
// subtraction: the result grows downwards.
Placement PlacementIn(const RectTransform& parent, const RectTransform& child) {
    const auto p = parent.GetWorldCorners();
    const auto c = child.GetWorldCorners();
    return {{c[1].x - p[1].x, p[1].y - c[1].y}, {c[2].x - c[1].x, c[1].y - c[0].y}};
}

RectTransform& Panel(UiScreen& ui, Vector2 size) {
    RectTransform& rt = MakeChild(ui.CanvasRect(), "Panel");
    rt.SetSizeDelta(size);
    return rt;
}

// A negative width means "not given". Without either width the item gets no LayoutElement, so a
// caller can add its own. With just one given, the other is still passed on as -1.
RectTransform& Item(RectTransform& parent, int i, float preferredWidth = -1.f, float flexibleWidth = -1.f) {
    RectTransform& rt = MakeChild(parent, "Item" + std::to_string(i));
    rt.SetSizeDelta({80.f, 30.f});
    if (preferredWidth >= 0.f || flexibleWidth >= 0.f) {
        auto& e = rt.GetSceneObject().AddComponent<LayoutElement>();
        e.SetPreferredWidth(preferredWidth);
        e.SetFlexibleWidth(flexibleWidth);
    }
    return rt;
}

TEST(GridLayout, CellsArePlacedAtTheEndOfTheFrameAndNotBefore) {
    UiScreen ui;
    RectTransform& panel = Panel(ui, {400.f, 300.f});
    auto& grid = panel.GetSceneObject().AddComponent<GridLayoutGroup>();
    grid.SetCellSize({100.f, 50.f});
    grid.SetSpacing({10.f, 10.f});
    grid.SetPadding({5, 5, 5, 5});
    grid.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid.SetConstraintCount(3);
    std::vector<RectTransform*> items;
    for (int i = 0; i < 7; ++i) items.push_back(&Item(panel, i));
    // Read before any frame has run, to show that adding items and changing settings leaves the
    // rectangles alone until the queued rebuild.
    const Placement before = PlacementIn(panel, *items[4]);
    EXPECT_EQ(before.size, Vector2(80.f, 30.f));  // untouched until a rebuild
    EXPECT_GT(LayoutRebuilder::PendingCount(), 0u);
    ui.World().Step();
    for (int i = 0; i < 7; ++i) {
        const Placement p = PlacementIn(panel, *items[static_cast<size_t>(i)]);
        // Columns repeat every 110 (cell 100 + gap 10) and rows every 60 (50 + 10), after 5 of
        // padding. Item 4 is in column 1, row 1, so it sits at (115, 65).
        EXPECT_FLOAT_EQ(p.topLeft.x, 5.f + 110.f * static_cast<float>(i % 3)) << i;
        EXPECT_FLOAT_EQ(p.topLeft.y, 5.f + 60.f * static_cast<float>(i / 3)) << i;
        EXPECT_EQ(p.size, Vector2(100.f, 50.f)) << i;
    }
    EXPECT_EQ(LayoutRebuilder::PendingCount(), 0u);
    // Seven items in three columns need three rows: 10 of padding plus three 60-unit steps, less
    // the gap that the last row doesn't have, gives 180.
    EXPECT_FLOAT_EQ(grid.PreferredHeight(), 10.f + 3.f * 60.f - 10.f);
}

TEST(GridLayout, FlexibleColumnsFollowTheWidthAndStartCornerMirrors) {
    UiScreen ui;
    RectTransform& panel = Panel(ui, {330.f, 300.f});
    auto& grid = panel.GetSceneObject().AddComponent<GridLayoutGroup>();
    grid.SetCellSize({100.f, 100.f});
    grid.SetSpacing({10.f, 0.f});
    // The start corner decides the order in which cells fill, while the alignment below decides
    // where the whole block sits in the spare width. Both are set to the right here.
    grid.SetStartCorner(GridLayoutGroup::Corner::UpperRight);
    grid.SetChildAlignment(render::TextAnchor::UpperRight);
    std::vector<RectTransform*> items;
    for (int i = 0; i < 4; ++i) items.push_back(&Item(panel, i));
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    // Three columns (320 wide) fit 330, aligned right; the first cell is at the right.
    EXPECT_FLOAT_EQ(PlacementIn(panel, *items[0]).topLeft.x, 230.f);
    // The third cell is the leftmost one, two steps of 110 from the first: 230 - 220 = 10, which
    // is also the panel's spare width.
    EXPECT_FLOAT_EQ(PlacementIn(panel, *items[2]).topLeft.x, 10.f);
    // A fourth column would need 430 units, so this item wraps and starts again from the right.
    // The vertical gap is 0, so the second row begins at 100.
    EXPECT_EQ(PlacementIn(panel, *items[3]).topLeft, Vector2(230.f, 100.f));
}

TEST(HorizontalLayout, PreferredSizesThenFlexibleShareOfTheRest) {
    UiScreen ui;
    RectTransform& panel = Panel(ui, {500.f, 100.f});
    auto& row = panel.GetSceneObject().AddComponent<HorizontalLayoutGroup>();
    row.SetPadding({10, 10, 5, 5});
    row.SetSpacing(10.f);
    // With force expand off, spare width goes only to children that ask for it through a flexible
    // width, here just the second one.
    row.SetChildForceExpandWidth(false);
    RectTransform& a = Item(panel, 0, 100.f);
    RectTransform& b = Item(panel, 1, 50.f, 1.f);
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    EXPECT_EQ(PlacementIn(panel, a).topLeft, Vector2(10.f, 5.f));
    EXPECT_EQ(PlacementIn(panel, a).size, Vector2(100.f, 90.f));  // height: force expand fills the row
    // Left padding 10, the first item's 100 and the gap of 10 add up to 120.
    EXPECT_EQ(PlacementIn(panel, b).topLeft, Vector2(120.f, 5.f));
    // The spare is 500 - 20 padding - 10 gap - 150 preferred = 320, and the first item has no
    // flexible width to claim a part of it.
    EXPECT_EQ(PlacementIn(panel, b).size, Vector2(370.f, 90.f));  // 50 + all 320 spare
    // The row's own preferred width is 180: it counts what the children prefer, not the flexible
    // share they were given.
    EXPECT_FLOAT_EQ(row.PreferredWidth(), 10.f + 100.f + 10.f + 50.f + 10.f);
}

TEST(HorizontalLayout, UncontrolledChildrenKeepTheirSizeAndFollowTheAlignment) {
    UiScreen ui;
    RectTransform& panel = Panel(ui, {500.f, 100.f});
    auto& row = panel.GetSceneObject().AddComponent<HorizontalLayoutGroup>();
    row.SetPadding({10, 10, 0, 0});
    row.SetSpacing(10.f);
    // With control off on both axes, the group positions the children but leaves them at the 80 by
    // 30 that Item gave them.
    row.SetChildControlWidth(false);
    row.SetChildControlHeight(false);
    row.SetChildForceExpandWidth(false);
    row.SetChildForceExpandHeight(false);
    row.SetChildAlignment(render::TextAnchor::MiddleCenter);
    RectTransform& a = Item(panel, 0);
    RectTransform& b = Item(panel, 1);
    // An ignored child takes up neither width nor a gap. If it counted, the block would be 260
    // wide instead of 170 and the other two would start further left.
    Item(panel, 2).GetSceneObject().AddComponent<LayoutElement>().SetIgnoreLayout(true);
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    // 80 + 10 + 80 = 170 centred in 500 less the padding: starts at 10 + (500 - 190) / 2.
    EXPECT_EQ(PlacementIn(panel, a).topLeft, Vector2(165.f, 35.f));
    // One item and one gap further on: 165 + 80 + 10. Vertically, (100 - 30) / 2 = 35.
    EXPECT_EQ(PlacementIn(panel, b).topLeft, Vector2(255.f, 35.f));
    EXPECT_EQ(PlacementIn(panel, b).size, Vector2(80.f, 30.f));
}

TEST(ContentSizeFitter, AVerticalListSizesToWhatItsChildrenPrefer) {
    UiScreen ui;
    // Starts only 10 tall, less than its padding alone, so the height expected below can't be left
    // over from the setup.
    RectTransform& list = Panel(ui, {300.f, 10.f});
    auto& column = list.GetSceneObject().AddComponent<VerticalLayoutGroup>();
    column.SetPadding({0, 0, 10, 10});
    column.SetSpacing(5.f);
    column.SetChildForceExpandHeight(false);
    list.GetSceneObject().AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 3; ++i) Item(list, i).GetSceneObject().AddComponent<LayoutElement>().SetPreferredHeight(40.f);
    ui.World().Step();
    // Padding 20, three children of 40 and two gaps of 5 make 150. The items' own height of 30
    // plays no part, since the preferred height decides.
    EXPECT_FLOAT_EQ(list.GetRect().height, 20.f + 3.f * 40.f + 2.f * 5.f);
    // A child added later is picked up by the next frame's rebuild.
    Item(list, 3).GetSceneObject().AddComponent<LayoutElement>().SetPreferredHeight(40.f);
    ui.World().Step();
    EXPECT_FLOAT_EQ(list.GetRect().height, 20.f + 4.f * 40.f + 3.f * 5.f);
}

// Sizes are in pixels, and the safe area is measured from the screen's lower-left corner.
struct ScreenCase {
    int width, height;
    platform::ScreenRect safeArea;
};

class SafeAreaLayout : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(SafeAreaLayout, NestedRectsAnchoredToTheSafeAreaLandOnExactPixels) {
    const ScreenCase c = GetParam();
    UiScreen ui(c.width, c.height);
    ui.Screen().Device().SetSafeArea(c.safeArea);
    auto& scaler = ui.CanvasRect().GetSceneObject().AddComponent<CanvasScaler>();
    scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({1080.f, 1920.f});
    ui.World().Step();
    const Rect safe = render::Screen::SafeArea();
    const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
    RectTransform& area = MakeChild(ui.CanvasRect(), "SafeArea");
    // Anchors are fractions of the canvas, so they hold whatever its scale factor is. On the
    // 2532-pixel screen they run vertically from 102 / 2532 to 2448 / 2532.
    area.SetAnchorMin({safe.x / w, safe.y / h});
    area.SetAnchorMax({(safe.x + safe.width) / w, (safe.y + safe.height) / h});
    // A zero size delta and a zero position make the rectangle coincide with its anchors.
    area.SetSizeDelta(Vector2::Zero());
    area.SetAnchoredPosition(Vector2::Zero());
    RectTransform& corner = MakeChild(area, "TopRight");
    corner.SetAnchorMin(Vector2::One());
    corner.SetAnchorMax(Vector2::One());
    // With the pivot on its own top-right corner, the anchored position is the inset of that
    // corner from the safe area's, whatever the size.
    corner.SetPivot(Vector2::One());
    corner.SetAnchoredPosition({-20.f, -20.f});
    corner.SetSizeDelta({100.f, 100.f});
    ui.World().Step();
    const auto a = area.GetWorldCorners();
    EXPECT_NEAR(a[0].x, c.safeArea.x, 1e-3f);
    EXPECT_NEAR(a[0].y, c.safeArea.y, 1e-3f);
    EXPECT_NEAR(a[2].x, c.safeArea.x + c.safeArea.width, 1e-3f);
    EXPECT_NEAR(a[2].y, c.safeArea.y + c.safeArea.height, 1e-3f);
    // Canvas units scale to pixels by the canvas's factor.
    const float s = ui.GetCanvas().ScaleFactor();
    // The scale follows the width alone here: 1170 / 1080 is about 1.083, although the height
    // ratio 2532 / 1920 is about 1.319.
    EXPECT_NEAR(s, w / 1080.f, 1e-5f);
    const auto k = corner.GetWorldCorners();
    EXPECT_NEAR(k[2].x, c.safeArea.x + c.safeArea.width - 20.f * s, 1e-3f);
    EXPECT_NEAR(k[2].y, c.safeArea.y + c.safeArea.height - 20.f * s, 1e-3f);
    EXPECT_NEAR(k[2].x - k[0].x, 100.f * s, 1e-3f);
}

// The first screen matches the reference resolution, so its scale is 1. The second has a
// fractional scale, which turns the 20-unit inset into about 21.67 pixels.
INSTANTIATE_TEST_SUITE_P(Screens, SafeAreaLayout,
                         ::testing::Values(ScreenCase{1080, 1920, {0.f, 100.f, 1080.f, 1720.f}},
                                           ScreenCase{1170, 2532, {0.f, 102.f, 1170.f, 2346.f}}));

}  // namespace
}  // namespace engine::ui

namespace engine::ui {
namespace {

TEST(GridLayout, AnAuthoredZeroColumnCountLaysOutOneColumn) {
    UiScreen ui;
    RectTransform& panel = Panel(ui, {400.f, 400.f});
    auto& grid = panel.GetSceneObject().AddComponent<GridLayoutGroup>();
    grid.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    // As a template would write it, past the setter.
    const FieldInfo* field = TypeOf<GridLayoutGroup>().Info().FindField("constraintCount");
    // Stops the test if the field isn't found, because the next statement writes through the
    // pointer.
    ASSERT_NE(field, nullptr);
    *static_cast<int*>(field->address(&grid)) = 0;
    RectTransform& a = Item(panel, 0);
    RectTransform& b = Item(panel, 1);
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    EXPECT_EQ(PlacementIn(panel, a).topLeft, Vector2::Zero());
    // The second item goes under the first, as with a count of 1. The cell size is left at its
    // default, which gives the step of 100.
    EXPECT_EQ(PlacementIn(panel, b).topLeft, Vector2(0.f, 100.f));
}

}  // namespace
}  // namespace engine::ui
