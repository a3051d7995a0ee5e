// The UI toolkit's hot paths: one event-system pass (raycast over a screen of 300 graphics and the
// dispatch of a tap's down and up) and a layout rebuild of a 100-cell grid.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/input/InputEvent.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/GraphicRaycaster.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/widgets/Button.h"
#include "tests/support/ScreenWorld.h"

namespace {

using namespace engine;
using namespace engine::ui;

// Returns the new object's RectTransform, so a result can be the parent of the next call, as cells
// are nested in rows below.
RectTransform& Child(RectTransform& parent, const std::string& name) {
    return parent.GetSceneObject().CreateChild(name).UseTransform<RectTransform>();
}

// 300 images in 30 rows of 10 (every tenth one a button), nested two deep, on a 1080 × 1920 canvas.
void EventPass(benchmark::State& state) {
    render::testing::ScreenWorld world(1080, 1920);
    auto& canvas = scene::SceneObject::Create("Canvas").UseTransform<RectTransform>();
    canvas.GetSceneObject().AddComponent<Canvas>();
    canvas.GetSceneObject().AddComponent<GraphicRaycaster>();
    auto& events = scene::SceneObject::Create("EventSystem").AddComponent<EventSystem>();
    int clicks = 0;
    for (int row = 0; row < 30; ++row) {
        RectTransform& line = Child(canvas, "Row" + std::to_string(row));
        line.SetAnchorMin(Vector2::Zero());
        line.SetAnchorMax(Vector2::Zero());
        line.SetSizeDelta({1080.f, 64.f});
        // Row centres lie 64 apart, the same as the row height, so rows touch without overlapping:
        // the first at 32, the last at 32 + 64 × 29 = 1888, which fills the 1920 of the canvas.
        line.SetAnchoredPosition({540.f, 32.f + 64.f * static_cast<float>(row)});
        // The row's own image is the tenth graphic beside its nine cells, but it is not a raycast
        // target.
        line.GetSceneObject().AddComponent<Image>().SetRaycastTarget(false);
        for (int col = 0; col < 9; ++col) {
            RectTransform& cell = Child(line, "Cell" + std::to_string(col));
            cell.SetAnchorMin(Vector2::Zero());
            cell.SetAnchorMax(Vector2::Zero());
            cell.SetSizeDelta({100.f, 60.f});
            // Centres run 60, 180, ... 1020, so the last cell ends at 1070, within the row's 1080.
            cell.SetAnchoredPosition({60.f + 120.f * static_cast<float>(col), 32.f});
            cell.GetSceneObject().AddComponent<Image>();
            // Column 4 is centred at 60 + 120 × 4 = 540, the x of the tap below; moving the button
            // means moving the tap.
            if (col == 4) {
                auto& b = cell.GetSceneObject().AddComponent<Button>();
                b.onClick.AddListener(b.GetOwner(), [&clicks] { ++clicks; });
            }
        }
    }
    input::InputEvent down, up;
    down.kind = input::InputEvent::Kind::PointerDown;
    up.kind = input::InputEvent::Kind::PointerUp;
    // Row 15 is centred at 32 + 64 × 15 = 992. Down and up share the point, so that the pair makes
    // a click.
    down.position = up.position = {540.f, 32.f + 64.f * 15.f};  // a button in the middle row
    for (auto _ : state) {
        events.Process(down);
        events.Process(up);
    }
    // One click is due per iteration. Without this check a tap that misses the button would still
    // give a time, but for a shorter path.
    if (clicks != static_cast<int>(state.iterations())) state.SkipWithError("the tap did not click");
    state.counters["graphics"] = 300;
}
BENCHMARK(EventPass)->Unit(benchmark::kMicrosecond);

// A fixed ten columns make 100 cells a 10 × 10 grid. At a spacing of 10 a row takes 10 × 90 + 9 ×
// 10 = 990 of the panel's 1000.
void GridRebuild(benchmark::State& state) {
    render::testing::ScreenWorld world(1080, 1920);
    auto& canvas = scene::SceneObject::Create("Canvas").UseTransform<RectTransform>();
    canvas.GetSceneObject().AddComponent<Canvas>();
    RectTransform& panel = Child(canvas, "Grid");
    panel.SetSizeDelta({1000.f, 1500.f});
    auto& grid = panel.GetSceneObject().AddComponent<GridLayoutGroup>();
    grid.SetCellSize({90.f, 90.f});
    grid.SetSpacing({10.f, 10.f});
    grid.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid.SetConstraintCount(10);
    for (int i = 0; i < 100; ++i) Child(panel, "Cell" + std::to_string(i)).GetSceneObject().AddComponent<Image>();
    bool wide = false;
    for (auto _ : state) {
        // A changed setting moves every cell, so each rebuild does the full work.
        grid.SetSpacing({wide ? 12.f : 10.f, 10.f});
        // Alternates 10 and 12, so no two successive iterations set the same spacing.
        wide = !wide;
        // Forced here because the loop steps no frame that could run the layout.
        LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    }
    state.counters["cells"] = 100;
}
BENCHMARK(GridRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace
