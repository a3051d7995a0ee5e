#include <gtest/gtest.h>

#include "UiTestSupport.h"

namespace engine::ui {
namespace {

using testing::MakeChild;
using testing::MakeRoot;

class DimensionCounter : public scene::Component {
public:
    void OnRectTransformDimensionsChange() override { ++count; }
    int count = 0;
};

struct AnchorCase {
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expectedRect;         // in the child's own space
    Vector2 expectedLocalPos;  // in the parent's space (the parent's pivot at the origin)
};

class Anchors : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(Anchors, RectAndPlacementFollowAnchorsPivotAndSize) {
    const AnchorCase c = GetParam();
    testing::UiWorld world;
    auto& parent = MakeRoot("Parent");
    parent.SetSizeDelta({400.f, 200.f});  // rect (-200, -100, 400, 200)
    auto& child = MakeChild(parent, "Child");
    child.SetAnchorMin(c.anchorMin);
    child.SetAnchorMax(c.anchorMax);
    child.SetPivot(c.pivot);
    child.SetSizeDelta(c.sizeDelta);
    child.SetAnchoredPosition(c.anchoredPosition);
    EXPECT_EQ(child.GetRect(), c.expectedRect);
    EXPECT_EQ(Vector2(child.LocalPosition().x, child.LocalPosition().y), c.expectedLocalPos);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Anchors,
    ::testing::Values(
        // Centred, fixed size.
        AnchorCase{{0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {10.f, 0.f},
                   {50.f, 20.f},
                   {-25.f, -10.f, 50.f, 20.f},
                   {10.f, 0.f}},
        // Bottom-left corner, pivot bottom-left.
        AnchorCase{
            {0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f}, {5.f, 5.f}, {50.f, 20.f}, {0.f, 0.f, 50.f, 20.f}, {-195.f, -95.f}},
        // Stretched over the parent with a 10 px inset all round.
        AnchorCase{{0.f, 0.f},
                   {1.f, 1.f},
                   {0.5f, 0.5f},
                   {0.f, 0.f},
                   {-20.f, -20.f},
                   {-190.f, -90.f, 380.f, 180.f},
                   {0.f, 0.f}},
        // Stretched horizontally along the top edge, pivot top.
        AnchorCase{{0.f, 1.f},
                   {1.f, 1.f},
                   {0.5f, 1.f},
                   {0.f, -10.f},
                   {0.f, 30.f},
                   {-200.f, -30.f, 400.f, 30.f},
                   {0.f, 90.f}}));

TEST(RectTransform, OffsetsAndSizeWithCurrentAnchors) {
    testing::UiWorld world;
    auto& parent = MakeRoot("Parent");
    parent.SetSizeDelta({400.f, 200.f});
    auto& child = MakeChild(parent, "Child");
    child.SetAnchorMin({0.f, 0.f});
    child.SetAnchorMax({1.f, 1.f});
    child.SetSizeDelta({0.f, 0.f});
    child.SetOffsetMin({10.f, 20.f});
    EXPECT_EQ(child.OffsetMax(), Vector2(0.f, 0.f));  // the other corner stays
    child.SetOffsetMax({-30.f, -40.f});
    EXPECT_EQ(child.OffsetMin(), Vector2(10.f, 20.f));
    EXPECT_EQ(child.GetRect().Size(), Vector2(360.f, 140.f));
    child.SetSizeWithCurrentAnchors(Axis::Horizontal, 100.f);
    EXPECT_EQ(child.GetRect().width, 100.f);
    EXPECT_EQ(child.SizeDelta().x, -300.f);
    child.SetInsetAndSizeFromParentEdge(Edge::Left, 15.f, 40.f);
    const auto corners = child.GetWorldCorners();
    EXPECT_FLOAT_EQ(corners[0].x, -185.f);  // the parent's left edge is at -200
    EXPECT_FLOAT_EQ(corners[2].x, -145.f);
}

TEST(RectTransform, ParentResizeMovesAndResizesChildrenAndNotifies) {
    testing::UiWorld world;
    auto& parent = MakeRoot("Parent");
    parent.SetSizeDelta({400.f, 200.f});
    auto& stretched = MakeChild(parent, "Stretched");
    stretched.SetAnchorMin({0.f, 0.f});
    stretched.SetAnchorMax({1.f, 1.f});
    stretched.SetSizeDelta({0.f, 0.f});
    auto& corner = MakeChild(parent, "Corner");
    corner.SetAnchorMin({1.f, 1.f});
    corner.SetAnchorMax({1.f, 1.f});
    auto& stretchedHits = stretched.GetSceneObject().AddComponent<DimensionCounter>();
    auto& cornerHits = corner.GetSceneObject().AddComponent<DimensionCounter>();

    parent.SetSizeDelta({600.f, 200.f});
    EXPECT_EQ(stretched.GetRect().width, 600.f);
    EXPECT_EQ(stretchedHits.count, 1);
    EXPECT_EQ(cornerHits.count, 0);  // moved, not resized
    EXPECT_FLOAT_EQ(corner.LocalPosition().x, 300.f);
    EXPECT_EQ(corner.AnchoredPosition(), Vector2(0.f, 0.f));

    parent.SetSizeDelta({600.f, 200.f});  // no change, no call
    EXPECT_EQ(stretchedHits.count, 1);
    // Moving through the transform keeps the anchored position in step.
    corner.SetLocalPosition({250.f, 100.f, 0.f});
    EXPECT_EQ(corner.AnchoredPosition(), Vector2(-50.f, 0.f));
}

TEST(RectTransform, ReparentingAndInstantiateKeepTheKind) {
    testing::UiWorld world;
    auto& a = MakeRoot("A");
    a.SetSizeDelta({100.f, 100.f});
    auto& b = MakeRoot("B");
    b.SetSizeDelta({300.f, 300.f});
    auto& child = MakeChild(a, "Child");
    child.SetAnchorMin({0.f, 0.f});
    child.SetAnchorMax({1.f, 1.f});
    child.SetSizeDelta({0.f, 0.f});
    child.SetParent(&b, false);
    EXPECT_EQ(child.GetRect().width, 300.f);
    auto& copy = scene::Instantiate(&b.GetSceneObject());
    auto* copiedChild = dynamic_cast<RectTransform*>(&copy.Child(0).GetTransform());
    ASSERT_NE(copiedChild, nullptr);
    EXPECT_EQ(copiedChild->GetRect().width, 300.f);
    EXPECT_EQ(copiedChild->AnchorMax(), Vector2(1.f, 1.f));
    // The copy's children follow the copy's rectangle and hear about their own resizes.
    auto& hits = copiedChild->GetSceneObject().AddComponent<DimensionCounter>();
    dynamic_cast<RectTransform&>(copy.GetTransform()).SetSizeDelta({500.f, 300.f});
    EXPECT_EQ(copiedChild->GetRect().width, 500.f);
    EXPECT_EQ(hits.count, 1);
}

// A copy made under a parent, or an item moved without keeping its world pose, keeps its anchored
// position against the new parent's rectangle, whatever that parent's pivot; keeping the world pose
// keeps the world position instead.
TEST(RectTransform, AMovedOrCopiedItemKeepsItsAnchorsInTheNewParent) {
    testing::UiWorld world;
    auto& corner = MakeRoot("CornerPivot");
    corner.SetPivot({0.f, 0.f});
    corner.SetSizeDelta({400.f, 200.f});  // rect (0, 0, 400, 200)
    auto& source = MakeRoot("Source");
    auto& item = MakeChild(source, "Item");
    item.SetAnchorMin({1.f, 1.f});
    item.SetAnchorMax({1.f, 1.f});
    item.SetAnchoredPosition({-10.f, -5.f});

    auto& copy = scene::Instantiate(&item.GetSceneObject(), &corner);
    auto& copied = dynamic_cast<RectTransform&>(copy.GetTransform());
    EXPECT_EQ(copied.AnchoredPosition(), Vector2(-10.f, -5.f));
    EXPECT_EQ(Vector2(copied.LocalPosition().x, copied.LocalPosition().y), Vector2(390.f, 195.f));

    item.SetParent(&corner, false);
    EXPECT_EQ(item.AnchoredPosition(), Vector2(-10.f, -5.f));
    EXPECT_EQ(Vector2(item.LocalPosition().x, item.LocalPosition().y), Vector2(390.f, 195.f));

    const Vector3 before = item.Position();
    item.SetParent(&source, true);
    EXPECT_EQ(item.Position(), before);
    EXPECT_EQ(Vector2(item.LocalPosition().x, item.LocalPosition().y),
              item.AnchoredPosition() + Vector2(50.f, 50.f));  // the source's top-right corner
}

}  // namespace
}  // namespace engine::ui
