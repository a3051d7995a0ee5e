/*
 * Plays scripted touches on a test screen and checks which objects hear of them, and in what
 * order. Box places an image, a Recorder, DragRecorder or Button is added to it, and Play or Tap
 * feeds the pointer through the event system. Recorders append entries such as "A:down" to a
 * shared Log, so one comparison checks targets, order and the absence of extra events; button
 * tests count calls instead. Tests that go on after a check clear the log first, or older entries
 * would mix with the new ones.
 */
#include <gtest/gtest.h>

#include "EventTestSupport.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/events/ExecuteEvents.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/ScrollRect.h"

namespace engine::ui {
namespace {

using Log = std::vector<std::string>;
using testing::DragRecorder;
using testing::Recorder;
using testing::UiScreen;

TEST(PointerEventData, AFreshRecordHasZeroPositionAndNoTargets) {
    // Default initialisation leaves a plain member such as pointerId unset unless the type gives
    // it a value, so this guards those initialisers.
    const PointerEventData data;
    EXPECT_EQ(data.position, Vector2::Zero());
    EXPECT_EQ(data.pressPosition, Vector2::Zero());
    EXPECT_EQ(data.delta, Vector2::Zero());
    EXPECT_EQ(data.pointerId, 0);
    EXPECT_FALSE(data.pointerPress);
    EXPECT_FALSE(data.pointerDrag);
    EXPECT_FALSE(data.dragging);
}

TEST(EventSystem, UpGoesToThePressTargetAndAClickNeedsDownAndUpOnIt) {
    UiScreen ui;
    Log log;
    ui.Box("A", {200.f, 500.f}, {200.f, 200.f}).GetSceneObject().AddComponent<Recorder>(&log);
    ui.Box("B", {800.f, 500.f}, {200.f, 200.f}).GetSceneObject().AddComponent<Recorder>(&log);
    // The press belongs to A for its whole length: A gets the up although the pointer is over B by
    // then, and B hears nothing.
    ui.Play("0 down 200 500\n0.05 move 500 500\n0.1 move 800 500\n0.15 up 800 500\n");
    EXPECT_EQ(log, (Log{"A:down", "A:up"}));  // released over B: no click anywhere
    log.clear();
    ui.Tap({200.f, 500.f});
    EXPECT_EQ(log, (Log{"A:down", "A:up", "A:click"}));
    log.clear();
    ui.Tap({500.f, 500.f});  // nothing there
    EXPECT_TRUE(log.empty());
}

TEST(EventSystem, HandlersAreFoundUpTheHierarchy) {
    UiScreen ui;
    Log log;
    Image& panel = ui.Box("Panel", {540.f, 960.f}, {600.f, 600.f});
    panel.GetSceneObject().AddComponent<Recorder>(&log);
    // Icon has no handler of its own and lies on top, so the touch hits it and must climb to
    // Panel.
    ui.Box("Icon", {540.f, 960.f}, {100.f, 100.f}, panel.GetRectTransform());
    ui.Tap({540.f, 960.f});
    EXPECT_EQ(log, (Log{"Panel:down", "Panel:up", "Panel:click"}));
}

struct DragCase {
    float move;
    Log expected;
};

class DragThreshold : public ::testing::TestWithParam<DragCase> {};

TEST_P(DragThreshold, ADragPastTheThresholdCancelsTheClick) {
    UiScreen ui;
    Log log;
    ui.Box("A", {500.f, 500.f}, {400.f, 400.f}).GetSceneObject().AddComponent<DragRecorder>(&log);
    const float x = 500.f + GetParam().move;
    ui.Play("0 down 500 500\n0.05 move " + std::to_string(x) + " 500\n0.1 up " + std::to_string(x) + " 500\n");
    EXPECT_EQ(log, GetParam().expected);
}

// The threshold lies between 5 and 20. Init comes with the press in both rows, before it is known
// whether a drag will follow. At 20 the single move gives both begin and drag, and the release
// gives end before up, with no click.
INSTANTIATE_TEST_SUITE_P(Cases, DragThreshold,
                         ::testing::Values(DragCase{5.f, {"A:down", "A:init", "A:up", "A:click"}},
                                           DragCase{20.f, {"A:down", "A:init", "A:begin", "A:drag", "A:end", "A:up"}}));

struct BlockCase {
    const char* name;
    bool overlayIsGroupThatLetsThrough;
    bool fadeRaycastTarget;
    bool backGetsClick;
};

class Blocking : public ::testing::TestWithParam<BlockCase> {};

TEST_P(Blocking, GroupsThatDoNotBlockLetTouchesThroughAndTheFadeImageBlocks) {
    const BlockCase c = GetParam();
    UiScreen ui;
    int clicks = 0;
    auto& back = ui.Box("Back", {540.f, 960.f}, {300.f, 300.f}).GetSceneObject().AddComponent<Button>();
    back.onClick.AddListener(back.GetOwner(), [&] { ++clicks; });
    // Added after Back and as large as the screen, so it takes the tap first unless its own flag
    // or its group lets the touch through.
    Image& fade = ui.Box("Fade", {540.f, 960.f}, {1080.f, 1920.f});
    fade.SetRaycastTarget(c.fadeRaycastTarget);
    if (c.overlayIsGroupThatLetsThrough) fade.GetSceneObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    ui.Tap({540.f, 960.f});
    EXPECT_EQ(clicks, c.backGetsClick ? 1 : 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, Blocking,
                         ::testing::Values(BlockCase{"fade image blocks", false, true, false},
                                           BlockCase{"fade without raycast target", false, false, true},
                                           BlockCase{"group lets through", true, true, true}),
                         [](const auto& info) {
                             // gtest allows only letters, digits and underscores in these names,
                             // so they come from the flags and not from the name field, which has
                             // spaces. The rows give ImageTarget, ImageNoTarget and GroupTarget; a
                             // new row repeating a pair of flags would clash.
                             return std::string(info.param.overlayIsGroupThatLetsThrough ? "Group" : "Image") +
                                    (info.param.fadeRaycastTarget ? "Target" : "NoTarget");
                         });

struct InteractCase {
    bool buttonInteractable;
    bool groupInteractable;
    bool enabled;
    int clicks;
};

class Interactable : public ::testing::TestWithParam<InteractCase> {};

TEST_P(Interactable, ANonInteractableButtonGetsNoClick) {
    const InteractCase c = GetParam();
    UiScreen ui;
    Image& panel = ui.Box("Panel", {540.f, 960.f}, {600.f, 600.f});
    panel.SetRaycastTarget(false);
    panel.GetSceneObject().AddComponent<CanvasGroup>().SetInteractable(c.groupInteractable);
    auto& button = ui.Box("Button", {540.f, 960.f}, {200.f, 200.f}, panel.GetRectTransform())
                       .GetSceneObject()
                       .AddComponent<Button>();
    button.SetInteractable(c.buttonInteractable);
    button.SetEnabled(c.enabled);
    int clicks = 0;
    button.onClick.AddListener(button.GetOwner(), [&] { ++clicks; });
    ui.Tap({540.f, 960.f});
    EXPECT_EQ(clicks, c.clicks);
}

// Each row after the first turns off just one of the three switches, so each is shown to stop the
// click by itself.
INSTANTIATE_TEST_SUITE_P(Cases, Interactable,
                         ::testing::Values(InteractCase{true, true, true, 1}, InteractCase{false, true, true, 0},
                                           InteractCase{true, false, true, 0}, InteractCase{true, true, false, 0}));

TEST(Button, ListenersRunInOrderFromASnapshot) {
    UiScreen ui;
    auto& button = ui.Box("Button", {540.f, 960.f}, {200.f, 200.f}).GetSceneObject().AddComponent<Button>();
    std::vector<int> calls;
    const Owner owner = button.GetOwner();
    // Kept in a variable because adding and removing must be given the same delegate.
    const auto second = Delegate<void()>([&] { calls.push_back(2); });
    button.onClick.AddListener(owner, [&] {
        calls.push_back(1);
        button.onClick.RemoveListener(second);
        button.onClick.AddListener(owner, [&] { calls.push_back(4); });  // not in this call
    });
    button.onClick.AddListener(owner, second);
    button.onClick.AddListener(owner, [&] { calls.push_back(3); });
    ui.Tap({540.f, 960.f});
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));  // removed during the call: still runs in it
    calls.clear();
    // The list is now 1, 3, 4. Listener 1 runs again and adds another 4, which has to wait in its
    // turn, so a single 4 is seen; removing the absent second has no effect.
    button.onClick.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 3, 4}));  // the 4 added now runs next time
    button.onClick.RemoveAllListeners();
    calls.clear();
    button.onClick.Invoke();
    EXPECT_TRUE(calls.empty());
}

TEST(Button, AListenerThatDestroysTheWholeScreenEndsTheDispatchSafely) {
    UiScreen ui;
    Image& screenRoot = ui.Box("Screen", {540.f, 960.f}, {1080.f, 1920.f});
    screenRoot.SetRaycastTarget(false);
    auto& button = ui.Box("Button", {540.f, 960.f}, {200.f, 200.f}, screenRoot.GetRectTransform())
                       .GetSceneObject()
                       .AddComponent<Button>();
    int later = 0, global = 0;
    // The button is a child of Screen, so it is destroyed while its own onClick is still going
    // through the listeners. Those left are judged by owner: the button's is skipped, the global
    // one still runs.
    button.onClick.AddListener(button.GetOwner(), [&] { scene::DestroyImmediate(&screenRoot.GetSceneObject()); });
    button.onClick.AddListener(button.GetOwner(), [&] { ++later; });  // its owner is gone
    button.onClick.AddListener(Owner::Global(), [&] { ++global; });
    ui.Tap({540.f, 960.f});
    EXPECT_EQ(later, 0);
    EXPECT_EQ(global, 1);
    ui.Tap({540.f, 960.f});  // nothing left to press
    EXPECT_EQ(global, 1);
}

// Destroys its own object when pressed.
class SelfDestroyer : public Recorder {
public:
    using Recorder::Recorder;
    void OnPointerDown(PointerEventData& e) override {
        // The base call must come first, to log while the component still exists. After the
        // destroy no member may be touched.
        Recorder::OnPointerDown(e);
        scene::DestroyImmediate(&GetSceneObject());
    }
};

TEST(EventSystem, AHandlerThatDestroysItsObjectOnDownGetsNothingMore) {
    UiScreen ui;
    Log log;
    ui.Box("A", {540.f, 960.f}, {200.f, 200.f}).GetSceneObject().AddComponent<SelfDestroyer>(&log);
    ui.Tap({540.f, 960.f});
    // The tap's release finds the press target gone, so neither up nor click is sent, and the
    // press must not stay open.
    EXPECT_EQ(log, (Log{"A:down"}));
    EXPECT_FALSE(ui.Events().IsPressing());
}

TEST(EventSystem, SwitchingInputOffMidDragEndsTheDragThenThePress) {
    UiScreen ui;
    Log log;
    ui.Box("A", {500.f, 500.f}, {400.f, 400.f}).GetSceneObject().AddComponent<DragRecorder>(&log);
    ui.Play("0 down 500 500\n0.05 move 540 500\n");
    EXPECT_EQ(log, (Log{"A:down", "A:init", "A:begin", "A:drag"}));
    log.clear();
    // Disabling closes the gesture at once, without waiting for a frame or a release: end first,
    // then up, and no click. The real release played later must then add nothing.
    ui.Events().SetEnabled(false);
    EXPECT_EQ(log, (Log{"A:end", "A:up"}));
    log.clear();
    ui.Play("0 up 540 500\n");
    EXPECT_TRUE(log.empty());
    ui.Events().SetEnabled(true);
    ui.Tap({500.f, 500.f});  // a new press works as usual
    EXPECT_EQ(log, (Log{"A:down", "A:init", "A:up", "A:click"}));
}

TEST(EventSystem, AReleaseAfterTheTargetStoppedTakingTouchesStillReachesIt) {
    UiScreen ui;
    Log log;
    Image& receiver = ui.Box("A", {500.f, 500.f}, {400.f, 400.f});
    receiver.GetSceneObject().AddComponent<DragRecorder>(&log);
    ui.Play("0 down 500 500\n0.05 move 540 500\n");
    // Only the image goes off; the DragRecorder stays enabled. A new raycast would miss A, so end
    // and up must go to the targets remembered from the press.
    receiver.SetEnabled(false);  // the receiver image switched off mid-drag
    ui.Play("0 up 540 500\n");
    EXPECT_EQ(log, (Log{"A:down", "A:init", "A:begin", "A:drag", "A:end", "A:up"}));
}

TEST(EventSystem, RaycastsFollowCanvasSortingThenHierarchyOrder) {
    UiScreen ui;
    Log log;
    ui.Box("Under", {540.f, 960.f}, {200.f, 200.f}).GetSceneObject().AddComponent<Recorder>(&log);
    ui.Box("Over", {540.f, 960.f}, {200.f, 200.f}).GetSceneObject().AddComponent<Recorder>(&log);
    ui.Tap({540.f, 960.f});
    EXPECT_EQ(log.front(), "Over:down");  // later in the hierarchy draws on top

    // A second root canvas with a higher sorting order wins, wherever it is in the hierarchy.
    auto& popupRt = testing::MakeRoot("Popup");
    popupRt.GetSceneObject().AddComponent<Canvas>().SetSortingOrder(5);
    popupRt.GetSceneObject().AddComponent<GraphicRaycaster>();
    ui.Box("Top", {540.f, 960.f}, {200.f, 200.f}, &popupRt).GetSceneObject().AddComponent<Recorder>(&log);
    // With 10 against the popup's 5 the first canvas wins, though the popup was made later; at 0
    // it loses. This shows the sorting order decides before the hierarchy does.
    ui.GetCanvas().SetSortingOrder(10);
    log.clear();
    ui.Tap({540.f, 960.f});
    EXPECT_EQ(log.front(), "Over:down");
    ui.GetCanvas().SetSortingOrder(0);
    log.clear();
    ui.Tap({540.f, 960.f});
    EXPECT_EQ(log.front(), "Top:down");
    EXPECT_TRUE(ui.Events().IsPointerOverGameObject());
}

TEST(ScrollRect, ADragThatBeganOnAChildButtonScrollsAndCancelsItsClick) {
    UiScreen ui;
    Image& view = ui.Box("View", {540.f, 960.f}, {400.f, 400.f});
    auto& scroll = view.GetSceneObject().AddComponent<ScrollRect>();
    scroll.SetHorizontal(false);
    // With inertia on, the content could glide on after the release and the exact offset below
    // would not hold.
    scroll.SetInertia(false);
    RectTransform& content = testing::MakeChild(*view.GetRectTransform(), "Content");
    content.SetAnchorMin({0.f, 1.f});
    content.SetAnchorMax({1.f, 1.f});
    content.SetPivot({0.5f, 1.f});
    // 1200 of content in a view of 400 leaves 800 to scroll, so the offset of 80 is well inside
    // the limits.
    content.SetSizeDelta({0.f, 1200.f});
    content.SetAnchoredPosition(Vector2::Zero());
    scroll.SetContent(&content);
    auto& button = ui.Box("Button", {540.f, 960.f}, {300.f, 100.f}, &content).GetSceneObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener(button.GetOwner(), [&] { ++clicks; });
    // The first move, 20 px, passes the threshold and begins the drag at 980. The second ends at
    // 1060, so the content moves 1060 - 980 = 80, not the 100 travelled since the press.
    ui.Play("0 down 540 960\n0.05 move 540 980\n0.1 move 540 1060\n0.15 up 540 1060\n");
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 80.f);  // from where the drag began (20 px in)
    EXPECT_FALSE(button.IsPressed());
    EXPECT_GT(scroll.VerticalNormalizedPosition(), 0.f);
    // 960 + 80 = 1040 is the button's new centre. A tap without movement must click again, so the
    // cancelled press left nothing behind.
    ui.Tap({540.f, 1040.f});  // the button moved up with the content
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::ui
