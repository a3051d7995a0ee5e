/*
 * Tests a horizontal page scroller and the row of dots that follows it. The scroller moves its
 * pages by changing the left padding of the viewport's layout group, so page n rests at a padding
 * of -400 * n, and tests read that integer. Drags are fed in as pointer events in screen pixels,
 * while thresholds and speeds are in canvas units. Initialize creates or reuses the pages and must
 * come before a page is selected; stepping the world then runs the glide and the marker animation.
 */
#include <gtest/gtest.h>

#include "engine/core/base/Log.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/World.h"
#include "ui/UiKit/Scroll/HorizontalScroll.h"
#include "ui/UiKit/Scroll/PaginationDots.h"

using engine::Vector2;
using engine::scene::SceneObject;
using namespace Modules::UiKit;

namespace {

constexpr float PageWidth = 400.f;
constexpr float Threshold = 50.f;
constexpr float Speed = 1000.f;

SceneObject& RectObject(const std::string& name, engine::scene::Transform* parent, Vector2 size) {
    SceneObject& object = SceneObject::Create(name);
    auto& rect = object.UseTransform<engine::ui::RectTransform>();
    // Both anchors sit at one point, so the size delta is the rect's actual size and does not
    // depend on the parent.
    rect.SetAnchorMin(Vector2(0.5f, 0.5f));
    rect.SetAnchorMax(Vector2(0.5f, 0.5f));
    rect.SetSizeDelta(size);
    if (parent) object.GetTransform().SetParent(parent, false);
    return object;
}

std::shared_ptr<SceneObject> Blueprint(const std::string& name) {
    auto object = SceneObject::CreateDetached(name);
    object->UseTransform<engine::ui::RectTransform>();
    return object;
}

struct ScrollFixture {
    engine::testing::World world;
    HorizontalScroll* scroll = nullptr;
    PaginationDots* dots = nullptr;
    engine::ui::HorizontalLayoutGroup* layout = nullptr;
    engine::scene::Transform* marker = nullptr;

    ScrollFixture() {
        SceneObject& root = RectObject("Canvas", nullptr, Vector2(1000.f, 800.f));
        root.AddComponent<engine::ui::Canvas>();
        SceneObject& viewport = RectObject("Viewport", &root.GetTransform(), Vector2(PageWidth, 300.f));
        layout = &viewport.AddComponent<engine::ui::HorizontalLayoutGroup>();
        SceneObject& dotsObject = RectObject("Dots", &root.GetTransform(), Vector2(200.f, 20.f));
        dots = &dotsObject.AddComponent<PaginationDots>();
        dots->dotBlueprint = Blueprint("Dot");
        marker = &RectObject("Marker", &dotsObject.GetTransform(), Vector2(20.f, 20.f)).GetTransform();
        dots->activeDot = marker;
        scroll = &root.AddComponent<HorizontalScroll>();
        scroll->dragThreshold = Threshold;
        scroll->scrollSpeed = Speed;
        scroll->viewport = layout;
        scroll->contentBlueprint = Blueprint("Page");
        scroll->paginationDots = dots;
    }

    // Screen pixels per canvas unit, as the scroll converts them.
    float PixelsPerUnit() {
        // Pointer positions are pixels, so a drag given in units has to be scaled. A screen 2000
        // pixels wide over a rect 1000 units wide would give 2; without a screen width the factor
        // is 1.
        auto& canvasRect = dynamic_cast<engine::ui::RectTransform&>(scroll->GetTransform());
        const int screen = engine::render::Screen::Width();
        return screen > 0 ? static_cast<float>(screen) / canvasRect.GetRect().width : 1.f;
    }
    // A finger drag of `units` canvas units along x, released where it ends.
    void Drag(float units) {
        // Negative units drag left, towards later pages. The end event carries the same position
        // as the last move, so the release adds no distance.
        engine::ui::PointerEventData data;
        data.position = Vector2(500.f, 300.f);
        scroll->OnBeginDrag(data);
        data.position.x += units * PixelsPerUnit();
        scroll->OnDrag(data);
        scroll->OnEndDrag(data);
    }
    int Padding() const { return layout->Padding().left; }
    // Two seconds at 1000 units per second cover 2000 units, more than the longest glide used
    // here, 1200 units to page 3.
    void Settle() { world.Advance(2.0); }
};

}  // namespace

TEST(HorizontalScroll, ReleaseTurnsAPageOnlyPastTheThreshold) {
    struct Case {
        int startPage;
        float drag;
        int expected;
    };
    // The distance must exceed 50 units: 51 turns the page, exactly 50 does not. A turn past
    // either end leaves the index where it is, and after settling the padding returns to that
    // page, for example -800 for page 2.
    const Case cases[] = {
        {1, 0.f, 1},                 // no movement
        {1, -(Threshold + 1.f), 2},  // left: forward
        {1, Threshold + 1.f, 0},     // right: back
        {1, -Threshold, 1},          // exactly the threshold
        {1, Threshold, 1},
        {2, -(Threshold + 100.f), 2},  // forward on the last page
        {0, Threshold + 100.f, 0},     // back on the first
    };
    for (const Case& c : cases) {
        ScrollFixture f;
        f.scroll->Initialize(3);
        f.scroll->SetActiveIndex(c.startPage);
        f.Settle();
        f.Drag(c.drag);
        EXPECT_EQ(f.scroll->CurrentIndex(), c.expected) << "start " << c.startPage << " drag " << c.drag;
        f.Settle();
        EXPECT_EQ(f.Padding(), static_cast<int>(-PageWidth * static_cast<float>(c.expected)));
    }
}

TEST(HorizontalScroll, TheRowFollowsTheFingerAndGlidesLinearly) {
    ScrollFixture f;
    f.scroll->Initialize(3);
    engine::ui::PointerEventData data;
    data.position = Vector2(500.f, 300.f);
    f.scroll->OnBeginDrag(data);
    data.position.x -= 30.f * f.PixelsPerUnit();
    f.scroll->OnDrag(data);
    EXPECT_EQ(f.Padding(), -30);
    f.world.Step(5);  // the finger owns the padding while dragging
    EXPECT_EQ(f.Padding(), -30);
    // The finger moves again but only the end event reports it. The total of 130 units decides the
    // page turn, while the padding is still -30, so the glide starts there and reaches -130 after
    // 0.1 s.
    data.position.x -= 100.f * f.PixelsPerUnit();
    f.scroll->OnEndDrag(data);
    EXPECT_EQ(f.scroll->CurrentIndex(), 1);
    f.world.Step(1, 0.1f);  // 100 units at 1000 per second
    EXPECT_EQ(f.Padding(), -130);
    f.Settle();
    EXPECT_EQ(f.Padding(), -400);
}

TEST(HorizontalScroll, AStepUnderOneUnitLeavesThePadding) {
    ScrollFixture f;
    // Padding is an integer, so at this low speed a step of 0.05 s is too small to move the row.
    f.scroll->scrollSpeed = 10.f;
    f.scroll->Initialize(2);
    f.scroll->SetActiveIndex(1);
    f.world.Step(1, 0.05f);  // 0.5 units, truncated toward zero
    EXPECT_EQ(f.Padding(), 0);
}

TEST(HorizontalScroll, SetActiveIndexClampsToThePages) {
    ScrollFixture f;
    f.scroll->Initialize(3);
    f.scroll->SetActiveIndex(7);
    EXPECT_EQ(f.scroll->CurrentIndex(), 2);
    f.scroll->SetActiveIndex(-1);
    EXPECT_EQ(f.scroll->CurrentIndex(), 0);
}

TEST(HorizontalScroll, PagesArePooledAndSizedToTheViewport) {
    ScrollFixture f;
    f.scroll->Initialize(5);
    f.scroll->SetActiveIndex(3);
    f.Settle();
    // Shrinking from five pages to two keeps the five objects and deactivates the last three.
    // Index and padding return to 0 at once, with no step needed, although page 3 was showing.
    f.scroll->Initialize(2);
    ASSERT_EQ(f.scroll->Childs().size(), 5u);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(f.scroll->Childs()[i]->ActiveSelf(), i < 2) << i;
    const auto& page = dynamic_cast<const engine::ui::RectTransform&>(f.scroll->Childs()[0]->GetTransform());
    EXPECT_EQ(page.SizeDelta(), Vector2(PageWidth, 300.f));
    EXPECT_EQ(f.scroll->CurrentIndex(), 0);
    EXPECT_EQ(f.Padding(), 0);
    EXPECT_EQ(f.scroll->CurrentCount(), 2);
}

TEST(HorizontalScroll, NoPageTouchesNothing) {
    ScrollFixture f;
    f.scroll->Initialize(3);
    f.scroll->SetActiveIndex(2);
    f.Settle();
    engine::CaptureLog log;
    // A count of zero is refused with one logged error before anything changes: page 2 stays
    // selected at -800 and the pages stay active. The dots likewise ignore index -1, so the marker
    // does not begin to shrink.
    f.scroll->Initialize(0);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(f.scroll->CurrentIndex(), 2);
    EXPECT_EQ(f.Padding(), -800);
    for (const auto& page : f.scroll->Childs()) EXPECT_TRUE(page->ActiveSelf());
    f.dots->ChangeActiveIndex(-1);
    f.world.Step(2);
    EXPECT_FLOAT_EQ(f.marker->LocalScale().x, 1.f);
}

TEST(PaginationDots, TheMarkerShrinksJumpsAndGrows) {
    ScrollFixture f;
    f.dots->dotMoveTime = 0.5f;
    f.scroll->Initialize(3);
    f.world.Step(1);
    ASSERT_EQ(f.dots->Dots().size(), 3u);
    EXPECT_EQ(f.marker->Position(), f.dots->Dots()[0]->GetTransform().Position());
    EXPECT_EQ(f.marker->SiblingIndex(), f.marker->Parent()->ChildCount() - 1);
    const engine::Vector3 start = f.marker->Position();
    f.dots->ChangeActiveIndex(2);
    // The checks bracket the jump between 0.2 and 0.3 s, which fits a move time of 0.5 s split
    // into two halves of 0.25 s. At 0.3 s the marker is at the new dot but still growing; by 0.6 s
    // it is done.
    f.world.Advance(0.2);
    EXPECT_LT(f.marker->LocalScale().x, 1.f);
    EXPECT_EQ(f.marker->Position(), start);  // still shrinking at the old dot
    f.world.Advance(0.1);
    EXPECT_EQ(f.marker->Position(), f.dots->Dots()[2]->GetTransform().Position());
    EXPECT_LT(f.marker->LocalScale().x, 1.f);
    f.world.Advance(0.3);
    EXPECT_FLOAT_EQ(f.marker->LocalScale().x, 1.f);
}

TEST(PaginationDots, ASecondChangeRestartsFromTheCurrentScale) {
    ScrollFixture f;
    f.scroll->Initialize(3);
    f.world.Step(1);
    f.dots->ChangeActiveIndex(1);
    f.world.Advance(0.125);
    const float midway = f.marker->LocalScale().x;
    ASSERT_GT(midway, 0.f);
    ASSERT_LT(midway, 1.f);
    // Interrupts the first shrink partway. After one millisecond the scale must still be near
    // `midway`, not back at 1, and the marker then ends at dot 2, the latest target.
    f.dots->ChangeActiveIndex(2);
    f.world.Step(1, 0.001f);
    EXPECT_NEAR(f.marker->LocalScale().x, midway, 0.02f);
    f.world.Advance(0.3);
    EXPECT_EQ(f.marker->Position(), f.dots->Dots()[2]->GetTransform().Position());
    f.world.Advance(0.3);
    EXPECT_FLOAT_EQ(f.marker->LocalScale().x, 1.f);
}
